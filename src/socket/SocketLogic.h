#pragma once

#include "socket/SocketClient.h"
#include "views/table/TableSession.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class DelayedCall;
struct OutgoingEvent;
class MatchIDA;
class MatchIntegrity;
class MatchSequencerHost;
class PomeloClient;

// The app's one hub towards the game server. It owns the one transport, the
// sequencing of match actions and the table session (the table side), turns
// the link events into status texts, dialogs and reconnects, tears the
// session down on push-out, idle logout and sign-out, and applies the
// handshake and the lobby pushes. Every screen sends through it.
class SocketLogic : public QObject
{
    Q_OBJECT
public:
    using ReplyCallback = SocketClient::ReplyCallback;

    // Automatic reconnects after failures in a row, before the player is asked.
    static constexpr int MAX_AUTO_RECONNECTS = 2;
    static constexpr int RECONNECT_DELAY_MS = 2000;
    static constexpr int RETRY_DELAY_MS = 100;
    // Re-test delay while waiting for a table screen.
    static constexpr int TABLE_WAIT_MS = TableSession::TABLE_WAIT_MS;
    // Occupancy of a room is counted against this many players.
    static constexpr int ROOM_CAPACITY = 36;
    static inline const QString WHITE_HAND_ROUTE = QStringLiteral("minigame.minigameHandler.taixiuGame");
    // The card actions reach the table this much later.
    static constexpr int CARD_ACTION_DELAY_MS = 200;

    // Without a client the hub talks TCP through its own. Starts connecting.
    explicit SocketLogic(PomeloClient *client = nullptr, QObject *parent = nullptr);
    ~SocketLogic() override;

    // A new sign-in: clears the pushed-out state and the retry count, resets
    // match sequencing and connects.
    void connect();
    bool isConnected() const;

    void sendPrivateEvent(const QString &name, const QJsonObject &body = {}, ReplyCallback callback = {});
    void sendFullRouteEvent(const QString &route, const QJsonObject &body = {}, ReplyCallback callback = {});
    // The dice side-game's own route, always as a request.
    void sendWhiteHandEvent(const QJsonObject &body, ReplyCallback callback = {});
    // Dispatches each {name: body} of the list as if the server had pushed it.
    void processActionList(const QJsonArray &list);
    // Shown in the welcome screen's indicator, when that screen is current.
    void setStatusText(const QString &text);

    // Table-side state, kept by the table session.
    void setTableProcessing(bool processing) { m_table->setTableProcessing(processing); }
    bool isTableProcessing() const { return m_table->isTableProcessing(); }
    void setForceUpdateTable(bool force = true) { m_table->setForceUpdateTable(force); }
    // The table id of the place record, or null: the `lox` of table-bound requests.
    static QJsonValue tableLox();
    bool isForceUpdateTable() const { return m_table->isForceUpdateTable(); }
    void startCheckLag(int seconds) { m_table->startCheckLag(seconds); }
    void killCheckLag() { m_table->killCheckLag(); }
    bool isCheckLagPending() const { return m_table->isCheckLagPending(); }
    // Plays one match action on the table; completion runs exactly once.
    void onMatchAction(const QJsonObject &action, std::function<void()> completion);
    // Runs callback once a table screen exists, testing every 0.3 s.
    void wait(std::function<void()> callback) { m_table->wait(std::move(callback)); }

    // The three roads that end the link without a reconnect.
    void onServerPushOut(const PrivateEvent &event);
    void onLongTimeNoAction();
    void onClientPushOut();

    // Handlers of the link events.
    void onConnecting(const PrivateEvent &event);
    void onConnected(const PrivateEvent &event);
    void onConnectError(const PrivateEvent &event);
    void onError(const PrivateEvent &event);
    void onClose(const PrivateEvent &event);

    // Handlers of the handshake and the lobby pushes.
    void onHandShake(const PrivateEvent &event);
    void onLocations(const PrivateEvent &event);
    void onRooms(const PrivateEvent &event);
    void onRoomSortInfo(const PrivateEvent &event);
    void onTables(const PrivateEvent &event);
    void onSystemChat(const PrivateEvent &event);
    void onPlayNow(const PrivateEvent &event);
    void onExpChanged(const PrivateEvent &event);
    void onGameEvent(const PrivateEvent &event);
    void onGameReward(const PrivateEvent &event);
    void onRegionHeader(const PrivateEvent &event);

    // Handlers of the table pushes: snapshots open, rebuild or drop the
    // table screen (the table session's work).
    void onTable(const PrivateEvent &event) { m_table->onTable(event); }
    void onTableTour(const PrivateEvent &event) { m_table->onTableTour(event); }
    void onTableTourEnter(const PrivateEvent &event) { m_table->onTableTourEnter(event); }
    void onMatchChanged(const PrivateEvent &event) { m_table->onMatchChanged(event); }
    void onTableGetOut(const PrivateEvent &event) { m_table->onTableGetOut(event); }
    void onTableChanged(const PrivateEvent &event) { m_table->onTableChanged(event); }
    void onTableInformation(const PrivateEvent &event) { m_table->onTableInformation(event); }
    void onTableInformationUpdated(const PrivateEvent &event) { m_table->onTableInformationUpdated(event); }
    void onMatchActionReceived(const PrivateEvent &event);
    bool isMatchChanging() const { return m_table->isMatchChanging(); }

    // Handlers of the table-side, social and account pushes.
    void onMoneyChanged(const PrivateEvent &event);
    void onNotPlayListReceived(const PrivateEvent &event);
    void onInviteListReceived(const PrivateEvent &event);
    void onInvite(const PrivateEvent &event);
    void onInvitableListReceived(const PrivateEvent &event);
    void onFriendsListReceived(const PrivateEvent &event);
    void onUserChat(const PrivateEvent &event);
    void onGameHistory(const PrivateEvent &event);
    void onAccountEvent(const PrivateEvent &event);
    void onSendData(const PrivateEvent &event);
    void onTournamentEvent(const PrivateEvent &event);
    void onEventInfo(const PrivateEvent &event);
    void onTableEvent(const PrivateEvent &event);
    void onEventScore(const PrivateEvent &event);

    // Handlers of the dice side-game pushes and of message arrays.
    void onWhiteHandEvent(const PrivateEvent &event);
    void onWhiteHandActionEvent(const PrivateEvent &event);
    void onWhiteHandChangedEvent(const PrivateEvent &event);
    void onWhiteHandMessageEvent(const PrivateEvent &event);
    void onMsgArray(const PrivateEvent &event);

    SocketClient *socketClient = nullptr;
    MatchIntegrity *matchIntegrity = nullptr;

    bool isPushedOut() const { return pushedOut; }
    int retryIndex() const { return m_retryIndex; }
    // An automatic reconnect or a manual retry is on its way.
    bool isReconnectPending() const;
    // Bumped by every teardown and sign-in.
    quint64 session() const { return m_session; }
    // The table side: its state and the table pushes' work.
    TableSession *tableSession() const { return m_table; }
    // Removes every pop-up; the hub's own dialogs that go with them end nothing.
    static void removeAllPopUps();

private:
    class SequencerHost;

    void registerHandlers();
    void on(const QString &name, void (SocketLogic::*handler)(const PrivateEvent &));
    void linkLost();
    void reconnectPolicy();
    void showRetryDialog(const QString &message);
    void manualRetry();
    void cancelReconnects();
    static void exitApp();
    void leaveToFirstScreen();
    void showIdleDialog();
    void rejoin();
    void checkTestPlayer();
    void applyPaymentTabs(double playCount);

    // Table side.
    void registerTableHandlers();
    void matchActionWhenTable(const QJsonObject &action, const std::function<void()> &done,
                              const QPointer<MatchIDA> &player, bool sequenced);
    // A sequenced action belongs to the running sequence only.
    bool isRunningSequence(const QPointer<MatchIDA> &player, bool sequenced) const;
    void playMatchAction(const QJsonObject &action, const std::function<void()> &completion,
                         const QPointer<MatchIDA> &player, bool sequenced);
    // Runs fn after the card-action delay.
    void delayedCall(std::function<void()> fn);
    void send(const OutgoingEvent &event, ReplyCallback callback = {});
    void askScoreContinue(const QJsonObject &body);

    std::unique_ptr<SequencerHost> m_host;
    TableSession *m_table = nullptr;
    bool pushedOut = false;
    int m_retryIndex = 0;
    QPointer<DelayedCall> m_reconnectCall;
    QPointer<DelayedCall> m_retryCall;
    // The bootstrap file of a manual retry is being fetched.
    bool m_retryFetching = false;
    // Bumped by every teardown and sign-in: a retry whose bootstrap fetch is
    // still under way then starts no connect.
    quint64 m_session = 0;
    static inline bool s_removingPopUps = false;
};
