/*
 * Applies the server's table messages to the shared state in CData and V and to the table screen,
 * if there is one. A snapshot is first checked against the local sequence number, then stored,
 * then a screen is pushed or refreshed, and the match is drawn once that screen exists. As drawing
 * and replies finish later, their callbacks carry the hub's session, mostly with an epoch raised
 * by snapshots and departures, and drop out when these no longer match. After drawing, the match
 * sequencing is restarted from the snapshot. Leaving undoes this in a fixed order before the view
 * changes.
 */
#include "views/table/TableSession.h"

#include "CData.h"
#include "CPopUp.h"
#include "V.h"
#include "social/Friends.h"
#include "socket/MatchIDA.h"
#include "socket/MatchIntegrity.h"
#include "socket/MatchLagCheck.h"
#include "socket/PrivateEvent.h"
#include "socket/SocketLogic.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/base/core/ViewNavigator.h"
#include "views/rooms/Rooms.h"
#include "views/rooms/TableItem.h"
#include "views/table/Table.h"

#include <QLoggingCategory>
#include <QPointer>
#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcTableSession, "keldora.table.session")

namespace {

const QString TABLE_VIEW = QStringLiteral("TableView");
const QString ROOMS_VIEW = QStringLiteral("RoomsView");

QString ownUid()
{
    return JsonRead::id(CData::userHandshakeData.value(QLatin1String("uid")));
}

// A sequence number: a whole number, or none.
std::optional<int> sequenceOf(const QJsonValue &v)
{
    // 12 gives 12; 12.5 is reported and gives none; a missing value gives none without a warning.
    // The bound of 1e9 keeps the conversion to int in range.
    const std::optional<double> d = JsonRead::number(v);
    if (!d || !std::isfinite(*d) || *d != std::floor(*d) || std::fabs(*d) > 1e9) {
        if (JsonRead::isPresent(v))
            qCWarning(lcTableSession) << "sequence number ignored, not a whole number:" << v;
        return std::nullopt;
    }
    return int(*d);
}

std::optional<QString> matchIdOf(const QJsonObject &m)
{
    const QString id = JsonRead::id(m.value(QLatin1String("id")));
    return id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

Rooms *roomList()
{
    return qobject_cast<Rooms *>(CData::roomsViewState.control.data());
}

} // namespace

TableSession::TableSession(SocketLogic &hub, MatchSequencerHost &host, MatchIntegrity &integrity, QObject *parent)
    : QObject(parent), m_hub(hub), m_integrity(integrity), m_lagCheck(new MatchLagCheck(host, integrity, this))
{
}

TableSession::~TableSession()
{
    // Nothing of the lag check may reach the host after this.
    delete m_lagCheck;
}

// Both must match: the session tells whether the hub is still in the same one, the epoch whether a
// newer snapshot or a departure has overtaken the work.
bool TableSession::isCurrent(quint64 session, quint64 epoch) const
{
    return session == m_hub.session() && epoch == m_epoch;
}

void TableSession::startCheckLag(int seconds)
{
    m_lagCheck->startCheckLag(seconds);
}

void TableSession::killCheckLag()
{
    m_lagCheck->killCheckLag();
}

bool TableSession::isCheckLagPending() const
{
    return m_lagCheck->isPending();
}

void TableSession::wait(std::function<void()> callback)
{
    if (!callback)
        return;
    // Runs the callback at once when a table screen exists, otherwise asks again after each delay.
    // Callbacks may therefore use V::tableView without a null test at their start, but must check
    // first that they are still current.
    if (V::tableView) {
        callback();
        return;
    }
    Clock::callLater(this, TABLE_WAIT_MS, [this, callback] { wait(callback); });
}

// --- snapshots ------------------------------------------------------------

void TableSession::onTable(const PrivateEvent &event)
{
    if (!event.data.isObject()) {
        qCWarning(lcTableSession) << "table snapshot dropped: not an object";
        return;
    }
    applyTableSnapshot(event.data.toObject(), false);
}

void TableSession::applyTableSnapshot(const QJsonObject &body, bool tour)
{
    const QJsonObject m = body.value(QLatin1String("m")).toObject();
    const double status = JsonRead::number(m.value(QLatin1String("s"))).value_or(0);
    const std::optional<QString> matchId = matchIdOf(m);
    // With the same match and a local number of 7, a running match's snapshot at 6 is dropped, 7
    // passes only when an update was forced, and 8 passes. Without an id or a number the test does
    // not apply.
    const std::optional<int> ida = sequenceOf(m.value(QLatin1String("ida")));

    // Already played up to: only a forced update at exactly the local number passes.
    if (status > 0 && matchId && m_integrity.match_id == matchId && ida && *ida <= m_integrity.ida &&
        !(m_forceUpdate && *ida == m_integrity.ida))
        return;
    // A resend for a player who has left.
    if (JsonTruth::isTruthy(body.value(QLatin1String("rt"))) && !V::tableView)
        return;
    // Placed after the two early returns, so a snapshot that is dropped there leaves the lag check
    // running.
    killCheckLag();
    // Only an action shown on a table screen holds a snapshot back: one that
    // waits for a table screen would otherwise wait for this very snapshot.
    if (MatchIDA *player = m_integrity.matchIDA(); player && player->isProcessing() && V::tableView) {
        const quint64 session = m_hub.session();
        // The retry goes through the whole method again, including the comparison of sequence
        // numbers, as the action being shown may have moved the local number on.
        Clock::callLater(this, SNAPSHOT_RETRY_MS, [this, body, tour, session] {
            // A teardown meanwhile ends the wait.
            if (session == m_hub.session())
                applyTableSnapshot(body, tour);
        });
        return;
    }
    // Cleared after the wait above, so a forced snapshot that has to be retried still counts as
    // forced.
    m_forceUpdate = false;
    if (m_processing)
        return;

    setTableProcessing(true);
    V::hideLoadingDialog();
    m_integrity.stopMatchIDA();
    CData::regionsViewState.data.insert(QStringLiteral("region"),
                                        QJsonObject{{QStringLiteral("r_id"), body.value(QLatin1String("rid"))},
                                                    {QStringLiteral("n"), body.value(QLatin1String("rn"))}});
    CData::objTableInfo = body;
    // From here on, callbacks that captured an earlier epoch are out of date and end without
    // effect.
    const quint64 epoch = ++m_epoch;

    if (V::currentView != TABLE_VIEW) {
        // Remembered by the table screen for the way out: it decides whether leaving goes back to
        // a rooms view underneath or puts a new one in its place.
        const bool roomsShown = tour || V::currentView == ROOMS_VIEW;
        CData::roomsViewState.isShowing = false;
        CData::roomsViewState.control = nullptr;
        V::navigator()->pushView(viewClass<Table>(), {{QStringLiteral("RoomsShown"), roomsShown}});
    } else if (V::tableView) {
        V::tableView->initTableInformation();
        V::tableView->showTableInformation(true, false);
    }

    const quint64 session = m_hub.session();
    // The id travels as text: empty for none.
    const QString id = matchId.value_or(QString());
    wait([this, body, m, status, id, ida, epoch, session] {
        if (!isCurrent(session, epoch))
            return;
        const QPointer<Table> table = V::tableView;
        // Clocks and spins of the previous state stop before the drawing, which may start new
        // ones.
        table->stopAllUserWaitingTimer();
        table->stopAllWaitingSpin();
        auto done = [this, table, status, id, ida, epoch, session] {
            // A road off the table that ran meanwhile has its own ending.
            if (!isCurrent(session, epoch))
                return;
            if (table && V::tableView == table) {
                // A running match restarts the sequencing with its id and number, or -1 without a
                // number. One that has not begun restarts with no id and 0.
                if (status > 0)
                    m_integrity.resetMatchIDA2(id.isEmpty() ? std::nullopt : std::optional<QString>(id), int(status),
                                               ida.value_or(-1), false);
                else
                    m_integrity.resetMatchIDA2(std::nullopt, int(status), 0, true);
            }
            setTableProcessing(false);
        };
        if (status > 0)
            table->showCurrentMatch(m, body.value(QLatin1String("acl")), body.value(QLatin1String("cl")),
                                    body.value(QLatin1String("ca")), body.value(QLatin1String("pcc")), done);
        else
            table->showMatch(m, done);
    });
}

void TableSession::onTableTour(const PrivateEvent &event)
{
    V::hideLoadingDialog();
    if (!V::tableView) {
        onTableTourEnter(event);
        return;
    }
    // One question at a time: a newer tournament table is the one its OK takes.
    m_tourTable = event.data;
    if (m_tourQuestion && CPopUp::isOnStack(m_tourQuestion))
        return;
    const quint64 session = m_hub.session();
    const QPointer<TableSession> self(this);
    // The dialog and the reply can come after this object is gone or the session has changed, so
    // both are tested each time.
    auto join = [self, session] {
        if (!self || session != self->m_hub.session())
            return;
        // The table is fixed at the moment of the OK; one arriving while the reply is awaited does
        // not alter this join.
        const PrivateEvent event(QStringLiteral("table tour"), self->m_tourTable);
        V::showLoadingDialog();
        self->m_hub.sendPrivateEvent(QStringLiteral("left table"),
                                     {{QStringLiteral("id"), CData::objTableInfo.value(QLatin1String("id"))}},
                                     [self, event, session](const QJsonValue &) {
                                         if (!self || session != self->m_hub.session())
                                             return;
                                         self->m_integrity.stopMatchIDA();
                                         // Without a local match id the sequence test in
                                         // applyTableSnapshot cannot match, so the tournament
                                         // snapshot is not taken for one already played.
                                         self->m_integrity.match_id = std::nullopt;
                                         if (Table *table = V::tableView) {
                                             table->closeTablePopUps();
                                             table->clearOwnSeat();
                                         }
                                         self->onTableTourEnter(event);
                                         V::hideLoadingDialog();
                                     });
    };
    m_tourQuestion = Dialog::showOkCancelDialog(
        nullptr, QStringLiteral("Giải đấu đã bắt đầu\nQuý khách có muốn tham gia ngay không?"), join, {});
}

void TableSession::onTableTourEnter(const PrivateEvent &event)
{
    if (!event.data.isObject()) {
        qCWarning(lcTableSession) << "tournament table snapshot dropped: not an object";
        return;
    }
    applyTableSnapshot(event.data.toObject(), true);
}

void TableSession::onMatchChanged(const PrivateEvent &event)
{
    // Changes are drawn one at a time; a later one comes back after a delay until the flag is
    // down.
    if (m_matchChanging) {
        Clock::callLater(this, MATCH_CHANGED_RETRY_MS, [this, event] { onMatchChanged(event); });
        return;
    }
    const QJsonObject m = event.data.toObject().value(QLatin1String("m")).toObject();
    const int status = int(JsonRead::number(m.value(QLatin1String("s"))).value_or(0));
    m_matchChanging = true;
    killCheckLag();
    m_integrity.stopMatchIDA();
    const quint64 session = m_hub.session(), epoch = m_epoch;
    wait([this, m, status, session, epoch] {
        if (!isCurrent(session, epoch)) {
            // The flag has to fall on this way out too, or every later change would keep retrying.
            m_matchChanging = false;
            return;
        }
        const QPointer<Table> table = V::tableView;
        table->showMatch(m, [this, table, status, session, epoch] {
            m_matchChanging = false;
            if (isCurrent(session, epoch) && table && V::tableView == table)
                m_integrity.resetMatchIDA2(std::nullopt, status, 0, true);
        });
    });
}

// --- leaving --------------------------------------------------------------

bool TableSession::leaveTable(Leave how, const QJsonArray &replay)
{
    // Pending callbacks of the table become out of date, except when a tournament ends: there the
    // epoch stays and they may still finish.
    if (how != Leave::TourEnded)
        ++m_epoch;
    m_integrity.stopMatchIDA();
    m_integrity.match_id = std::nullopt;
    const QPointer<Table> table = V::tableView;
    if (table)
        table->closeTablePopUps();
    if (table && (how == Leave::Left || how == Leave::TourEnded))
        table->clearForLeave();
    if (!replay.isEmpty()) {
        // Replayed actions can themselves change the table screen. If they did, the rest is
        // skipped, so that the new screen is not cleared from V, and false tells the caller so.
        m_hub.processActionList(replay);
        if (V::tableView != table)
            return false;
    }
    if (CData::friendLogic)
        CData::friendLogic->friendVGroup = nullptr;
    // A teardown keeps the name of the current view; the other ways of leaving clear it.
    if (how != Leave::Teardown)
        V::currentView.clear();
    if (table)
        table->hideChatInput();
    V::tableView = nullptr;
    killCheckLag();
    return true;
}

void TableSession::backToRooms(bool roomsShown)
{
    // With the rooms view underneath, one step back is enough. Otherwise it is built from the
    // stored region and rooms.
    if (roomsShown) {
        V::navigator()->popView();
        return;
    }
    const QJsonObject &state = CData::regionsViewState.data;
    V::navigator()->replaceView(viewClass<Rooms>(),
                                {{QStringLiteral("region"), state.value(QLatin1String("region"))},
                                 {QStringLiteral("rooms"), state.value(QLatin1String("rooms"))}},
                                QStringLiteral("right"));
}

void TableSession::onTableGetOut(const PrivateEvent &event)
{
    const std::optional<double> type = JsonRead::number(event.data.toObject().value(QLatin1String("type")));
    setTableProcessing(true);
    // Type 1 goes back to the first view, type 2 to the rooms; any other value changes no view.
    if (type == 1) {
        leaveTable(Leave::Removed);
        Rooms::clearStateOnExit();
        V::navigator()->popToFirstView();
    } else if (type == 2) {
        // Has to be read before leaveTable, which sets V::tableView to null.
        const bool roomsShown = V::tableView && V::tableView->roomsShown();
        leaveTable(Leave::Removed);
        V::hideLoadingDialog();
        backToRooms(roomsShown);
    }
    setTableProcessing(false);
}

// --- the room's grid and the house rules ----------------------------------

void TableSession::onTableChanged(const PrivateEvent &event)
{
    const QJsonObject body = event.data.toObject();
    const QJsonValue id = body.value(QLatin1String("id"));
    const QJsonValue t = body.value(QLatin1String("t"));
    if (!JsonRead::isPresent(id) || !JsonRead::isPresent(t))
        return;
    if (!t.isObject()) {
        qCWarning(lcTableSession) << "table changed dropped: the record is not an object";
        return;
    }
    QJsonObject record = t.toObject();
    // The id comes beside the record in the message, so it is added before the record replaces the
    // stored one.
    record.insert(QStringLiteral("id"), id);
    if (CData::tables.isObject()) {
        QJsonObject tables = CData::tables.toObject();
        QJsonArray list = tables.value(QLatin1String("data")).toArray();
        for (qsizetype i = 0; i < std::min<qsizetype>(list.size(), Rooms::SLOTS); ++i) {
            if (list.at(i).toObject().value(QLatin1String("id")) == id) {
                // Qt's JSON values are copies, so the change has to be written back level by
                // level: the list into tables, tables into CData.
                list.replace(i, record);
                tables.insert(QStringLiteral("data"), list);
                CData::tables = tables;
                break;
            }
        }
    }
    if (CData::roomsViewState.isShowing) {
        if (Rooms *r = roomList()) {
            // The grid holds its ids as text, so this search uses the text form, while the stored
            // list above is compared by JSON value.
            const QString key = JsonRead::id(id);
            for (qsizetype i = 0; i < std::min<qsizetype>(r->tableList.size(), Rooms::SLOTS); ++i) {
                if (r->tableList.at(i)->_id == key) {
                    r->tableList.at(i)->change(t.toObject());
                    break;
                }
            }
        }
    }
}

void TableSession::onTableInformation(const PrivateEvent &event)
{
    const QJsonObject rules = event.data.toObject();
    if (!rules.contains(QLatin1String("bet_range")))
        return;
    // Stored even without a table screen; the setup opens only when there is one.
    CData::objTableInfo.insert(QStringLiteral("ti"), rules);
    if (!V::tableView)
        return;
    V::tableView->openTableSetup();
    const QJsonValue ed = rules.value(QLatin1String("ed"));
    // The note needs ed present but false and a pot above 0: false with 5000 shows it, a missing
    // ed or a pot of 0 does not.
    if (JsonRead::isPresent(ed) && !JsonTruth::isTruthy(ed) &&
        JsonRead::integer(rules.value(QLatin1String("pv"))).value_or(0) > 0)
        Dialog::showInfoDialog(nullptr,
                               QStringLiteral("LƯU Ý: Bạn không thể cài đặt lại\n chiếu chơi khi vẫn còn gà làng!"));
}

void TableSession::onTableInformationUpdated(const PrivateEvent &event)
{
    V::hideLoadingDialog();
    const QJsonObject rules = event.data.toObject();
    if (!rules.contains(QLatin1String("bet_range")))
        return;
    CData::objTableInfo.insert(QStringLiteral("ti"), rules);
    const QString uid = JsonRead::id(rules.value(QLatin1String("uid")));
    // The player who made the change gets the pop-ups closed and a confirmation. For the others
    // just the table's information is shown anew, with the second flag set.
    if (!uid.isEmpty() && uid == ownUid()) {
        SocketLogic::removeAllPopUps();
        Dialog::showInfoDialog(nullptr, QStringLiteral("Thiết lập thành công"));
        if (V::tableView)
            V::tableView->showTableInformation(false, false);
    } else if (V::tableView) {
        V::tableView->showTableInformation(false, true);
    }
}

// --- the table's part of the table-side pushes ----------------------------

void TableSession::applyMoneyChange(const QString &id, const QJsonValue &amount, const QJsonArray &texts)
{
    Table *table = V::tableView;
    if (!table)
        return;
    // The id 0 stands for the pot rather than a player.
    if (id == QLatin1String("0")) {
        table->showPotChange(amount, texts);
        return;
    }
    // The coins in the match record follow only when the table reports that the seat showed the
    // change.
    if (table->showSeatMoneyChange(CData::models.match.getPositionIndexById(id), amount, texts))
        CData::models.match.setSeatCoins(id, amount);
}

void TableSession::seatDraw(const QJsonObject &draw)
{
    if (Table *table = V::tableView) {
        table->addInstantMessage(JsonRead::text(draw.value(QLatin1String("m"))));
        table->swapSeats(draw.value(QLatin1String("cards")).toArray());
    }
}

void TableSession::lockStateChanged(const QJsonObject &lock)
{
    // Merges the two lock fields into a copy of the stored rules and writes it back, so the other
    // rules stay as they are.
    QJsonObject rules = CData::objTableInfo.value(QLatin1String("ti")).toObject();
    rules.insert(QStringLiteral("ls"), lock.value(QLatin1String("ls")));
    rules.insert(QStringLiteral("lp"), lock.value(QLatin1String("lp")));
    CData::objTableInfo.insert(QStringLiteral("ti"), rules);
    if (V::tableView)
        V::tableView->updateTablePassword();
}

void TableSession::scoreRecording(bool on, const QJsonObject &body)
{
    if (V::tableView)
        V::tableView->updateScorePlaying(on, body);
}

void TableSession::scoreRefused(const QString &error)
{
    if (Table *table = V::tableView) {
        table->hideScoreMenu_clickHandler();
        table->addInstantMessage(error);
    }
}

void TableSession::scoreChanged(const QJsonArray &changes)
{
    if (!changes.isEmpty() && V::tableView)
        V::tableView->scoreChanged(changes);
}
