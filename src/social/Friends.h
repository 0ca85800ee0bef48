#pragma once

#include "components/FriendNotice.h"
#include "social/FriendsData.h"
#include "views/stage/VGroup.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class DelayedCall;

// The friends service of the session: the lists of friends online and of
// friend requests, people search, friend actions and invitations on the
// friends web service; the online-friends count on the friends badges, kept
// fresh by a poll every 180 s; the player's social-network friends, searched
// here; and the friend notices at the table.
//
// Every operation with a callback calls it exactly once, with the decoded
// answer or the operation's default: at once, before it returns, when no
// player is signed in; the default also for a failed request, an answer that
// is not JSON and an answer that comes after another player signed in. With a
// context object the callback runs only while the context lives, so a late
// answer never reaches a closed pop-up or row.
class Friends : public QObject, public FriendsData
{
    Q_OBJECT
public:
    using ObjectCallback = std::function<void(const QJsonObject &answer)>;
    using ListCallback = std::function<void(const QJsonArray &answer)>;

    static constexpr int POLL_INTERVAL_MS = 180000;
    static constexpr int PAGE_SIZE = 10;
    static constexpr int NOTICE_LIFETIME_MS = 30000;
    static inline const QString KEY_PREFIX = QStringLiteral("fg_");
    static inline const QString INVITED_TEXT =
        QStringLiteral("Đã gửi lời mời thành công, vui lòng chờ \ntrong giây lát xem có ai đồng ý chơi không!");
    static inline const QString INVITE_FAILED_TEXT =
        QStringLiteral("Gửi lời mời không được\nQuý khách vui lòng thử lại sau!");
    static inline const QString MOVING_TEXT = QStringLiteral("Đang chuyển chiếu...");

    explicit Friends(QObject *parent = nullptr);

    // --- The web service ------------------------------------------------------

    // {online: [FriendRow], request: [PersonRow]}; default both empty.
    void pullingFriendsOnlineAndRequests(ObjectCallback callback, QObject *context = nullptr);
    // {online: [FriendRow]}, online friends first; default empty.
    void pullingFriendsOnlineFirst(ObjectCallback callback, QObject *context = nullptr);
    // At most 10 PersonRows of page p (from 0); default [].
    void findPeople(const QString &text, int p, ListCallback callback, QObject *context = nullptr);
    // At most 10 FriendRows of friends and social-network friends; default [].
    void findFriendAndFaceBookFriendWithKeyWords(const QString &text, int p, ListCallback callback,
                                                 QObject *context = nullptr);
    // Page p of the social-network friends that match the text, searched
    // here; the list is fetched first while it is empty. Default [].
    void findFaceBookFriendWithKeyWords(const QString &text, int p, ListCallback callback, QObject *context = nullptr);
    // action "make", "un", "cancel", "delete" or "check": the new friend
    // state {sent, received, friend}; default {err: true}.
    void friendAction(const QString &action, const QString &friendId, ObjectCallback callback,
                      QObject *context = nullptr);
    // Invites the accounts (one `ids` field each) to table m; the decoded
    // answer, default {err: true}.
    void friendInvite(const QStringList &ids, const QJsonValue &m, ObjectCallback callback, QObject *context = nullptr);

    // The words of a search text: lower case, split at blanks, full stops,
    // hyphens, underscores and at-signs, each once.
    static QStringList searchWords(const QString &text);
    // Page p of the friends whose tags hold every word; every friend for no word.
    static QJsonArray searchFaceBookFriends(const QJsonArray &friends, const QString &text, int p);
    // The same over an index made by searchIndex for these friends.
    static QJsonArray searchFaceBookFriends(const QJsonArray &friends, const QStringList &index, const QString &text,
                                            int p);
    // Each friend's tags in lower case, one line each.
    static QStringList searchIndex(const QJsonArray &friends);

    // --- The online-count poll -----------------------------------------------

    // Cancels a pending poll and arms one 180 s from now.
    void startPullingFriendsOnlineCountSchedule();
    void stopPullingFriendsOnlineCountSchedule();
    // One poll now, the next armed at once; nothing (and no next one) while
    // no player is signed in.
    void pullingFriendsOnlineCount();
    bool isPollArmed() const;
    // The count on the badge of the screen that shows: the lobby, else the
    // room list, else the table (tournament tables have none).
    void updateFriendBadge();

    // --- The session ----------------------------------------------------------

    // After each accepted handshake: the pop-ups' caches of another player go.
    void onHandshake();
    static QString currentUid();
    static bool isSignedIn();

    // --- Friend notices at the table -----------------------------------------

    // The column of notice lines on the table screen, or none.
    QPointer<VGroup> friendVGroup;

    // A friend came online: one more on the badge and, at a table outside
    // tournaments, a notice whose icon invites that friend.
    void showFriendOnlineNotification(const QString &displayName, const QJsonValue &accountId);
    // A friend invites the player to table tid: at the table a notice whose
    // icon accepts; elsewhere, unless the last table was a tournament's, the
    // invitation dialog.
    void showFriendInviteNotification(const QString &displayName, const QJsonValue &accountId, const QString &message,
                                      const QJsonValue &tid);
    // The invitation dialog: its OK closes every pop-up, shows the wait
    // dialog under watch and accepts with "invite ok" {tid}.
    static void showInvitationDialog(const QString &message, const QJsonValue &tid);
    // The lines of the notice column, top (newest) first.
    QList<FriendNotice *> noticeLines() const;

    // Sends a table invitation to an online friend through the game server;
    // the reply's status shows the sent text or the failure.
    static void inviteOnlineFriend(const QJsonValue &accountId, std::function<void()> replied = {});

private:
    using Answer = std::function<void(bool ok, const QJsonValue &answer)>;
    // GET of a friends path with user_id and access_token and the fields.
    void get(const QString &path, const QJsonObject &fields, Answer answer, QObject *context);
    VGroup *noticeColumn();
    FriendNotice *addNoticeLine(const QString &accountId);
    void answerNotice(FriendNotice::Kind kind, const QString &accountId);

    // The search index of facebookFriends, made again when the list changes.
    const QStringList &facebookIndex();

    QPointer<DelayedCall> m_poll;
    QJsonArray m_indexed;
    QStringList m_index;
    // The player of the last handshake.
    QString m_sessionUid;
};
