/*
 * Keeps one player's inbox list in step with the web service. start() loads the stored list and
 * calls doPull(); an accepted answer goes through onAnswer() to checkUnReadCountAndClean(), which
 * trims, stores and counts before it refreshes the panel and the badge. The end of a pull arms the
 * next one, so the cycle keeps itself going even after errors. m_listUid names the owner of
 * messageList and of its store key, and must be set before anything is stored.
 */
#include "social/Messages.h"

#include "CData.h"
#include "Common.h"
#include "Language.h"
#include "V.h"
#include "base/BaseView.h"
#include "socket/SocketLogic.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Inbox.h"
#include "views/base/BadgedIcon.h"
#include "views/regions/Regions.h"

#include <QJsonDocument>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcInbox, "keldora.inbox")

namespace {

// The objects of a list; anything else in it is dropped.
QJsonArray itemsOf(const QJsonArray &list, const char *where)
{
    QJsonArray items;
    int dropped = 0;
    for (const QJsonValue &v : list) {
        if (v.isObject())
            items.append(v);
        else
            ++dropped;
    }
    if (dropped)
        qCWarning(lcInbox) << dropped << "inbox entries that are not items dropped from" << where;
    return items;
}

} // namespace

Messages::Messages(QObject *parent) : QObject(parent)
{
    // A missing counter, or one that is not a whole number, becomes 0, and the save puts that
    // number in the store.
    const QJsonValue stored = BaseView::getPersistenceData(GREETING_KEY);
    numShowGreeting = stored.isDouble() ? stored.toInt() : 0;
    BaseView::savePersistenceData(GREETING_KEY, numShowGreeting);
}

QString Messages::listKey(const QString &uid)
{
    return LIST_KEY_PREFIX + uid;
}

QString Messages::currentUid()
{
    return JsonRead::id(CData::userHandshakeData.value(QLatin1String("uid")));
}

void Messages::init()
{
    const QString uid = currentUid();
    // A new handshake of the same player keeps the sent rows and the notice.
    if (uid != m_sessionUid) {
        // The sent rows and the notice were another player's.
        tempList = {};
        locked.clear();
        m_sessionUid = uid;
    }
    Clock::callLater(this, INIT_DELAY_MS, [this] { start(); });
}

void Messages::start()
{
    m_listUid = currentUid();
    const QJsonValue stored =
        m_listUid.isEmpty() ? QJsonValue(QJsonValue::Undefined) : BaseView::getPersistenceData(listKey(m_listUid));
    messageList = stored.isArray() ? itemsOf(stored.toArray(), "the store") : QJsonArray();
    if (messageList.isEmpty()) {
        check_time.clear();
        unreadCount = 0;
    } else {
        // Items are oldest first, so the last one's time is where the first pull continues.
        check_time = JsonRead::id(messageList.last().toObject().value(QLatin1String("time_detail")));
        // The list has just come from the store, so it is written back only if it gets trimmed.
        checkUnReadCountAndClean(false);
    }
    doPull();
}

void Messages::doPull()
{
    const QString uid = currentUid();
    // Without a connection or a player nothing is asked, but the timer is armed again so that the
    // cycle does not stop.
    if (!CData::socketLogic || !CData::socketLogic->isConnected() || uid.isEmpty()) {
        armPull();
        return;
    }
    // The pull on its way arms the next one when it ends.
    if (isPulling)
        return;
    isPulling = true;
    QJsonObject fields{{QStringLiteral("account_id"), uid},
                       {QStringLiteral("access_token"), JsonRead::id(CData::userInfo[QLatin1String("access_token")])}};
    if (!check_time.isEmpty())
        fields.insert(QStringLiteral("check_time"), check_time);
    // The answer may come after this object is gone, hence the guarded pointer; uid is captured so
    // that onAnswer() can tell whom the pull was for.
    const QPointer<Messages> self(this);
    Common::postHTML(Language::PUSH_SERVER_URL + QStringLiteral("/inbox"), fields,
                     [self, uid](bool error, const QString &text) {
                         if (!self)
                             return;
                         self->isPulling = false;
                         self->onAnswer(uid, error, text);
                         self->armPull();
                     });
}

// All checks come before the first change, so a rejected answer leaves the list, check_time and
// locked as they were. The comparison with m_listUid covers the delay between init() and start(),
// when messageList still belongs to the earlier player. An accepted answer without a "locked" text
// empties locked.
void Messages::onAnswer(const QString &uid, bool error, const QString &text)
{
    if (error) {
        qCInfo(lcInbox) << "inbox pull failed";
        return;
    }
    // Asked for one player, answered after another signed in.
    if (uid != currentUid() || uid != m_listUid) {
        qCInfo(lcInbox) << "inbox answer for an earlier player dropped";
        return;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    const QJsonObject answer = doc.object();
    if (!doc.isObject() || !answer.contains(QLatin1String("err"))) {
        qCWarning(lcInbox) << "inbox answer is not an inbox object; dropped";
        return;
    }
    if (JsonTruth::isTruthy(answer.value(QLatin1String("err")))) {
        qCInfo(lcInbox) << "inbox service refused the pull";
        return;
    }
    const QJsonValue serverTime = answer.value(QLatin1String("server_time"));
    if (!JsonRead::id(serverTime).isEmpty())
        check_time = JsonRead::id(serverTime);
    else
        qCWarning(lcInbox) << "inbox answer without server_time; the next pull asks from the same time";
    for (const QJsonValue &item : itemsOf(answer.value(QLatin1String("messageList")).toArray(), "the answer"))
        messageList.append(item);
    // Before the recount, so that an open panel draws its foot for this answer.
    locked = answer.value(QLatin1String("locked")).toString();
    checkUnReadCountAndClean(true);
}

void Messages::checkUnReadCountAndClean(bool store)
{
    if (messageList.size() > NUM_MAX_SHOW_ITEM) {
        QJsonArray kept;
        // With 103 items the copy starts at index 3 and keeps 3 to 102, the newest 100.
        for (qsizetype i = messageList.size() - NUM_MAX_SHOW_ITEM; i < messageList.size(); ++i)
            kept.append(messageList.at(i));
        messageList = kept;
        store = true;
    }
    if (store)
        storeList();
    unreadCount = countUnread(messageList);
    if (unreadCount > 0 && V::isShowingInbox && V::inbox)
        V::inbox->populateNewItem();
    updateUnreadCount();
}

// Counts from the newest end and stops at the first shown item: shown, unseen, shown, unseen,
// unseen gives 2.
int Messages::countUnread(const QJsonArray &list)
{
    int count = 0;
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        if (JsonTruth::isTruthy(list.at(i).toObject().value(QLatin1String("shown"))))
            break;
        ++count;
    }
    return count;
}

void Messages::updateAllRead()
{
    if (!messageList.isEmpty()) {
        unreadCount = 0;
        bool changed = false;
        for (qsizetype i = messageList.size() - 1; i >= 0; --i) {
            // toObject() returns a copy, so the changed item must be put back with replace().
            QJsonObject item = messageList.at(i).toObject();
            if (JsonTruth::isTruthy(item.value(QLatin1String("shown"))))
                break;
            item.insert(QStringLiteral("shown"), true);
            messageList.replace(i, item);
            changed = true;
        }
        if (changed)
            storeList();
    }
    updateUnreadCount();
}

void Messages::updateUnreadCount()
{
    // While the lobby is hidden the number just stays in unreadCount; a later call has to draw it.
    if (!CData::regionsViewState.isShowing)
        return;
    auto *lobby = qobject_cast<Regions *>(CData::regionsViewState.control.data());
    if (lobby && lobby->notifyBadge)
        lobby->notifyBadge->showBadge(QString::number(unreadCount));
}

void Messages::stopPullingSchedule()
{
    if (m_armed)
        m_armed->cancel();
    m_armed = nullptr;
}

bool Messages::isPullArmed() const
{
    return m_armed && m_armed->isPending();
}

// Cancelling first keeps at most one pull armed, however doPull() was reached, and restarts the 60
// s.
void Messages::armPull()
{
    stopPullingSchedule();
    m_armed = Clock::callLater(this, PULL_INTERVAL_MS, [this] {
        // This call has already fired, so it is forgotten before doPull() can arm a new one.
        m_armed = nullptr;
        doPull();
    });
}

void Messages::storeList()
{
    // Without a player the key would be the bare prefix, shared by nobody in particular.
    if (!m_listUid.isEmpty())
        BaseView::savePersistenceData(listKey(m_listUid), messageList);
}
