// The ordering of one hand: 199 actions arriving last to first, played to
// the end on a table and a server that answer at once. Goal: under 2 ms a
// hand (median of the repetitions). Exits 1 when it is missed.
#include "../support/BenchGoogleGoal.h"

#include "socket/MatchIntegrity.h"
#include "socket/MatchSequencerHost.h"
#include "support/Clock.h"

#include <QCoreApplication>
#include <QJsonArray>

namespace {

constexpr int HAND = 199;

QJsonObject action(int ida)
{
    return {{"ida", ida}, {"mid", "X"}, {"a", 11}, {"i", "05_2"}};
}

// A table that completes each action at once and a server that answers
// "game history" at once from the hand.
class InstantTable : public MatchSequencerHost
{
public:
    int played = 0;

    void sendPrivateEvent(const QString &name, const QJsonObject &body, Reply reply) override
    {
        if (name == "game history" && reply)
            reply({{"data", QJsonArray{QJsonObject{{"msg", action(body.value("ida").toInt())}}}}});
    }
    bool isTableProcessing() const override { return false; }
    void onMatchAction(const QJsonObject &, std::function<void()> completion) override
    {
        ++played;
        completion();
    }
    bool hasTableView() const override { return true; }
    QJsonObject tableInfo() const override { return m_info; }
    QJsonValue lox() const override { return m_lox; }
    std::optional<QString> currentMatchId() const override { return std::nullopt; }
    void setForceUpdateTable() override {}

private:
    // Held like the session store holds them: shared, not rebuilt per call.
    const QJsonObject m_info{{"id", "t1"}, {"first", false}};
    const QJsonValue m_lox{"t1"};
};

// One hand's actions arriving last to first, played to the end.
void BM_HandInReverseOrder(benchmark::State &state)
{
    Clock::setManual(true);
    QList<QJsonObject> arrivals;
    for (int n = HAND; n >= 1; --n)
        arrivals << action(n);

    InstantTable table;
    MatchIntegrity mi(table);
    for (auto _ : state) {
        table.played = 0;
        mi.resetMatchIDA2(QString("X"), 1, 0, false);
        for (const auto &a : arrivals)
            mi.onMatchActionReceived(a);
        Clock::advance(1000); // checks still waiting at the gate end
        if (table.played != HAND || mi.isChecking())
            state.SkipWithError("the hand did not play to the end");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_HandInReverseOrder)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.under("BM_HandInReverseOrder", "one hand of 199 actions in reverse order, played", 2);
    return benchExitStatus();
}
