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
// with "game history" answered from the hand's true list of actions.
class RandomTable : public MatchSequencerHost
{
public:
    RandomTable(QRandomGenerator &rng, QList<QJsonObject> hand) : m_rng(rng), m_hand(std::move(hand)) {}

    QObject owner;
    QList<QJsonObject> played;
    QStringList faults;
    int busySpells = 0;

    void sendPrivateEvent(const QString &name, const QJsonObject &body, Reply reply) override
    {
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
        if (busySpells > 0)
            faults << QString("action %1 started while the table was busy").arg(action.value("ida").toInt());
        if (m_playing)
            faults << QString("action %1 started while another played").arg(action.value("ida").toInt());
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

    // Runs fn now or after a random delay.
    void later(std::function<void()> fn)
    {
        if (m_rng.bounded(100) < 30)
            fn();
        else
            Clock::callLater(&owner, int(m_rng.bounded(500)), std::move(fn));
    }

private:
    QRandomGenerator &m_rng;
    QList<QJsonObject> m_hand;
    bool m_playing = false;
};

QJsonObject action(int ida, const QString &mid)
{
    return {{"ida", ida}, {"mid", mid}, {"a", 11}, {"i", QString("%1_1").arg(ida % 13 + 1, 2, 10, QChar('0'))}};
}

// One random hand; returns what went wrong, empty when all is well.
QString runHand(quint32 seed)
{
    QRandomGenerator rng(seed);
    const int length = 1 + int(rng.bounded(rng.bounded(4) == 0 ? 199 : 40));
    const bool freshHand = rng.bounded(2) == 0; // not-started reset, previous hand W

    QList<QJsonObject> hand;
    for (int n = 1; n <= length; ++n)
        hand << action(n, "X");

    RandomTable table(rng, hand);
    MatchIntegrity mi(table);
    if (freshHand) {
        mi.resetMatchIDA2(QString("W"), 1, 3, false);
        mi.resetMatchIDA2(std::nullopt, 0, 0, true);
    } else {
        mi.resetMatchIDA2(QString("X"), 1, 0, false);
    }

    QList<QJsonObject> arrivals = hand;
    const int copies = int(rng.bounded(length / 3 + 1));
    for (int i = 0; i < copies; ++i)
        arrivals << hand.at(int(rng.bounded(length)));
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
        Clock::callLater(&table.owner, int(at), [&mi, a] { mi.onMatchActionReceived(a); });
    }
    // Busy spells, as snapshots and leave requests make them.
    for (int i = 0, spells = int(rng.bounded(4)); i < spells; ++i) {
        const int from = int(rng.bounded(quint32(at + 1)));
        const int span = 1 + int(rng.bounded(800));
        Clock::callLater(&table.owner, from, [&table] { ++table.busySpells; });
        Clock::callLater(&table.owner, from + span, [&table] { --table.busySpells; });
    }
    Clock::advance(at + 3'600'000);

    QStringList faults = table.faults;
    QList<int> order;
    for (const auto &p : table.played) {
        if (p.value("mid").toString() != "X")
            faults << QString("played action %1 of another hand").arg(p.value("ida").toInt());
        order << p.value("ida").toInt();
    }
    QList<int> expected;
    for (int n = 1; n <= length; ++n)
        expected << n;
    if (order != expected) {
        QStringList got;
        for (int n : order)
            got << QString::number(n);
        faults << QString("played %1 of %2: %3").arg(order.size()).arg(length).arg(got.join(' '));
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

    // Any arrival order, copies and delays play every action once, in order.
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
