// What the player waits for when a running hand of four is shown: the table's
// rebuild (showCurrentMatch) and the first frame that draws it, together, at
// 1280 x 720 with 50 cards on the cloth (piles of four, ten melds) and two in
// the hand.
//
// - cold: the first table of a fresh process (this program again, with
//   --cold), started as the app starts: the picture table decoded and the
//   card faces prepared as the start-up screen asks, the table screen drawn
//   empty, then the 2.2 s the entry road waits in any case (0.2 s before the
//   hub, 2 s of welcome text) before any table can arrive; median of the
//   cold runs.
// - warm: the same snapshot shown again and again in one process, as a
//   resynchronisation shows it; median of the runs.
//
//   bench_rebuild [--window] [runs [cold runs]]     (200 and 5 by default)
//
// Offscreen unless --window is given, which draws in a real window on
// $DISPLAY. Exits non-zero when a median misses its goal.
#include "../support/BenchFigures.h"
#include "../support/BenchTable.h"
#include "TableScenes.h"

#include "Assets.h"
#include "V.h"
#include "views/table/OpenCardGroup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr double WARM_GOAL_MS = 8;
constexpr double COLD_GOAL_MS = 30;
constexpr int ROAD_WAIT_MS = 2200;

// Four players, u1 to discard: 16 discards and 34 cards in ten melds on the
// cloth, u1's last two cards in the hand; every card of the pack once.
TableScenes::Hand lateFourPlayerHand()
{
    using TableScenes::ids;
    const auto pile = TableScenes::pileOf;
    const auto taken = TableScenes::takenOf;
    TableScenes::Hand hand;
    hand.m = TableScenes::matchOf({"u1", "p2", "p3", "p4"}, "u1", 5);
    hand.acl = QJsonArray{
        QJsonObject{{"uid", "u1"},
                    {"cll", pile({"01_1", "08_2", "05_4", "13_4"}, 1)},
                    {"ph", QJsonArray{ids({"03_1", "03_2", "03_3", "03_4"}), ids({"07_4", "08_4", "09_4", "10_4"}),
                                      ids({"01_2", "01_3", "01_4"})}},
                    {"cle", taken({"03_3"})}},
        QJsonObject{{"uid", "p2"},
                    {"cll", pile({"02_1", "06_1", "13_1", "05_1"}, 2)},
                    {"ph", QJsonArray{ids({"08_1", "09_1", "10_1"}), ids({"12_1", "12_2", "12_3", "12_4"}),
                                      ids({"11_1", "11_2", "11_3"})}},
                    {"cle", taken({"11_3"})}},
        QJsonObject{{"uid", "p3"},
                    {"cll", pile({"07_1", "09_2", "10_2", "13_3"}, 3)},
                    {"ph", QJsonArray{ids({"04_2", "05_2", "06_2"}), ids({"04_3", "05_3", "06_3"})}},
                    {"cle", taken({"06_2"})}},
        QJsonObject{{"uid", "p4"},
                    {"cll", pile({"06_4", "04_4", "07_2", "11_4"}, 4)},
                    {"ph", QJsonArray{ids({"07_3", "08_3", "09_3", "10_3"}), ids({"02_2", "02_3", "02_4"})}},
                    {"cle", taken({"10_3"})}}};
    hand.cl = QJsonObject{{"fcl", ids({"04_1", "13_2"})}, {"ecl", QJsonArray()}};
    hand.ca = QJsonObject{{"a", 11}, {"naid", "u1"}, {"time", 25000}, {"subInfo", QJsonObject{{"eat", false}}}};
    hand.pcc = 2;
    return hand;
}

// Ends the wait once the viewport's next paint has gone through.
struct FrameWait : QObject
{
    QEventLoop loop;
    bool painted = false;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !painted) {
            painted = true;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        }
        return false;
    }
};

struct Took
{
    double ms = -1;
    // This thread's CPU time: the figure without the waits of a busy machine.
    double cpu = -1;
};

// The rebuild and its first frame; -1 when either is missing.
Took showAndDraw(BenchTable &bench, const TableScenes::Hand &hand)
{
    FrameWait frame;
    bench.stage.viewport()->installEventFilter(&frame);
    QTimer::singleShot(2000, &frame.loop, &QEventLoop::quit);
    bool called = false;
    QElapsedTimer timer;
    const double cpuStart = cpuMs();
    timer.start();
    bench.table->showCurrentMatch(hand.m, hand.acl, hand.cl, hand.ca, hand.pcc, [&] { called = true; });
    if (!frame.painted)
        frame.loop.exec();
    const double ms = timer.nsecsElapsed() / 1e6;
    const double cpu = cpuMs() - cpuStart;
    bench.stage.viewport()->removeEventFilter(&frame);
    return called && frame.painted ? Took{ms, cpu} : Took{};
}

// A real window draws only once the display has mapped it.
void waitExposed(Stage &stage)
{
    QElapsedTimer waited;
    waited.start();
    while (!(stage.windowHandle() && stage.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    stage.viewport()->repaint();
}

// Flights, clocks and deferred deletes move on before the next snapshot.
void settle()
{
    Clock::advance(16);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

int runCold()
{
    // As the start-up screen starts the entry road.
    Assets::initAllTextures();
    BenchTable bench;
    OpenCardGroup::prepareFaces(&bench.stage);
    waitExposed(bench.stage);
    QEventLoop road;
    QTimer::singleShot(ROAD_WAIT_MS, &road, &QEventLoop::quit);
    road.exec();
    const Took took = showAndDraw(bench, lateFourPlayerHand());
    std::printf("cold %.3f %.3f\n", took.ms, took.cpu);
    V::tableView.clear();
    delete bench.table;
    return took.ms < 0 ? 1 : 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    bool window = false, cold = false;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0)
            window = true;
        else if (std::strcmp(argv[i], "--cold") == 0)
            cold = true;
        else
            counts.push_back(std::max(1, atoi(argv[i])));
    }
    if (!window)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (cold)
        return runCold();
    const int runs = counts.size() > 0 ? counts[0] : 200;
    const int coldRuns = counts.size() > 1 ? counts[1] : 5;
    const char *where = window ? "in a window" : "offscreen";

    std::vector<double> coldMs, coldCpu;
    for (int run = 0; run < coldRuns; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{QStringLiteral("--cold")};
        if (window)
            args << QStringLiteral("--window");
        child.start(QCoreApplication::applicationFilePath(), args);
        child.waitForFinished(30000);
        const QByteArray out = child.readAllStandardOutput();
        if (child.exitCode() != 0 || !out.startsWith("cold ")) {
            std::fprintf(stderr, "a cold run showed no table\n");
            return 1;
        }
        const QList<QByteArray> figures = out.mid(5).trimmed().split(' ');
        coldMs.push_back(figures.value(0).toDouble());
        coldCpu.push_back(figures.value(1).toDouble());
    }

    const TableScenes::Hand hand = lateFourPlayerHand();
    std::vector<double> warmMs, warmCpu;
    {
        BenchTable bench;
        waitExposed(bench.stage);
        for (int run = -5; run < runs; ++run) {
            const Took took = showAndDraw(bench, hand);
            if (took.ms < 0) {
                std::fprintf(stderr, "a rebuild showed no frame or did not call back\n");
                return 1;
            }
            if (run >= 0) {
                warmMs.push_back(took.ms);
                warmCpu.push_back(took.cpu);
            }
            settle();
        }
        V::tableView.clear();
        delete bench.table;
    }

    const double coldMedian = median(coldMs), warmMedian = median(warmMs);
    std::sort(warmMs.begin(), warmMs.end());
    std::printf("Rebuild of a running hand of four and its first frame, 50 cards on the cloth, 1280 x 720 %s:\n",
                where);
    std::printf("  first table of a process: median %.2f ms (app thread's CPU %.2f ms) over %d processes (goal under "
                "%.0f ms)%s\n",
                coldMedian, median(coldCpu), coldRuns, COLD_GOAL_MS, coldMedian < COLD_GOAL_MS ? "" : "  MISSED");
    std::printf("  again in the same process: median %.2f ms (app thread's CPU %.2f ms), 95th percentile %.2f ms, worst "
                "%.2f ms over %d runs (goal under %.0f ms)%s\n",
                warmMedian, median(warmCpu), warmMs[warmMs.size() * 95 / 100], warmMs.back(), runs, WARM_GOAL_MS,
                warmMedian < WARM_GOAL_MS ? "" : "  MISSED");
    return coldMedian < COLD_GOAL_MS && warmMedian < WARM_GOAL_MS ? 0 : 1;
}
