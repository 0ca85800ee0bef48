#include "views/table/Table.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "Config.h"
#include "V.h"
#include "components/BorderedLabel.h"
#include "components/CTextInput.h"
#include "social/InvitePeople.h"
#include "socket/EventBodies.h"
#include "socket/EventVariants.h"
#include "socket/ServerLink.h"
#include "socket/SocketLogic.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "support/Once.h"
#include "views/ChatMinimized.h"
#include "views/base/core/ViewNavigator.h"
#include "views/menu/DovoTableSetup.h"
#include "views/menu/TableInformation.h"
#include "views/stage/Group.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/stage/Tween.h"
#include "views/stage/VGroup.h"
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
    addChild(m_gameEventListControl);

    const qreal w = CData::screenWidth, h = CData::screenHeight;
    for (int position = 0; position < 4; ++position) {
        auto *seat = new UserPlaying;
        const qreal sw = seat->width(), sh = seat->height();
        const QPointF places[] = {{(w - sw) / 2, h - sh}, {w - sw, (h - sh) / 2}, {(w - sw) / 2, 0}, {0, (h - sh) / 2}};
        seat->setPos(places[position]);
        addChild(seat);
        m_users << seat;
    }
    m_user0 = m_users.first();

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
}

void Table::initialize()
{
    BaseView::initialize();
    V::tableView = this;
    initTableInformation();
    viewActivateHandler();
    addEventListener(QStringLiteral("viewActivate"), [this](StageEvent &) { viewActivateHandler(); });
}

void Table::viewActivateHandler()
{
    if (V::currentView != QLatin1String("TableView"))
        V::currentView = QStringLiteral("TableView");
}

void Table::addElement(QGraphicsItem *element)
{
    addChild(element);
}

void Table::addInstantMessage(const QString &text, bool)
{
    const QList<DisplayObject *> lines = m_instantMessages->displayChildren();
    for (qsizetype i = 0; i + INSTANT_MESSAGES <= lines.size(); ++i) {
        m_instantMessages->removeChild(lines.at(i));
        lines.at(i)->deleteLater();
    }
    Label *line =
        newLabel2(text, 0, 16, QStringLiteral("bold"), 0xFFFFFF, QStringLiteral("middle"), QStringLiteral("center"));
    m_instantMessages->addChild(line);
    QPointer<Label> guard(line);
    QPointer<VGroup> column(m_instantMessages);
    QAbstractAnimation *fade = Tween::to(line, {{QStringLiteral("alpha"), 0.0}}, INSTANT_MESSAGE_FADE_MS,
                                         QEasingCurve::Linear, INSTANT_MESSAGE_SHOW_MS);
    QObject::connect(fade, &QAbstractAnimation::finished, line, [guard, column] {
        if (guard && column && column->containsChild(guard)) {
            column->removeChild(guard);
            guard->deleteLater();
        }
    });
}

QStringList Table::instantMessages() const
{
    QStringList out;
    for (DisplayObject *child : m_instantMessages->displayChildren())
        if (auto *label = qobject_cast<Label *>(child))
            out << label->text();
    return out;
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

void Table::layoutSeats(const QJsonObject &m)
{
    Match &match = CData::models.match;
    match.currentMatchObj = m;
    match.accountPositions = QStringList(4, QString());
    match.yourIndex = match.bottomIndex = match.soloIndex = -1;
    CData::models.account.isBiBao = false;
    for (UserPlaying *seat : std::as_const(m_users))
        seat->setInVisible();

    const QJsonArray ops = m.value(QLatin1String("ops")).toArray();
    const QJsonArray opsinfo = m.value(QLatin1String("opsinfo")).toArray();
    const QString own = JsonRead::id(CData::userHandshakeData.value(QLatin1String("uid")));
    const int seats = int(std::min<qsizetype>(4, ops.size()));
    auto occupied = [&](int i) { return i < seats && !JsonRead::id(ops.at(i)).isEmpty(); };
    for (int i = 0; i < seats && match.yourIndex < 0; ++i)
        if (!own.isEmpty() && JsonRead::id(ops.at(i)) == own)
            match.yourIndex = i;
    match.bottomIndex = match.yourIndex;
    for (int i = 0; i < seats && match.bottomIndex < 0; ++i)
        if (occupied(i))
            match.bottomIndex = i;
    if (match.bottomIndex < 0)
        return;

    auto show = [&](int position, int serverSeat) {
        const QJsonObject record = opsinfo.at(serverSeat).toObject();
        match.accountPositions[position] = JsonRead::id(record.value(QLatin1String("id")));
        m_users.at(position)->renderInfo(record);
        m_users.at(position)->setVisible(true);
    };
    show(0, match.bottomIndex);
    if (ops.size() == 2) {
        for (int k = 1; k <= 3 && match.soloIndex < 0; ++k)
            if (occupied((match.bottomIndex + k) % 4))
                match.soloIndex = (match.bottomIndex + k) % 4;
        if (match.soloIndex >= 0)
            show(2, match.soloIndex);
        return;
    }
    int next = 1;
    for (int k = 1; k <= 3; ++k) {
        const int x = (match.bottomIndex + k) % 4;
        if (occupied(x))
            show(next++, x);
    }
}

void Table::showMatch(const QJsonObject &m, Done callback)
{
    layoutSeats(m);
    hideWinPrize();
    stopAllWaitingSpin();
    if (playsPot())
        m_potValue->setText(Common::formatVND(m.value(QLatin1String("pv"))));
    endStep(QStringLiteral("showMatch"), m, std::move(callback));
}

void Table::showCurrentMatch(const QJsonObject &m, const QJsonValue &, const QJsonValue &, const QJsonValue &,
                             const QJsonValue &, Done callback)
{
    layoutSeats(m);
    hideWinPrize();
    stopAllWaitingSpin();
    if (playsPot())
        m_potValue->setText(Common::formatVND(m.value(QLatin1String("pv"))));
    const Match &match = CData::models.match;
    if (match.yourIndex >= 0) {
        const QJsonObject own = m.value(QLatin1String("opsinfo")).toArray().at(match.yourIndex).toObject();
        if (JsonRead::integer(own.value(QLatin1String("status"))) == Config::OPPONENT_STATUS.BI_BAO)
            CData::models.account.isBiBao = true;
    }
    endStep(QStringLiteral("showCurrentMatch"), m, std::move(callback));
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
    // The action block's clock and the turn rings come with the seats.
}

void Table::hideWinPrize()
{
    // The winner's chooser comes with the end of a hand.
}

UserPlaying *Table::getUserByIndex(int index) const
{
    return index >= 0 && index < m_users.size() ? m_users.at(index) : nullptr;
}

void Table::actionDanh(const QJsonObject &action, Done completion)
{
    endStep(QStringLiteral("actionDanh"), action, std::move(completion));
}

void Table::actionMo(const QJsonObject &action, Done completion)
{
    endStep(QStringLiteral("actionMo"), action, std::move(completion));
}

void Table::actionAn(const QJsonObject &action, Done completion)
{
    endStep(QStringLiteral("actionAn"), action, std::move(completion));
}

void Table::actionHaDovo(const QJsonObject &action, Done completion)
{
    endStep(QStringLiteral("actionHaDovo"), action, std::move(completion));
}

void Table::actionGuiBai(const QJsonObject &action, Done completion)
{
    endStep(QStringLiteral("actionGuiBai"), action, std::move(completion));
}

void Table::doFlyLetterFromUserToUser(const QString &from, const QString &to, Done callback)
{
    const Match &match = CData::models.match;
    UserPlaying *sender = getUserByIndex(match.getPositionIndexById(from));
    UserPlaying *receiver = getUserByIndex(match.getPositionIndexById(to));
    if (!sender || !receiver) {
        if (callback)
            callback();
        return;
    }
    Picture *letter = newImage(Assets::getTexture(QStringLiteral("letter")), 100, 69);
    letter->setMouseEnabled(false);
    auto centre = [letter](UserPlaying *seat) {
        return seat->pos() + QPointF((seat->width() - letter->width()) / 2, (seat->height() - letter->height()) / 2);
    };
    addElement(letter);
    letter->setPos(centre(sender));
    // The callback runs once, also when the table goes with the letter in flight.
    Done landed = once(std::move(callback));
    QObject::connect(letter, &QObject::destroyed, landed);
    QAbstractAnimation *flight = Tween::to(letter, {{QStringLiteral("pos"), centre(receiver)}}, LETTER_FLIGHT_MS);
    QObject::connect(flight, &QAbstractAnimation::finished, letter, [letter, landed] {
        Clock::callLater(letter, LETTER_STAY_MS, [letter, landed] {
            letter->removeFromParent();
            letter->deleteLater();
            landed();
        });
    });
}

void Table::updateAccountAvatarChanged(const QString &uid, const QString &name, const QString &avatar)
{
    Match &match = CData::models.match;
    UserPlaying *seat = getUserByIndex(match.getPositionIndexById(uid));
    if (!seat || !match.currentMatchObj)
        return;
    QJsonArray opsinfo = match.currentMatchObj->value(QLatin1String("opsinfo")).toArray();
    for (qsizetype i = 0; i < opsinfo.size(); ++i) {
        QJsonObject entry = opsinfo.at(i).toObject();
        if (JsonRead::id(entry.value(QLatin1String("id"))) != uid)
            continue;
        entry.insert(QStringLiteral("n"), name);
        entry.insert(QStringLiteral("av"), avatar);
        opsinfo.replace(i, entry);
        seat->renderInfo(entry);
    }
    match.currentMatchObj->insert(QStringLiteral("opsinfo"), opsinfo);
}

void Table::swapSeats(const QJsonArray &)
{
    // The drawn cards fly through the dealing overlay, which comes with the deal.
}

void Table::updateScorePlaying(bool on, const QJsonObject &body)
{
    m_scorePlaying = on;
    m_scoreData = body;
    if (on) {
        const QJsonObject data = body.value(QLatin1String("data")).toObject();
        if (data.contains(QLatin1String("ls"))) {
            QJsonObject rules = tableRules();
            rules.insert(QStringLiteral("ls"), data.value(QLatin1String("ls")));
            rules.insert(QStringLiteral("lp"), data.value(QLatin1String("lp")));
            CData::objTableInfo.insert(QStringLiteral("ti"), rules);
            updateTablePassword();
        }
    }
    hideScoreMenu_clickHandler();
}

void Table::scoreChanged(const QJsonArray &changes)
{
    if (!m_scorePlaying)
        return;
    QJsonObject data = m_scoreData.value(QLatin1String("data")).toObject();
    for (const QJsonValue &c : changes) {
        const QJsonObject change = c.toObject();
        const QString id = JsonRead::id(change.value(QLatin1String("id")));
        if (id == QLatin1String("0"))
            data.insert(QStringLiteral("pot"), change.value(QLatin1String("v")));
    }
    m_scoreData.insert(QStringLiteral("data"), data);
}

void Table::tourEnded()
{
    clearOwnSeat();
    if (SocketLogic *hub = CData::socketLogic)
        hub->tableSession()->leaveTable(TableSession::Leave::TourEnded);
    V::hideLoadingDialog();
    V::navigator()->popView();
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

void Table::actionBiBao(const QJsonObject &action)
{
    if (JsonRead::id(action.value(QLatin1String("uid"))) ==
        JsonRead::id(CData::userHandshakeData.value(QLatin1String("uid"))))
        CData::models.account.isBiBao = true;
}

void Table::actionXuong(const QJsonObject &)
{
    CData::cleanUpChatMessage();
}

void Table::actionKetQuaUViPhamBatBuocU(const QJsonObject &)
{
    CData::cleanUpChatMessage();
}

bool Table::roomsShown() const
{
    return JsonTruth::isTruthy(data.value(QLatin1String("RoomsShown")));
}
