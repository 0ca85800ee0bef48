// The winner's chooser and the result panel on a table, offscreen at
// 1280 x 720, each step followed by a synchronous repaint of the window:
// match action 24 for the player, from the table's handling to the chooser's
// first frame; one category tap (toggles and counters in turn), its update
// and repaint; the panel's capture as a JPEG of quality 85 and its Base64
// text, without the capture's 0.2 s wait. Argument: runs (200 by default).
// Prints median and worst of each. Goals (medians): the chooser under 30 ms,
// a tap under 4 ms, the capture under 50 ms. Exits 1 when one is missed.
#include "../support/BenchFigures.h"
#include "../support/BenchTable.h"

#include "CData.h"
#include "Common.h"
#include "V.h"
#include "models/CuocU.h"
#include "views/WinPrizeList.h"
#include "views/WinPrizeResult.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <algorithm>
#include <cstdio>

namespace {
template <class F> double timed(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

WinPrizeList *chooserOf(Table *table)
{
    for (DisplayObject *child : table->winPrizeGroup()->displayChildren())
        if (auto *list = qobject_cast<WinPrizeList *>(child))
            return list;
    return nullptr;
}
} // namespace

int main(int argc, char **argv)
{
    benchPlatform();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    CData::mute = true;
    BenchTable bench;
    Stage &stage = bench.stage;
    Table *table = bench.table;
    stage.viewport()->repaint();

    const QJsonObject action{
        {"a", 24},
        {"uid", "u1"},
        {"m", "Tester được Ù!"},
        {"wc", QJsonObject{{"card_id", "05_2"}}},
        {"cl", QJsonArray{QJsonObject{{"id", "01_1"}}, QJsonObject{{"id", "02_1"}}, QJsonObject{{"id", "03_1"}},
                          QJsonObject{{"id", "05_2"}}, QJsonObject{{"id", "05_3"}}, QJsonObject{{"id", "05_4"}},
                          QJsonObject{{"id", "09_1"}}, QJsonObject{{"id", "10_1"}}, QJsonObject{{"id", "11_1"}}}}};
    Figures opens;
    for (int i = 0; i < std::min(runs, 50); ++i) {
        table->hideWinPrize();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stage.viewport()->repaint();
        opens.add(timed([&] {
            table->actionChonCuoc(action);
            QCoreApplication::processEvents();
            stage.viewport()->repaint();
        }));
    }
    opens.print("action 24 to the chooser's first frame", 30);

    WinPrizeList *chooser = chooserOf(table);
    const auto &all = CuocU::categories();
    Figures taps;
    for (int i = 0; i < runs; ++i) {
        const QString control = all.at((i * 7) % all.size()).control;
        taps.add(timed([&] {
            chooser->cuocU_clickHandler(control);
            stage.viewport()->repaint();
        }));
    }
    taps.print("a category tap's update and repaint", 4);

    WinPrizeResult *panel = table->winPrizeResultView();
    panel->setMessage(QStringLiteral("Tester thắng Ù: Thiên Địa Ù Xuông 2 Tôm. Bot 1 thua 10.000 Bảo"));
    panel->setVisible(true);
    QApplication::processEvents();
    stage.viewport()->repaint();
    Figures captures;
    qsizetype length = 0;
    for (int i = 0; i < std::min(runs, 100); ++i) {
        QByteArray jpeg;
        Common::captureGroupToBytes(panel->groupMessage, [&jpeg](const QByteArray &bytes) { jpeg = bytes; });
        captures.add(timed([&] {
            // The capture's own wait passes at once on the manual clock.
            Clock::advance(200);
            length = (WinPrizeResult::IMAGE_PREFIX + QString::fromLatin1(jpeg.toBase64())).size();
        }));
    }
    captures.print("the panel's capture, JPEG and Base64", 50);
    std::printf("(Base64 picture text of %lld characters)\n", static_cast<long long>(length));
    return benchExitStatus();
}
