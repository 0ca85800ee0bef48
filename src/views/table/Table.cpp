#include "views/table/Table.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "Config.h"
#include "V.h"
#include "components/BorderedLabel.h"
#include "components/CTextInput.h"
#include "components/FindableGroup.h"
#include "components/UserWaitingTimer.h"
#include "events/GameEvent.h"
#include "filters/BorderStrokeFilter.h"
#include "social/InvitePeople.h"
#include "socket/EventBodies.h"
#include "socket/EventVariants.h"
#include "socket/ServerLink.h"
#include "socket/SocketLogic.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "support/Once.h"
#include "textures/AudioSpriteSheet.h"
#include "views/ChatMinimized.h"
#include "views/WinPrizeResult.h"
#include "views/base/ImageButton.h"
#include "views/base/core/ViewNavigator.h"
#include "views/menu/DovoTableSetup.h"
#include "views/menu/TableInformation.h"
#include "views/stage/Box.h"
#include "views/stage/Group.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/stage/Tween.h"
#include "views/stage/VGroup.h"
#include "views/table/CardGeometry.h"
#include "views/table/OpenCardGroup.h"
#include "views/table/TableSession.h"
#include "views/table/UserPlaying.h"
#include "views/user/UserShortInformation.h"

#include <QAbstractAnimation>
#include <memory>

namespace {

QJsonObject tableRules()
{
    return CData::objTableInfo.value(QLatin1String("ti")).toObject();
}

bool playsPot()
{
    return JsonRead::integer(tableRules().value(QLatin1String("ps"))) == 0;
}

Label *headerLabel(BasicGroup *owner)
{
    Label *label = owner->newLabel2(QString(), 0, 16, QStringLiteral("normal"), 0xFFFF00);
    label->setMaxDisplayedLines(1);
    return label;
}

} // namespace

Table::Table(const QJsonObject &data)
    : BaseView(data), m_userShortInformation(new UserShortInformation), m_gameEventListControl(new Group),
      m_chatMinimized(new ChatMinimized)
{
    const qreal r = CData::ratio;
    CardGeometry::setSizes(CardGeometry::sizesFor(r));
    m_openCardDistance = 20 * r;
    const qreal w = CData::screenWidth, h = CData::screenHeight;
    setSize(w, h);
    m_openCardList = new FindableGroup;
    m_openCardList->setSize(w, h);
    m_openCardList->setClipContent(true);
    m_openCardList->setVisible(false);
    addChild(m_openCardList);
    addChild(m_userShortInformation);

    auto *header = new VGroup;
    header->setGap(0);
    header->setPos(190 * r, 0);
    auto *stakeRow = new Group;
    m_currentValue = headerLabel(this);
    stakeRow->addChild(m_currentValue);
    m_potValue = headerLabel(this);
    m_lockTableIcon = newImage(Assets::getTexture(QStringLiteral("icon_lock_open")), 24, 24);
    m_lockPassword = headerLabel(this);
    m_lockPassword->setX(26 * r);
    auto *lockRow = new Group;
    lockRow->addChild(m_lockTableIcon);
    lockRow->addChild(m_lockPassword);
    header->addChild(stakeRow);
    header->addChild(m_potValue);
    header->addChild(lockRow);
    addChild(header);

    for (int position = 0; position < 4; ++position) {
        auto *seat = new UserPlaying;
        const qreal sw = seat->width(), sh = seat->height();
        const QPointF places[] = {{(w - sw) / 2, h - sh}, {w - sw, (h - sh) / 2}, {(w - sw) / 2, 0}, {0, (h - sh) / 2}};
        seat->setPos(places[position]);
        addChild(seat);
        m_users << seat;
    }
    m_user0 = m_users.first();

    m_winCardListGroup = new Group;
    m_winCardListGroup->setHorizontalCenter(0);
    m_winCardListGroup->setVerticalCenter(-30 * r);
    m_winCardListGroup->setVisible(false);
    addChild(m_winCardListGroup);
    m_myCardListGroup = new Group;
    m_myCardListGroup->setPos(250 * r, h - CardGeometry::MY_CARD_HEIGHT - 5 * r);
    m_myCardListGroup->setVisible(false);
    addChild(m_myCardListGroup);
    renderPlateGroup();
    renderActionBlockElements();
    m_myWinCardList = new Group;
    m_myWinCardList->setVisible(false);
    addChild(m_myWinCardList);
    m_winPrizeGroup = new Group;
    m_winPrizeGroup->setHorizontalCenter(0);
    m_winPrizeGroup->setTop(0);
    addChild(m_winPrizeGroup);
    m_winPrizeResultView = new WinPrizeResult;
    m_winPrizeResultView->setHorizontalCenter(0);
    m_winPrizeResultView->setBottom(30 * r);
    m_winPrizeResultView->setVisible(false);
    addChild(m_winPrizeResultView);
    m_actionBlockWaitingTimer = new UserWaitingTimer;
    m_actionBlockWaitingTimer->setPos(250 * r + 9 * 30 * r + CardGeometry::MY_CARD_WIDTH + 20 * r,
                                      m_myCardListGroup->y());
    addChild(m_actionBlockWaitingTimer);
    addChild(m_gameEventListControl);

    m_instantMessages = new VGroup;
    m_instantMessages->setGap(2 * r);
    m_instantMessages->setHorizontalAlign(QStringLiteral("center"));
    m_instantMessages->setHorizontalCenter(0);
    m_instantMessages->setVerticalCenter(0);
    m_instantMessages->setMouseEnabled(false);
    addChild(m_instantMessages);

    m_chatMinimized->setLeft(0);
    m_chatMinimized->setBottom(0);
    addChild(m_chatMinimized);
    changeState(QStringLiteral("stateNotPlaying"));
}

void Table::renderPlateGroup()
{
    const qreal r = CData::ratio;
    m_plateGroup = new Group;
    m_plateBgImage = newImage(Assets::getTexture(QStringLiteral("card200_0_2")), 58.22, 80);
    m_plateGroup->addChild(m_plateBgImage);
    m_plate_card_count_label = newLabel2(QString(), 0, 19, QStringLiteral("bold"), 0x000000, QStringLiteral("middle"),
                                         QStringLiteral("center"));
    auto *stroke = new BorderStrokeFilter(m_plate_card_count_label);
    stroke->setColor(0xFFFFFF);
    stroke->setWeight(3 * r);
    m_plate_card_count_label->setGraphicsEffect(stroke);
    m_plate_card_count_label->setHorizontalCenter(0);
    m_plate_card_count_label->setTop(4 * r);
    m_plate_card_count_label->setMouseEnabled(false);
    m_plateGroup->addChild(m_plate_card_count_label);
    auto icon = [this](const QString &picture, void (Table::*handler)(StageEvent *)) {
        Picture *button = newImage(Assets::getTexture(picture), 58, 58);
        button->setHorizontalCenter(0);
        button->setBottom(0);
        button->setVisible(false);
        button->setButtonMode(true);
        button->addEventListener(QStringLiteral("click"), [this, handler](StageEvent &e) { (this->*handler)(&e); });
        m_plateGroup->addChild(button);
        return button;
    };
    m_plate_open_card_button = icon(QStringLiteral("icon_get_card"), &Table::plate_open_card_button_clickHandler);
    m_plate_show_cards_button = icon(QStringLiteral("icon_view_card"), &Table::plate_show_cards_button_clickHandler);
    m_allowUWaitingTimer = new UserWaitingTimer;
    m_allowUWaitingTimer->setBottom(0);
    m_allowUWaitingTimer->setRight(-30 * r);
    m_plateGroup->addChild(m_allowUWaitingTimer);
    m_plateGroup->setHorizontalCenter(0);
    m_plateGroup->setVisible(false);
    addChild(m_plateGroup);
    const qreal plateY = CData::screenHeight - 80 * r - CardGeometry::MY_CARD_HEIGHT - 100 * r;
    m_plateGroup->setY(plateY);

    m_tablePotCardList = new Group;
    m_tablePotCardList->setClipContent(true);
    m_tablePotCardList->setHorizontalCenter(0);
    m_tablePotCardList->setY(plateY);
    m_tablePotCardList->setVisible(false);
    addChild(m_tablePotCardList);
    m_tablePotCardListButton = newTableActionButton(QStringLiteral("Đóng"), 90, 40, 20);
    m_tablePotCardListButton->setPos((CData::screenWidth - 90 * r) / 2, plateY + CardGeometry::CARD_HEIGHT);
    m_tablePotCardListButton->setVisible(false);
    m_tablePotCardListButton->addEventListener(QStringLiteral("click"),
                                               [this](StageEvent &e) { closePotCardList_clickHandler(&e); });
    addChild(m_tablePotCardListButton);
}

void Table::renderActionBlockElements()
{
    const qreal r = CData::ratio;
    m_actionBlock = new Group;
    m_actionBlock->setSize(122 * r, 172 * r);
    m_actionBlock->setPos(CData::screenWidth - 122 * r, CData::screenHeight - 172 * r);
    m_actionBlock->setVisible(false);
    auto button = [this, r](const QString &caption, qreal row, bool shown, void (Table::*handler)(StageEvent *)) {
        ImageButton *b = newTableActionButton(caption, 120, 50, 24);
        b->setY(row * r);
        b->setVisible(shown);
        b->setButtonMode(true);
        b->addEventListener(QStringLiteral("click"), [this, handler](StageEvent &e) { (this->*handler)(&e); });
        m_actionBlock->addChild(b);
        return b;
    };
    m_actionOpenButton = button(QStringLiteral("Bốc"), 0, true, &Table::plate_open_card_button_clickHandler);
    m_actionBlockButtonLeft = button(QStringLiteral("Đánh"), 0, true, &Table::actionBlockButtonLeft_clickHandler);
    m_actionLaydownTrippleButton =
        button(QStringLiteral("Hạ phỏm"), 60, false, &Table::actionLaydownTrippleButton_clickHandler);
    m_actionGiveCardButton = button(QStringLiteral("Gửi bài"), 60, false, &Table::actionGiveCardButton_clickHandler);
    m_actionAnButton = button(QStringLiteral("Ăn"), 60, true, &Table::actionAnButton_clickHandler);
    m_actionBlockButtonU = button(QStringLiteral("Ù"), 120, true, &Table::actionUButton_clickHandler);
    addChild(m_actionBlock);
    m_standupImage = newImage(Assets::getTexture(QStringLiteral("icon_standup")), 36.84, 50);
    m_standupImage->setPos(m_actionBlock->x() - 36.84 * r, CData::screenHeight - 50 * r);
    m_standupImage->setVisible(false);
    addChild(m_standupImage);
}

void Table::initialize()
{
    BaseView::initialize();
    V::tableView = this;
    initTableInformation();
    recalUserLeftEatPositionValue();
    viewActivateHandler();
    addEventListener(QStringLiteral("viewActivate"), [this](StageEvent &) { viewActivateHandler(); });
}

void Table::viewActivateHandler()
{
    if (V::currentView != QLatin1String("TableView"))
        V::currentView = QStringLiteral("TableView");
    // The event icons of this table.
    if (CData::gameEvent)
        CData::gameEvent->renderList(m_gameEventListControl, QStringLiteral("table"));
}

void Table::addElement(QGraphicsItem *element)
{
    addChild(element);
}

void Table::initTableInformation()
{
    const QJsonObject &info = CData::objTableInfo;
    const QJsonValue first = info.value(QLatin1String("first"));
    CData::handShakeData =
        QJsonObject{{QStringLiteral("table_id"), info.value(QLatin1String("id"))}, {QStringLiteral("tour"), first}};
    if (JsonTruth::isTruthy(first))
        ServerLink::send(EventBodies::tournamentJoin(info.value(QLatin1String("tour_id")), TOUR_JOIN_TYPE::ENTER));
}

void Table::showTableInformation(bool, bool showDialog)
{
    updateTablePassword();
    const QJsonObject &info = CData::objTableInfo;
    m_potValue->setText(playsPot()
                            ? Common::formatVND(info.value(QLatin1String("t")).toObject().value(QLatin1String("pv")))
                            : QStringLiteral("Không gà"));
    if (showDialog) {
        const QJsonArray ops = info.value(QLatin1String("m")).toObject().value(QLatin1String("ops")).toArray();
        TableInformation::showDialog(CData::playNowClicked && ops.size() == 1);
    }
    CData::playNowClicked = false;
    m_currentValue->setText(Common::formatVND(tableRules().value(QLatin1String("cc"))));
}

void Table::updateTablePassword()
{
    const QJsonObject rules = tableRules();
    const bool locked = JsonRead::integer(rules.value(QLatin1String("ls"))) == 1;
    const qreal r = CData::ratio;
    m_lockTableIcon->setSource(
        Assets::getTexture(locked ? QStringLiteral("icon_lock") : QStringLiteral("icon_lock_open")));
    m_lockPassword->setFontSize((locked ? 16 : 12) * r);
    m_lockPassword->setText(locked ? JsonRead::text(rules.value(QLatin1String("lp"))) : QStringLiteral("Không khóa"));
}

void Table::endStep(const QString &step, const QJsonObject &record, Done done)
{
    Done end = once(std::move(done));
    if (stepSeam)
        stepSeam(step, record, end);
    else
        end();
}

void Table::stopAllUserWaitingTimer()
{
    for (UserPlaying *seat : std::as_const(m_users))
        seat->stopUserWaitingTimer();
    m_user0->removeTimerCompletedEvent(m_startDealing);
    m_startDealing = 0;
}

void Table::stopAllWaitingSpin()
{
    m_actionBlockWaitingTimer->stopClock();
    for (UserPlaying *seat : std::as_const(m_users))
        seat->stopUserWaitingSpin();
}

void Table::slideAmountLabels(const QJsonArray &texts, QPointF origin, qreal step, bool colourBySign, bool alignRight)
{
    const qreal r = CData::ratio;
    for (qsizetype k = 0; k < texts.size(); ++k) {
        const QString text = JsonRead::text(texts.at(k));
        const quint32 colour = colourBySign && text.contains(QLatin1Char('-')) ? 0xFF0000 : 0xFFFF00;
        auto *label = new BorderedLabel(text + QStringLiteral(" bảo"), 20 * r, QStringLiteral("bold"), colour);
        addElement(label);
        const qreal x = alignRight ? origin.x() - label->width() : origin.x();
        label->setPos(x, origin.y() + k * step);
        label->slideUp(this, 40 * r);
    }
}

void Table::showPotChange(const QJsonValue &amount, const QJsonArray &texts)
{
    m_potValue->setText(Common::formatVND(amount));
    const QPointF under = m_potValue->mapToItem(this, QPointF(0, m_potValue->height()));
    slideAmountLabels(texts, under, 35 * CData::ratio, false, false);
}

bool Table::showSeatMoneyChange(int position, const QJsonValue &amount, const QJsonArray &texts)
{
    UserPlaying *seat = getUserByIndex(position);
    if (!seat)
        return false;
    seat->setUserCoinText(Common::formatVND(amount));
    const bool right = position == 1;
    slideAmountLabels(texts, QPointF(right ? seat->x() + seat->width() : seat->x(), seat->y()), 40 * CData::ratio, true,
                      right);
    return true;
}

void Table::showOwnCoins()
{
    m_userShortInformation->userCoin->setText(Common::formatVND(CData::userHandshakeData.value(QStringLiteral("cc"))));
}

void Table::showUserInfo()
{
    m_userShortInformation->showInfo();
}

void Table::hideChatInput()
{
    if (m_chatMinimized->chatInput)
        m_chatMinimized->chatInput->setInvisible();
}

void Table::clearOwnSeat()
{
    m_user0->stopUserWaitingTimer();
    m_user0->removeTimerCompletedEvent(m_startDealing);
    m_startDealing = 0;
    hideWinPrize();
}

void Table::openTableSetup()
{
    auto *form = new DovoTableSetup;
    m_tableSetupForm = form;
    CPopUp::addAndShowPopUp(form);
}

InvitePeople *Table::invitePeopleForm() const
{
    return m_invitePeopleForm;
}

DovoTableSetup *Table::tableSetupForm() const
{
    return m_tableSetupForm;
}

bool Table::canOpenInvitePeople() const
{
    return !m_invitePeopleFormCalculating && !m_invitePeopleForm;
}

void Table::openInvitePeople(const QJsonArray &people)
{
    if (!canOpenInvitePeople())
        return;
    m_invitePeopleFormCalculating = true;
    m_inviteList = people;
    auto *form = new InvitePeople;
    m_invitePeopleForm = form;
    CPopUp::addAndShowPopUp(form);
    m_invitePeopleFormCalculating = false;
}

void Table::forgetInvitePeople(const InvitePeople *form)
{
    if (m_invitePeopleForm == form)
        m_invitePeopleForm = nullptr;
}

bool Table::roomsShown() const
{
    return JsonTruth::isTruthy(data.value(QLatin1String("RoomsShown")));
}

// --- the cloth, the deck and the action block -------------------------------

void Table::changeState(const QString &state)
{
    const QString playing = QStringLiteral("statePlaying");
    if (state != m_currentState) {
        if (m_currentState == playing) {
            clearCloth();
            m_plateGroup->setVisible(false);
            setPlateParams(2, 23);
        }
        if (state == playing)
            setDovoActionBlockParams(m_actionBlockMoEnable, m_actionBlockAnEnable, m_actionBlockDanhEnable,
                                     m_actionBlockUEnable);
        m_currentState = state;
    }
    const bool play = m_currentState == playing;
    m_openCardList->setVisible(play);
    if (play) {
        m_user0->setVisible(m_actionBlockChauRia || m_playingButShowUser0);
        m_playingButShowUser0 = false;
    } else {
        m_user0->setVisible(true);
    }
    m_winCardListGroup->setVisible(play);
    m_myCardListGroup->setVisible(play);
    m_plateGroup->setVisible(play);
    applyActionBlockVisibility();
}

void Table::clearCloth()
{
    forgetNewestCard();
    openCardListReset();
    cleanupMyCardList();
    cleanupWinCardList();
    cleanupMyWinCardList();
}

void Table::applyActionBlockVisibility()
{
    const bool shown = !m_actionBlockChauRia && m_currentState == QLatin1String("statePlaying");
    m_actionBlock->setVisible(shown);
    m_standupImage->setVisible(shown);
}

void Table::setActionBlockAnEnable(bool v)
{
    m_actionBlockAnEnable = v;
    m_actionAnButton->setEnabled(v);
    m_actionAnButton->setVisible(v);
}

void Table::setActionBlockMoEnable(bool v)
{
    m_actionBlockMoEnable = v;
    m_actionOpenButton->setEnabled(v);
    m_actionOpenButton->setVisible(v);
    m_plate_open_card_button->setEnabled(v);
    m_plate_open_card_button->setVisible(v);
}

void Table::setActionBlockUEnable(bool v)
{
    m_actionBlockUEnable = v;
    m_actionBlockButtonU->setVisible(v);
}

void Table::setActionBlockDanhEnable(bool v)
{
    m_actionBlockDanhEnable = v;
    m_actionBlockButtonLeft->setEnabled(v);
    m_actionBlockButtonLeft->setVisible(v);
}

void Table::setPlateParams(int mode, int count)
{
    if (mode == 0) {
        m_plateGroup->setVisible(false);
    } else {
        m_plateGroup->setVisible(true);
        if (count != -1) {
            m_plate_card_count_label->setText(QString::number(count));
            m_plate_card_count_label->setVisible(true);
        }
    }
    if (m_actionBlockChauRia) {
        m_plate_open_card_button->setVisible(false);
        m_plate_show_cards_button->setVisible(false);
        return;
    }
    switch (mode) {
    case 1: {
        const bool penalised = CData::models.account.isBiBao;
        m_plate_open_card_button->setEnabled(!penalised);
        m_plate_open_card_button->setVisible(!penalised);
        m_plate_show_cards_button->setVisible(false);
        break;
    }
    case 2:
        hidePlate();
        m_plate_show_cards_button->setVisible(false);
        break;
    case 3: {
        m_plate_open_card_button->setVisible(false);
        const bool empty = m_plate_card_count_label->text() == QLatin1String("0");
        m_plate_card_count_label->setVisible(!empty);
        m_plate_show_cards_button->setVisible(!empty);
        break;
    }
    default:
        break;
    }
}

void Table::hidePlate()
{
    m_plate_open_card_button->setVisible(false);
}

void Table::setDovoActionBlockParams(bool mo, bool an, bool danh, bool u)
{
    if (CData::models.account.isBiBao)
        mo = an = danh = u = false;
    setActionBlockMoEnable(mo);
    setActionBlockAnEnable(an);
    setActionBlockDanhEnable(danh);
    m_actionBlockButtonLeft->setText(QStringLiteral("Đánh"));
    setActionBlockUEnable(u);
    applyActionBlockVisibility();
}

void Table::hideActionBlock()
{
    m_actionBlock->setVisible(false);
    m_standupImage->setVisible(false);
}

void Table::showActionLaydownTrippleButton()
{
    m_actionLaydownTrippleButton->setText(QStringLiteral("Hạ phỏm"));
    m_actionLaydownTrippleButton->setEnabled(true);
    m_actionLaydownTrippleButton->setVisible(true);
}

void Table::hideActionLaydownTrippleButton()
{
    m_actionLaydownTrippleButton->setVisible(false);
}

void Table::showActionGiveCardButton()
{
    m_actionGiveCardButton->setText(QStringLiteral("Gửi bài"));
    m_actionGiveCardButton->setEnabled(true);
    m_actionGiveCardButton->setVisible(true);
}

void Table::hideActionGiveCardButton()
{
    m_actionGiveCardButton->setVisible(false);
}

void Table::cleanupMyWinCardList()
{
    m_myWinCardList->deleteChildren();
    m_myWinCardList->setVisible(false);
}

void Table::cleanupWinCardList()
{
    for (DisplayObject *card : m_winCardListGroup->displayChildren())
        if (auto *c = qobject_cast<OpenCardGroup *>(card))
            c->cleanup();
    m_winCardListGroup->deleteChildren();
}

void Table::startUserWaitingSpin(const QString &uid, int seconds, Done callback)
{
    if (uid.isEmpty())
        return;
    if (UserPlaying *seat = getUserByIndex(CData::models.match.getPositionIndexById(uid)))
        seat->startUserWaitingSpin(seconds, std::move(callback));
}

void Table::removeAllInstantMessages()
{
    m_instantMessages->deleteChildren();
}
