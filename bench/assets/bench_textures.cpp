// The packaged picture table decoded whole, as the entry road starts it:
// the time from the start of the decode until every picture is in the table,
// and the longest stretch the app's thread is held meanwhile (a 1 ms ticker
// on that thread notes the gaps between its ticks); medians over the runs
// (argument, 5 by default). Then one lookup of a decoded picture.
// Offscreen. Exits non-zero when a median misses its goal.
#include "../support/BenchFigures.h"

#include "Textures.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The entry road waits this long in any case before a table can show
// (0.2 s before the hub, 2 s of welcome text).
constexpr double DECODE_GOAL_MS = 2200;
// One frame at 60 Hz.
constexpr double HOLD_GOAL_MS = 16.7;
constexpr double LOOKUP_GOAL_NS = 1000;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

const char *verdict(double figure, double goal)
{
    return figure < goal ? "" : "  MISSED";
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    std::vector<double> decodeMs, holdMs, appCpuMs;
    int pictures = 0, broken = 0;
    for (int run = 0; run < runs; ++run) {
        Textures table;
        pictures = table.size();
        QEventLoop loop;
        QObject::connect(&table, &Textures::ready, &loop, &QEventLoop::quit);
        QElapsedTimer clock, sinceTick;
        double longest = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        ticker.start(1);
        const double cpuStart = cpuMs();
        clock.start();
        sinceTick.start();
        table.decodeAll();
        if (!table.isReady())
            loop.exec();
        longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
        decodeMs.push_back(clock.nsecsElapsed() / 1e6);
        appCpuMs.push_back(cpuMs() - cpuStart);
        holdMs.push_back(longest);
        broken = 0;
        for (const QString &name : table.names())
            broken += table.get(name).isNull();
    }

    Textures table;
    table.decodeAll();
    QEventLoop loop;
    QObject::connect(&table, &Textures::ready, &loop, &QEventLoop::quit);
    if (!table.isReady())
        loop.exec();
    const QString names[] = {QStringLiteral("card200_07_3"), QStringLiteral("icon_close"), QStringLiteral("smiley_22"),
                             QStringLiteral("no_such_picture")};
    constexpr int lookups = 400000;
    qint64 nonNull = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < lookups; ++i)
        nonNull += !table.get(names[i % 4]).isNull();
    const double lookupNs = double(clock.nsecsElapsed()) / lookups;

    const double decode = median(decodeMs), hold = median(holdMs);
    std::printf("The picture table decoded whole (%d pictures, %d broken), offscreen, %d runs:\n", pictures, broken,
                runs);
    std::printf("  until every picture is in the table: median %.1f ms (goal under %.0f ms)%s\n", decode,
                DECODE_GOAL_MS, verdict(decode, DECODE_GOAL_MS));
    std::printf("  longest hold of the app's thread meanwhile: median %.2f ms (goal under %.1f ms)%s\n", hold,
                HOLD_GOAL_MS, verdict(hold, HOLD_GOAL_MS));
    std::printf("  the app thread's CPU meanwhile, its 1 ms ticker included: median %.1f ms\n", median(appCpuMs));
    std::printf("  one lookup: %.0f ns (goal under %.0f ns)%s\n", lookupNs, LOOKUP_GOAL_NS,
                verdict(lookupNs, LOOKUP_GOAL_NS));
    return decode < DECODE_GOAL_MS && hold < HOLD_GOAL_MS && lookupNs < LOOKUP_GOAL_NS && nonNull > 0 && broken == 0
               ? 0
               : 1;
}
