#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

class DelayedCall;

// The player's inbox: notices about the player's Bảo, messages from customer
// support, greetings and the player's own messages to support. It pulls what
// is new from the inbox web service every 60 s, keeps the newest 100 items of
// each player in the store, counts the unseen ones on the lobby's inbox badge
// and holds the operator's notice that closes the player's send box.
class Messages : public QObject
{
    Q_OBJECT
public:
    static constexpr int NUM_MAX_SHOW_ITEM = 100;
    static constexpr int INIT_DELAY_MS = 400;
    static constexpr int PULL_INTERVAL_MS = 60000;
    static inline const QString LIST_KEY_PREFIX = QStringLiteral("INBOX_ITEM_LIST_");
    static inline const QString GREETING_KEY = QStringLiteral("numShowGreeting");

    // Reads the stored greeting counter and stores it back.
    explicit Messages(QObject *parent = nullptr);

    // The items, oldest first, as the service sent them plus the flag
    // "shown" once the panel has shown them.
    QJsonArray messageList;
    // Items of the messages the player has just sent, shown by the panel as
    // temporary rows until a pull brings unseen items to an open panel.
    QJsonArray tempList;
    int unreadCount = 0;
    // Sent with the next pull; "" means none.
    QString check_time;
    int numShowGreeting = 0;
    // While not empty the player may not write to support.
    QString locked;
    bool isPulling = false;

    // After each accepted handshake: 0.4 s later the player's stored list is
    // loaded and the pull cycle starts.
    void init();
    // One pull now, then the next one armed 60 s later.
    void doPull();
    // Cancels the armed pull. A pull on its way still arms the next one when
    // it ends, and the start of init() is not cancelled.
    void stopPullingSchedule();
    // Marks everything as seen and hides the badge's count.
    void updateAllRead();
    // Trims the list to NUM_MAX_SHOW_ITEM (trimming forces storing), counts
    // the unseen items, lets an open panel add them, updates the badge.
    void checkUnReadCountAndClean(bool store);
    // Shows unreadCount on the lobby's badge while the lobby shows.
    void updateUnreadCount();

    // The store key of a player's list.
    static QString listKey(const QString &uid);
    // Items after the newest one marked shown.
    static int countUnread(const QJsonArray &list);
    // The player of the session now: the handshake's uid as text.
    static QString currentUid();
    // The pull armed now, if any.
    bool isPullArmed() const;

private:
    void start();
    void armPull();
    void onAnswer(const QString &uid, bool error, const QString &text);
    void storeList();

    QPointer<DelayedCall> m_armed;
    // The player whose items messageList holds.
    QString m_listUid;
    // The player of the last handshake.
    QString m_sessionUid;
};
