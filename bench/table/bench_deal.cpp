// Frame times of the table while the deal animation flies: a running hand of
// four on the cloth (piles, melds, taken rows, the hand) under the dealing
// overlay, with 40 face-down cards in flight from the pack to the seats at
// once, offscreen at 1280 x 720. Each frame moves the tweens on by 16 ms and
// paints what changed. Argument: the number of rounds of 40 cards (10 by
// default). Prints the average, median and worst frame time. Goal: an
// average frame under 4 ms. Exits 1 when it is missed.
#include "../support/BenchFigures.h"
#include "../support/BenchTable.h"
#include "TableScenes.h"

#include "CData.h"
#include "V.h"
#include "views/stage/Group.h"
#include "views/stage/Picture.h"
#include "views/table/TableCardDealingGroup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char **argv)
{
    benchPlatform();
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    BenchTable bench;
    Stage &stage = bench.stage;
    Table *table = bench.table;
    PaintCounter counter;
    stage.viewport()->installEventFilter(&counter);
    const TableScenes::Hand hand = TableScenes::runningFourPlayerHand();
    table->showCurrentMatch(hand.m, hand.acl, hand.cl, hand.ca, hand.pcc, [] {});
    Clock::advance(2000);
    QApplication::processEvents();

    auto *overlay = new TableCardDealingGroup;
    table->addChild(overlay);
    stage.viewport()->repaint();

    const int paintsBefore = counter.paints;
    constexpr int cards = 40;
    const int framesPerRound = TableCardDealingGroup::DEAL_FLIGHT_MS / 16 + 2;
    Figures frames;
    for (int round = 0; round < rounds; ++round) {
        qDeleteAll(overlay->cards);
        overlay->cards.clear();
        for (int k = 0; k < cards; ++k)
            overlay->dealCard(k % 4, 0);
        for (int f = 0; f < framesPerRound; ++f) {
            QElapsedTimer t;
            t.start();
            Clock::advance(16);
            QCoreApplication::processEvents();
            frames.add(t.nsecsElapsed() / 1e6);
        }
    }
    std::printf("deal over a running hand of four, %d cards in flight, %d rounds, at %dx%d:\n", cards, rounds,
                BENCH_WIDTH, BENCH_HEIGHT);
    std::printf("  paints %d\n", counter.paints - paintsBefore);
    frames.print("  frames", 4, Figures::Judged::Average);
    V::tableView.clear();
    delete table;
    manualClocks(false);
    return benchExitStatus();
}
