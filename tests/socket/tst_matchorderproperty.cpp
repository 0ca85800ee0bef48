#include "socket/EventVariants.h"
#include "socket/MatchIntegrity.h"
#include "socket/MatchSequencerHost.h"
#include "support/Clock.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <memory>
#include <random>

namespace {

// A table whose completions, replies and busy spells come at random times,
// with "game history" answered from the hand's true list of actions and a
// resynchronisation answered by a snapshot of what the server has sent.
//
// The table keeps the number of the last action it shows. An action that
// does not follow it leaves the table out of step until a snapshot; only the
// first action after a snapshot without a number may do that, since the
// client cannot know where such a snapshot stands, and then a snapshot must
// follow.
class RandomTable : public MatchSequencerHost
{
public:
    RandomTable(QRandomGenerator &rng, QList<QJsonObject> hand, int shown)
        : m_rng(rng), m_hand(std::move(hand)), m_shown(shown), m_sent(shown)
    {
    }

    QObject owner;
    MatchIntegrity *sequence = nullptr;
    QList<QJsonObject> played;
    QStringList faults;
    int busySpells = 0;
    int snapshots = 0;

    void sendPrivateEvent(const QString &name, const QJsonObject &body, Reply reply) override
    {
        if (name == "table event" && body.value("type").toInt() == TABLE_EVENT::RESYNC) {
            later([this] { snapshot(); });
            return;
        }
        if (name != "game history" || !reply)
            return;
        const int n = body.value("ida").toInt();
        QJsonObject answer;
        if (m_rng.bounded(100) < 15)
            answer = {{"err", "busy"}};
        else if (n >= 1 && n <= m_hand.size())
            answer = {{"data", QJsonArray{QJsonObject{{"msg", m_hand.at(n - 1)}}}}};
        else
            faults << QString("game history for %1, outside the hand").arg(n);
        later([reply, answer] { reply(answer); });
    }
    bool isTableProcessing() const override { return busySpells > 0; }
    void onMatchAction(const QJsonObject &action, std::function<void()> completion) override
    {
        const int n = action.value("ida").toInt();
        if (busySpells > 0)
            faults << QString("action %1 started while the table was busy").arg(n);
        if (m_playing)
            faults << QString("action %1 started while another played").arg(n);
        if (m_inStep && n == m_shown + 1) {
            m_shown = n;
        } else if (m_inStep) {
            if (!m_guessing)
                faults << QString("action %1 played on a table showing %2").arg(n).arg(m_shown);
            m_inStep = false;
        }
        m_guessing = false;
        m_playing = true;
        played << action;
        later([this, completion] {
            m_playing = false;
            completion();
        });
    }
    bool hasTableView() const override { return true; }
    QJsonObject tableInfo() const override { return {{"id", "t1"}, {"first", false}}; }
    QJsonValue lox() const override { return "t1"; }
    std::optional<QString> currentMatchId() const override { return std::nullopt; }
    void setForceUpdateTable() override { m_force = true; }

    // The server pushes an action: from now on a snapshot covers it.
    void arrive(const QJsonObject &a)
    {
        if (a.value("mid") == "X")
            m_sent = std::max(m_sent, a.value("ida").toInt());
        sequence->onMatchActionReceived(a);
    }
    void startWithoutNumber() { m_guessing = true; }

    bool inStep() const { return m_inStep; }
    int shown() const { return m_shown; }

    // Runs fn now or after a random delay.
    void later(std::function<void()> fn)
    {
        if (m_rng.bounded(100) < 30)
            fn();
        else
            Clock::callLater(&owner, int(m_rng.bounded(500)), std::move(fn));
    }

private:
    // As the hub applies one: held while an action plays, dropped during a
    // rebuild or when the table has played up to it (unless forced); else
    // sequencing stops while the table is rebuilt, then resets at its number.
    void snapshot()
    {
        if (m_playing) {
            Clock::callLater(&owner, 500, [this] { snapshot(); });
            return;
        }
        const int at = m_sent;
        if (at <= sequence->ida && !(m_force && at == sequence->ida))
            return;
        m_force = false;
        if (m_rebuilding)
            return;
        ++snapshots;
        m_rebuilding = true;
        ++busySpells;
        sequence->stopMatchIDA();
        later([this, at] {
            m_shown = at;
            m_inStep = true;
            m_guessing = false;
            sequence->resetMatchIDA2(QString("X"), 1, at, false);
            m_rebuilding = false;
            --busySpells;
        });
    }

    QRandomGenerator &m_rng;
    QList<QJsonObject> m_hand;
    int m_shown = 0;
    int m_sent = 0;
    bool m_inStep = true;
    bool m_guessing = false;
    bool m_playing = false;
    bool m_force = false;
    bool m_rebuilding = false;
};

QJsonObject action(int ida, const QString &mid)
{
    return {{"ida", ida}, {"mid", mid}, {"a", 11}, {"i", QString("%1_1").arg(ida % 13 + 1, 2, 10, QChar('0'))}};
}

// One random hand; returns what went wrong, empty when all is well.
QString runHand(quint32 seed)
{
    QRandomGenerator rng(seed);
    // Most hands are short; some cross the 199/200 edge.
    const int kind = int(rng.bounded(8));
    const int length = kind == 0 ? 195 + int(rng.bounded(66)) : 1 + int(rng.bounded(kind == 1 ? 199 : 40));
    const bool freshHand = rng.bounded(2) == 0; // not-started reset, previous hand W
    // A running-hand snapshot without a number: the table shows the first
    // `shown` actions, which the client does not know.
    const bool withoutNumber = !freshHand && rng.bounded(3) == 0;
    int shown = 0;
    if (withoutNumber)
        shown = length > 199 && rng.bounded(2) == 0 ? 197 + int(rng.bounded(4)) : int(rng.bounded(quint32(length)));

    QList<QJsonObject> hand;
    for (int n = 1; n <= length; ++n)
        hand << action(n, "X");

    RandomTable table(rng, hand, shown);
    MatchIntegrity mi(table);
    table.sequence = &mi;
    if (freshHand) {
        mi.resetMatchIDA2(QString("W"), 1, 3, false);
        mi.resetMatchIDA2(std::nullopt, 0, 0, true);
    } else if (withoutNumber) {
        mi.resetMatchIDA2(QString("X"), 1, -1, false);
        table.startWithoutNumber();
    } else {
        mi.resetMatchIDA2(QString("X"), 1, 0, false);
    }

    // After a snapshot the server sends only what follows it.
    QList<QJsonObject> arrivals = hand.mid(shown);
    const int copies = int(rng.bounded(quint32(arrivals.size() / 3 + 1)));
    for (int i = 0; i < copies; ++i)
        arrivals << hand.at(shown + int(rng.bounded(quint32(length - shown))));
    if (freshHand) {
        const int stale = int(rng.bounded(6));
        for (int i = 0; i < stale; ++i)
            arrivals << action(1 + int(rng.bounded(length + 5)), "W");
    }
    std::shuffle(arrivals.begin(), arrivals.end(), std::mt19937(seed));

    qint64 at = 0;
    for (const auto &a : arrivals) {
        if (rng.bounded(100) < 60)
            at += rng.bounded(400);
        Clock::callLater(&table.owner, int(at), [&table, a] { table.arrive(a); });
    }
    // Busy spells, as leave requests make them.
    for (int i = 0, spells = int(rng.bounded(4)); i < spells; ++i) {
        const int from = int(rng.bounded(quint32(at + 1)));
        const int span = 1 + int(rng.bounded(800));
        Clock::callLater(&table.owner, from, [&table] { ++table.busySpells; });
        Clock::callLater(&table.owner, from + span, [&table] { --table.busySpells; });
    }
    Clock::advance(at + 3'600'000);

    QStringList faults = table.faults;
    for (const auto &p : table.played)
        if (p.value("mid").toString() != "X")
            faults << QString("played action %1 of another hand").arg(p.value("ida").toInt());
    if (!table.inStep() || table.shown() != length) {
        QStringList got;
        for (const auto &p : table.played)
            got << QString::number(p.value("ida").toInt());
        faults << QString("the table ends %1 at %2 of %3 after %4 snapshot(s); played: %5")
                      .arg(table.inStep() ? "in step" : "out of step")
                      .arg(table.shown())
                      .arg(length)
                      .arg(table.snapshots)
                      .arg(got.join(' '));
    }
    if (mi.isChecking())
        faults << "a check never ended";
    return faults.join("; ");
}

} // namespace

class MatchOrderPropertyTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Clock::setManual(true); }
    void cleanup() { Clock::setManual(false); }

    // Any arrival order, copies, delays and starts without a number leave the
    // table at the hand's last action, each action played on the one before.
    void everyActionOnceInOrder()
    {
        for (quint32 seed = 1; seed <= 400; ++seed) {
            Clock::setManual(true);
            const QString fault = runHand(seed);
            QVERIFY2(fault.isEmpty(), qPrintable(QString("seed %1: %2").arg(seed).arg(fault)));
        }
    }
};

QTEST_GUILESS_MAIN(MatchOrderPropertyTest)
#include "tst_matchorderproperty.moc"
