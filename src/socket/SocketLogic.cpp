#include "socket/SocketLogic.h"

#include "Assets.h"
#include "CDN.h"
#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "Config.h"
#include "V.h"
#include "base/BaseView.h"
#include "components/CTextInput.h"
#include "components/SlideUpText.h"
#include "events/GameEvent.h"
#include "keldora.h"
#include "social/Friends.h"
#include "social/Messages.h"
#include "socket/EventVariants.h"
#include "socket/MatchIntegrity.h"
#include "socket/MatchLagCheck.h"
#include "socket/MatchSequencerHost.h"
#include "socket/PomeloClient.h"
#include "support/Clock.h"
#include "textures/AudioSpriteSheet.h"
#include "topup/TopupTabbedView.h"
#include "views/ChatMinimized.h"
#include "views/Dialog.h"
#include "views/RewardDialog.h"
#include "views/base/core/ViewNavigator.h"
#include "views/regions/Regions.h"
#include "views/rooms/Rooms.h"
#include "views/rooms/TableItem.h"
#include "views/stage/Group.h"
#include "views/stage/StageEvent.h"
#include "views/table/Table.h"
#include "views/user/UpgradeAccount.h"
#include "views/welcome/Welcome.h"
#include "views/whitehand/WhiteHand.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcHub, "keldora.hub")

namespace {

const QString WELCOME_VIEW = QStringLiteral("WelcomeView");
const QString REGIONS_VIEW = QStringLiteral("Regions");
const QString ROOMS_VIEW = QStringLiteral("RoomsView");

bool isWelcomeCurrent()
{
    return V::currentView == WELCOME_VIEW;
}

bool isPresent(const QJsonValue &v)
{
    return !v.isUndefined() && !v.isNull();
}

// A number, or a text that holds one.
std::optional<double> numberOf(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    if (v.isString()) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

QString numberText(double d)
{
    return QString::number(d, 'g', 15);
}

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
    QJsonValue lox() const override
    {
        const QJsonValue id = CData::handShakeData.toObject().value(QLatin1String("table_id"));
        return id.isUndefined() ? QJsonValue(QJsonValue::Null) : id;
    }
    std::optional<QString> currentMatchId() const override
    {
        const auto &match = CData::models.match.currentMatchObj;
        if (!match)
            return std::nullopt;
        const QJsonValue id = match->value(QLatin1String("id"));
        return id.isString() ? std::optional<QString>(id.toString()) : std::nullopt;
    }

private:
    SocketLogic &m_hub;
};

SocketLogic::SocketLogic(PomeloClient *client, QObject *parent) : QObject(parent)
{
    m_host = std::make_unique<SequencerHost>(*this);
    matchIntegrity = new MatchIntegrity(*m_host, this);
    m_lagCheck = new MatchLagCheck(*m_host, *matchIntegrity, this);
    if (!client)
        client = new PomeloClient(this);
    socketClient = new SocketClient(client, this);
    registerHandlers();
    Dialog::sendPrivateEvent = [this](const QString &name, const QJsonObject &body, Dialog::AnswerCallback answer) {
        ReplyCallback callback;
        if (answer)
            callback = [answer](const QJsonValue &v) { answer(v.toObject()); };
        sendPrivateEvent(name, body, std::move(callback));
    };
    socketClient->connect();
}

SocketLogic::~SocketLogic()
{
    Dialog::sendPrivateEvent = {};
    // The children go first: nothing of theirs may reach the host after it.
    delete m_lagCheck;
    delete matchIntegrity;
    delete socketClient;
}

void SocketLogic::on(const QString &name, void (SocketLogic::*handler)(const PrivateEvent &))
{
    socketClient->addEventListener(name, [this, handler](const PrivateEvent &e) { (this->*handler)(e); });
}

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
    on(QStringLiteral("table changed"), &SocketLogic::onTableChanged);
    on(QStringLiteral("table"), &SocketLogic::onTable);
    on(QStringLiteral("play now"), &SocketLogic::onPlayNow);
    on(QStringLiteral("exp changed"), &SocketLogic::onExpChanged);
    on(QStringLiteral("game reward"), &SocketLogic::onGameReward);
    on(QStringLiteral("region header"), &SocketLogic::onRegionHeader);
    on(QStringLiteral("game event"), &SocketLogic::onGameEvent);
}

// --- sending and the link -------------------------------------------------

void SocketLogic::connect()
{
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
    socketClient->sendFullRouteEvent(WHITE_HAND_ROUTE, body, std::move(callback));
}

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

// --- table-side state -----------------------------------------------------

void SocketLogic::setTableProcessing(bool processing)
{
    onTableEventProcessing = processing;
}

void SocketLogic::startCheckLag(int seconds)
{
    m_lagCheck->startCheckLag(seconds);
}

void SocketLogic::killCheckLag()
{
    m_lagCheck->killCheckLag();
}

bool SocketLogic::isCheckLagPending() const
{
    return m_lagCheck->isPending();
}

void SocketLogic::onMatchAction(const QJsonObject &action, std::function<void()> completion)
{
    // The table plays no action yet; the ordered player moves on.
    Q_UNUSED(action);
    if (completion)
        completion();
}

void SocketLogic::wait(std::function<void()> callback)
{
    if (!callback)
        return;
    if (V::tableView) {
        callback();
        return;
    }
    Clock::callLater(this, TABLE_WAIT_MS, [this, callback] { wait(callback); });
}

// --- link events and the reconnect policy ---------------------------------

void SocketLogic::onConnecting(const PrivateEvent &)
{
    setStatusText(QStringLiteral("Đang kết nối máy chủ..."));
}

void SocketLogic::onConnected(const PrivateEvent &)
{
    setStatusText(QStringLiteral("Đang xác thực tài khoản..."));
    m_retryIndex = 0;
}

void SocketLogic::onConnectError(const PrivateEvent &event)
{
    onError(event);
}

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

void SocketLogic::reconnectPolicy()
{
    linkLost();
    if (pushedOut)
        return;
    if (V::isAtTableView())
        V::tableView->backKeyPressedTime = 0;
    // One loss may be reported twice (an error and a close); one reconnect
    // serves both, so the 2 s between attempts always hold.
    if (isReconnectPending())
        return;
    if (m_retryIndex < MAX_AUTO_RECONNECTS) {
        ++m_retryIndex;
        if (!isWelcomeCurrent())
            V::showLoadingDialog(QStringLiteral("Mất kết nối đến máy chủ\nĐang kết nối lại..."));
        m_reconnectCall = Clock::callLater(this, RECONNECT_DELAY_MS, [this] {
            m_reconnectCall = nullptr;
            if (isWelcomeCurrent() && V::welcomeView)
                V::welcomeView->showIndicator();
            socketClient->connect();
        });
        return;
    }
    if (isWelcomeCurrent() && V::welcomeView)
        V::welcomeView->hideIndicator();
    m_retryIndex = 0;
    showRetryDialog(QStringLiteral("Không kết nối được, Vui lòng thử lại!"));
}

bool SocketLogic::isReconnectPending() const
{
    return (m_reconnectCall && m_reconnectCall->isPending()) || (m_retryCall && m_retryCall->isPending()) ||
           m_retryFetching;
}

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

void SocketLogic::manualRetry()
{
    if (isReconnectPending())
        return;
    const quint64 session = m_session;
    m_retryCall = Clock::callLater(this, RETRY_DELAY_MS, [this, session] {
        m_retryCall = nullptr;
        if (isWelcomeCurrent() && V::welcomeView)
            V::welcomeView->showIndicator();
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
    for (QPointer<DelayedCall> *call : {&m_reconnectCall, &m_retryCall}) {
        if (*call)
            (*call)->cancel();
        *call = nullptr;
    }
    // A bootstrap fetch under way finds the session changed and stops there.
    m_retryFetching = false;
}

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

void SocketLogic::hideTableChatInput()
{
    if (V::tableView && V::tableView->chatMinimized && V::tableView->chatMinimized->chatInput)
        V::tableView->chatMinimized->chatInput->setInvisible();
}

void SocketLogic::stopMatchSequencing()
{
    matchIntegrity->stopMatchIDA();
    matchIntegrity->match_id = std::nullopt;
}

void SocketLogic::onLongTimeNoAction()
{
    ++m_session;
    cancelReconnects();
    if (CData::friendLogic)
        CData::friendLogic->stopPullingFriendsOnlineCountSchedule();
    if (CData::messageLogic)
        CData::messageLogic->stopPullingSchedule();
    pushedOut = true;
    if (socketClient->isConnected())
        socketClient->close();
    CData::handShakeData = QJsonObject();
    setTableProcessing(true);
    V::navigator()->popToFirstView();
    removeAllPopUps();
    hideTableChatInput();
    V::tableView = nullptr;
    killCheckLag();
    if (CData::friendLogic)
        CData::friendLogic->friendVGroup = nullptr;
    stopMatchSequencing();
    setTableProcessing(false);
    Rooms::clearStateOnExit();
    showIdleDialog();
}

void SocketLogic::onServerPushOut(const PrivateEvent &event)
{
    ++m_session;
    cancelReconnects();
    if (CData::friendLogic)
        CData::friendLogic->stopPullingFriendsOnlineCountSchedule();
    pushedOut = true;
    socketClient->close();
    CData::handShakeData = QJsonObject();
    setTableProcessing(true);
    V::navigator()->popToFirstView();
    removeAllPopUps();
    hideTableChatInput();
    V::tableView = nullptr;
    killCheckLag();
    if (CData::friendLogic)
        CData::friendLogic->friendVGroup = nullptr;
    stopMatchSequencing();
    setTableProcessing(false);
    Rooms::clearStateOnExit();

    const QJsonValue status = event.data.toObject().value(QLatin1String("status"));
    const int reason = status.isDouble() ? int(status.toDouble()) : -1;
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

void SocketLogic::onClientPushOut()
{
    ++m_session;
    cancelReconnects();
    pushedOut = true;
    CData::handShakeData = QJsonObject();
    setTableProcessing(true);
    hideTableChatInput();
    stopMatchSequencing();
    V::tableView = nullptr;
    killCheckLag();
    if (CData::friendLogic)
        CData::friendLogic->friendVGroup = nullptr;
    setTableProcessing(false);
    Rooms::clearStateOnExit();
    socketClient->close();
}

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
    pushedOut = false;
    CData::handShakeData = QJsonObject();
    V::showLoadingDialog();
    socketClient->connect();
}

// --- handshake ------------------------------------------------------------

void SocketLogic::onHandShake(const PrivateEvent &event)
{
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
    const bool firstRoad = isWelcomeCurrent();
    if (firstRoad && V::welcomeView)
        V::welcomeView->hideIndicator();
    CData::userHandshakeData = body;
    const QJsonValue ge = body.value(QLatin1String("ge"));
    if (isPresent(ge)) {
        if (!CData::gameEvent)
            CData::gameEvent = new GameEvent;
        CData::gameEvent->setGameEventList(ge.toObject());
    } else {
        delete CData::gameEvent;
        CData::gameEvent = new GameEvent;
    }
    if (CData::messageLogic)
        CData::messageLogic->init();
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

    const std::optional<double> pc = numberOf(body.value(QLatin1String("pc")));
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
                         if (!self || data.value(QLatin1String("status")) != QJsonValue(true))
                             return;
                         const auto count = numberOf(
                             data.value(QLatin1String("info")).toObject().value(QLatin1String("pc")));
                         if (count)
                             self->applyPaymentTabs(*count);
                     });
}

void SocketLogic::applyPaymentTabs(double playCount)
{
    const QString key = QStringLiteral("max_pc");
    const std::optional<double> stored = numberOf(BaseView::getPersistenceData(key));
    double most = playCount;
    if (!stored || *stored < playCount)
        BaseView::savePersistenceData(key, playCount);
    else
        most = *stored;

    // A threshold the payment object lacks is never passed.
    auto passes = [most](const QJsonValue &threshold) {
        const auto t = numberOf(threshold);
        return t && most > *t;
    };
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
    const auto pc = numberOf(hs.value(QLatin1String("pc")));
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
    CData::regionsViewState.data.insert(QStringLiteral("locations"),
                                        event.data.toObject().value(QLatin1String("data")));
}

void SocketLogic::onRooms(const PrivateEvent &event)
{
    const QJsonObject body = event.data.toObject();
    CData::rooms = body;
    const QJsonValue locationId = body.value(QLatin1String("id"));

    const QJsonArray &regions = Assets::getRegionsData();
    int regionIndex = -1;
    QJsonObject region, location;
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
    const bool several = region.value(QLatin1String("locations")).toArray().size() > 1;
    CData::regionsViewState.data.insert(QStringLiteral("regionIndex"), several ? regionIndex : -1);

    QJsonArray rooms = body.value(QLatin1String("data")).toArray();
    for (qsizetype i = 0; i < rooms.size(); ++i) {
        QJsonObject room = rooms.at(i).toObject();
        if (!room.contains(QLatin1String("n")))
            room.insert(QStringLiteral("n"), QStringLiteral("Phòng %1").arg(i + 1));
        const double c = numberOf(room.value(QLatin1String("c"))).value_or(0);
        room.insert(QStringLiteral("id"), room.value(QLatin1String("_id")));
        room.insert(QStringLiteral("count"), std::min(c * 100 / ROOM_CAPACITY, 100.0));
        room.insert(QStringLiteral("cp"), room.value(QLatin1String("c")));
        room.insert(QStringLiteral("displayText"), numberText(c) + QStringLiteral("/%1").arg(ROOM_CAPACITY));
        rooms.replace(i, room);
    }
    CData::regionsViewState.data.insert(QStringLiteral("rooms"), rooms);
    V::hideLoadingDialog();

    if (V::currentView == REGIONS_VIEW && lobby())
        lobby()->saveStateOnExit();

    const std::optional<double> jt = numberOf(body.value(QLatin1String("jt")));
    if (jt == Config::JOIN_TYPE.NORMAL && V::currentView != ROOMS_VIEW) {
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

void SocketLogic::onRoomSortInfo(const PrivateEvent &event)
{
    const QJsonObject body = event.data.toObject();
    const QJsonValue id = body.value(QLatin1String("id"));
    const QJsonValue cp = body.value(QLatin1String("cp"));
    if (CData::regionsViewState.data.value(QLatin1String("rooms")).isArray()) {
        QJsonArray rooms = CData::regionsViewState.data.value(QLatin1String("rooms")).toArray();
        for (qsizetype i = 0; i < rooms.size(); ++i) {
            QJsonObject room = rooms.at(i).toObject();
            if (room.value(QLatin1String("id")) != id)
                continue;
            const double n = numberOf(cp).value_or(0);
            room.insert(QStringLiteral("c"), cp);
            room.insert(QStringLiteral("count"), std::min(n * 100 / ROOM_CAPACITY, 100.0));
            room.insert(QStringLiteral("cp"), cp);
            room.insert(QStringLiteral("displayText"), numberText(n) + QStringLiteral("/%1").arg(ROOM_CAPACITY));
            rooms.replace(i, room);
            CData::regionsViewState.data.insert(QStringLiteral("rooms"), rooms);
            break;
        }
    }
    if (CData::roomsViewState.isShowing) {
        if (Rooms *r = roomList())
            r->updateRoom(body);
    }
}

void SocketLogic::onTables(const PrivateEvent &event)
{
    V::hideLoadingDialog();
    const QJsonObject body = event.data.toObject();
    CData::tables = body;
    if (CData::roomsViewState.isShowing) {
        if (Rooms *r = roomList()) {
            r->setRoomSelected(body.value(QLatin1String("id")));
            r->reloadTables();
        }
    }
}

void SocketLogic::onSystemChat(const PrivateEvent &event)
{
    const QJsonObject body = event.data.toObject();
    QString text = body.value(QLatin1String("m")).toString();
    const QJsonValue uid = body.value(QLatin1String("uid"));
    if (isPresent(uid) && uid == CData::userHandshakeData.value(QLatin1String("uid")))
        text = body.value(QLatin1String("pm")).toString();
    const QJsonValue sounds = body.value(QLatin1String("aum"));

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

void SocketLogic::onTableChanged(const PrivateEvent &event)
{
    const QJsonObject body = event.data.toObject();
    const QJsonValue id = body.value(QLatin1String("id"));
    const QJsonValue t = body.value(QLatin1String("t"));
    if (!isPresent(id) || !t.isObject())
        return;
    QJsonObject tables = CData::tables.toObject();
    QJsonArray data = tables.value(QLatin1String("data")).toArray();
    QJsonObject record = t.toObject();
    // Only the nine tables the grid shows are followed.
    for (qsizetype i = 0; i < std::min<qsizetype>(data.size(), Rooms::SLOTS); ++i) {
        if (data.at(i).toObject().value(QLatin1String("id")) != id)
            continue;
        record.insert(QStringLiteral("id"), id);
        data.replace(i, record);
        tables.insert(QStringLiteral("data"), data);
        CData::tables = tables;
        break;
    }
    if (!CData::roomsViewState.isShowing)
        return;
    if (Rooms *r = roomList()) {
        const QString tileId = id.isDouble() ? QString::number(qint64(id.toDouble())) : id.toString();
        for (TableItem *tile : std::as_const(r->tableList))
            if (!tile->_id.isNull() && tile->_id == tileId)
                tile->change(t.toObject());
    }
}

void SocketLogic::onTable(const PrivateEvent &event)
{
    // The rebuild of a table from its snapshot comes with the table screen;
    // here the screen opens.
    V::hideLoadingDialog();
    const QJsonObject body = event.data.toObject();
    CData::objTableInfo = body;
    if (V::currentView == QLatin1String("TableView") && V::tableView)
        return;
    CData::regionsViewState.data.insert(
        QStringLiteral("region"),
        QJsonObject{{QStringLiteral("r_id"), body.value(QLatin1String("rid"))}, {QStringLiteral("n"), body.value(QLatin1String("rn"))}});
    const bool fromRooms = V::currentView == ROOMS_VIEW;
    CData::roomsViewState.isShowing = false;
    CData::roomsViewState.control = nullptr;
    V::navigator()->pushView(viewClass<Table>(), QJsonObject{{QStringLiteral("RoomsShown"), fromRooms}});
}

void SocketLogic::onPlayNow(const PrivateEvent &event)
{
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

void SocketLogic::onGameReward(const PrivateEvent &event)
{
    V::hideLoadingDialog();
    const QJsonObject body = event.data.toObject();
    const QString kind = body.value(QLatin1String("kind")).toString();
    if (kind == QLatin1String("onlinetime")) {
        if (body.value(QLatin1String("success")) != QJsonValue(true))
            return;
        const QJsonValue reward = body.value(QLatin1String("reward"));
        if (isPresent(reward)) {
            const QJsonObject r = reward.toObject();
            const QJsonValue exp = r.value(QLatin1String("exp"));
            const QString expText = (exp.isDouble() ? numberText(exp.toDouble()) : exp.toString()) +
                                    QStringLiteral(" K.Nghiệm");
            RewardDialog::showDialog(nullptr, Common::formatVND(r.value(QLatin1String("coin"))) + QStringLiteral(" Bảo"),
                                     expText, {}, QStringLiteral("Quà online"));
        }
        const QJsonValue next = body.value(QLatin1String("next"));
        if (isPresent(next)) {
            CData::userHandshakeData.insert(QStringLiteral("onlinetime_reward"), next);
            Regions::changeState_OnlineTime();
        }
        for (const char *key : {"level", "nextLevel", "exp", "cc"}) {
            const QJsonValue v = body.value(QLatin1String(key));
            if (!v.isUndefined())
                CData::userHandshakeData.insert(QLatin1String(key), v);
        }
        Regions::render_UserInfo();
    } else if (kind == QLatin1String("get_lucky")) {
        const QJsonValue list = body.value(QLatin1String("list_reward"));
        if (isPresent(list))
            CData::luckyGiftArray = list.toArray();
        CData::luckyGiftCount = int(numberOf(body.value(QLatin1String("number_of_turn"))).value_or(0));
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
