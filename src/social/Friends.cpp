/*
 * Fetches friends lists, searches and actions from a web service and shows the results on badges,
 * table notices and dialogs. Most web requests go through get(), which adds the player's identity,
 * rejects answers meant for an earlier player and hands over null on failure, so callers can fall
 * back on their defaults. Answers to the table notices travel over ServerLink instead. The uid in
 * CData's handshake data decides who is signed in and is read anew at each check. The online count
 * is raised by friend-online notices and replaced by the poll, which arms its own successor while
 * a player is signed in.
 */
#include "social/Friends.h"

#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "Language.h"
#include "V.h"
#include "socket/EventBodies.h"
#include "socket/ServerLink.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/base/BadgedIcon.h"
#include "views/regions/LobbyLink.h"
#include "views/regions/Regions.h"
#include "views/rooms/Rooms.h"
#include "views/stage/StageEvent.h"
#include "views/stage/VGroup.h"
#include "views/table/Table.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <cmath>

Q_LOGGING_CATEGORY(lcFriends, "keldora.friends")

namespace {

// Distances of the notice column from the table's lower left corner: above
// the chat strip (80) and the friends badge (50).
constexpr qreal kNoticeLeft = 6;
// Comes to 138 unscaled units. noticeColumn multiplies it by CData::ratio, so a ratio of 1.5 puts
// the column 207 above the table's lower edge.
constexpr qreal kNoticeBottom = 80 + 50 + 8;
constexpr qreal kNoticeGap = 4;

// Each picture belongs to one kind of notice: this one to Kind::Invite, the next to Kind::Accept.
// answerNotice acts on the kind alone, so a picture and its kind must be changed together.
const QString kOnlinePicture = QStringLiteral("icon_invite_grey");
const QString kAcceptPicture = QStringLiteral("icon_ok");

// The default of friendAction and friendInvite.
QJsonObject errAnswer()
{
    return {{QStringLiteral("err"), true}};
}

// The objects of a list; anything else in it is dropped.
QJsonArray rowsOf(const QJsonValue &value)
{
    // toArray() yields an empty array for a missing key, null or a value of another type, so those
    // give no rows and no warning. From [{...}, null, 5] one row stays and the warning reports 2.
    QJsonArray rows;
    int dropped = 0;
    for (const QJsonValue &v : value.toArray()) {
        if (v.isObject())
            rows.append(v);
        else
            ++dropped;
    }
    if (dropped)
        qCWarning(lcFriends) << dropped << "friends entries that are not records dropped";
    return rows;
}

// Wraps a callback so that it runs only while its context lives (always
// without a context).
template <class Fn> Fn bound(QObject *context, Fn fn)
{
    // Settled now, while the caller is still there: later a null guard could not tell a destroyed
    // context from one that was never given.
    if (!context)
        return fn;
    // The result must convert back to Fn, which works for the std::function callbacks used here
    // but not for a bare lambda. The QPointer turns null when the context is destroyed.
    return [guard = QPointer<QObject>(context), fn = std::move(fn)](const auto &answer) {
        if (guard)
            fn(answer);
    };
}

} // namespace

// By the time this body runs, the FriendsData base has stored the object in CData::friendsData; a
// second instance would take over that pointer.
Friends::Friends(QObject *parent) : QObject(parent) {}

QString Friends::currentUid()
{
    return JsonRead::id(CData::userHandshakeData.value(QLatin1String("uid")));
}

// Only the uid counts; the access token is not looked at.
bool Friends::isSignedIn()
{
    return !currentUid().isEmpty();
}

// Needs the new handshake data to be in CData already. From no player to "7" nothing is cleared, a
// reconnect as "7" keeps the caches, and "7" followed by "9" empties them. Only the two pop-up
// lists go here; forgetPlayer also resets the count and the social-network friends.
void Friends::onHandshake()
{
    const QString uid = currentUid();
    if (uid != m_sessionUid) {
        if (!m_sessionUid.isEmpty())
            clearCaches();
        m_sessionUid = uid;
    }
}

// --- the web service --------------------------------------------------------------

void Friends::get(const QString &path, const QJsonObject &fields, Answer answer, QObject *context)
{
    // Taken once, for both the query and the later comparison, so the answer is checked against
    // the very player it was asked for.
    const QString uid = currentUid();
    QJsonObject query = fields;
    // Inserted after the caller's fields: insert() replaces an existing key, so a field of the
    // same name cannot displace the player's own identity.
    query.insert(QStringLiteral("user_id"), uid);
    query.insert(QStringLiteral("access_token"), JsonRead::id(CData::userInfo[QLatin1String("access_token")]));
    // Kept beside the QPointer because a null guard alone would also describe a call made without
    // a context.
    const bool hasContext = context != nullptr;
    Common::getHTML(Language::PUSH_SERVER_URL + path, query,
                    [uid, path, hasContext, guard = QPointer<QObject>(context),
                     answer = std::move(answer)](bool error, const QString &text) {
                        if (hasContext && !guard)
                            return;
                        // An empty body counts as a failure. The `{}` passed on is a null
                        // QJsonValue, whose toObject() and toArray() are empty, so callers reach
                        // their defaults even if they ignore `ok`.
                        if (error || text.isEmpty()) {
                            qCInfo(lcFriends) << path << "failed";
                            answer(false, {});
                            return;
                        }
                        // Asked for one player, answered after another signed in.
                        if (uid != currentUid()) {
                            qCInfo(lcFriends) << path << "answer for an earlier player dropped";
                            answer(false, {});
                            return;
                        }
                        QJsonParseError parseError;
                        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &parseError);
                        if (parseError.error != QJsonParseError::NoError) {
                            qCWarning(lcFriends) << path << "answer is not JSON";
                            answer(false, {});
                            return;
                        }
                        // A document that parsed holds either an array or an object, so these two
                        // cases suffice. The people searches expect the array; the others read an
                        // object.
                        answer(true, doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
                    });
}

void Friends::pullingFriendsOnlineAndRequests(ObjectCallback callback, QObject *context)
{
    // The callback is moved away here, so only `done` may be called below. It is copied into the
    // reply handler and also serves the signed-out return.
    auto done = bound(context, std::move(callback));
    if (!isSignedIn()) {
        done(QJsonObject{{QStringLiteral("online"), QJsonArray()}, {QStringLiteral("request"), QJsonArray()}});
        return;
    }
    get(
        QStringLiteral("/friends/online_and_request"), {},
        [done](bool, const QJsonValue &answer) {
            // A failed request arrives as null and becomes an empty object; rowsOf then turns both
            // missing keys into [], which is the default.
            const QJsonObject o = answer.toObject();
            done(QJsonObject{{QStringLiteral("online"), rowsOf(o.value(QLatin1String("online")))},
                             {QStringLiteral("request"), rowsOf(o.value(QLatin1String("request")))}});
        },
        context);
}

void Friends::pullingFriendsOnlineFirst(ObjectCallback callback, QObject *context)
{
    auto done = bound(context, std::move(callback));
    if (!isSignedIn()) {
        done(QJsonObject{{QStringLiteral("online"), QJsonArray()}});
        return;
    }
    get(
        QStringLiteral("/friends/online_first"), {},
        [done](bool, const QJsonValue &answer) {
            // rowsOf keeps the order of the answer, so the ranking made by the service reaches the
            // pop-up unchanged.
            done(QJsonObject{{QStringLiteral("online"), rowsOf(answer.toObject().value(QLatin1String("online")))}});
        },
        context);
}

// Matching and paging are left to the service: text and p go out as given, and the answer is a
// bare array, not an object with a key.
void Friends::findPeople(const QString &text, int p, ListCallback callback, QObject *context)
{
    auto done = bound(context, std::move(callback));
    if (!isSignedIn()) {
        done(QJsonArray());
        return;
    }
    get(
        QStringLiteral("/friends/people/find"), {{QStringLiteral("text"), text}, {QStringLiteral("p"), p}},
        [done](bool, const QJsonValue &answer) { done(rowsOf(answer)); }, context);
}

// Works like findPeople over another path. The local facebookFriends list and its index play no
// part in it.
void Friends::findFriendAndFaceBookFriendWithKeyWords(const QString &text, int p, ListCallback callback,
                                                      QObject *context)
{
    auto done = bound(context, std::move(callback));
    if (!isSignedIn()) {
        done(QJsonArray());
        return;
    }
    get(
        QStringLiteral("/friends/f_and_fb/find"), {{QStringLiteral("text"), text}, {QStringLiteral("p"), p}},
        [done](bool, const QJsonValue &answer) { done(rowsOf(answer)); }, context);
}

void Friends::findFaceBookFriendWithKeyWords(const QString &text, int p, ListCallback callback, QObject *context)
{
    auto done = bound(context, std::move(callback));
    if (!isSignedIn()) {
        done(QJsonArray());
        return;
    }
    // With a list in hand the callback runs before this method returns, otherwise only after the
    // request, so callers must be ready for both.
    if (!facebookFriends.isEmpty()) {
        done(searchFaceBookFriends(facebookFriends, facebookIndex(), text, p));
        return;
    }
    // The push registration answers the list; its only field is the player.
    const QString uid = currentUid();
    // This request does not pass through get(), so the checks on context and player are repeated
    // in its handler.
    const bool hasContext = context != nullptr;
    const QPointer<Friends> self(this);
    Common::getHTML(
        Language::PUSH_SERVER_URL + QStringLiteral("/game/push_") + Language::APP_ID,
        {{QStringLiteral("user_id"), uid}},
        [self, uid, text, p, hasContext, guard = QPointer<QObject>(context), done](bool error, const QString &answer) {
            if (hasContext && !guard)
                return;
            // The handler can outlive this object, hence the test of `self` before its members are
            // used. The uid test keeps one player's friends from being stored for the next.
            if (!self || error || uid != currentUid()) {
                done(QJsonArray());
                return;
            }
            const QJsonDocument doc = QJsonDocument::fromJson(answer.toUtf8());
            const QJsonValue f = doc.object().value(QLatin1String("f"));
            if (!doc.isObject()) {
                done(QJsonArray());
                return;
            }
            // An object without an "f" array leaves the list as it was. If it is still empty, the
            // search gives [] and the next call asks the service again.
            if (f.isArray())
                self->facebookFriends = f.toArray();
            done(searchFaceBookFriends(self->facebookFriends, self->facebookIndex(), text, p));
        });
}

// The action word is passed on unchecked. An object answer reaches the callback unchanged, even an
// empty one; an array answer counts as a failure.
void Friends::friendAction(const QString &action, const QString &friendId, ObjectCallback callback, QObject *context)
{
    auto done = bound(context, std::move(callback));
    if (!isSignedIn()) {
        done(errAnswer());
        return;
    }
    get(
        QStringLiteral("/friends/friend_action"),
        {{QStringLiteral("action"), action}, {QStringLiteral("friend_id"), friendId}},
        [done](bool ok, const QJsonValue &answer) { done(ok && answer.isObject() ? answer.toObject() : errAnswer()); },
        context);
}

// Does not hold back an empty ids list: the request is made all the same. Answers are treated as
// in friendAction.
void Friends::friendInvite(const QStringList &ids, const QJsonValue &m, ObjectCallback callback, QObject *context)
{
    auto done = bound(context, std::move(callback));
    if (!isSignedIn()) {
        done(errAnswer());
        return;
    }
    get(
        QStringLiteral("/friends/invite"),
        {{QStringLiteral("ids"), QJsonArray::fromStringList(ids)}, {QStringLiteral("m"), JsonRead::id(m)}},
        [done](bool ok, const QJsonValue &answer) { done(ok && answer.isObject() ? answer.toObject() : errAnswer()); },
        context);
}

QStringList Friends::searchWords(const QString &text)
{
    // Compiled once for all calls. A run of separators counts as one cut: "An.Nguyen - an" gives
    // "an", "nguyen", "an", and the repeat is then left out. Text made only of separators yields
    // no word, which matches every friend.
    static const QRegularExpression separators(QStringLiteral("[\\s._@-]+"));
    QStringList words;
    for (const QString &word : text.toLower().split(separators, Qt::SkipEmptyParts))
        if (!words.contains(word))
            words << word;
    return words;
}

QStringList Friends::searchIndex(const QJsonArray &friends)
{
    QStringList index;
    index.reserve(friends.size());
    for (const QJsonValue &f : friends) {
        // The tags in lower case, one line each: a word never holds a line break.
        QString joined;
        for (const QJsonValue &tag : f[QLatin1String("tags")].toArray()) {
            joined += JsonRead::text(tag).toLower();
            joined += QLatin1Char('\n');
        }
        // Appended even for a friend without tags, as an empty string, so that entry i of the
        // index always belongs to friend i. Tags ["An", "Nguyen"] become "an\nnguyen\n".
        index << joined;
    }
    return index;
}

// Builds an index for this one call; findFaceBookFriendWithKeyWords passes the kept one instead.
QJsonArray Friends::searchFaceBookFriends(const QJsonArray &friends, const QString &text, int p)
{
    return searchFaceBookFriends(friends, searchIndex(friends), text, p);
}

// The index must have an entry for each friend, in the same order, because both lists are read at
// the same position.
QJsonArray Friends::searchFaceBookFriends(const QJsonArray &friends, const QStringList &index, const QString &text,
                                          int p)
{
    const QStringList words = searchWords(text);
    // Page 2 starts at match 20 and takes matches 20 to 29. The cast comes before the
    // multiplication so that a large p is not multiplied as an int.
    const qsizetype first = qsizetype(p) * PAGE_SIZE;
    QJsonArray page;
    if (p < 0)
        return page;
    qsizetype matched = 0;
    for (qsizetype i = 0; i < friends.size(); ++i) {
        const QString &tags = index.at(i);
        // A word may sit anywhere inside a tag, so "an" also finds "hoang". With no words all_of
        // is true and each friend matches.
        if (!std::all_of(words.cbegin(), words.cend(), [&tags](const QString &word) { return tags.contains(word); }))
            continue;
        if (matched >= first && matched < first + PAGE_SIZE)
            page.append(friends.at(i));
        // Stops once the page is full, so the rest of the list is not scanned. A page past the
        // last match comes back empty.
        if (++matched >= first + PAGE_SIZE)
            break;
    }
    return page;
}

const QStringList &Friends::facebookIndex()
{
    // Made again only when the list changed.
    if (m_indexed != facebookFriends || m_index.size() != facebookFriends.size()) {
        // facebookFriends is a public member that others may assign directly, so a change is found
        // by comparing contents with this copy. List and index must be renewed together; the size
        // test keeps searches within the index.
        m_indexed = facebookFriends;
        m_index = searchIndex(facebookFriends);
    }
    return m_index;
}

// --- the online-count poll -------------------------------------------------------

void Friends::startPullingFriendsOnlineCountSchedule()
{
    // m_poll remembers a single call and does not own it. Overwriting it without cancelling would
    // leave the earlier call to fire as well, and two chains of polls would run.
    stopPullingFriendsOnlineCountSchedule();
    m_poll = Clock::callLater(this, POLL_INTERVAL_MS, [this] { pullingFriendsOnlineCount(); });
}

void Friends::stopPullingFriendsOnlineCountSchedule()
{
    // The pointer may be null already, so stopping twice does no harm. A request already sent is
    // not called back: its answer still updates the count.
    if (m_poll)
        m_poll->cancel();
    m_poll.clear();
}

bool Friends::isPollArmed() const
{
    return m_poll && m_poll->isPending();
}

void Friends::pullingFriendsOnlineCount()
{
    // Returning before the next poll is armed ends the chain;
    // startPullingFriendsOnlineCountSchedule or another call of this method must begin it again
    // after sign-in.
    if (!isSignedIn())
        return;
    get(
        QStringLiteral("/friends/online_count"), {},
        [this](bool ok, const QJsonValue &answer) {
            const std::optional<double> c = JsonRead::number(answer.toObject().value(QLatin1String("c")));
            // The log line below is for a reply without a usable count; get() has already logged a
            // failed request. Either way the last known count stays on the badge.
            if (!ok || !c || !std::isfinite(*c)) {
                if (ok)
                    qCWarning(lcFriends) << "online count answer without a count";
                return;
            }
            // Replaces the count outright, including the steps of one added by
            // showFriendOnlineNotification since the last answer.
            onlineCount = *c;
            updateFriendBadge();
        },
        this);
    // Armed without waiting for the answer, so a failed or silent request does not end the
    // polling.
    startPullingFriendsOnlineCountSchedule();
}

void Friends::updateFriendBadge()
{
    const QString count = onlineCountText();
    // The first screen marked as showing ends the search, even if its control or badge is missing,
    // so the table's badge is reached only when neither flag is set.
    if (CData::regionsViewState.isShowing) {
        if (auto *lobby = qobject_cast<Regions *>(CData::regionsViewState.control.data()); lobby && lobby->friendBadge)
            lobby->friendBadge->showBadge(count);
        return;
    }
    if (CData::roomsViewState.isShowing) {
        if (auto *rooms = qobject_cast<Rooms *>(CData::roomsViewState.control.data()); rooms && rooms->friendBadge)
            rooms->friendBadge->showBadge(count, 20, 20, QStringLiteral("bottom"), 14);
        return;
    }
    // Tournament tables have no friends badge.
    if (Table *table = V::tableView; table && table->friendBadge())
        table->friendBadge()->showBadge(count, 20, 20, QStringLiteral("top"), 14);
}

// --- friend notices -----------------------------------------------------------------

VGroup *Friends::noticeColumn()
{
    // The pointer turns null when the column is destroyed with its table, so the first notice at a
    // new table builds a new column.
    if (friendVGroup)
        return friendVGroup;
    Table *table = V::tableView;
    if (!table)
        return nullptr;
    const qreal r = CData::ratio;
    auto *column = new VGroup;
    column->setGap(kNoticeGap * r);
    column->setLeft(kNoticeLeft * r);
    column->setBottom(kNoticeBottom * r);
    table->addChild(column);
    friendVGroup = column;
    return column;
}

// Follows child order. addNoticeLine inserts at index 0, so last() is the oldest line.
QList<FriendNotice *> Friends::noticeLines() const
{
    QList<FriendNotice *> lines;
    if (friendVGroup)
        for (DisplayObject *child : friendVGroup->displayChildren())
            if (auto *line = qobject_cast<FriendNotice *>(child))
                lines << line;
    return lines;
}

// Returns null when there is no table to hold the line. Account "42" gets the key "fg_42", by
// which a later invitation finds its line again.
FriendNotice *Friends::addNoticeLine(const QString &accountId)
{
    VGroup *column = noticeColumn();
    if (!column)
        return nullptr;
    auto *line = new FriendNotice(KEY_PREFIX + accountId);
    connect(line, &FriendNotice::answered, this, &Friends::answerNotice);
    column->addChildAt(line, 0);
    // The line's own timer: it goes with the line, and the line with its table.
    const QPointer<FriendNotice> guard(line);
    Clock::callLater(line, NOTICE_LIFETIME_MS, [guard] {
        if (guard) {
            // Taken out of the column at once, so noticeLines no longer lists it; the deletion
            // itself waits for the event loop.
            guard->removeFromParent();
            guard->deleteLater();
        }
    });
    return line;
}

void Friends::showFriendOnlineNotification(const QString &displayName, const QJsonValue &accountId)
{
    // Counted before the check of the view, so the badge rises on whichever screen shows; the next
    // poll's answer corrects it.
    onlineCount += 1;
    updateFriendBadge();
    if (V::currentView != QLatin1String("TableView") ||
        JsonTruth::isTruthy(CData::objTableInfo.value(QLatin1String("first"))))
        return;
    const QString id = JsonRead::id(accountId);
    const QList<FriendNotice *> lines = noticeLines();
    // Reuses the bottom line if there is one, so online notices by themselves take up a single
    // line.
    FriendNotice *line = lines.isEmpty() ? addNoticeLine(id) : lines.last();
    if (line)
        line->setNotice(kOnlinePicture, FriendNotice::Kind::Invite, id, displayName + QStringLiteral(" vừa online"));
}

// The message and tid serve only the dialog; a notice at the table is accepted by account id,
// through answerNotice.
void Friends::showFriendInviteNotification(const QString &displayName, const QJsonValue &accountId,
                                           const QString &message, const QJsonValue &tid)
{
    if (V::currentView != QLatin1String("TableView")) {
        if (!JsonTruth::isTruthy(CData::objTableInfo.value(QLatin1String("first"))))
            showInvitationDialog(message, tid);
        return;
    }
    const QString id = JsonRead::id(accountId);
    FriendNotice *line = nullptr;
    // A repeated invitation from the same friend rewrites the existing line instead of adding
    // another.
    for (FriendNotice *l : noticeLines())
        if (l->key == KEY_PREFIX + id)
            line = l;
    if (!line)
        line = addNoticeLine(id);
    if (line)
        line->setNotice(kAcceptPicture, FriendNotice::Kind::Accept, id, displayName + QStringLiteral(" mời bạn chơi"));
}

void Friends::answerNotice(FriendNotice::Kind kind, const QString &accountId)
{
    if (kind == FriendNotice::Kind::Invite) {
        inviteOnlineFriend(accountId);
        return;
    }
    // The handler captures nothing of this object, so a reply may arrive after it is gone.
    ServerLink::send(EventBodies::tableInviteAccept(accountId), [](const QJsonValue &reply) {
        const QJsonValue dataValue = reply.toObject().value(QLatin1String("data"));
        if (!dataValue.isObject())
            return;
        const QJsonObject data = dataValue.toObject();
        if (JsonTruth::isTruthy(data.value(QLatin1String("status")))) {
            // Looked up when the reply comes, since the player may have left the table in the
            // meantime.
            if (Table *table = V::tableView)
                table->addInstantMessage(MOVING_TEXT);
            return;
        }
        Dialog::showErrorDialog(nullptr, JsonRead::text(data.value(QLatin1String("msg"))));
    });
}

// `replied` runs before the reply is examined, so a caller's waiting state ends even when the data
// is unusable and no dialog appears.
void Friends::inviteOnlineFriend(const QJsonValue &accountId, std::function<void()> replied)
{
    const bool sent = ServerLink::send(EventBodies::tableInviteSend(accountId), [replied](const QJsonValue &reply) {
        if (replied)
            replied();
        const QJsonValue data = reply.toObject().value(QLatin1String("data"));
        if (!data.isObject())
            return;
        if (JsonTruth::isTruthy(data.toObject().value(QLatin1String("status"))))
            Dialog::showInfoDialog(nullptr, INVITED_TEXT);
        else
            Dialog::showErrorDialog(nullptr, INVITE_FAILED_TEXT);
    });
    // Without a link no reply comes.
    if (!sent && replied)
        replied();
}

void Friends::showInvitationDialog(const QString &message, const QJsonValue &tid)
{
    auto *dialog = new Dialog;
    dialog->setCurrentState(QStringLiteral("state_invitecancel"));
    dialog->setMessage(message);
    dialog->addEventListener(QStringLiteral("ok"), [tid](StageEvent &) {
        // Must come before the wait dialog is shown, or it would sweep that one away too.
        CPopUp::removeAllPopUp();
        V::showLoadingDialog();
        // The seat comes as the push "table"; a silent server must not keep
        // the wait up for ever.
        LobbyLink::watchWaitDialog();
        ServerLink::send(QStringLiteral("invite ok"), {{QStringLiteral("tid"), tid}});
    });
    CPopUp::addAndShowPopUp(dialog);
}
