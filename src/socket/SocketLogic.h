#pragma once

#include "socket/SocketClient.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>
#include <memory>

class DelayedCall;
struct OutgoingEvent;
class MatchIDA;
class MatchIntegrity;
class MatchLagCheck;
class MatchSequencerHost;
class PomeloClient;

// The app's one hub towards the game server. It owns the one transport and
// the sequencing of match actions, turns the link events into status texts,
// dialogs and reconnects, tears the session down on push-out, idle logout and
// sign-out, and applies the handshake and the lobby pushes. Every screen
// sends through it.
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
    static constexpr int TABLE_WAIT_MS = 300;
    // Occupancy of a room is counted against this many players.
    static constexpr int ROOM_CAPACITY = 36;
    static inline const QString WHITE_HAND_ROUTE = QStringLiteral("minigame.minigameHandler.taixiuGame");
    // Re-test delays of a snapshot while an action plays, and of a second
    // "match changed" while one is applied.
    static constexpr int SNAPSHOT_RETRY_MS = 500;
    static constexpr int MATCH_CHANGED_RETRY_MS = 200;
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

    // Table-side state.
    void setTableProcessing(bool processing);
    bool isTableProcessing() const { return onTableEventProcessing; }
    void setForceUpdateTable(bool force = true) { forceUpdateTable = force; }
    bool isForceUpdateTable() const { return forceUpdateTable; }
    void startCheckLag(int seconds);
    void killCheckLag();
    bool isCheckLagPending() const;
    // Plays one match action on the table; completion runs exactly once.
    void onMatchAction(const QJsonObject &action, std::function<void()> completion);
    // Runs callback once a table screen exists, testing every 0.3 s.
    void wait(std::function<void()> callback);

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
    // table screen.
    void onTable(const PrivateEvent &event);
    void onTableTour(const PrivateEvent &event);
    void onTableTourEnter(const PrivateEvent &event);
    void onMatchChanged(const PrivateEvent &event);
    void onTableGetOut(const PrivateEvent &event);
    void onTableChanged(const PrivateEvent &event);
    void onTableInformation(const PrivateEvent &event);
    void onTableInformationUpdated(const PrivateEvent &event);
    void onMatchActionReceived(const PrivateEvent &event);
    bool isMatchChanging() const { return matchChanging; }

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
    // Removes every pop-up; the hub's own dialogs that go with them end nothing.
    static void removeAllPopUps();
    void leaveToFirstScreen();
    void showIdleDialog();
    void rejoin();
    void hideTableChatInput();
    void stopMatchSequencing();
    void checkTestPlayer();
    void applyPaymentTabs(double playCount);

    // Table side.
    void registerTableHandlers();
    void applyTableSnapshot(const QJsonObject &body, bool tour);
    // What every road off the table forgets: sequencing, the table screen,
    // the lag check and the friend notices.
    void leaveTableState();
    void matchActionWhenTable(const QJsonObject &action, const std::function<void()> &done,
                              const QPointer<MatchIDA> &player, bool sequenced);
    void playMatchAction(const QJsonObject &action, const std::function<void()> &completion);
    // Runs fn after the card-action delay.
    void delayedCall(std::function<void()> fn);
    void send(const OutgoingEvent &event, ReplyCallback callback = {});
    void slideAmountLabels(const QJsonArray &texts, QPointF origin, qreal step, bool colourBySign, bool alignRight);
    void askScoreContinue(const QJsonObject &body);
    // The table id of the place record, or null.
    static QJsonValue tableLox();
    bool matchChanging = false;
    // Bumped by every applied snapshot and every road off the table: a
    // rebuild begun before it ends quietly.
    quint64 m_tableEpoch = 0;

    std::unique_ptr<SequencerHost> m_host;
    MatchLagCheck *m_lagCheck = nullptr;
    bool pushedOut = false;
    int m_retryIndex = 0;
    bool onTableEventProcessing = false;
    bool forceUpdateTable = false;
    QPointer<DelayedCall> m_reconnectCall;
    QPointer<DelayedCall> m_retryCall;
    // The bootstrap file of a manual retry is being fetched.
    bool m_retryFetching = false;
    // Bumped by every teardown and sign-in: a retry whose bootstrap fetch is
    // still under way then starts no connect.
    quint64 m_session = 0;
    static inline bool s_removingPopUps = false;
};
