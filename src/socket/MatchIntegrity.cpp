/*
 * Sees to it that a hand's received actions reach the table without gaps, repeats or strays from
 * another hand. Each action is validated, offered early to the player's slots, then held at a
 * gate, integrityChecking, until the check before it has ended. The check compares its number with
 * ida, the last number accepted: the next one is played, a small gap is filled from the game
 * history, a large one asks for the table again. Stopping or resetting a hand raises m_generation,
 * which tells late callbacks that they are stale.
 */
#include "socket/MatchIntegrity.h"

#include "Config.h"
#include "socket/EventBodies.h"
#include "socket/MatchIDA.h"
#include "socket/MatchLog.h"
#include "socket/MatchSequencerHost.h"
#include "support/Clock.h"
#include "support/Once.h"

#include <QJsonArray>
#include <cmath>
#include <memory>

Q_LOGGING_CATEGORY(lcMatchOrder, "keldora.match.order")

namespace {
// Storing an undefined value in a QJsonObject drops its key; null keeps the key in the body.
QJsonValue orNull(const QJsonValue &v)
{
    return v.isUndefined() ? QJsonValue(QJsonValue::Null) : v;
}

QJsonValue idOrNull(const std::optional<QString> &id)
{
    return id ? QJsonValue(*id) : QJsonValue(QJsonValue::Null);
}

// A set `err`, as the server writes it: anything but null, false, 0 and "".
bool isSet(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return false;
    case QJsonValue::Bool:
        return v.toBool();
    case QJsonValue::Double:
        return v.toDouble() != 0 && !std::isnan(v.toDouble());
    case QJsonValue::String:
        return !v.toString().isEmpty();
    default:
        return true;
    }
}
} // namespace

MatchIntegrity::MatchIntegrity(MatchSequencerHost &host, QObject *parent)
    : QObject(parent), m_host(host)
{
}

MatchIntegrity::~MatchIntegrity() = default;

MatchIDA *MatchIntegrity::matchIDA() const
{
    return m_matchIDA.data();
}

// An absent or null ida or mid passes. An ida of 2.5, 0 or the text "5" is refused, so in the
// checks that follow idaOf gives none only for an unnumbered action.
bool MatchIntegrity::isWellFormed(const QJsonObject &action, QString *why)
{
    auto fail = [why](const char *text) {
        if (why)
            *why = QString::fromLatin1(text);
        return false;
    };
    const QJsonValue idaValue = action.value(QLatin1String("ida"));
    if (!idaValue.isUndefined() && !idaValue.isNull()) {
        const auto n = MatchIDA::idaOf(action);
        if (!n)
            return fail("ida is not a whole number");
        if (*n < MatchIDA::FIRST_IDA)
            return fail("ida is out of range");
    }
    const QJsonValue mid = action.value(QLatin1String("mid"));
    if (!mid.isUndefined() && !mid.isNull() && !mid.isString())
        return fail("mid is not text");
    return true;
}

QJsonObject MatchIntegrity::gameHistoryBody(const QJsonObject &tableInfo, const std::optional<QString> &matchId,
                                            int ida, const QJsonValue &lox)
{
    return {
        {QStringLiteral("mid"), idOrNull(matchId)},
        {QStringLiteral("tid"), orNull(tableInfo.value(QLatin1String("id")))},
        {QStringLiteral("ida"), ida},
        {QStringLiteral("tour"), orNull(tableInfo.value(QLatin1String("first")))},
        {QStringLiteral("lox"), orNull(lox)},
    };
}

void MatchIntegrity::onMatchActionReceived(const QJsonValue &body)
{
    if (!body.isObject()) {
        qCWarning(lcMatchOrder) << "match action dropped: the body is not an object:" << body;
        return;
    }
    const QJsonObject action = body.toObject();
    QString why;
    if (!isWellFormed(action, &why)) {
        qCWarning(lcMatchOrder) << "match action dropped:" << why << action;
        return;
    }

    // Stored ahead of the check so that it plays the moment it is next, but
    // only when it can belong to the hand being sequenced.
    if (m_matchIDA && mayTakeSlot(action))
        m_matchIDA->pushIDA(action, {});

    QPointer<MatchIntegrity> self(this);
    wait([self, action] {
        if (!self)
            return;
        // Read when the gate opens, not on arrival: an action held over a reset is checked against
        // the new hand.
        const quint64 generation = self->m_generation;
        self->check(action, [self, generation] {
            // A check that ends after a reset must not open the gate on a check of the new hand.
            if (self && self->m_generation == generation)
                self->integrityChecking = false;
        });
    });
}

// Runs the callback at once when the gate is open, otherwise tries again after GATE_RETEST_MS.
// After a stop the gate stays shut, so actions are held until the next reset.
void MatchIntegrity::wait(std::function<void()> callback)
{
    if (!integrityChecking) {
        callback();
        return;
    }
    Clock::callLater(this, GATE_RETEST_MS, [this, callback = std::move(callback)] { wait(callback); });
}

void MatchIntegrity::check(const QJsonObject &action, std::function<void()> done)
{
    integrityChecking = true;
    runCheck(action, m_generation, [done = std::move(done)](Outcome) {
        if (done)
            done();
    });
}

// While the hand's id is unknown, only the id of the hand before is refused. An action without a
// mid is taken as belonging to this hand.
bool MatchIntegrity::mayTakeSlot(const QJsonObject &action) const
{
    const QJsonValue mid = action.value(QLatin1String("mid"));
    if (!mid.isString())
        return true;
    if (match_id)
        return *match_id == mid.toString();
    return !(old_match_id && *old_match_id == mid.toString());
}

bool MatchIntegrity::isCurrent(quint64 generation) const
{
    return generation == m_generation && m_matchIDA;
}

bool MatchIntegrity::isFilled(int n) const
{
    return m_matchIDA && (m_matchIDA->currentIda() >= n || m_matchIDA->getIDA(n));
}

// Decides what one action means for the order and reports it through then, at once or after a play
// or a fetch. With ida at 5, action 6 is played, 7 and 8 first have the ones before them fetched,
// 9 and above ask for the table again, and 5 or less is passed over unless it precedes an adopted
// number.
void MatchIntegrity::runCheck(const QJsonObject &action, quint64 generation, Then then)
{
    if (generation != m_generation) {
        then(Outcome::Stale);
        return;
    }
    if (!m_matchIDA) {
        then(Outcome::Over);
        return;
    }

    const QJsonValue mid = action.value(QLatin1String("mid"));
    if (mid.isString()) {
        const QString id = mid.toString();
        const bool otherHand = match_id ? *match_id != id : (old_match_id && *old_match_id == id);
        if (otherHand) {
            // It may have been stored on arrival, while match_id was still unknown, and must not
            // play in this hand.
            m_matchIDA->removeIDA(action);
            then(Outcome::Over);
            return;
        }
        if (!match_id)
            match_id = id;
    } else if (!match_id) {
        match_id = m_host.currentMatchId();
    }

    QPointer<MatchIntegrity> self(this);
    auto afterPlay = [self, generation, then] {
        if (self)
            then(self->m_generation == generation ? Outcome::Over : Outcome::Stale);
    };

    const auto n = MatchIDA::idaOf(action);
    if (!n) {
        // Not numbered: played at once, outside the order.
        m_host.onMatchAction(action, once(afterPlay, [action] {
                                 qCWarning(lcMatchOrder) << "match action completed twice, ignored:" << action;
                             }));
        return;
    }

    // No number is known yet, so the first numbered action sets the starting point: for action 7,
    // ida and the player's current number become 6, and a 7 already stored starts to play if the
    // table is free. The host may reset the hand during that call, hence the check after it.
    if (ida == -1) {
        ida = *n - 1;
        m_adopted = *n;
        m_matchIDA->setCurrentIda(*n - 1);
        m_matchIDA->processIDA();
        if (!isCurrent(generation)) {
            then(Outcome::Stale);
            return;
        }
    }

    if (ida == *n - 1) {
        ida = *n;
        // If the action was stored on arrival, this push finds its slot taken and runs afterPlay
        // at once, so the check does not wait for the play. After a reset the new player lacks the
        // action, and this push stores it.
        m_matchIDA->pushIDA(action, afterPlay);
        return;
    }

    // The snapshot without a number stood before this action, not where the
    // adopted one guessed: only a new snapshot tells where the table is, and
    // it may stand at the adopted number.
    if (m_adopted && *n < *m_adopted) {
        qCInfo(lcMatchOrder) << "action" << *n << "precedes the adopted" << *m_adopted
                             << "; asking for the table again";
        m_adopted.reset();
        m_host.setForceUpdateTable();
        askResync();
        then(Outcome::Resync);
        return;
    }

    if (*n < 2 || *n <= ida) {
        then(Outcome::Over);
        return;
    }

    if (*n - ida >= 4) {
        askResync();
        then(Outcome::Resync);
        return;
    }

    const int number = *n;
    // Gaps are filled backwards: with ida at 5, action 8 asks for 7, whose own check asks for 6;
    // then 6, 7 and 8 are pushed in turn.
    requestForMatchAction(number - 1, action, [this, generation, then, action, number, afterPlay](Outcome outcome) {
        if (outcome == Outcome::Over && !isCurrent(generation))
            outcome = Outcome::Stale;
        if (outcome != Outcome::Over) {
            then(outcome);
            return;
        }
        // The fetched action was ignored: moving on would leave a hole.
        if (!isFilled(number - 1)) {
            askResync();
            then(Outcome::Resync);
            return;
        }
        ida = number;
        m_matchIDA->pushIDA(action, afterPlay);
    }, 0, generation);
}

// A number that has arrived meanwhile is taken from its slot without a request, also on a retry.
// Either way the action goes through runCheck, which may reach further back.
void MatchIntegrity::requestForMatchAction(int n, const QJsonObject &action, Then then, int attempt,
                                           quint64 generation)
{
    if (!isCurrent(generation)) {
        then(Outcome::Stale);
        return;
    }
    if (const MatchIDA::Slot *stored = m_matchIDA->getIDA(n)) {
        const QJsonObject data = stored->data;
        runCheck(data, generation, std::move(then));
        return;
    }
    QPointer<MatchIntegrity> self(this);
    m_host.sendPrivateEvent(QStringLiteral("game history"),
                            gameHistoryBody(m_host.tableInfo(), match_id, n, m_host.lox()),
                            [self, n, action, then, attempt, generation](const QJsonObject &reply) {
                                if (self)
                                    self->onHistoryReply(n, action, then, attempt, generation, reply);
                            });
}

void MatchIntegrity::onHistoryReply(int n, const QJsonObject &action, Then then, int attempt, quint64 generation,
                                    const QJsonObject &reply)
{
    if (!isCurrent(generation)) {
        then(Outcome::Stale);
        return;
    }

    std::optional<QJsonObject> fetched;
    if (!isSet(reply.value(QLatin1String("err")))) {
        const QJsonValue data = reply.value(QLatin1String("data"));
        // An empty array is an answer, not a failure: a placeholder bearing the number takes the
        // slot, so that the actions after it can play.
        if (data.isArray() && data.toArray().isEmpty()) {
            fetched = QJsonObject{{QStringLiteral("ida"), n}, {QStringLiteral("a"), PLACEHOLDER_ACTION}};
        } else if (data.isArray()) {
            const QJsonValue msg = data.toArray().first().toObject().value(QLatin1String("msg"));
            if (msg.isObject() && isWellFormed(msg.toObject()))
                fetched = msg.toObject();
        }
        if (!fetched)
            qCWarning(lcMatchOrder) << "unreadable game history reply for action" << n << reply;
    }

    if (!fetched) {
        // attempt counts from 0, so HISTORY_ATTEMPTS is the total of requests for one number; a
        // set err and an unreadable reply each use one up.
        if (attempt + 1 < HISTORY_ATTEMPTS) {
            requestForMatchAction(n, action, std::move(then), attempt + 1, generation);
            return;
        }
        qCWarning(lcMatchOrder) << "action" << n << "could not be fetched; asking for the table again";
        askResync();
        then(Outcome::Resync);
        return;
    }
    runCheck(*fetched, generation, std::move(then));
}

// Leaves ida as it is; only a reset brings the number of the new table.
void MatchIntegrity::askResync()
{
    if (!m_host.hasTableView())
        return;
    const QJsonObject info = m_host.tableInfo();
    const OutgoingEvent e = EventBodies::resync(info.value(QLatin1String("id")), info.value(QLatin1String("first")),
                                                m_host.lox());
    m_host.sendPrivateEvent(e.name, e.body, {});
}

// Sets up the next hand with an empty player. With n at 12, action 13 plays next; with status
// CHUA_CHOI n is ignored and action 1 plays first.
void MatchIntegrity::resetMatchIDA2(const std::optional<QString> &matchId, int status, int n, bool keepOld)
{
    integrityChecking = true;
    stopMatchIDA();
    // A second reset before the hand started still knows the hand before it.
    if (!keepOld)
        old_match_id = std::nullopt;
    else if (match_id)
        old_match_id = match_id;
    match_id = matchId;
    ida = status != Config::MATCH_STATUS.CHUA_CHOI ? n : 0;
    m_adopted.reset();
    m_matchIDA = new MatchIDA(m_host, ida, this);
    integrityChecking = false;
}

// Raising the generation makes pending checks stale, and the gate is left shut for resetMatchIDA2
// to open.
void MatchIntegrity::stopMatchIDA()
{
    integrityChecking = true;
    ++m_generation;
    if (m_matchIDA) {
        m_matchIDA->stop();
        // Deferred: the player may be inside one of its own calls.
        m_matchIDA->deleteLater();
        m_matchIDA = nullptr;
    }
}
