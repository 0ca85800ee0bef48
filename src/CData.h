#pragma once

#include "Language.h"
#include "ViewState.h"
#include "models/Account.h"
#include "models/Match.h"
#include "tournament/TournamentLists.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

class AssetStorage2;
class Friends;
class FriendsData;
class GameEvent;
class Messages;
class SocketLogic;
class Tournament;

// The one global session store of the running app: static fields that every
// part of the app reads and writes directly.
class CData
{
public:
    // Screen and scale. A size of 0 means not yet known.
    static inline int screenWidth = 0;
    static inline int screenHeight = 0;
    static inline double ratio = 0;
    static constexpr double BASE_RATIO = 1.33;

    static int width() { return screenWidth; }

    // Sign-in, server link and current table. Unset records are undefined.
    static inline QJsonValue userInfo = QJsonValue(QJsonValue::Undefined);
    // The pushed "handshake" body; empty until the first handshake.
    static inline QJsonObject userHandshakeData;
    // The place the server is to restore, sent as `extra` of the handshake.
    static inline QJsonValue handShakeData = QJsonValue(QJsonValue::Undefined);
    static inline QJsonObject objTableInfo;
    static inline QJsonValue rooms = QJsonValue(QJsonValue::Undefined);
    static inline QJsonValue tables = QJsonValue(QJsonValue::Undefined);
    static inline QString deviceId;
    static inline QString pushToken;
    static inline QString oldPushToken;
    // The one hub; set once, by initialize().
    static inline SocketLogic *socketLogic = nullptr;

    // Long-lived services, made once by makeServices().
    static inline Friends *friendLogic = nullptr;
    // What the core services write of friendLogic; its constructor stores itself here.
    static inline FriendsData *friendsData = nullptr;
    static inline Messages *messageLogic = nullptr;
    static inline Tournament *tournamentLogic = nullptr;
    static inline GameEvent *gameEvent = nullptr;
    struct Models
    {
        Account account;
        Match match;
    };
    static inline Models models;
    // The table-background cache; its constructor stores itself here.
    static inline AssetStorage2 *assetStorage = nullptr;

    // Lobby and feature state.
    // online_time stays unset (absent) until the lobby stores it.
    static inline ViewState regionsViewState{QJsonObject{{"regionIndex", -1}}};
    static inline ViewState roomsViewState{QJsonObject{{"regionIndex", -1}}};
    static inline QJsonArray eventList;
    static inline bool eventListShown = false;
    static inline bool announcementShown = false;
    static QJsonObject fbEvent;
    static inline QJsonObject notificationParameters;
    static inline bool playNowClicked = false;
    static inline QJsonArray luckyGiftArray;
    static inline int luckyGiftCount = 0;
    static inline bool notifyTestPlayer = false;
    static inline QJsonArray scoreTables;
    // The tournament lists shown last.
    static inline TournamentLists tournamentsArray;
    static inline QJsonObject friendsAndRequestsArray{{"online", QJsonArray()}, {"request", QJsonArray()}};
    static inline QJsonObject friendsOnlineFirstArray{{"online", QJsonArray()}};
    static inline QJsonValue invitableList = QJsonValue(QJsonValue::Undefined);
    // Times in Clock::nowMs() milliseconds.
    static inline std::optional<qint64> lastInviteTime;
    static inline std::optional<qint64> lastSwapSeatTime;

    // Player switches.
    static inline bool mute = false;
    static inline bool vibrate = false;
    static inline bool autoMoveCard = true;
    static inline bool allowInvited = false;

    // Table chat of the run, oldest first: system lines are texts, user lines {f, m, uid}.
    static inline QJsonArray chatMessages;
    static inline QString chatData = QStringLiteral("Chúc quý khách may mắn");
    static inline QString chatUser = QStringLiteral("Hệ thống");
    // Entries the log keeps when a hand's result trims it.
    static constexpr int CHAT_LOG_KEEP = 80;

    // The chat at the table, installed by the UI side: a callout at the
    // sender's seat, and a line in the table's small chat (user "" for a
    // system line). Unset, lines are only logged.
    static inline std::function<void(const QString &message, const QString &uid)> showChatCallout;
    static inline std::function<void(const QString &user, const QString &text)> showChatLine;

    // Logs a system line and shows it.
    static void showSystemChatMessage(const QString &text);
    // Logs a user line, floats a callout at the sender's seat and shows it.
    static void showUserChatMessage(const QString &from, const QString &message, const QString &uid = QString());
    // Shows the last line in the table's small chat.
    static void showLastChatMessage();
    // Drops the oldest entries until CHAT_LOG_KEEP remain.
    static void cleanUpChatMessage();

    // The hub and the service objects belong to the UI side, which installs
    // these makers at start-up. makeSocketLogic reads userInfo; the hub
    // connects on creation.
    static inline std::function<SocketLogic *()> makeSocketLogic;
    static inline std::function<void(SocketLogic *)> connectSocketLogic;
    static inline std::function<void()> makeServices;

    // Starts the server link after a sign-in: the first call reads the
    // player's switches and makes the hub 0.2 s later; later calls reconnect.
    static void initialize();
    // Makes the service objects, once.
    static void createServices();
    // Hands the text to the log facade.
    static void log(const QString &text);

    // Smaller of height/360 and width/600.
    static double calculateRatio();
    // calculateRatio() divided by BASE_RATIO: the UI scale.
    static double ratioDistance();
    // Density folder chosen by the screen height.
    static QString calculateDPI();
    // 0 when a seat draw is allowed now (which starts a new 300 s window),
    // else the seconds left of the current window.
    static int checkAllowSwapSeat();

private:
    static QJsonObject defaultFbEvent();
    static inline bool s_hubPending = false;
};

inline QJsonObject CData::fbEvent = CData::defaultFbEvent();
