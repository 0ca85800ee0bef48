// Frame times of the table while the deal animation flies: a running hand of
// four on the cloth (piles, melds, taken rows, the hand) under the dealing
// overlay, with 40 face-down cards in flight from the pack to the seats at
// once, offscreen at 1280 x 720. Each frame moves the tweens on by 16 ms and
// paints what changed. Argument: the number of rounds of 40 cards (10 by
// default). Prints the average, median and worst frame time.
#include "TableScenes.h"

#include "CData.h"
#include "V.h"
#include "support/Clock.h"
#include "views/stage/AnimationClock.h"
#include "views/stage/Group.h"
#include "views/stage/Picture.h"
#include "views/stage/Stage.h"
#include "views/table/Table.h"
#include "views/table/TableCardDealingGroup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const int w = 1280, h = 720;
    CData::screenWidth = w;
    CData::screenHeight = h;
    CData::ratio = CData::ratioDistance();
    CData::userHandshakeData = {{"uid", "u1"}, {"uname", "Tester"}, {"cc", 125000}};
    CData::objTableInfo = {{"id", "t7"},
                           {"first", false},
                           {"t", QJsonObject{{"pv", 0}, {"pt", "15"}}},
                           {"ti", QJsonObject{{"cc", 1000}, {"ps", 0}, {"ls", 0}}}};
    Clock::setManual(true);
    AnimationClock::setManual(true);

    Stage stage;
    stage.resize(w, h);
    stage.show();
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    stage.viewport()->installEventFilter(&counter);
    auto *table = new Table;
    stage.appRoot()->addChild(table);
    QApplication::processEvents();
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
    std::vector<double> frames;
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
            frames.push_back(t.nsecsElapsed() / 1e6);
        }
    }
    double sum = 0;
    for (double f : frames)
        sum += f;
    std::sort(frames.begin(), frames.end());
    std::printf("deal over a running hand of four, %d cards in flight, %d rounds, %zu frames at %dx%d:\n", cards,
                rounds, frames.size(), w, h);
    std::printf("  paints %d\n", counter.paints - paintsBefore);
    std::printf("  average %.2f ms, median %.2f ms, worst %.2f ms (goal: average under 4 ms)\n", sum / frames.size(),
                frames[frames.size() / 2], frames.back());
    V::tableView.clear();
    delete table;
    AnimationClock::setManual(false);
    Clock::setManual(false);
    return 0;
}
