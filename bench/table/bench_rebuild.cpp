// The table's rebuild of a running hand of four (piles of four, six melds,
// taken rows, a ten-card hand, the player's move), offscreen at 1280 x 720:
// the time from the call of showCurrentMatch to its callback, over many runs
// (argument: the number of runs, 200 by default), as median, best and worst.
#include "../support/BenchTable.h"
#include "TableScenes.h"

#include "CData.h"
#include "V.h"
#include "views/stage/Group.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    BenchTable bench;
    Table *table = bench.table;

    const TableScenes::Hand hand = TableScenes::runningFourPlayerHand();
    std::vector<double> ms;
    int callbacks = 0;
    for (int run = -5; run < runs; ++run) {
        QElapsedTimer timer;
        double took = -1;
        timer.start();
        table->showCurrentMatch(hand.m, hand.acl, hand.cl, hand.ca, hand.pcc, [&] {
            took = timer.nsecsElapsed() / 1e6;
            ++callbacks;
        });
        // Each run is drawn once, as the app would before the next snapshot.
        Clock::advance(16);
        QApplication::processEvents();
        if (run >= 0)
            ms.push_back(took);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("showCurrentMatch, four players (16 discards, 6 melds, 2 taken, 10 in hand), %d runs:\n", runs);
    std::printf("  median %.3f ms, best %.3f ms, worst %.3f ms; callbacks %d\n", ms[ms.size() / 2], ms.front(),
                ms.back(), callbacks);
    V::tableView.clear();
    delete table;
    return callbacks == runs + 5 ? 0 : 1;
}
