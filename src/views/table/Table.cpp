// The table screen: construction, view states, activation, cleanup, the
// presses of the screen, the deck and action block displays and the bulk
// clock operations. The layout is in TableLayout.cpp, the header in
// TableHeader.cpp.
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
#include "social/FriendInstantMenu.h"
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
#include "topup/TopupTabbedView.h"
#include "views/ChatMinimized.h"
#include "views/Dialog.h"
#include "views/base/BadgedIcon.h"
#include "views/base/ImageButton.h"
#include "views/base/core/ViewNavigator.h"
#include "views/menu/DovoTableSetup.h"
#include "views/menu/TableMenu.h"
#include "views/regions/LobbyLink.h"
#include "views/score/ScoreMenu.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/stage/Tween.h"
#include "views/stage/VGroup.h"
#include "views/table/LockMenu.h"
#include "views/table/OpenCardGroup.h"
#include "views/table/TableSession.h"
#include "views/table/UserPlaying.h"
#include "views/user/UserProfile.h"
#include "views/user/UserShortInformation.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>
#include <utility>

Q_LOGGING_CATEGORY(lcTable, "keldora.table")

namespace {

// Every item of a tree, the root first.
void forEachItem(QGraphicsItem *root, const std::function<void(QGraphicsItem *)> &fn)
{
    // fn runs before the children are listed, so the walk sees the child list as fn left it.
    fn(root);
    for (QGraphicsItem *child : root->childItems())
        forEachItem(child, fn);
}

} // namespace

Table::Table(const QJsonObject &data)
    : BaseView(data), m_tournament(JsonTruth::isTruthy(CData::objTableInfo.value(QLatin1String("first"))))
{
    const qreal r = CData::ratio;
    m_standup = false;
    setSize(CData::screenWidth, CData::screenHeight);
    m_myCardListDistance = 30 * r;
    m_openCardDistance = 20 * r;
    // Set before renderElements, because cards take their size from CardGeometry when they are
    // constructed.
    CardGeometry::setSizes(CardGeometry::sizesFor(r));
    renderElements();
    addEventListener(
        QStringLiteral("cleanup"), [this](StageEvent &) { cleanupHandler(); }, this);
    // Comes last, since applyVisibility works on the seats and groups that must already be built.
    changeState(STATE_NOT_PLAYING);
}

Table::~Table() = default;

void Table::initialize()
{
    BaseView::initialize();
    // The server link waits for this before it applies the snapshot that
    // made the screen.
    V::tableView = this;
    // Called directly for the first showing; the listener below serves later activations, and the
    // check of V::currentView keeps a repeated one from doing the work twice.
    tableView_viewActivateHandler();
    addEventListener(
        QStringLiteral("backKeyPressed"), [this](StageEvent &) { backKeyPressed(); }, this);
    addEventListener(
        QStringLiteral("viewActivate"), [this](StageEvent &) { tableView_viewActivateHandler(); }, this);
    initTableInformation();
    recalUserLeftEatPositionValue();
    // The seat clocks stand 50 outside their seats: on the left of the right
    // seat, on the right of the others.
    const qreal r = CData::ratio;
    for (int i = 0; i < m_users.size(); ++i) {
        UserWaitingTimer *clock = m_users.at(i)->userWaitingTimer;
        if (i == 1)
            clock->setLeft(-50 * r);
        else
            clock->setRight(-50 * r);
    }
}

void Table::tableView_viewActivateHandler()
{
    // The name in V::currentView is the guard. The table is refreshed again only after some other
    // view has put its own name there.
    if (V::currentView == QLatin1String("TableView"))
        return;
    V::currentView = QStringLiteral("TableView");
    CData::showLastChatMessage();
    showTableInformation(true, true);
    if (CData::gameEvent)
        CData::gameEvent->renderList(m_gameEventListControl, QStringLiteral("table"));
}

// --- view states ------------------------------------------------------------

void Table::changeState(const QString &state)
{
    // An unknown name leaves the state and the visibility exactly as they were.
    if (state != STATE_NOT_PLAYING && state != STATE_DEALING && state != STATE_PLAYING) {
        qCWarning(lcTable) << "unknown view state ignored:" << state;
        return;
    }
    if (state != m_currentState) {
        if (m_currentState == STATE_PLAYING) {
            // Leaving play empties the cloth and resets the deck count for the next hand.
            // setPlateParams with mode 2 shows the deck group again, but applyVisibility below
            // hides it, because the new state is not the playing one.
            clearCloth();
            m_plateGroup->setVisible(false);
            setPlateParams(2, FULL_DECK_LEFT);
        }
        // Puts the stored flags back on the buttons. m_currentState still holds the old state
        // here, so the block itself becomes visible only through applyVisibility below.
        if (state == STATE_PLAYING)
            setDovoActionBlockParams(m_actionBlockMoEnable, m_actionBlockAnEnable, m_actionBlockDanhEnable,
                                     m_actionBlockUEnable);
        m_currentState = state;
    }
    // Runs for an unchanged state too, so a repeated call refreshes what is shown.
    applyVisibility();
}

void Table::applyVisibility()
{
    const bool playing = m_currentState == STATE_PLAYING;
    m_openCardList->setVisible(playing);
    if (playing) {
        // During play the own seat is hidden unless m_actionBlockChauRia is set or
        // m_playingButShowUser0 asks for it. That request serves one pass: it is cleared here, and
        // the next pass during play hides the seat again.
        m_user0->setVisible(m_actionBlockChauRia || m_playingButShowUser0);
        m_playingButShowUser0 = false;
    } else {
        m_user0->setVisible(true);
    }
    m_winCardListGroup->setVisible(playing);
    m_myCardListGroup->setVisible(playing);
    m_plateGroup->setVisible(playing);
    applyActionBlockVisibility();
    if (m_tournament)
        return;
    // An invite group stands in for a seat that is not shown. isVisibleTo asks relative to the
    // table, so the answer does not depend on whether the table itself is visible. A tournament
    // table has returned above and leaves these groups alone.
    for (int k = 1; k <= 3; ++k)
        m_inviteUserGroup[k]->setVisible(!m_users.at(k)->isVisibleTo(this));
}

void Table::setActionBlockAnEnable(bool v)
{
    m_actionBlockAnEnable = v;
    m_actionAnButton->setEnabled(v);
    m_actionAnButton->setVisible(v);
}

void Table::setActionBlockMoEnable(bool v)
{
    // Drawing is offered by two buttons, one in the action block and one on the deck, and this
    // keeps both in step. setPlateParams changes the deck's button without touching this flag, so
    // the later of the two calls decides how that button looks.
    m_actionBlockMoEnable = v;
    for (DisplayObject *draw :
         {static_cast<DisplayObject *>(m_actionOpenButton), static_cast<DisplayObject *>(m_plate_open_card_button)}) {
        draw->setEnabled(v);
        draw->setVisible(v);
    }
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

// --- the deck and the action block ------------------------------------------

void Table::setPlateParams(int mode, int count)
{
    if (mode == 0) {
        m_plateGroup->setVisible(false);
    } else {
        m_plateGroup->setVisible(true);
        // A count of -1 keeps the number already on the label. Mode 0 may still set nothing here,
        // as its group is hidden.
        if (count != -1) {
            m_plate_card_count_label->setText(QString::number(count));
            m_plate_card_count_label->setVisible(true);
        }
    }
    // With m_actionBlockChauRia set, neither deck button is offered, whatever the mode; the count
    // above has been updated all the same.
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
        // Reads the label, not count, so that a call with -1 is judged by the number set earlier.
        // The count must therefore be written first: mode 3 with count 0 sets the text to 0 and
        // then hides both the label and the button for showing the cards.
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
    // A penalised player has no move.
    if (CData::models.account.isBiBao)
        mo = an = danh = u = false;
    // The setters also store the flags, which changeState applies again when play begins. For a
    // penalised player the stored values are thus all false, and a later call with new values is
    // needed to offer moves again.
    setActionBlockMoEnable(mo);
    setActionBlockAnEnable(an);
    setActionBlockDanhEnable(danh);
    m_actionBlockButtonLeft->setText(QStringLiteral("Đánh"));
    setActionBlockUEnable(u);
    applyActionBlockVisibility();
}

void Table::applyActionBlockVisibility()
{
    const bool shown = !m_actionBlockChauRia && m_currentState == STATE_PLAYING;
    m_actionBlock->setVisible(shown);
    m_standupImage->setVisible(shown);
}

// Hides the block for the moment without changing a flag; the next applyActionBlockVisibility
// during play can bring it back.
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

// --- clocks -------------------------------------------------------------------

void Table::stopAllWaitingSpin()
{
    m_actionBlockWaitingTimer->stopClock();
    for (UserPlaying *seat : std::as_const(m_users))
        seat->stopUserWaitingSpin();
}

// Unlike stopAllWaitingSpin, this stops the seats' timers and not their spins. The listener in
// m_startDealing is taken off the own seat first, so stopping the clocks cannot reach it, and 0
// then marks that there is none.
void Table::stopAllUserWaitingTimer()
{
    if (m_user0)
        m_user0->removeTimerCompletedEvent(m_startDealing);
    m_startDealing = 0;
    for (UserPlaying *seat : std::as_const(m_users))
        seat->stopUserWaitingTimer();
}

// Finds the seat through the account's position in the match. With an empty id or no seat for it,
// nothing starts and callback is not called.
void Table::startUserWaitingSpin(const QString &uid, int seconds, Done callback)
{
    if (uid.isEmpty())
        return;
    if (UserPlaying *seat = getUserByIndex(CData::models.match.getPositionIndexById(uid)))
        seat->startUserWaitingSpin(seconds, std::move(callback));
}

// Gathers the action block's clock, the one for allowing U and those of the seats, so that
// cleanupHandler can stop them in one loop. A new clock on the table belongs in this list.
QList<UserWaitingTimer *> Table::clocks() const
{
    QList<UserWaitingTimer *> out{m_actionBlockWaitingTimer, m_allowUWaitingTimer};
    for (UserPlaying *seat : m_users)
        out << seat->userWaitingTimer;
    return out;
}

// --- presses ------------------------------------------------------------------

void Table::buttonSetupTable_clickHandler()
{
    // The press just asks the server; the form itself is opened by openTableSetup.
    ServerLink::send(QStringLiteral("table info"), QJsonObject{{QStringLiteral("lox"), CData::lox()}});
}

void Table::buttonInvite_clickHandler()
{
    // Sends a request and opens nothing; openInvitePeople shows the form once it is given the
    // people.
    ServerLink::send(QStringLiteral("invite list"), QJsonObject{{QStringLiteral("p"), 0}});
}

void Table::topup_clickHandler()
{
    CPopUp::addAndShowPopUp(new TopupTabbedView);
}

void Table::showMiniWhiteHand()
{
    // The callback may come after this table is deleted, so it holds a weak pointer instead of
    // this.
    const QPointer<Table> self(this);
    LobbyLink::openWhiteHand([self] {
        if (self)
            self->removeWhiteHandIcon();
    });
}

void Table::removeWhiteHandIcon()
{
    if (!m_whiteHandIcon)
        return;
    m_whiteHandIcon->removeEventListeners(QStringLiteral("click"));
    m_whiteHandIcon->clearSource();
    m_gameEventListControl->deleteChild(m_whiteHandIcon);
}

void Table::showMenu(int index)
{
    m_menuShowIndex = index;
    const Match &match = CData::models.match;
    // index is a screen seat, while opsinfo is searched by account id, so the order of the records
    // does not matter. An empty seat or a missing match record opens nothing, though
    // m_menuShowIndex has already changed.
    const QString id = match.accountPositions.value(index);
    if (id.isEmpty() || !match.currentMatchObj)
        return;
    for (const QJsonValue entry : match.currentMatchObj->value(QLatin1String("opsinfo")).toArray()) {
        if (JsonRead::id(entry.toObject().value(QLatin1String("id"))) != id)
            continue;
        auto *profile = new UserProfile;
        // The record is in place before the pop-up is added to the screen.
        profile->userInfo = entry.toObject();
        showTablePopUp(profile);
        return;
    }
}

void Table::backKeyPressed()
{
    leftTableButton_clickHandler();
}

// Removes the form if it is still there and forgets it, so a repeated call does nothing.
void Table::hideTableSetup()
{
    if (m_tableSetupForm)
        CPopUp::removePopUp(m_tableSetupForm, true);
    m_tableSetupForm = nullptr;
}

// --- the cloth ----------------------------------------------------------------

void Table::cleanupWinCardList()
{
    OpenCardGroup::cleanupAllIn(m_winCardListGroup);
}

void Table::cleanupMyWinCardList()
{
    if (!m_myWinCardList)
        return;
    OpenCardGroup::cleanupAllIn(m_myWinCardList);
    m_myWinCardList->setVisible(false);
}

// Run by changeState when play ends. The remaining hand cards are not part of it; cleanupHandler
// clears those with a call of its own.
void Table::clearCloth()
{
    forgetNewestCard();
    openCardListReset();
    cleanupMyCardList();
    cleanupWinCardList();
    cleanupMyWinCardList();
}

// --- cleanup ------------------------------------------------------------------

void Table::cleanupHandler()
{
    // The teardown must run once: a second pass would go over seats and groups that the first has
    // already taken apart.
    if (m_cleanedUp)
        return;
    m_cleanedUp = true;
    // A left table runs nothing more: its clocks, rings, tweens and delayed
    // calls stop here, so none of them can send a move. A letter in flight
    // still calls back at its time (its call belongs to the application).
    for (UserWaitingTimer *clock : clocks())
        clock->stopClock();
    stopAllWaitingSpin();
    hideChatInput();
    openCardListReset();
    cleanupMyCardList();
    cleanupMyWinCardList();
    cleanupWinCardList();
    cleanupRemainHandCards();
    removeEventListeners(QStringLiteral("cleanup"));
    removeEventListeners(QStringLiteral("backKeyPressed"));
    removeEventListeners(QStringLiteral("viewActivate"));
    removeEventListener(m_pressOutsideListener);
    if (m_friendBadge) {
        m_friendBadge->removeEventListeners(QStringLiteral("click"));
        // Passes the event on to the badge, so that it can release what it holds before it leaves
        // the screen.
        m_friendBadge->dispatchEvent(QStringLiteral("cleanup"));
    }
    cleanupPotInformationGroup();
    cleanupUsers();
    cleanupPlateGroup();
    removeWhiteHandIcon();
    // findChildren follows QObject parents, not parent items. This catches what belongs to the
    // table object; calls and animations owned by the elements are reached by the walk over the
    // item tree below.
    for (DelayedCall *call : findChildren<DelayedCall *>())
        call->cancel();
    for (QAbstractAnimation *animation : findChildren<QAbstractAnimation *>())
        animation->stop();
    // Every element leaves the screen with its handlers, pictures, tweens
    // and delayed calls; the screen keeps them until it is deleted.
    auto *removed = new Group;
    // childItems returns a list of its own, so taking elements off the table inside the loop does
    // not disturb it.
    for (QGraphicsItem *element : childItems()) {
        forEachItem(element, [](QGraphicsItem *item) {
            auto *object = item->toGraphicsObject();
            // A plain graphics item is no QObject and can own no calls or animations, so it is
            // passed over; its children are still visited.
            if (!object)
                return;
            for (DelayedCall *call : object->findChildren<DelayedCall *>())
                call->cancel();
            for (QAbstractAnimation *animation : object->findChildren<QAbstractAnimation *>())
                animation->stop();
            if (auto *d = qobject_cast<DisplayObject *>(object))
                d->removeEventListeners(QStringLiteral("click"));
            if (auto *picture = qobject_cast<Picture *>(object))
                picture->clearSource();
        });
        removeChild(element);
        removed->addChild(element);
    }
    // The holder gets the table as QObject parent, not as parent item: it is not drawn, yet it is
    // deleted with the table. Pointers to the removed elements stay usable until then.
    removed->setParent(this);
    m_friendBadge = nullptr;
}

// A set stepSeam receives the step's name, its record and the end function, and so decides when
// the step finishes. Without one the step ends before endStep returns, so the caller must be ready
// for done at that point.
void Table::endStep(const QString &step, const QJsonObject &record, Done done)
{
    Done end = once(std::move(done));
    if (stepSeam)
        stepSeam(step, record, end);
    else
        end();
}

// --- messages and seats ---------------------------------------------------------

void Table::removeAllInstantMessages()
{
    m_instantMessages->deleteChildren();
}

void Table::addElement(QGraphicsItem *element)
{
    addChild(element);
}

// Starts the label counts afresh for the pot and the seats. Without this call before a new change,
// labels of the previous one would still use up the room that slideAmountLabels reckons with.
void Table::beginMoneyChange()
{
    m_moneyLabels.fill(0);
}

void Table::slideAmountLabels(const QJsonArray &texts, QPointF origin, qreal step, bool colourBySign, bool alignRight,
                              int place)
{
    const qreal r = CData::ratio;
    // The rows whose top lies on the table, one at least.
    const int fit = step > 0 ? std::max(1, int(std::ceil((height() - origin.y()) / step))) : 1;
    // place is -1 for the pot and the screen seat otherwise, so the pot uses entry 0 and seat 3
    // entry 4.
    int &shown = m_moneyLabels.at(place + 1);
    // Labels from earlier calls for the same place count against the room: with 3 rows and 2
    // labels already shown, four new texts give one label and three are logged as not shown.
    const qsizetype count = std::min<qsizetype>(texts.size(), std::max(0, fit - shown));
    if (count < texts.size())
        qCInfo(lcTable) << "money change:" << texts.size() - count << "of" << texts.size() << "texts not shown at"
                        << (place < 0 ? QStringLiteral("the pot") : QStringLiteral("seat %1").arg(place))
                        << "(room for" << fit << "labels)";
    shown += int(count);
    for (qsizetype k = 0; k < count; ++k) {
        const QString text = JsonRead::text(texts.at(k));
        const quint32 colour = colourBySign && text.contains(QLatin1Char('-')) ? 0xFF0000 : 0xFFFF00;
        auto *label = new BorderedLabel(text + QStringLiteral(" bảo"), 20 * r, QStringLiteral("bold"), colour);
        addElement(label);
        // The label's width is known only after it is built. For an origin x of 600 and a width of
        // 90 it starts at 510, so that its right edge meets the origin.
        const qreal x = alignRight ? origin.x() - label->width() : origin.x();
        label->setPos(x, origin.y() + k * step);
        label->slideUp(this, 40 * r);
    }
}

void Table::showPotChange(const QJsonValue &amount, const QJsonArray &texts)
{
    m_potValue->setText(Common::formatVND(amount));
    // Measured after the new amount is set, so the point fits the text now shown. It is the lower
    // left corner of the amount in the table's coordinates, as the labels are added to the table
    // itself.
    const QPointF under = m_potValue->mapToItem(this, QPointF(0, m_potValue->height()));
    slideAmountLabels(texts, under, 35 * CData::ratio, false, false, -1);
}

bool Table::showSeatMoneyChange(int position, const QJsonValue &amount, const QJsonArray &texts)
{
    UserPlaying *seat = getUserByIndex(position);
    // Tells the caller that neither the amount nor any label was shown.
    if (!seat)
        return false;
    seat->setUserCoinText(Common::formatVND(amount));
    // Seat 1 is on the right, so its labels end at the seat's right edge and grow to the left;
    // those of the other seats start at the left edge.
    const bool right = position == 1;
    slideAmountLabels(texts, QPointF(right ? seat->x() + seat->width() : seat->x(), seat->y()), 40 * CData::ratio, true,
                      right, position);
    return true;
}

void Table::showOwnCoins()
{
    // The table's strip shows the bare amount, without the unit.
    m_userShortInformation->userCoin->setText(Common::formatVND(CData::userHandshakeData.value(QStringLiteral("cc"))));
}

void Table::showUserInfo()
{
    m_userShortInformation->showInfo();
}

void Table::hideChatInput()
{
    if (m_chatMinimized && m_chatMinimized->chatInput)
        m_chatMinimized->chatInput->setInvisible();
}

// Does for the own seat what stopAllUserWaitingTimer does for all, and takes the win prize away as
// well; the clocks of the other seats run on.
void Table::clearOwnSeat()
{
    if (m_user0) {
        m_user0->stopUserWaitingTimer();
        m_user0->removeTimerCompletedEvent(m_startDealing);
    }
    m_startDealing = 0;
    hideWinPrize();
}

void Table::openTableSetup()
{
    auto *form = new DovoTableSetup;
    // Remembered so that hideTableSetup can close this one form; showTablePopUp also ties it to
    // the table, for closeTablePopUps.
    m_tableSetupForm = form;
    showTablePopUp(form);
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
    // While the form is being constructed m_invitePeopleForm is still null, so this flag is what
    // makes canOpenInvitePeople refuse a second opening in that time.
    m_invitePeopleFormCalculating = true;
    m_inviteList = people;
    auto *form = new InvitePeople;
    m_invitePeopleForm = form;
    showTablePopUp(form);
    m_invitePeopleFormCalculating = false;
}

// Compares first, so that an older form reporting late does not clear the pointer to a newer one.
void Table::forgetInvitePeople(const InvitePeople *form)
{
    if (m_invitePeopleForm == form)
        m_invitePeopleForm = nullptr;
}

void Table::showTablePopUp(DisplayObject *popUp)
{
    if (!popUp)
        return;
    CPopUp::addAndShowPopUp(popUp);
    tiePopUp(popUp);
}

void Table::tiePopUp(DisplayObject *popUp)
{
    // Pop-ups deleted elsewhere have turned null and are dropped here. The rest stay in the order
    // they were tied, without duplicates, which closeTablePopUps relies on to close the newest
    // first.
    m_tablePopUps.removeAll(nullptr);
    if (popUp && !m_tablePopUps.contains(popUp))
        m_tablePopUps << popUp;
}

void Table::askAboutTable(const QString &question, std::function<void()> onOk)
{
    // The dialog is tied like any other pop-up of the table, so a question about this table does
    // not stay open after closeTablePopUps.
    tiePopUp(Dialog::showOkCancelDialog(nullptr, question, std::move(onOk), {}));
}

void Table::askAboutShownTable(const QString &question, std::function<void()> onOk)
{
    // Without a current table the question is still asked, but the dialog is then tied to nothing.
    if (Table *table = V::tableView)
        table->askAboutTable(question, std::move(onOk));
    else
        Dialog::showOkCancelDialog(nullptr, question, std::move(onOk), {});
}

void Table::closeTablePopUps()
{
    // Newest first: a pop-up opened from another goes before it.
    const QList<QPointer<DisplayObject>> tied = std::exchange(m_tablePopUps, {});
    for (auto it = tied.crbegin(); it != tied.crend(); ++it)
        if (*it && CPopUp::isOnStack(*it))
            CPopUp::removePopUp(*it, true);
    const QList<OverlayMenu *> menus{tableMenu.data(), friendInstantMenu.data(), scoreMenu.data(), m_lockMenu.data()};
    for (OverlayMenu *menu : menus)
        if (menu)
            menu->closeThis();
    hideWinPrize();
}

// Reads the table information of the moment, whereas applyVisibility goes by m_tournament, which
// is fixed at construction.
bool Table::isTournament() const
{
    return JsonTruth::isTruthy(CData::objTableInfo.value(QLatin1String("first")));
}

bool Table::roomsShown() const
{
    return JsonTruth::isTruthy(data.value(QLatin1String("RoomsShown")));
}

DisplayObject *Table::inviteUserGroup(int seat) const
{
    // Seat 0 is the bottom seat and has no invite group; it gives null, as does any number outside
    // 1 to 3.
    return seat >= 1 && seat <= 3 ? m_inviteUserGroup[seat] : nullptr;
}
