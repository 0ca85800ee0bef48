// Leaving the table: the back icon and key, the leave itself with the
// server's answer, the tournament's end and the stand-up after the hand.

#include "views/table/Table.h"

#include "Assets.h"
#include "CData.h"
#include "Config.h"
#include "V.h"
#include "socket/EventBodies.h"
#include "socket/EventVariants.h"
#include "socket/ServerLink.h"
#include "socket/SocketLogic.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/base/core/ViewNavigator.h"
#include "views/stage/Picture.h"
#include "views/table/TableSession.h"
#include "views/table/UserPlaying.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTableLeave, "keldora.table.leave")

namespace {

// The hand's state: the status the table keeps, else the match's own; no
// match counts as not dealt.
int matchState()
{
    // A match that keeps both "status" and "s" is judged by "status" alone; "s" is read only when
    // "status" is not present.
    const auto &m = CData::models.match.currentMatchObj;
    if (!m)
        return Config::MATCH_STATUS.CHUA_CHOI;
    const QJsonValue status = m->value(QLatin1String("status"));
    const QJsonValue state = JsonRead::isPresent(status) ? status : m->value(QLatin1String("s"));
    // A value that cannot be read as an integer also ends as CHUA_CHOI, so a damaged record lets
    // the player leave without the confirm question.
    return int(JsonRead::integer(state).value_or(Config::MATCH_STATUS.CHUA_CHOI));
}

TableSession *session()
{
    // Null while there is no socket hub. leftTableAnswered and tourEnded both test for it and then
    // clear the table themselves.
    return CData::socketLogic ? CData::socketLogic->tableSession() : nullptr;
}

void setTableBusy(bool busy)
{
    if (SocketLogic *hub = CData::socketLogic)
        hub->setTableProcessing(busy);
}

} // namespace

void Table::leftTableButton_clickHandler()
{
    // The tests run left to right, so the confirm is asked only when cards are dealt and
    // m_actionBlockChauRia is not set. A false answer from it stops the leave here.
    if (matchState() != Config::MATCH_STATUS.CHUA_CHOI && !m_actionBlockChauRia && !showLeftTableConfirm())
        return;
    doLeftTable({});
}

bool Table::doLeftTable(Done callback)
{
    // One leave at a time: a second tap while the answer is awaited, or a leave after the table
    // was left, returns false and its callback is dropped uncalled.
    if (m_backKeyPressedTime == 1 || m_left)
        return false;
    m_backKeyPressedTime = 1;
    m_leaveCallback = std::move(callback);
    // The run number ties an answer to its request. If run 1 is waiting and the link closes, the
    // number becomes 2, and the next tap takes 3; a late answer to run 1 then matches nothing and
    // is ignored.
    const quint64 run = ++m_leaveRun;
    V::showLoadingDialog();
    setTableBusy(true);

    // The answer may come after the screen is destroyed; the QPointer is null by then and the
    // reply is dropped.
    const QPointer<Table> self(this);
    auto answered = [self, run](const QJsonValue &reply) {
        if (self)
            self->leftTableAnswered(run, reply);
    };
    const QJsonObject &info = CData::objTableInfo;
    // A truthy "first" marks a tournament table, which is left by a tournament message with the
    // LEAVE type and the tour's id, not by "left table" with the table's id. Both answers end in
    // the same handler.
    if (JsonTruth::isTruthy(info.value(QLatin1String("first"))))
        ServerLink::send(EventBodies::tournamentJoin(info.value(QLatin1String("tour_id")), TOUR_JOIN_TYPE::LEAVE),
                         answered);
    else
        ServerLink::send(QStringLiteral("left table"), {{QStringLiteral("id"), info.value(QLatin1String("id"))}},
                         answered);
    return true;
}

void Table::setBackKeyPressedTime(int time)
{
    // The link closed: the leave's answer never comes, and a new tap may
    // leave again.
    if (time == 0 && m_backKeyPressedTime == 1) {
        // Raising the number makes the pending answer stale, and dropping the callback keeps it
        // from running for a leave that was never confirmed.
        ++m_leaveRun;
        m_leaveCallback = nullptr;
    }
    m_backKeyPressedTime = time;
}

void Table::leftTableAnswered(quint64 run, const QJsonValue &reply)
{
    if (run != m_leaveRun || m_backKeyPressedTime != 1)
        return;
    // Taken out of the member first, so tourEnded below finds no callback there and this one runs
    // once, from here.
    Done callback = std::move(m_leaveCallback);
    m_leaveCallback = nullptr;
    // The tournament's end, or another road, took the table off first; the
    // busy flag is then freed there.
    if (m_left || V::tableView != this) {
        qCDebug(lcTableLeave) << "a leave's answer after the table was left";
        return;
    }
    if (JsonTruth::isTruthy(CData::objTableInfo.value(QLatin1String("first")))) {
        tourEnded();
        setTableBusy(false);
        if (callback)
            callback();
        return;
    }
    m_left = true;
    // Read before the leave changes anything, because backToRooms needs to know how things stood
    // before the table was cleared.
    const bool roomsShown = this->roomsShown();
    const QJsonArray replay = reply.toObject().value(QLatin1String("al")).toArray();
    TableSession *table = session();
    if (table && !table->leaveTable(TableSession::Leave::Left, replay)) {
        setTableBusy(false);
        return;
    }
    if (!table) {
        closeTablePopUps();
        clearForLeave();
    }
    V::hideLoadingDialog();
    TableSession::backToRooms(roomsShown);
    setTableBusy(false);
    if (callback)
        callback();
}

void Table::tourEnded()
{
    // Both the leave's answer and the tournament's own end can lead here; the second call does
    // nothing. The flag is set before the clearing starts, so a call coming back in during it also
    // returns at once.
    if (m_left)
        return;
    m_left = true;
    if (TableSession *table = session()) {
        table->leaveTable(TableSession::Leave::TourEnded);
    } else {
        closeTablePopUps();
        clearForLeave();
    }
    V::hideLoadingDialog();
    V::navigator()->popView();
    // A leave of this screen waited for this very end.
    if (m_backKeyPressedTime == 1) {
        // The server may still answer the leave. With the number raised, leftTableAnswered rejects
        // that answer and the view is not popped a second time.
        ++m_leaveRun;
        Done callback = std::move(m_leaveCallback);
        m_leaveCallback = nullptr;
        setTableBusy(false);
        if (callback)
            callback();
    }
}

void Table::clearForLeave()
{
    openCardListReset();
    cleanupMyCardList();
    cleanupWinCardList();
    cleanupMyWinCardList();
    clearOwnSeat();
}

void Table::standUp_handler()
{
    // A stand-up already asked for turns the question into one about cancelling it, by adding "HỦY
    // ".
    const QString question = QStringLiteral("Quý khách muốn ") + (m_standup ? QStringLiteral("HỦY ") : QString()) +
                             QStringLiteral("rời chiếu khi kết thúc ván chơi hiện tại?");
    const QPointer<Table> self(this);
    askAboutTable(
        question, [self] {
            if (!self)
                return;
            // Worked out when the player confirms, not when the question was built, so it is the
            // opposite of the flag as it stands at that moment.
            const bool isOut = !self->m_standup;
            ServerLink::send(EventBodies::leaveAfterHand(CData::objTableInfo.value(QLatin1String("id")), isOut,
                                                         SocketLogic::tableLox()),
                             [self, isOut](const QJsonValue &reply) {
                                 if (!self)
                                     return;
                                 const QJsonObject data = reply.toObject().value(QLatin1String("data")).toObject();
                                 const QString msg = JsonRead::text(data.value(QLatin1String("msg")));
                                 // Only a real JSON true counts; 1 or "true" would not match.
                                 // False with a text shows the server's text, and all the rest, a
                                 // missing "s" included, shows the fixed failure text. The icon
                                 // changes only on true.
                                 if (data.value(QLatin1String("s")) == QJsonValue(true)) {
                                     // What was asked, not a flip: two answers in
                                     // a row leave the icon as the server has it.
                                     self->setStandup(isOut);
                                     Dialog::showInfoDialog(nullptr, msg);
                                 } else if (data.value(QLatin1String("s")) == QJsonValue(false) && !msg.isEmpty()) {
                                     Dialog::showErrorDialog(nullptr, msg);
                                 } else {
                                     Dialog::showErrorDialog(nullptr, STANDUP_FAILED_TEXT);
                                 }
                             });
        });
}

void Table::setStandup(bool on)
{
    // Flag and picture change together, since the next question and the next request are both
    // built from the flag.
    m_standup = on;
    m_standupImage->setSource(
        Assets::getTexture(on ? QStringLiteral("icon_standup_ok") : QStringLiteral("icon_standup")));
}
