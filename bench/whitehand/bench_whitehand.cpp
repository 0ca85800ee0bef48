// Frame times of the dice side-game pop-up over the lobby, offscreen at
// 1280x720, as the stage bench measures them: each frame moves manual time on
// by 16 ms and paints what changed, while the winner's title blinks, the
// rolling count-down runs and ten floating lines wait and rise (five runs of
// 5.2 s). Then one betting update ("whc") at a time, from its bytes reaching
// the client to the pop-up painted. Pushes come in through the app's own
// server link over an in-process transport. Goals: frames under 4 ms on
// average and under 12 ms at worst (the worst in the thread's CPU time,
// which a busy machine's scheduling does not add to); one "whc" painted in
// under 4 ms (median). Exits 1 when one is missed.
#include "../support/BenchFigures.h"
#include "../support/BenchScreen.h"
#include "HubFixture.h"

#include "views/whitehand/WhiteHand.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <cstdio>

namespace {
QJsonObject sides(double low, double high)
{
    return {{"l", QJsonObject{{"am", low}, {"jc", 3}, {"ma", 0}}},
            {"h", QJsonObject{{"am", high}, {"jc", 5}, {"ma", 0}}}};
}

QJsonArray recent()
{
    QJsonArray rsl;
    for (int i = 0; i < 30; ++i)
        rsl.append(QJsonObject{{"rl", i % 3 ? 2 : 1}, {"wl", i % 4}});
    return rsl;
}

} // namespace

int main(int argc, char **argv)
{
    benchPlatform();
    QApplication app(argc, argv);
    HubFixture f;
    benchScreen(f.app.get());
    Config::REMOTE_CONFIG = {
        {"minigames",
         QJsonObject{{"white_hand",
                      QJsonObject{{"show", true},
                                  {"bet_ranges", QJsonArray{QJsonObject{{"text", "1K"}, {"value", 1000}},
                                                            QJsonObject{{"text", "10K"}, {"value", 10000}},
                                                            QJsonObject{{"text", "50K"}, {"value", 50000}},
                                                            QJsonObject{{"text", "100K"}, {"value", 100000}},
                                                            QJsonObject{{"text", "x2"}, {"value", "x2"}},
                                                            QJsonObject{{"text", "Tất cả"}, {"value", "all"}}}}}}}}};
    f.makeHub();
    f.acceptHandshake({{"cc", 1500000}});
    f.showLobby();
    f.settle(3000);
    PaintCounter counter;
    f.app->viewport()->installEventFilter(&counter);

    QJsonObject state = sides(125000, 2300000);
    state.insert("s", 2);
    state.insert("id", "BT000001");
    state.insert("rs", 25);
    state.insert("rsl", recent());
    f.link->push("wh", state);
    f.settle(WhiteHand::READY_DELAY_MS);
    WhiteHand *hand = V::whiteHand;
    if (!hand) {
        std::fprintf(stderr, "bench_whitehand: the pop-up did not open\n");
        return 1;
    }
    f.app->viewport()->repaint();

    Figures frames, frameCpu;
    for (int run = 0; run < 5; ++run) {
        const QString id = QStringLiteral("BT%1").arg(run + 2, 6, 10, QLatin1Char('0'));
        QJsonObject result = sides(125000, 2300000);
        result.insert("s", 3);
        result.insert("id", id);
        result.insert("d", QJsonArray{run % 6 + 1, 3, 4});
        result.insert("rsl", recent());
        f.link->push("wha", result);
        f.link->push("wha", QJsonObject{{"s", 1}, {"id", id}, {"rs", 5}});
        for (int i = 0; i < 10; ++i)
            f.link->push("whm", QJsonObject{{"t", 3},
                                            {"data", QJsonObject{{"m", QStringLiteral("Người %1 +5.000").arg(i + 1)},
                                                                 {"ih", i % 2}}}});
        QCoreApplication::processEvents();
        f.app->viewport()->repaint();
        if (!hand->isBlinking() || !hand->isCountingDown() || hand->floatingLayer->numChildren() != 10) {
            std::fprintf(stderr, "bench_whitehand: the scene is not as measured\n");
            return 1;
        }
        for (int frame = 0; frame < 325; ++frame) {
            QElapsedTimer t;
            t.start();
            const double cpu = cpuMs();
            Clock::advance(16);
            QCoreApplication::processEvents();
            frames.add(t.nsecsElapsed() / 1e6);
            frameCpu.add(cpuMs() - cpu);
        }
    }
    std::printf("paints: %d\n", counter.paints);
    frames.print("frames at 1280x720 (blink, count-down, ten floating lines)", 4, Figures::Judged::Average);
    frameCpu.print("  the same frames in CPU time", 12, Figures::Judged::Worst);

    // Betting updates, each newer than the last, painted one by one.
    f.link->push("wha", QJsonObject{{"s", 2}, {"id", "BT000009"}, {"rs", 25}});
    QCoreApplication::processEvents();
    f.app->viewport()->repaint();
    Figures updates, updateCpu;
    for (int i = 1; i <= 200; ++i) {
        QJsonObject changed = sides(1000.0 * i, 2000.0 * i);
        changed.insert("s", 2);
        changed.insert("id", "BT000009");
        changed.insert("ida", i);
        changed.insert("rs", 20);
        const int before = counter.paints;
        QElapsedTimer t;
        t.start();
        const double cpu = cpuMs();
        f.link->push("whc", changed);
        for (int spin = 0; spin < 20 && counter.paints == before; ++spin)
            QCoreApplication::processEvents();
        updates.add(t.nsecsElapsed() / 1e6);
        updateCpu.add(cpuMs() - cpu);
        if (counter.paints == before) {
            std::fprintf(stderr, "bench_whitehand: an update was not painted\n");
            return 1;
        }
    }
    updates.print("one \"whc\", bytes in to painted", 4);
    updateCpu.show("  the same in CPU time");
    return benchExitStatus();
}
