/*
 * Reacts to link events and server pushes: it keeps the player's session data in CData, opens and
 * updates screens and dialogs, and decides when a lost link is tried again. socketClient calls the
 * handler registered under the event's name. Match actions first pass through matchIntegrity and
 * come back through SequencerHost to be played at the table. The reconnect, push-out and sign-out
 * paths share m_session, pushedOut and the pending calls. A teardown raises the session number and
 * cancels pending calls before anything else, so that a late timer or fetch finds itself outdated.
 */
#include "socket/SocketLogic.h"

#include "Assets.h"
#include "CDN.h"
#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "Config.h"
#include "V.h"
#include "base/BaseView.h"
#include "components/SlideUpText.h"
#include "events/GameEvent.h"
#include "keldora.h"
#include "social/FriendRequestPrompt.h"
#include "social/Friends.h"
#include "social/InvitablePeople.h"
#include "social/Messages.h"
#include "socket/EventBodies.h"
#include "socket/EventVariants.h"
#include "socket/MatchIDA.h"
#include "socket/MatchIntegrity.h"
#include "socket/MatchLagCheck.h"
#include "socket/MatchSequencerHost.h"
#include "socket/PomeloClient.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "support/Once.h"
#include "textures/AudioSpriteSheet.h"
#include "topup/TopupTabbedView.h"
#include "views/Dialog.h"
#include "views/RewardDialog.h"
#include "views/base/core/ViewNavigator.h"
#include "views/regions/Regions.h"
#include "views/rooms/Rooms.h"
#include "views/stage/HGroup.h"
#include "views/stage/StageEvent.h"
#include "views/table/Table.h"
#include "views/user/UpgradeAccount.h"
#include "views/welcome/Welcome.h"
#include "views/whitehand/WhiteHand.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <algorithm>
#include <climits>
#include <cmath>

Q_LOGGING_CATEGORY(lcHub, "keldora.hub")

namespace {

const QString WELCOME_VIEW = QStringLiteral("WelcomeView");
const QString REGIONS_VIEW = QStringLiteral("Regions");
const QString ROOMS_VIEW = QStringLiteral("RoomsView");

// Separates the first sign-in from a loss during play: errors, loading texts and the accepted
// handshake each take another road while the welcome view is current.
bool isWelcomeCurrent()
{
    return V::currentView == WELCOME_VIEW;
}

// Whether an entry of a list of events (the "al" list of a leave's reply, a
// "msg array") may be dispatched as if pushed: server data never stands in
// for a link event, nor nests arrays without end.
bool isReplayable(const QString &name)
{
    static const QStringList notReplayed{
        QStringLiteral("connecting"), QStringLiteral("connected"), QStringLiteral("connect_error"),
        QStringLiteral("error"),      QStringLiteral("close"),     QStringLiteral("msg array"),
    };
    return !notReplayed.contains(name);
}

// Null when the stored control is gone or is of another type, so callers test the result before
// they use it.
Regions *lobby()
{
    return qobject_cast<Regions *>(CData::regionsViewState.control.data());
}

Rooms *roomList()
{
    return qobject_cast<Rooms *>(CData::roomsViewState.control.data());
}


} // namespace

// What the match sequencing reads of the hub and the session.
class SocketLogic::SequencerHost : public MatchSequencerHost
{
public:
    explicit SequencerHost(SocketLogic &hub) : m_hub(hub) {}

    void sendPrivateEvent(const QString &name, const QJsonObject &body, Reply reply) override
    {
        // An empty reply must stay an empty callback, since a wrapper around nothing would turn a
        // notification into a request. A reply that is not an object reaches the sequencing as an
        // empty one.
        ReplyCallback callback;
        if (reply)
            callback = [reply](const QJsonValue &v) { reply(v.toObject()); };
        m_hub.sendPrivateEvent(name, body, std::move(callback));
    }
    bool isTableProcessing() const override { return m_hub.isTableProcessing(); }
    void onMatchAction(const QJsonObject &action, std::function<void()> completion) override
    {
        m_hub.onMatchAction(action, std::move(completion));
    }
    bool hasTableView() const override { return !V::tableView.isNull(); }
    QJsonObject tableInfo() const override { return CData::objTableInfo; }
    QJsonValue lox() const override { return SocketLogic::tableLox(); }
    std::optional<QString> currentMatchId() const override
    {
        // No value covers two cases: there is no match, or its id is not a text.
        const auto &match = CData::models.match.currentMatchObj;
        if (!match)
            return std::nullopt;
        const QJsonValue id = match->value(QLatin1String("id"));
        return id.isString() ? std::optional<QString>(id.toString()) : std::nullopt;
    }
    void setForceUpdateTable() override { m_hub.setForceUpdateTable(true); }

private:
    SocketLogic &m_hub;
};

// The order matters. The host exists before matchIntegrity and the table session, which take a
// reference to it, and the handlers are registered before the connect, because "connecting" is
// raised before that call returns. Without a client from outside, the hub makes one as its own
// child.
SocketLogic::SocketLogic(PomeloClient *client, QObject *parent) : QObject(parent)
{
    m_host = std::make_unique<SequencerHost>(*this);
    matchIntegrity = new MatchIntegrity(*m_host, this);
    m_table = new TableSession(*this, *m_host, *matchIntegrity, this);
    if (!client)
        client = new PomeloClient(this);
    socketClient = new SocketClient(client, this);
    registerHandlers();
    socketClient->connect();
}

// Left to QObject, the children would be deleted only after this class's own members, m_host among
// them, had been destroyed.
SocketLogic::~SocketLogic()
{
    // The children go first: nothing of theirs may reach the host after it.
    delete m_table;
    delete matchIntegrity;
    delete socketClient;
}

// The listener holds a plain pointer to the hub. That is enough because the listeners live in
// socketClient, which the destructor deletes.
void SocketLogic::on(const QString &name, void (SocketLogic::*handler)(const PrivateEvent &))
{
    socketClient->addEventListener(name, [this, handler](const PrivateEvent &e) { (this->*handler)(e); });
}

// Must run once for each SocketClient: its listeners are appended, not replaced, so a second run
// would call each handler twice for one event.
void SocketLogic::registerHandlers()
{
    on(QStringLiteral("connecting"), &SocketLogic::onConnecting);
    on(QStringLiteral("connected"), &SocketLogic::onConnected);
    on(QStringLiteral("connect_error"), &SocketLogic::onConnectError);
    on(QStringLiteral("error"), &SocketLogic::onError);
    on(QStringLiteral("close"), &SocketLogic::onClose);
    on(QStringLiteral("push out"), &SocketLogic::onServerPushOut);
    on(QStringLiteral("handshake"), &SocketLogic::onHandShake);
    on(QStringLiteral("system chat"), &SocketLogic::onSystemChat);
    on(QStringLiteral("locations"), &SocketLogic::onLocations);
    on(QStringLiteral("rooms"), &SocketLogic::onRooms);
    on(QStringLiteral("rooms sort info"), &SocketLogic::onRoomSortInfo);
    on(QStringLiteral("tables"), &SocketLogic::onTables);
    on(QStringLiteral("play now"), &SocketLogic::onPlayNow);
    on(QStringLiteral("exp changed"), &SocketLogic::onExpChanged);
    on(QStringLiteral("game reward"), &SocketLogic::onGameReward);
    on(QStringLiteral("region header"), &SocketLogic::onRegionHeader);
    on(QStringLiteral("game event"), &SocketLogic::onGameEvent);
    registerTableHandlers();
}

// --- sending and the link -------------------------------------------------

void SocketLogic::connect()
{
    // Starts a new session, unlike the reconnect timers, which call the transport's connect and
    // leave m_session as it is. With the new number, a bootstrap fetch or welcome text of the
    // previous session ends without effect. pushedOut must fall here, or reconnectPolicy would
    // ignore the next loss.
    ++m_session;
    cancelReconnects();
    m_retryIndex = 0;
    pushedOut = false;
    matchIntegrity->resetMatchIDA2(std::nullopt, 0, 0, false);
    socketClient->connect();
}

bool SocketLogic::isConnected() const
{
    return socketClient->isConnected();
}

void SocketLogic::sendPrivateEvent(const QString &name, const QJsonObject &body, ReplyCallback callback)
{
    socketClient->sendPrivateEvent(name, body, std::move(callback));
}

void SocketLogic::sendFullRouteEvent(const QString &route, const QJsonObject &body, ReplyCallback callback)
{
    socketClient->sendFullRouteEvent(route, body, std::move(callback));
}

void SocketLogic::sendWhiteHandEvent(const QJsonObject &body, ReplyCallback callback)
{
    // Always a request, also when nobody reads the reply (CLOSE).
    if (!callback)
        callback = [](const QJsonValue &) {};
    socketClient->sendFullRouteEvent(WHITE_HAND_ROUTE, body, std::move(callback));
}

// Replays a list of objects, each with the event name as key and the body as value, in list order.
// An element {"money changed": [...]} runs onMoneyChanged to its end before the next element is
// read.
void SocketLogic::processActionList(const QJsonArray &list)
{
    const QPointer<SocketLogic> self(this);
    for (const QJsonValue &element : list) {
        const QJsonObject o = element.toObject();
        if (o.isEmpty()) {
            qCWarning(lcHub) << "action list element dropped: not an event:" << element;
            continue;
        }
        // Of several keys, one is used.
        const QString name = o.constBegin().key();
        if (!isReplayable(name)) {
            qCWarning(lcHub) << "action list entry skipped:" << name;
            continue;
        }
        // A handler may delete the hub, so the guard is checked after each dispatch, before
        // socketClient is used again.
        socketClient->dispatchEvent(PrivateEvent(name, o.constBegin().value()));
        if (!self)
            return;
    }
}

void SocketLogic::setStatusText(const QString &text)
{
    if (isWelcomeCurrent() && V::welcomeView)
        V::welcomeView->showIndicator(text);
}

// --- link events and the reconnect policy ---------------------------------

void SocketLogic::onConnecting(const PrivateEvent &)
{
    setStatusText(QStringLiteral("Đang kết nối máy chủ..."));
}

void SocketLogic::onConnected(const PrivateEvent &)
{
    setStatusText(QStringLiteral("Đang xác thực tài khoản..."));
    // The count is cleared as soon as the connector link is up, before the server has accepted the
    // account. Each link that gets this far therefore gives the next loss a full set of automatic
    // attempts.
    m_retryIndex = 0;
}

void SocketLogic::onConnectError(const PrivateEvent &event)
{
    onError(event);
}

// On the welcome view an error goes straight to the player as a retry dialog. On other screens the
// automatic policy takes over, as it does for "close" on any screen.
void SocketLogic::onError(const PrivateEvent &)
{
    if (isWelcomeCurrent()) {
        linkLost();
        if (V::welcomeView)
            V::welcomeView->hideIndicator();
        showRetryDialog(QStringLiteral("Kết nối có lỗi!!!, Vui lòng thử lại!"));
        return;
    }
    reconnectPolicy();
}

void SocketLogic::onClose(const PrivateEvent &)
{
    reconnectPolicy();
}

void SocketLogic::linkLost()
{
    // A leave of the table waits for a reply that a lost link never brings.
    setTableProcessing(false);
}

// Answers a lost link with a limited number of delayed reconnects and, when they are used up, with
// a dialog. m_retryIndex rises when an attempt is scheduled: with a limit of 3, say, three losses
// in a row schedule one attempt each and the fourth asks the player. A successful connect sets the
// count back to 0.
void SocketLogic::reconnectPolicy()
{
    linkLost();
    // After a push-out, a refused handshake or a sign-out the link is meant to stay down. Without
    // this return, the loss that follows would bring the ended session back.
    if (pushedOut)
        return;
    if (V::isAtTableView())
        V::tableView->setBackKeyPressedTime(0);
    // One loss may be reported twice (an error and a close); one reconnect
    // serves both, so the 2 s between attempts always hold.
    if (isReconnectPending())
        return;
    if (m_retryIndex < MAX_AUTO_RECONNECTS) {
        ++m_retryIndex;
        if (!isWelcomeCurrent())
            V::showLoadingDialog(QStringLiteral("Mất kết nối đến máy chủ\nĐang kết nối lại..."));
        m_reconnectCall = Clock::callLater(this, RECONNECT_DELAY_MS, [this] {
            // The pointer is cleared before the connect, so that a failure reported during that
            // call no longer finds a reconnect pending and can schedule the next one.
            m_reconnectCall = nullptr;
            if (isWelcomeCurrent() && V::welcomeView)
                V::welcomeView->showIndicator();
            socketClient->connect();
        });
        return;
    }
    if (isWelcomeCurrent() && V::welcomeView)
        V::welcomeView->hideIndicator();
    // The reset gives the connect that the player asks for in the dialog its own full set of
    // automatic attempts.
    m_retryIndex = 0;
    showRetryDialog(QStringLiteral("Không kết nối được, Vui lòng thử lại!"));
}

// Covers three stages: the automatic delay, the delay after the player's own retry and the
// bootstrap fetch that follows it. A loss or a button press during any of them starts no second
// connect beside the first.
bool SocketLogic::isReconnectPending() const
{
    return (m_reconnectCall && m_reconnectCall->isPending()) || (m_retryCall && m_retryCall->isPending()) ||
           m_retryFetching;
}

// The dialog can outlive the hub, so the retry button works through a guarded pointer. The exit
// button needs no hub, as exitApp is static.
void SocketLogic::showRetryDialog(const QString &message)
{
    Dialog::showRetryDialog(
        nullptr, message,
        [self = QPointer<SocketLogic>(this)] {
            if (self)
                self->manualRetry();
        },
        [] { exitApp(); });
}

// The player's retry goes through a short delay, a fresh fetch of the bootstrap file and then the
// connect. It keeps the session number it began with, so that a push-out, sign-out or new sign-in
// during the fetch stops it before the connect.
void SocketLogic::manualRetry()
{
    if (isReconnectPending())
        return;
    const quint64 session = m_session;
    m_retryCall = Clock::callLater(this, RETRY_DELAY_MS, [this, session] {
        m_retryCall = nullptr;
        if (isWelcomeCurrent() && V::welcomeView)
            V::welcomeView->showIndicator();
        // Raised before the fetch starts, so that a callback run within helloCDN itself would
        // still be the last to set it.
        m_retryFetching = true;
        const QPointer<SocketLogic> self(this);
        CDN::helloCDN([self, session](const QString &text) {
            if (!self)
                return;
            self->m_retryFetching = false;
            if (session != self->m_session) {
                qCInfo(lcHub) << "retry dropped: the session ended while the bootstrap file was fetched";
                return;
            }
            // Fresh connector addresses; the hello address is not used here.
            CDN::applyReply(text, CDN::Apply::SocketsOnly);
            self->socketClient->connect();
        });
    });
}

void SocketLogic::cancelReconnects()
{
    // The loop runs over the addresses of the two members, so that the null assignment reaches
    // them and not a copy. Each call is cancelled first and forgotten afterwards.
    for (QPointer<DelayedCall> *call : {&m_reconnectCall, &m_retryCall}) {
        if (*call)
            (*call)->cancel();
        *call = nullptr;
    }
    // A bootstrap fetch under way finds the session changed and stops there.
    m_retryFetching = false;
}

// While the flag is up, exitApp returns at once, so a close handler run by the removal cannot end
// the application. The flag must be down again before the caller opens its own dialog, whose
// buttons rely on exitApp.
void SocketLogic::removeAllPopUps()
{
    s_removingPopUps = true;
    CPopUp::removeAllPopUp();
    s_removingPopUps = false;
}

void SocketLogic::exitApp()
{
    // A dialog that a teardown takes away is replaced by the teardown's own.
    if (s_removingPopUps)
        return;
    if (keldora *app = keldora::instance())
        app->dispatchEvent(QStringLiteral("EXIT_CONFIRMED"));
    else
        qCWarning(lcHub) << "no application object to end";
}

// --- push-out, idle logout, sign-out --------------------------------------

void SocketLogic::onLongTimeNoAction()
{
    // Ends the session from the client's side after a long idle time. The session number and the
    // pending reconnects go first, so that nothing restarts the link during the teardown, and
    // pushedOut rises before the link is closed. The dialog comes last, because leaveToFirstScreen
    // removes the pop-ups that are open.
    ++m_session;
    cancelReconnects();
    if (CData::friendLogic)
        CData::friendLogic->stopPullingFriendsOnlineCountSchedule();
    if (CData::messageLogic)
        CData::messageLogic->stopPullingSchedule();
    pushedOut = true;
    if (socketClient->isConnected())
        socketClient->close();
    leaveToFirstScreen();
    showIdleDialog();
}

// Ends the session at the server's demand. pushedOut rises before the close, the screens are taken
// down next, and the reason is read last, so that its dialog is not removed with the old pop-ups.
// An unknown reason goes through the same teardown but is only logged.
void SocketLogic::onServerPushOut(const PrivateEvent &event)
{
    ++m_session;
    cancelReconnects();
    if (CData::friendLogic)
        CData::friendLogic->stopPullingFriendsOnlineCountSchedule();
    pushedOut = true;
    socketClient->close();
    leaveToFirstScreen();

    const QJsonValue status = event.data.toObject().value(QLatin1String("status"));
    const int reason = status.isDouble() ? int(status.toDouble()) : -1;
    // A reason counts only as a whole number. A status of 2.5 gives reason 2 but fails this test;
    // a missing or textual status gives -1 and fails it as well.
    const bool whole = status.isDouble() && status.toDouble() == reason;
    if (whole && reason == Config::PUSH_OUT.NO_PLAY) {
        showIdleDialog();
    } else if (whole && reason == Config::PUSH_OUT.DUPLICATE_SESSION) {
        Dialog::showInfoDialog(nullptr, QStringLiteral("Tài khoản của quý khách vừa đăng nhập tại nơi khác!"),
                               QStringLiteral("Thông báo"), QStringLiteral("center"), [] { exitApp(); });
    } else if (whole && reason == Config::PUSH_OUT.ADMIN_CLOSED) {
        Dialog::showInfoDialog(nullptr,
                               QStringLiteral("Quý khách bị đẩy ra bởi ADMIN\nvui lòng liên hệ với chúng tôi!"),
                               QStringLiteral("Thông báo"), QStringLiteral("center"), [] { exitApp(); });
    } else {
        qCWarning(lcHub) << "push out with an unknown reason:" << status;
    }
}

// The part of a push-out and an idle logout that takes the player off the
// table and back to the first screen, in its fixed order.
void SocketLogic::leaveToFirstScreen()
{
    CData::handShakeData = QJsonObject();
    // The match sequencing reads this flag through SequencerHost. It is up while the views are
    // popped, the pop-ups removed and the table left, and down before the room state is cleared.
    setTableProcessing(true);
    V::navigator()->popToFirstView();
    removeAllPopUps();
    m_table->leaveTable(TableSession::Leave::Teardown);
    setTableProcessing(false);
    Rooms::clearStateOnExit();
}

// The sign-out at the player's own wish. It shows no dialog and changes no view: the caller does
// that, as the refusal dialog in onHandShake shows. The table is left before the link is closed,
// the reverse of the push-out, and the empty handShakeData keeps the old location out of the next
// handshake.
void SocketLogic::onClientPushOut()
{
    ++m_session;
    cancelReconnects();
    pushedOut = true;
    CData::handShakeData = QJsonObject();
    // The lucky-gift wheel and its turns are this player's: the next one asks anew.
    CData::luckyGiftArray = QJsonArray();
    CData::luckyGiftCount = 0;
    setTableProcessing(true);
    m_table->leaveTable(TableSession::Leave::Teardown);
    setTableProcessing(false);
    Rooms::clearStateOnExit();
    socketClient->close();
}

// Only "ok" keeps the application running, through rejoin; both "cancel" and "close" end it.
// Callers open this after their teardown, which would otherwise take it away.
void SocketLogic::showIdleDialog()
{
    auto *dialog = new Dialog;
    dialog->setCurrentState(QStringLiteral("state_rejoincancel"));
    dialog->setTitle(QStringLiteral("Thông báo"));
    dialog->setMessage(QStringLiteral("Quý khách không thao tác quá lâu!"));
    dialog->addEventListener(QStringLiteral("ok"), [this](StageEvent &) { rejoin(); }, this);
    for (const char *type : {"cancel", "close"})
        dialog->addEventListener(QLatin1String(type), [this](StageEvent &) { exitApp(); }, this);
    CPopUp::addAndShowPopUp(dialog);
}

void SocketLogic::rejoin()
{
    // Undoes the push-out state and connects with the sign-in record still held in CData.
    // pushedOut must be down before the connect, or a failure of it would not be retried. The
    // loading dialog stays until a handler such as onHandShake hides it.
    pushedOut = false;
    CData::handShakeData = QJsonObject();
    V::showLoadingDialog();
    socketClient->connect();
}

// --- handshake ------------------------------------------------------------

void SocketLogic::onHandShake(const PrivateEvent &event)
{
    // Takes the server's verdict on the handshake request. Only a numeric status of 0 accepts: a
    // missing status or the text "0" is a refusal. A refusal raises pushedOut, so that the loss of
    // the refused link does not start the automatic reconnects, and leaves the player to sign out
    // or exit.
    V::hideLoadingDialog();
    const QJsonObject body = event.data.toObject();
    const QJsonValue status = body.value(QLatin1String("status"));
    if (!(status.isDouble() && status.toDouble() == 0)) {
        qCWarning(lcHub) << "the server refused the handshake with status" << status;
        pushedOut = true;
        cancelReconnects();
        if (isWelcomeCurrent() && V::welcomeView)
            V::welcomeView->hideIndicator();
        Dialog::showCommandAndCancelDialog(
            nullptr, QStringLiteral("Kết nối không thành công\n\nQuý khách vui lòng thử lại sau ít phút"),
            QStringLiteral("Thoát tài khoản"), 200 * CData::ratio,
            [self = QPointer<SocketLogic>(this)] {
                // The stack is cut to its first view, then the session is torn down, and only then
                // does the welcome view take the remaining place. Navigation goes on even when the
                // hub is gone, since it does not depend on it.
                ViewNavigator *nav = V::navigator();
                if (nav->length() > 1)
                    nav->clearToFirstView();
                if (self)
                    self->onClientPushOut();
                nav->replaceView(viewClass<Welcome>(), QJsonObject{{QStringLiteral("logout"), true}},
                                 QStringLiteral("right"));
            },
            [] { exitApp(); });
        return;
    }

    if (V::whiteHand)
        V::whiteHand->buttonCancel_clickHandler();
    // Read before anything below can change the current view, as it is needed twice. True means a
    // first sign-in, which goes on to the regions screen; false means a reconnect, which keeps the
    // present screen and refreshes it.
    const bool firstRoad = isWelcomeCurrent();
    if (firstRoad && V::welcomeView)
        V::welcomeView->hideIndicator();
    // Stored before the steps below, because checkTestPlayer and ownUid read this record and not
    // the event.
    CData::userHandshakeData = body;
    const QJsonValue ge = body.value(QLatin1String("ge"));
    // With a list, the existing GameEvent is kept and refilled. Without one it is replaced by a
    // new object, so that events of the previous handshake do not stay. In both cases
    // CData::gameEvent is set afterwards.
    if (JsonRead::isPresent(ge)) {
        if (!CData::gameEvent)
            CData::gameEvent = new GameEvent;
        CData::gameEvent->setGameEventList(ge.toObject());
    } else {
        delete CData::gameEvent;
        CData::gameEvent = new GameEvent;
    }
    if (CData::messageLogic)
        CData::messageLogic->init();
    if (CData::friendLogic)
        CData::friendLogic->onHandshake();
    // Only the number 1 allows invitations; true, the text "1" and a missing member all give
    // false.
    CData::allowInvited = body.value(QLatin1String("ai")) == QJsonValue(1);
    // A leave of the table begun on the old link is never answered.
    setTableProcessing(false);

    if (firstRoad) {
        auto *text = new SlideUpText(QStringLiteral("Chào mừng ") + body.value(QLatin1String("uname")).toString() +
                                     QStringLiteral(" đã đăng nhập thành công!"));
        const quint64 session = m_session;
        const QPointer<SocketLogic> self(this);
        text->start2(V::rootContainer, [self, session] {
            // A teardown or a new sign-in meanwhile keeps the screens as they are.
            if (!self || session != self->m_session || !isWelcomeCurrent())
                return;
            V::navigator()->replaceView(viewClass<Regions>());
        });
    } else {
        V::updateUserShortInfomation();
        V::updateGameEventList();
    }
    Regions::changeState_OnlineTime();

    // When the handshake carries the count, the payment tabs and the trial account notice are
    // settled at once. Otherwise an account request fetches it and its reply sets only the tabs,
    // since checkTestPlayer reads the count from the handshake record, which has none in that
    // case.
    const std::optional<double> pc = JsonRead::number(body.value(QLatin1String("pc")));
    if (pc) {
        applyPaymentTabs(*pc);
        checkTestPlayer();
        return;
    }
    const QPointer<SocketLogic> self(this);
    sendPrivateEvent(QStringLiteral("account event"),
                     {{QStringLiteral("type"), ACCOUNT_EVENT::ACCOUNT_INFO},
                      {QStringLiteral("params"), QJsonObject{{QStringLiteral("aid"), body.value(QLatin1String("uid"))}}}},
                     [self](const QJsonValue &reply) {
                         const QJsonObject data = reply.toObject().value(QLatin1String("data")).toObject();
                         // Anything but a boolean true as status leaves the payment settings as
                         // they are.
                         if (!self || data.value(QLatin1String("status")) != QJsonValue(true))
                             return;
                         const auto count =
                             JsonRead::number(data.value(QLatin1String("info")).toObject().value(QLatin1String("pc")));
                         if (count)
                             self->applyPaymentTabs(*count);
                     });
}

// Decides from the highest play count seen on this device which payment ways are offered. With 12
// stored and 5 given, 12 is used and nothing is saved; with 20 given, 20 is saved and used. The
// comparison is strict, so a count of 12 passes a threshold of 10 but not one of 12.
void SocketLogic::applyPaymentTabs(double playCount)
{
    const QString key = QStringLiteral("max_pc");
    const std::optional<double> stored = JsonRead::number(BaseView::getPersistenceData(key));
    double most = playCount;
    if (!stored || *stored < playCount)
        BaseView::savePersistenceData(key, playCount);
    else
        most = *stored;

    // A threshold the payment object lacks is never passed.
    auto passes = [most](const QJsonValue &threshold) {
        const auto t = JsonRead::number(threshold);
        return t && most > *t;
    };
    // QJsonObject hands out copies, so each nested object is changed and put back; without the
    // insert the new "show" would be lost. The other members of the two card entries survive,
    // while "sms" is a plain flag that is replaced whole.
    QJsonObject card = Config::PAYMENT.value(QLatin1String("card")).toObject();
    card.insert(QStringLiteral("show"), passes(card.value(QLatin1String("check_card_count"))));
    Config::PAYMENT.insert(QStringLiteral("card"), card);
    QJsonObject manual = Config::PAYMENT.value(QLatin1String("card_manual")).toObject();
    manual.insert(QStringLiteral("show"), passes(manual.value(QLatin1String("check_card_count"))));
    Config::PAYMENT.insert(QStringLiteral("card_manual"), manual);
    Config::PAYMENT.insert(QStringLiteral("sms"), passes(Config::PAYMENT.value(QLatin1String("check_sms_count"))));
}

void SocketLogic::checkTestPlayer()
{
    const QJsonObject &hs = CData::userHandshakeData;
    const auto pc = JsonRead::number(hs.value(QLatin1String("pc")));
    // The notice needs a count above 10, so 10 stays silent and 11 shows it, and "us" must be a
    // boolean true. The flag set next keeps later handshakes from showing it again.
    if (!pc || *pc <= 10 || hs.value(QLatin1String("us")) != QJsonValue(true) || CData::notifyTestPlayer)
        return;
    CData::notifyTestPlayer = true;
    Dialog::showCommandAndCancelDialog(
        nullptr,
        QStringLiteral("Quý khách đang sử dụng tài khoản CHƠI THỬ\nVui lòng đăng ký thông tin để tránh mất tài khoản!"),
        QStringLiteral("Đăng ký tài khoản"), 200 * CData::ratio,
        [] {
            if (V::rootContainer)
                V::rootContainer->addChild(new UpgradeAccount);
        },
        {});
}

// --- lobby pushes ---------------------------------------------------------

void SocketLogic::onLocations(const PrivateEvent &event)
{
    // A push without "data" removes the stored list, because inserting an undefined value into a
    // QJsonObject deletes the key.
    CData::regionsViewState.data.insert(QStringLiteral("locations"),
                                        event.data.toObject().value(QLatin1String("data")));
}

// Takes the room list of one location: it finds the region the location belongs to, fills in the
// members the room screen displays, stores the list and then opens or refreshes that screen. A
// location outside the regions list ends the handler before the prepared list is touched.
void SocketLogic::onRooms(const PrivateEvent &event)
{
    const QJsonObject body = event.data.toObject();
    CData::rooms = body;
    const QJsonValue locationId = body.value(QLatin1String("id"));

    const QJsonArray &regions = Assets::getRegionsData();
    int regionIndex = -1;
    QJsonObject region, location;
    // The first match wins: the break leaves the inner loop, and the test on regionIndex then ends
    // the outer one. Regions after the fifth are not searched.
    for (int r = 0; r < std::min<qsizetype>(regions.size(), 5) && regionIndex < 0; ++r) {
        const QJsonObject candidate = regions.at(r).toObject();
        for (const QJsonValue l : candidate.value(QLatin1String("locations")).toArray()) {
            if (l.toObject().value(QLatin1String("id")) == locationId) {
                regionIndex = r;
                region = candidate;
                location = l.toObject();
                break;
            }
        }
    }
    if (regionIndex < 0) {
        qCInfo(lcHub) << "rooms of a location outside the regions list:" << locationId;
        return;
    }
    // The index is kept only for a region with a choice of locations: region 2 with three
    // locations stores 2, with a single location it stores -1.
    const bool several = region.value(QLatin1String("locations")).toArray().size() > 1;
    CData::regionsViewState.data.insert(QStringLiteral("regionIndex"), several ? regionIndex : -1);

    // Elements are copies, so each changed room is written back with replace. A room without a
    // name gets its position counted from 1. "count" is the fill in percent: half of ROOM_CAPACITY
    // gives 50, and an overfull room stays at 100 while displayText still shows the real number.
    QJsonArray rooms = body.value(QLatin1String("data")).toArray();
    for (qsizetype i = 0; i < rooms.size(); ++i) {
        QJsonObject room = rooms.at(i).toObject();
        if (!room.contains(QLatin1String("n")))
            room.insert(QStringLiteral("n"), QStringLiteral("Phòng %1").arg(i + 1));
        const double c = JsonRead::number(room.value(QLatin1String("c"))).value_or(0);
        room.insert(QStringLiteral("id"), room.value(QLatin1String("_id")));
        room.insert(QStringLiteral("count"), std::min(c * 100 / ROOM_CAPACITY, 100.0));
        room.insert(QStringLiteral("cp"), room.value(QLatin1String("c")));
        room.insert(QStringLiteral("displayText"), JsonRead::numberText(c) + QStringLiteral("/%1").arg(ROOM_CAPACITY));
        rooms.replace(i, room);
    }
    CData::regionsViewState.data.insert(QStringLiteral("rooms"), rooms);
    V::hideLoadingDialog();

    // The regions screen saves its state while it is still the current view, before pushView below
    // puts the room screen over it.
    if (V::currentView == REGIONS_VIEW && lobby())
        lobby()->saveStateOnExit();

    // NORMAL opens the room screen unless it is already current; HS_AGAIN refreshes it only when
    // it is current and showing. With another value, or none, the push just updates the stored
    // data.
    const std::optional<double> jt = JsonRead::number(body.value(QLatin1String("jt")));
    if (jt == Config::JOIN_TYPE.NORMAL && V::currentView != ROOMS_VIEW) {
        // SocketClient sends handShakeData as "extra" in its next connector handshake, so after
        // this a reconnect names the location the player was in.
        CData::handShakeData = QJsonObject{{QStringLiteral("location_id"), locationId}};
        V::navigator()->pushView(viewClass<Rooms>(), {{QStringLiteral("region"), region},
                                                      {QStringLiteral("location"), location},
                                                      {QStringLiteral("rooms"), rooms}});
    } else if (jt == Config::JOIN_TYPE.HS_AGAIN && V::currentView == ROOMS_VIEW &&
               CData::roomsViewState.isShowing) {
        if (Rooms *r = roomList())
            r->updateRooms();
    }
}

// Brings one room up to date after a change of its player number, first in the stored list and
// then on the screen. The derived members are computed as in onRooms and must stay in step with
// it, or a room would look different after a single update.
void SocketLogic::onRoomSortInfo(const PrivateEvent &event)
{
    const QJsonObject body = event.data.toObject();
    const QJsonValue id = body.value(QLatin1String("id"));
    const QJsonValue cp = body.value(QLatin1String("cp"));
    if (CData::regionsViewState.data.value(QLatin1String("rooms")).isArray()) {
        QJsonArray rooms = CData::regionsViewState.data.value(QLatin1String("rooms")).toArray();
        for (qsizetype i = 0; i < rooms.size(); ++i) {
            QJsonObject room = rooms.at(i).toObject();
            // "id" is the copy of "_id" that onRooms made, so this search depends on a list that
            // has been through that handler.
            if (room.value(QLatin1String("id")) != id)
                continue;
            const double n = JsonRead::number(cp).value_or(0);
            room.insert(QStringLiteral("c"), cp);
            room.insert(QStringLiteral("count"), std::min(n * 100 / ROOM_CAPACITY, 100.0));
            room.insert(QStringLiteral("cp"), cp);
            room.insert(QStringLiteral("displayText"),
                        JsonRead::numberText(n) + QStringLiteral("/%1").arg(ROOM_CAPACITY));
            rooms.replace(i, room);
            // Room and array are both copies; the change takes effect only when the room is put
            // into the array and the array into the view state.
            CData::regionsViewState.data.insert(QStringLiteral("rooms"), rooms);
            break;
        }
    }
    // The screen gets the push itself and is updated even when the stored list has no room with
    // this id.
    if (CData::roomsViewState.isShowing) {
        if (Rooms *r = roomList())
            r->updateRoom(body);
    }
}

void SocketLogic::onTables(const PrivateEvent &event)
{
    V::hideLoadingDialog();
    const QJsonObject body = event.data.toObject();
    // The new list is stored before the room screen is told to reload, as reloadTables is handed
    // no list of its own.
    CData::tables = body;
    if (CData::roomsViewState.isShowing) {
        if (Rooms *r = roomList()) {
            r->setRoomSelected(body.value(QLatin1String("id")));
            r->reloadTables();
        }
    }
}

// Shows a system message in one of three ways, chosen by its first two characters. "1|" floats the
// rest over the table and logs it, "2|" opens a top-up dialog, and a text with neither prefix goes
// to the chat log unchanged. "1|abc" thus shows and logs "abc".
void SocketLogic::onSystemChat(const PrivateEvent &event)
{
    const QJsonObject body = event.data.toObject();
    QString text = body.value(QLatin1String("m")).toString();
    const QJsonValue uid = body.value(QLatin1String("uid"));
    // The player whom the message is about reads the "pm" wording; the others read "m". Without a
    // uid in the push this comparison is skipped, so that two missing ids do not count as equal.
    if (JsonRead::isPresent(uid) && uid == CData::userHandshakeData.value(QLatin1String("uid")))
        text = body.value(QLatin1String("pm")).toString();
    const QJsonValue sounds = body.value(QLatin1String("aum"));

    // The sounds are captured by value, because the "1|" branch runs this after the handler has
    // returned and the event may be gone.
    auto logLine = [sounds](const QString &line) {
        CData::showSystemChatMessage(line);
        if (sounds.isArray()) {
            QStringList cues;
            for (const QJsonValue c : sounds.toArray())
                cues << c.toString();
            QObject *owner = V::rootApplication ? static_cast<QObject *>(V::rootApplication.data())
                                                : QCoreApplication::instance();
            Assets::getAudioSpriteSheets(owner)->playList(cues);
        }
    };

    const QString kind = text.left(2);
    const QString rest = text.mid(2);
    if (kind == QLatin1String("1|")) {
        // The table is looked up when the wait is over, not before it, since the player may have
        // left by then. The line is logged even without a table.
        wait([rest, logLine] {
            if (V::tableView)
                V::tableView->addInstantMessage(rest);
            logLine(rest);
        });
        return;
    }
    if (kind == QLatin1String("2|")) {
        V::hideLoadingDialog();
        const QString extra = body.value(QLatin1String("free3")).toString();
        auto *dialog = new Dialog;
        // A text in "free3" selects another dialog state and is added below the message after a
        // blank line. This branch returns without logLine, so such a message is neither logged nor
        // accompanied by its sounds.
        if (!extra.isEmpty()) {
            dialog->setCurrentState(QStringLiteral("state_3topupcancel"));
            dialog->setMessage(rest + QStringLiteral("\n\n") + extra);
        } else {
            dialog->setCurrentState(QStringLiteral("state_topupcancel"));
            dialog->setMessage(rest);
        }
        dialog->addEventListener(QStringLiteral("ok"),
                                 [](StageEvent &) { CPopUp::addAndShowPopUp(new TopupTabbedView); });
        CPopUp::addAndShowPopUp(dialog);
        return;
    }
    logLine(text);
}

void SocketLogic::onPlayNow(const PrivateEvent &event)
{
    // Only type 1 ends the wait of the play-now button; other types leave both the flag and the
    // loading dialog alone.
    if (event.data.toObject().value(QLatin1String("type")) == QJsonValue(1)) {
        CData::playNowClicked = false;
        V::hideLoadingDialog();
    }
}

void SocketLogic::onExpChanged(const PrivateEvent &event)
{
    const QJsonObject body = event.data.toObject();
    CData::userHandshakeData.insert(QStringLiteral("level"), body.value(QLatin1String("l")));
    CData::userHandshakeData.insert(QStringLiteral("nextLevel"), body.value(QLatin1String("nl")));
    CData::userHandshakeData.insert(QStringLiteral("exp"), body.value(QLatin1String("e")));
    Regions::render_UserInfo();
}

void SocketLogic::onGameEvent(const PrivateEvent &)
{
}

// Serves three kinds of reward push: the gift for online time, the list of the lucky wheel with
// its remaining turns, and the result of a turn. An unknown kind only hides the loading dialog.
void SocketLogic::onGameReward(const PrivateEvent &event)
{
    V::hideLoadingDialog();
    const QJsonObject body = event.data.toObject();
    const QString kind = body.value(QLatin1String("kind")).toString();
    if (kind == QLatin1String("onlinetime")) {
        // An unsuccessful claim ends here, so neither the reward dialog appears nor is the next
        // reward or the player's level touched.
        if (!JsonTruth::isTruthy(body.value(QLatin1String("success"))))
            return;
        const QJsonValue reward = body.value(QLatin1String("reward"));
        if (JsonRead::isPresent(reward)) {
            const QJsonObject r = reward.toObject();
            const QJsonValue exp = r.value(QLatin1String("exp"));
            const QString expText = JsonRead::id(exp) + QStringLiteral(" K.Nghiệm");
            RewardDialog::showDialog(nullptr, Common::formatVND(r.value(QLatin1String("coin"))) + QStringLiteral(" Bảo"),
                                     expText, {}, QStringLiteral("Quà online"));
        }
        // The next reward is stored first, then changeState_OnlineTime is called without arguments
        // to show the change.
        const QJsonValue next = body.value(QLatin1String("next"));
        if (JsonRead::isPresent(next)) {
            CData::userHandshakeData.insert(QStringLiteral("onlinetime_reward"), next);
            Regions::changeState_OnlineTime();
        }
        // Only members present in the push are copied. Inserting a missing one would delete the
        // player's current value from the record.
        for (const char *key : {"level", "nextLevel", "exp", "cc"}) {
            const QJsonValue v = body.value(QLatin1String(key));
            if (!v.isUndefined())
                CData::userHandshakeData.insert(QLatin1String(key), v);
        }
        Regions::render_UserInfo();
    } else if (kind == QLatin1String("get_lucky")) {
        // A push without a list keeps the wheel already stored, whereas a missing number of turns
        // sets the count to 0.
        const QJsonValue list = body.value(QLatin1String("list_reward"));
        if (JsonRead::isPresent(list))
            CData::luckyGiftArray = list.toArray();
        CData::luckyGiftCount = int(JsonRead::number(body.value(QLatin1String("number_of_turn"))).value_or(0));
        Regions::showLuckGiftTableView(body);
        Regions::updateLuckGiftBadgeNumber(body);
    } else if (kind == QLatin1String("lucky")) {
        Regions::runLuckGiftTableView(body);
    }
}

void SocketLogic::onRegionHeader(const PrivateEvent &event)
{
    Regions::changeState_Location(event.data.toObject());
}

// --- table snapshots ------------------------------------------------------

namespace {

const QString TABLE_VIEW = QStringLiteral("TableView");

// Goes through JsonRead::id like the ids it is compared with, so that both sides of a comparison
// are texts made in the same way.
QString ownUid()
{
    return JsonRead::id(CData::userHandshakeData.value(QLatin1String("uid")));
}

// What an action code does at the table: the cue played after the
// server's own, then an effect that ends in the same step, or a card action
// that ends itself when its flight lands. Codes without a row do only the
// common steps.
struct ActionRow
{
    int code;
    const char *cue = nullptr;
    void (Table::*effect)(const QJsonObject &) = nullptr;
    void (Table::*card)(const QJsonObject &, Table::Done) = nullptr;
    // Play begins: the lag check is armed again once the effect has run.
    bool rearmsLag = false;
};

// Made for each action: the codes are settings.
std::array<ActionRow, 24> actionRows()
{
    // A new row also needs a larger array size, or the list does not compile. playMatchAction
    // takes the first row with a matching code, so the upper row wins if two settings share a
    // number. A row names an effect or a card action; the last one names neither and ends after
    // the common steps.
    const Config::MatchAction &a = Config::MATCH_ACTION;
    return {{
        {a.BAT_DAU, nullptr, &Table::actionBatDau},
        {a.CHOI, nullptr, &Table::actionChoi, nullptr, true},
        {a.DANH, "sound_danh", nullptr, &Table::actionDanh},
        {a.MO, "sound_boc", nullptr, &Table::actionMo},
        {a.AN, "sound_an", nullptr, &Table::actionAn},
        {a.HA_DOVO, nullptr, nullptr, &Table::actionHaDovo},
        {a.GUI_BAI, nullptr, nullptr, &Table::actionGuiBai},
        {a.BI_BAO, nullptr, &Table::actionBiBao},
        {a.KIEM_TRA_U_NOTOK, nullptr, &Table::actionKiemTraUNotOk},
        {a.KIEM_TRA_U_NOTOK_BI_BAO, nullptr, &Table::actionKiemTraUNotOkBiBao},
        {a.KIEM_TRA_U_NOTOK_BO_U, nullptr, &Table::actionKiemTraUNotOkBoU},
        {a.KIEM_TRA_U_OK, nullptr, &Table::actionKiemTraUOk},
        {a.CHON_CUOC, nullptr, &Table::actionChonCuoc},
        {a.KIEM_TRA_U_OK_CHON_CUOC, nullptr, &Table::actionChonCuoc},
        {a.KET_QUA_U_VI_PHAM_BAT_BUOC_U, nullptr, &Table::actionKetQuaUViPhamBatBuocU},
        {a.XUONG, nullptr, &Table::actionXuong},
        {a.TEMP_LEFT, nullptr, &Table::actionTempLeft},
        {a.CAP_NHAT_CARD_LIST, nullptr, &Table::actionCapNhatCardList},
        {a.VAO_LAI, nullptr, &Table::actionVaoLai},
        {a.XEM_NOC, nullptr, &Table::actionXemNoc},
        {a.HA_DOVO_NOTOK, nullptr, &Table::actionHaDovoNotOk},
        {a.GUI_BAI_NOTOK, nullptr, &Table::actionGuiBaiNotOk},
        {a.DANH_NOTOK, nullptr, &Table::actionDanhNotOk},
        // The viewer update does only the common steps.
        {a.CAP_NHAT_VIEWER},
    }};
}

bool isOnList(const QJsonArray &list, const QString &id)
{
    for (const QJsonValue &v : list)
        if (JsonRead::id(v) == id)
            return true;
    return false;
}

// Without a current match the list is empty, so isOnList finds nobody seated and a loop over the
// players does nothing.
QJsonArray currentOps()
{
    const auto &match = CData::models.match.currentMatchObj;
    return match ? match->value(QLatin1String("ops")).toArray() : QJsonArray();
}

} // namespace

QJsonValue SocketLogic::tableLox()
{
    return CData::lox();
}

void SocketLogic::send(const OutgoingEvent &event, ReplyCallback callback)
{
    // Dropped for the same reason as in SequencerHost: with a callback, the event would go out as
    // a request. The full-route flag then decides whether the event table is consulted.
    if (!event.isRequest())
        callback = {};
    if (event.fullRoute)
        sendFullRouteEvent(event.name, event.body, std::move(callback));
    else
        sendPrivateEvent(event.name, event.body, std::move(callback));
}

void SocketLogic::registerTableHandlers()
{
    on(QStringLiteral("user chat"), &SocketLogic::onUserChat);
    on(QStringLiteral("table"), &SocketLogic::onTable);
    on(QStringLiteral("table changed"), &SocketLogic::onTableChanged);
    on(QStringLiteral("match changed"), &SocketLogic::onMatchChanged);
    on(QStringLiteral("table get out"), &SocketLogic::onTableGetOut);
    on(QStringLiteral("match action"), &SocketLogic::onMatchActionReceived);
    on(QStringLiteral("table info"), &SocketLogic::onTableInformation);
    on(QStringLiteral("table info update"), &SocketLogic::onTableInformationUpdated);
    on(QStringLiteral("money changed"), &SocketLogic::onMoneyChanged);
    on(QStringLiteral("get not play list"), &SocketLogic::onNotPlayListReceived);
    on(QStringLiteral("invite list"), &SocketLogic::onInviteListReceived);
    on(QStringLiteral("invite"), &SocketLogic::onInvite);
    on(QStringLiteral("invitable list"), &SocketLogic::onInvitableListReceived);
    on(QStringLiteral("friends list"), &SocketLogic::onFriendsListReceived);
    on(QStringLiteral("game history"), &SocketLogic::onGameHistory);
    on(QStringLiteral("account event from server"), &SocketLogic::onAccountEvent);
    on(QStringLiteral("send data"), &SocketLogic::onSendData);
    on(QStringLiteral("table tour"), &SocketLogic::onTableTour);
    on(QStringLiteral("tournament event"), &SocketLogic::onTournamentEvent);
    on(QStringLiteral("event info"), &SocketLogic::onEventInfo);
    on(QStringLiteral("table event"), &SocketLogic::onTableEvent);
    on(QStringLiteral("event score"), &SocketLogic::onEventScore);
    on(QStringLiteral("wh"), &SocketLogic::onWhiteHandEvent);
    on(QStringLiteral("wha"), &SocketLogic::onWhiteHandActionEvent);
    on(QStringLiteral("whc"), &SocketLogic::onWhiteHandChangedEvent);
    on(QStringLiteral("whm"), &SocketLogic::onWhiteHandMessageEvent);
    on(QStringLiteral("msg array"), &SocketLogic::onMsgArray);
}

// --- match actions --------------------------------------------------------

void SocketLogic::onMatchActionReceived(const PrivateEvent &event)
{
    // The push does not go to the table directly. matchIntegrity takes it first, and the action
    // comes back through SequencerHost::onMatchAction with a completion that has to be called for
    // the sequence to go on.
    matchIntegrity->onMatchActionReceived(event.data);
}

void SocketLogic::onMatchAction(const QJsonObject &action, std::function<void()> completion)
{
    // The completion can be reached by more than one path, for example by a card action that lands
    // and by the handler of its exception. The wrapper lets the first call through and only logs a
    // later one, so that the sequence does not advance twice for one action.
    auto done = once(std::move(completion),
                     [action] { qCWarning(lcHub) << "match action completed twice, ignored:" << action; });
    // Whether there was a player is recorded separately. Later a null pointer alone could not tell
    // an action that had no sequence from one whose sequence has been deleted.
    const QPointer<MatchIDA> player = matchIntegrity->matchIDA();
    matchActionWhenTable(action, done, player, !player.isNull());
}

void SocketLogic::matchActionWhenTable(const QJsonObject &action, const std::function<void()> &done,
                                       const QPointer<MatchIDA> &player, bool sequenced)
{
    // An action waiting for a table screen ends with the sequence it came from.
    if (!isRunningSequence(player, sequenced)) {
        // A dropped action still reports its completion, so that whoever waits for it is not left
        // hanging.
        done();
        return;
    }
    if (!V::tableView) {
        // Tries again after TABLE_WAIT_MS until a table exists, with the same completion and
        // player. Each round begins with the sequence test above, so the wait also ends when the
        // sequence is stopped or replaced.
        Clock::callLater(this, TABLE_WAIT_MS, [this, action, done, player, sequenced] {
            matchActionWhenTable(action, done, player, sequenced);
        });
        return;
    }
    playMatchAction(action, done, player, sequenced);
}

// An action without a sequence counts as running. One with a sequence needs its player to exist,
// not to be stopped and to be the current one still; once another player has taken over, the
// remaining actions of the old one fail this test.
bool SocketLogic::isRunningSequence(const QPointer<MatchIDA> &player, bool sequenced) const
{
    return !sequenced || (player && !player->isStopped() && player == matchIntegrity->matchIDA());
}

// Plays one action: match id, lag check, chat text and sounds are common to all codes, and then
// the row of the code adds its effect. The completion comes at once, except for card actions,
// which receive it and call it themselves. Without a current match the action is skipped and
// completed.
void SocketLogic::playMatchAction(const QJsonObject &action, const std::function<void()> &done,
                                  const QPointer<MatchIDA> &player, bool sequenced)
{
    Match &match = CData::models.match;
    if (!match.currentMatchObj) {
        done();
        return;
    }
    const QJsonValue mid = action.value(QLatin1String("mid"));
    // This is the id that SequencerHost::currentMatchId reports, so from here on the sequencing
    // sees the action's match as the current one.
    if (JsonRead::isPresent(mid))
        match.currentMatchObj->insert(QStringLiteral("id"), mid);
    // Each action stops the running lag check and starts a new one, so the time is counted from
    // the latest action and not from the first.
    killCheckLag();
    startCheckLag(MatchLagCheck::ACTION_SECONDS);

    const QJsonValue chat = action.value(QLatin1String("cm")).toObject().value(QLatin1String("m"));
    if (chat.isString()) {
        QString text = chat.toString();
        // With the prefix, the text both floats over the table and goes to the chat, in both
        // places without "1|". Without it, only the chat gets the text.
        if (text.startsWith(QLatin1String("1|"))) {
            text = text.mid(2);
            V::tableView->addInstantMessage(text);
        }
        CData::showSystemChatMessage(text);
    }

    const std::optional<double> code = JsonRead::number(action.value(QLatin1String("a")));
    // Only whole codes below a million in size are converted, which also keeps the cast within
    // int. 3 stays 3, while 3.5, a missing code or 2000000 become INT_MIN, which stands for no
    // usable code.
    const int a = code && *code == std::floor(*code) && std::fabs(*code) < 1e6 ? int(*code) : INT_MIN;
    const auto rows = actionRows();
    const auto row = std::find_if(rows.begin(), rows.end(), [a](const ActionRow &r) { return r.code == a; });
    QStringList cues;
    for (const QJsonValue cue : action.value(QLatin1String("aum")).toArray())
        if (cue.isString())
            cues << cue.toString();
    if (row != rows.end() && row->cue)
        cues << QLatin1String(row->cue);
    // The server's cues and the row's own go out in one playList call, in that order. The
    // application object owns the sounds when there is no root application.
    if (!cues.isEmpty()) {
        QObject *owner =
            V::rootApplication ? static_cast<QObject *>(V::rootApplication.data()) : QCoreApplication::instance();
        Assets::getAudioSpriteSheets(owner)->playList(cues);
    }
    // A code without a row has had its common steps by now and must still be completed, or the
    // actions behind it would wait.
    if (row == rows.end()) {
        done();
        return;
    }

    // An effect that fails is logged and ends; the sequence goes on.
    auto failed = [action](const std::exception &e) {
        qCWarning(lcHub) << "match action effect failed:" << e.what() << action;
    };
    // Card actions start after a delay, so the table is held by a guarded pointer and compared
    // with the current one: a null means that the screen is gone, a different pointer that another
    // table has been opened. The action and its completion are copied into the call, because the
    // parameters are references that do not last until then.
    if (const auto card = row->card) {
        // Its delay ends with its sequence and its table: a hand changed or a
        // table left meanwhile gets the completion only.
        delayedCall([this, action, done, card, failed, player, sequenced, table = QPointer<Table>(V::tableView)] {
            if (!table || table != V::tableView || !isRunningSequence(player, sequenced)) {
                done();
                return;
            }
            try {
                (table.data()->*card)(action, done);
            } catch (const std::exception &e) {
                // The card action may have thrown before it could arrange its completion, so it is
                // called here. If it has already run, the wrapper from onMatchAction ignores this
                // call and logs it.
                failed(e);
                done();
            }
        });
        return;
    }
    // A plain effect finishes within the call, so the completion at the end follows it directly,
    // also after an exception.
    if (row->effect) {
        try {
            (V::tableView->*(row->effect))(action);
        } catch (const std::exception &e) {
            failed(e);
        }
    }
    // The check was already restarted above, but the effect has run since. Starting it again gives
    // the players the full time from the end of the effect.
    if (row->rearmsLag) {
        killCheckLag();
        startCheckLag(MatchLagCheck::ACTION_SECONDS);
    }
    done();
}

void SocketLogic::delayedCall(std::function<void()> fn)
{
    Clock::callLater(this, CARD_ACTION_DELAY_MS, std::move(fn));
}

// --- table-side, social and account pushes --------------------------------

void SocketLogic::onMoneyChanged(const PrivateEvent &event)
{
    // Takes a list of changes, each with a player's id, the new value "v" and a list "m" for the
    // table to show. The player's own change also goes into the handshake record and the money
    // display; each change with an id is then passed on to the table session.
    if (!event.data.isArray()) {
        qCWarning(lcHub) << "money changed dropped: not a list";
        return;
    }
    // Called once for the whole list and before the first change, so that the table can treat the
    // changes as one group.
    if (Table *table = V::tableView)
        table->beginMoneyChange();
    for (const QJsonValue &element : event.data.toArray()) {
        const QJsonObject change = element.toObject();
        const QString id = JsonRead::id(change.value(QLatin1String("id")));
        const QJsonValue v = change.value(QLatin1String("v"));
        if (id.isEmpty())
            continue;
        if (id == ownUid()) {
            CData::userHandshakeData.insert(QStringLiteral("cc"), v);
            V::updateMoney();
        }
        m_table->applyMoneyChange(id, v, change.value(QLatin1String("m")).toArray());
    }
}

void SocketLogic::onNotPlayListReceived(const PrivateEvent &) {}

void SocketLogic::onInviteListReceived(const PrivateEvent &event)
{
    Table *table = V::tableView;
    // The list may arrive after the player has left the table or when it can no longer invite, so
    // it is used only while the table is the current view and agrees.
    if (V::currentView != TABLE_VIEW || !table || !table->canOpenInvitePeople())
        return;
    QJsonArray people;
    for (const QJsonValue &element : event.data.toArray()) {
        const QJsonObject p = element.toObject();
        // The entries are reduced to the members the invitation window needs; the amount is turned
        // into display text here, so it is no longer a number afterwards.
        people.append(QJsonObject{{QStringLiteral("id"), p.value(QLatin1String("id"))},
                                  {QStringLiteral("a"), p.value(QLatin1String("a"))},
                                  {QStringLiteral("n"), p.value(QLatin1String("n"))},
                                  {QStringLiteral("cc"), Common::formatVND(p.value(QLatin1String("cc")))}});
    }
    table->openInvitePeople(people);
}

// One event has two meanings. With a message and a table id it is another player's invitation,
// which is dropped in silence while such prompts are suppressed. Without them it confirms that the
// player's own invitations have been sent.
void SocketLogic::onInvite(const PrivateEvent &event)
{
    const QJsonObject body = event.data.toObject();
    const QJsonValue m = body.value(QLatin1String("m"));
    const QJsonValue tid = body.value(QLatin1String("tid"));
    if (JsonTruth::isTruthy(m) && JsonTruth::isTruthy(tid)) {
        if (!V::isNotShowInvitePrompt())
            Friends::showInvitationDialog(JsonRead::text(m), tid);
        return;
    }
    Dialog::showInfoDialog(nullptr, QStringLiteral("Đã gửi lời mời thành công, vui lòng chờ \ntrong giây lát xem có "
                                                   "ai đồng ý chơi không!"));
}

void SocketLogic::onInvitableListReceived(const PrivateEvent &event)
{
    V::hideLoadingDialog();
    const QJsonArray list = event.data.toArray();
    if (list.isEmpty()) {
        Dialog::showInfoDialog(nullptr, QStringLiteral("Hiện không có bạn để mời chơi, vui lòng thử mời sau!"));
        return;
    }
    // Flattens each entry for the window: the picture address lies three objects deep and becomes
    // "a". A missing level reads as an empty object, so the chain ends in an undefined value
    // without a check at each step. "s" starts as false for each person.
    QJsonArray people;
    for (const QJsonValue &element : list) {
        const QJsonObject p = element.toObject();
        people.append(QJsonObject{{QStringLiteral("id"), p.value(QLatin1String("id"))},
                                  {QStringLiteral("a"), p.value(QLatin1String("picture"))
                                                            .toObject()
                                                            .value(QLatin1String("data"))
                                                            .toObject()
                                                            .value(QLatin1String("url"))},
                                  {QStringLiteral("n"), p.value(QLatin1String("name"))},
                                  {QStringLiteral("s"), false}});
    }
    // Stored before the new window is made, since its constructor is given no list.
    CData::invitableList = people;
    // One window at a time: the new list replaces the open one.
    const QList<QPointer<DisplayObject>> open = CPopUp::childList;
    for (const QPointer<DisplayObject> &popUp : open)
        if (auto *window = qobject_cast<InvitablePeople *>(popUp.data()))
            CPopUp::removePopUp(window);
    CPopUp::addAndShowPopUp(new InvitablePeople);
}

void SocketLogic::onFriendsListReceived(const PrivateEvent &)
{
    V::hideLoadingDialog();
}

void SocketLogic::onUserChat(const PrivateEvent &event)
{
    const QJsonObject body = event.data.toObject();
    CData::showUserChatMessage(JsonRead::text(body.value(QLatin1String("f"))),
                               JsonRead::text(body.value(QLatin1String("m"))),
                               JsonRead::id(body.value(QLatin1String("uid"))));
}

void SocketLogic::onGameHistory(const PrivateEvent &) {}

void SocketLogic::onAccountEvent(const PrivateEvent &event)
{
    const QJsonObject body = event.data.toObject();
    // A missing or non-numeric type gives an empty optional, which equals none of the constants,
    // so the push is ignored.
    const std::optional<double> type = JsonRead::number(body.value(QLatin1String("type")));
    const QJsonValue objValue = body.value(QLatin1String("obj"));
    const QJsonObject obj = objValue.toObject();
    if (type == ACCOUNT_EVENT_PUSH::FRIEND_ONLINE) {
        if (JsonTruth::isTruthy(obj.value(QLatin1String("io"))) && CData::friendLogic)
            CData::friendLogic->showFriendOnlineNotification(JsonRead::text(obj.value(QLatin1String("n"))),
                                                             obj.value(QLatin1String("a")));
    } else if (type == ACCOUNT_EVENT_PUSH::FRIEND_INVITE) {
        // A friend's invitation needs its "obj"; the notification gets the table id along with the
        // texts, so that it can lead to the table.
        if (JsonRead::isPresent(objValue) && CData::friendLogic)
            CData::friendLogic->showFriendInviteNotification(
                JsonRead::text(obj.value(QLatin1String("n"))), obj.value(QLatin1String("a")),
                JsonRead::text(obj.value(QLatin1String("m"))), obj.value(QLatin1String("tid")));
    } else if (type == ACCOUNT_EVENT_PUSH::ACCOUNT_NOTICE) {
        const QJsonValue m = obj.value(QLatin1String("m"));
        if (JsonRead::isPresent(m))
            Dialog::showInfoDialog(nullptr, JsonRead::text(m));
        // The notice and the VIP level are independent: one push may carry either or both. A new
        // level is written to the record before the user display is refreshed.
        const QJsonValue vip = obj.value(QLatin1String("vip"));
        if (JsonRead::isPresent(vip)) {
            CData::userHandshakeData.insert(QStringLiteral("vip"), vip);
            V::updateUserShortInfomation();
        }
    }
}

// Handles data relayed from another client, told apart by "action", and the change of the player's
// own profile, marked by type 1. The two are tested one after the other and not as alternatives. A
// profile change received here is sent on to the other players at the table in the form that the
// avatar branch accepts.
void SocketLogic::onSendData(const PrivateEvent &event)
{
    const QJsonObject body = event.data.toObject();
    const QString action = body.value(QLatin1String("action")).toString();
    const QString from = JsonRead::id(body.value(QLatin1String("from")));
    const QString fromName = JsonRead::text(body.value(QLatin1String("from_name")));

    if ((action == QLatin1String("friend_make") || action == QLatin1String("friend_accept")) && !from.isEmpty()) {
        // The answer owns copies of what it needs, because at a table it runs only after the
        // letter has flown, when the event may be gone. Without a table there is no flight and it
        // runs at once.
        auto answer = [action, body, fromName] {
            if (action == QLatin1String("friend_make"))
                FriendRequestPrompt::showDialog(body);
            else
                Dialog::showInfoDialog(nullptr, QStringLiteral("\"") + fromName +
                                                    QStringLiteral("\" đã đồng ý lời mời kết bạn của quý khách!"));
        };
        if (Table *table = V::tableView)
            table->doFlyLetterFromUserToUser(from, ownUid(), answer);
        else
            answer();
    }

    // The sender id is written by the other client: only a player seated
    // at this table changes a seat.
    if (action == QLatin1String("account_avatar_changed") && !from.isEmpty() && V::tableView) {
        if (isOnList(currentOps(), from))
            V::tableView->updateAccountAvatarChanged(from, fromName,
                                                     JsonRead::text(body.value(QLatin1String("from_avatar"))));
        else
            qCWarning(lcHub) << "avatar change dropped: the sender is not seated at this table";
    }

    if (body.value(QLatin1String("type")) == QJsonValue(1)) {
        const QJsonObject data = body.value(QLatin1String("data")).toObject();
        const QJsonValue name = data.value(QLatin1String("display_name"));
        const QJsonValue avatar = data.value(QLatin1String("avatar"));
        // Name and avatar are replaced only when the push has them, so a change of one keeps the
        // other. The screens are redrawn after both are in the record.
        if (JsonRead::isPresent(name))
            CData::userHandshakeData.insert(QStringLiteral("uname"), name);
        if (JsonRead::isPresent(avatar))
            CData::userHandshakeData.insert(QStringLiteral("avatar"), avatar);
        Regions::render_UserInfo();
        Rooms::render_UserInfo();
        Table *table = V::tableView;
        if (!table)
            return;
        const QString uid = ownUid();
        // Read back from the record and not from the push, so that the other players get both
        // members even when only one has changed. With a new avatar alone, the name sent is the
        // one already stored.
        const QJsonValue uname = CData::userHandshakeData.value(QLatin1String("uname"));
        const QJsonValue picture = CData::userHandshakeData.value(QLatin1String("avatar"));
        table->showUserInfo();
        table->updateAccountAvatarChanged(uid, JsonRead::text(uname), JsonRead::text(picture));
        // Each seated player gets a separate "send data" event addressed by "r_id". Empty seats
        // are skipped, and so is the player, whose own seat was updated just above.
        for (const QJsonValue &player : currentOps()) {
            if (JsonRead::id(player).isEmpty() || JsonRead::id(player) == uid)
                continue;
            sendPrivateEvent(
                QStringLiteral("send data"),
                {{QStringLiteral("r_id"), player},
                 {QStringLiteral("data"),
                  QJsonObject{{QStringLiteral("from"), CData::userHandshakeData.value(QLatin1String("uid"))},
                              {QStringLiteral("from_name"), uname},
                              {QStringLiteral("from_avatar"), picture},
                              {QStringLiteral("action"), QStringLiteral("account_avatar_changed")}}}});
        }
    }
}

void SocketLogic::onTournamentEvent(const PrivateEvent &event)
{
    // Other types and a missing table are ignored; tourEnded is the table's own matter.
    if (event.data.toObject().value(QLatin1String("type")) == QJsonValue(1) && V::tableView)
        V::tableView->tourEnded();
}

void SocketLogic::onEventInfo(const PrivateEvent &event)
{
    const QJsonObject record = event.data.toObject();
    DisplayObject *row = nullptr;
    QString place;
    // Picks the event row of the screen that is showing, in the order regions, rooms, table, so at
    // most one row is changed. With none of them, row stays null and the push can only show its
    // texts.
    if (CData::regionsViewState.isShowing && lobby()) {
        row = lobby()->gameEventListControl;
        place = QStringLiteral("region");
    } else if (CData::roomsViewState.isShowing && roomList()) {
        row = roomList()->gameEventListControl;
        place = QStringLiteral("room");
    } else if (V::tableView) {
        row = V::tableView->gameEventListControl();
        place = QStringLiteral("table");
    }
    // At most one text appears: a message takes precedence and opens a dialog, while a notify
    // floats over the table or, without a table, becomes a dialog too.
    auto texts = [record] {
        const QString message = JsonRead::text(record.value(QLatin1String("message")));
        const QString notify = JsonRead::text(record.value(QLatin1String("notify")));
        if (!message.isEmpty())
            Dialog::showInfoDialog(nullptr, message);
        else if (!notify.isEmpty() && V::tableView)
            V::tableView->addInstantMessage(notify);
        else if (!notify.isEmpty())
            Dialog::showInfoDialog(nullptr, notify);
    };
    const QJsonValue s = record.value(QLatin1String("s"));
    if (s == QJsonValue(EVENT_INFO::UPDATE)) {
        // An update creates the GameEvent object when there is none yet. A removal does not, since
        // without the object there is nothing to remove.
        if (row) {
            if (!CData::gameEvent)
                CData::gameEvent = new GameEvent;
            CData::gameEvent->updateOrAddEvent(record, row, place);
        }
        texts();
    } else if (s == QJsonValue(EVENT_INFO::REMOVE)) {
        texts();
        if (row && CData::gameEvent)
            CData::gameEvent->removeEvent(record, row);
    }
}

void SocketLogic::onTableEvent(const PrivateEvent &event)
{
    V::hideLoadingDialog();
    const QJsonObject body = event.data.toObject();
    const std::optional<double> type = JsonRead::number(body.value(QLatin1String("type")));
    const QJsonObject obj = body.value(QLatin1String("obj")).toObject();
    // Without a numeric type there is nothing to choose by, and the reads of *type below need a
    // value.
    if (!type)
        return;
    if (*type == TABLE_EVENT_PUSH::SWAP_SEAT_ASKED) {
        const QJsonArray ops = currentOps();
        // The question makes sense only for a player who is seated at the table on screen with
        // more than two seats taken. With ops of two the push is ignored, with three it is asked.
        if (!V::isAtTableView() || ops.size() <= 2 || !isOnList(ops, ownUid()))
            return;
        const QJsonValue fromAid = obj.value(QLatin1String("from_aid"));
        // The question is about this table: it closes with it.
        V::tableView->askAboutTable(
            JsonRead::text(obj.value(QLatin1String("m"))), [self = QPointer<SocketLogic>(this), fromAid] {
                if (!self)
                    return;
                V::showLoadingDialog();
                // The table id and lox are read when the player agrees, not when the question
                // arrived, so the answer describes the table as it is then. The asking player's id
                // comes from the push.
                self->send(
                    EventBodies::swapSeatAccept(fromAid, CData::objTableInfo.value(QLatin1String("id")), tableLox()),
                    [](const QJsonValue &reply) {
                        // The loading dialog goes first, whatever the reply holds. A reply without
                        // data then ends in silence; otherwise "s" decides between an information
                        // and an error dialog for the same message.
                        V::hideLoadingDialog();
                        const QJsonValue data = reply.toObject().value(QLatin1String("data"));
                        if (!JsonRead::isPresent(data))
                            return;
                        const QJsonObject d = data.toObject();
                        const QString msg = JsonRead::text(d.value(QLatin1String("msg")));
                        if (JsonTruth::isTruthy(d.value(QLatin1String("s"))))
                            Dialog::showInfoDialog(nullptr, msg);
                        else
                            Dialog::showErrorDialog(nullptr, msg);
                    });
            });
    } else if (*type == TABLE_EVENT_PUSH::SEAT_DRAW) {
        // Seat draws and lock states change what the table session keeps, so they are handed to
        // it. The whole-number test comes before the cast, so that a type of 2.5 is not taken for
        // lock state 2.
        m_table->seatDraw(obj);
    } else if (*type == std::floor(*type) && TABLE_EVENT_PUSH::isLockState(int(*type))) {
        m_table->lockStateChanged(obj);
        Dialog::showInfoDialog(nullptr, JsonRead::text(obj.value(QLatin1String("m"))));
    }
}

// Asks whether to go on with a running score table and shows its state: the hands played, the pot
// and one line of points for each entry of "d". With num 4 the text lists these; with 0 or no
// number it says that no hand has been played. Without "data" only the server's message appears.
void SocketLogic::askScoreContinue(const QJsonObject &body)
{
    QString text = JsonRead::text(body.value(QLatin1String("msg")));
    const QJsonValue dataValue = body.value(QLatin1String("data"));
    const QJsonObject data = dataValue.toObject();
    if (JsonRead::isPresent(dataValue)) {
        text += QStringLiteral("\n\nThông tin bảng điểm:");
        const double num = JsonRead::number(data.value(QLatin1String("num"))).value_or(0);
        if (num > 0) {
            text += QStringLiteral("\nSố ván đã chơi: ") + JsonRead::numberText(num) + QStringLiteral(" ván");
            const QJsonValue pot = data.value(QLatin1String("pot"));
            text += QStringLiteral("\nGà làng: ") + (JsonRead::number(pot).value_or(0) > 0
                                                         ? JsonRead::text(pot) + QStringLiteral(" điểm")
                                                         : QStringLiteral("không có"));
            for (const QJsonValue &entry : data.value(QLatin1String("d")).toArray()) {
                const QJsonObject e = entry.toObject();
                text += QStringLiteral("\n") + JsonRead::text(e.value(QLatin1String("n"))) + QStringLiteral(": ") +
                        JsonRead::text(e.value(QLatin1String("p"))) + QStringLiteral(" điểm");
            }
        } else {
            text += QStringLiteral(" Chưa chơi ván nào");
        }
    }
    // The push's "pid" goes back unchanged with the answer, while the table id is read when a
    // button is pressed.
    const QJsonValue pid = data.value(QLatin1String("pid"));
    const QPointer<SocketLogic> self(this);
    // Both buttons send an answer, since a refusal has to reach the server too. The guard covers a
    // hub deleted while the dialog is open.
    auto answer = [self, pid](bool play) {
        if (self)
            self->send(
                EventBodies::scoreConfirm(CData::objTableInfo.value(QLatin1String("id")), pid, play, tableLox()));
    };
    Dialog::showOkCancelDialog(
        nullptr, text, [answer] { answer(true); }, [answer] { answer(false); });
}

void SocketLogic::onEventScore(const PrivateEvent &event)
{
    V::hideLoadingDialog();
    const QJsonObject body = event.data.toObject();
    const std::optional<double> type = JsonRead::number(body.value(QLatin1String("type")));
    // "s" tells success from refusal for the start and the stop; the question and the score change
    // do not look at it.
    const bool ok = JsonTruth::isTruthy(body.value(QLatin1String("s")));
    if (type == EVENT_SCORE::STARTED) {
        if (ok) {
            Dialog::showInfoDialog(nullptr, JsonRead::text(body.value(QLatin1String("msg"))));
            m_table->scoreRecording(true, body);
        } else {
            // A refused start is passed to the table session and not shown here, unlike a refused
            // stop, which opens an error dialog and leaves the recording state as it is.
            m_table->scoreRefused(JsonRead::text(body.value(QLatin1String("err"))));
        }
    } else if (type == EVENT_SCORE::ASK_CONTINUE) {
        askScoreContinue(body);
    } else if (type == EVENT_SCORE::STOPPED) {
        if (ok) {
            Dialog::showInfoDialog(nullptr, JsonRead::text(body.value(QLatin1String("msg"))));
            // Stopping passes an empty object, as there is no score table left to describe.
            m_table->scoreRecording(false, {});
        } else {
            Dialog::showErrorDialog(nullptr, JsonRead::text(body.value(QLatin1String("err"))));
        }
    } else if (type == EVENT_SCORE::CHANGED) {
        m_table->scoreChanged(body.value(QLatin1String("data")).toArray());
    }
}

// --- dice side-game and message arrays ------------------------------------

void SocketLogic::onWhiteHandEvent(const PrivateEvent &event)
{
    // The event that opens the side-game. The window is made if there is none and put on the
    // pop-up stack if it is not there, so a repeated event reuses it. Only then is the event
    // queued, as the window plays its events in its own order.
    V::hideLoadingDialog();
    if (!V::whiteHand)
        V::whiteHand = new WhiteHand;
    if (!CPopUp::isOnStack(V::whiteHand))
        CPopUp::addAndShowPopUp(V::whiteHand);
    if (V::whiteHand)
        V::whiteHand->enqueueWhiteHandEvent(QStringLiteral("white hand"), event.data);
}

void SocketLogic::onWhiteHandActionEvent(const PrivateEvent &event)
{
    V::hideLoadingDialog();
    // Without a window the action is dropped: it continues a game that onWhiteHandEvent has to
    // open first. The same holds for the change event below.
    if (V::whiteHand)
        V::whiteHand->enqueueWhiteHandEvent(QStringLiteral("white hand action"), event.data);
}

void SocketLogic::onWhiteHandChangedEvent(const PrivateEvent &event)
{
    V::hideLoadingDialog();
    if (V::whiteHand)
        V::whiteHand->enqueueWhiteHandEvent(QStringLiteral("white hand changed"), event.data);
}

void SocketLogic::onWhiteHandMessageEvent(const PrivateEvent &event)
{
    V::hideLoadingDialog();
    if (V::whiteHand) {
        V::whiteHand->enqueueWhiteHandEvent(QStringLiteral("white hand message"), event.data);
        return;
    }
    // Without the pop-up, floating lines have nowhere to show.
    WhiteHand::showMessageDialog(event.data.toObject());
}

// Unpacks several events sent in one push and runs them in order, each to its end before the next.
// An entry holds the name in "event" and the body in "msg", unlike processActionList, where the
// name is the key. The same filter keeps link events and further arrays out.
void SocketLogic::onMsgArray(const PrivateEvent &event)
{
    const QPointer<SocketLogic> self(this);
    for (const QJsonValue &element : event.data.toArray()) {
        const QJsonObject entry = element.toObject();
        const QJsonValue name = entry.value(QLatin1String("event"));
        const QJsonValue body = entry.value(QLatin1String("msg"));
        // An entry without a usable name or body is passed over without a warning and does not
        // stop the ones behind it.
        if (!JsonTruth::isTruthy(name) || !JsonTruth::isTruthy(body))
            continue;
        const QString eventName = JsonRead::text(name);
        if (!isReplayable(eventName)) {
            qCWarning(lcHub) << "msg array entry skipped:" << eventName;
            continue;
        }
        // The event takes the same way as a pushed one, so a match action in the list is also put
        // through matchIntegrity. The guard is needed because a handler may delete the hub.
        socketClient->dispatchEvent(PrivateEvent(eventName, body));
        if (!self)
            return;
    }
}
