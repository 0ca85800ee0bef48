// Frame times of the stage, offscreen: a dialog with its buttons over 50
// cards that tween across the stage for one second, five times. Each frame
// moves the tweens on by 16 ms and paints what changed (--full: the whole
// window; --nodialog: the cards alone). Prints the average and the worst
// frame time. Goals: under 4 ms on average and under 12 ms at worst (the
// worst in the thread's CPU time, which a busy machine's scheduling does not
// add to), so that a phone keeps 60 frames a second. Exits 1 when one is
// missed.
#include "../support/BenchFigures.h"
#include "../support/BenchScreen.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "views/Dialog.h"
#include "views/stage/Group.h"
#include "views/stage/Picture.h"
#include "views/stage/Stage.h"
#include "views/stage/Tween.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>

int main(int argc, char **argv)
{
    benchPlatform();
    QApplication app(argc, argv);
    benchScreen();
    const int w = BENCH_WIDTH, h = BENCH_HEIGHT;
    const qreal r = CData::ratio;

    Stage stage;
    stage.resize(w, h);
    stage.show();
    QApplication::processEvents();
    PaintCounter counter;
    stage.viewport()->installEventFilter(&counter);
    manualClocks(true);

    auto *table = new Picture(Assets::getTexture(QStringLiteral("nha_tranh")));
    table->setSize(w, h);
    stage.appRoot()->addChild(table);
    auto *cards = new Group;
    stage.appRoot()->addChild(cards);

    const QStringList suits{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    QRandomGenerator rng(42);
    const int runs = 5;
    // --full: repaint the whole window each frame, not just what moved.
    const bool fullRepaint = app.arguments().contains(QStringLiteral("--full"));
    Figures frames, frameCpu;
    for (int run = 0; run < runs; ++run) {
        CPopUp::removeAllPopUp();
        qDeleteAll(cards->displayChildren());
        QElapsedTimer build;
        build.start();
        if (!app.arguments().contains(QStringLiteral("--nodialog")))
            Dialog::showOkCancelDialog(nullptr, QStringLiteral("Bạn có chắc chắn muốn rời khỏi bàn chơi?"), {}, {});
        for (int i = 0; i < 50; ++i) {
            const QString id =
                QStringLiteral("card200_%1_%2").arg(i % 13 + 1, 2, 10, QLatin1Char('0')).arg(suits[i % 4]);
            auto *card = new Picture(Assets::getTexture(id));
            card->setSize(60 * r, 84 * r);
            card->setPos(rng.bounded(w / 4), rng.bounded(h - 130));
            cards->addChild(card);
            Tween::to(card,
                      {
                          {QStringLiteral("x"), qreal(w - 100 - rng.bounded(w / 4))},
                          {QStringLiteral("y"), qreal(rng.bounded(h - 130))},
                      },
                      1000, QEasingCurve::InOutQuad);
        }
        const double buildMs = build.nsecsElapsed() / 1e6;
        stage.viewport()->repaint();
        for (int f = 0; f < 63; ++f) {
            QElapsedTimer t;
            t.start();
            const double cpu = cpuMs();
            Clock::advance(16);
            if (fullRepaint)
                stage.viewport()->repaint();
            else
                QCoreApplication::processEvents();
            frames.add(t.nsecsElapsed() / 1e6);
            frameCpu.add(cpuMs() - cpu);
        }
        std::printf("run %d: dialog and 50 cards built in %.2f ms\n", run + 1, buildMs);
    }
    std::printf("paints: %d\n", counter.paints);
    std::printf("frames at %dx%d:\n", w, h);
    frames.print("  frames", 4, Figures::Judged::Average);
    frameCpu.print("  the same in CPU time", 12, Figures::Judged::Worst);
    manualClocks(false);
    return benchExitStatus();
}
