// The tournament list, offscreen at 1280x720: 200 tournaments across its
// three sections, every answer rebuilding every row with texts that all
// differ from the answer before. Prints the time of the first answer (every
// row made), 50 refreshes (the rows rebound and laid out, and then with the
// frame that shows what changed painted), and the frame times of scrolling each
// section from top to bottom and back, each also as the thread's CPU time.
// Goals: a refresh under 8 ms (median, layout included, and with its frame),
// scroll frames under 4 ms (95th percentile). Exits 1 when one is missed.
#include "../support/BenchFigures.h"
#include "../support/BenchScreen.h"

#include "CData.h"
#include "base/BaseView.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentMenu.h"
#include "views/stage/Scroller.h"
#include "views/stage/Stage.h"
#include "views/stage/VGroup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {
// Answers every ask at once, with two sets of lists in turn.
struct InstantTournament : Tournament
{
    TournamentLists lists[2];
    int asked = 0;
    void pullingTournaments(ListsCallback callback) override { callback(lists[asked++ % 2]); }
    void pullingTournament(const QString &, RecordCallback callback) override { callback(std::nullopt); }
};

// Every text differs from one answer to the next (generation), as the
// worst case of a refresh.
QList<TournamentRecord> records(int count, int ts, const QString &prefix, int generation)
{
    QList<TournamentRecord> out;
    for (int i = 0; i < count; ++i) {
        TournamentRecord t;
        t._id = prefix + QString::number(i);
        t.n = QStringLiteral("Giải đấu số %1 - %2").arg(i + 1 + generation).arg(prefix);
        t.st = QStringLiteral("20:%1 0%2/03/2024").arg(i % 60, 2, 10, QLatin1Char('0')).arg(generation % 9 + 1);
        t.et = QStringLiteral("23:%1 0%2/03/2024").arg(i % 60, 2, 10, QLatin1Char('0')).arg(generation % 9 + 1);
        t.ts = ts;
        t.cp = 10 + i + generation;
        t.rc = (i % 3 + generation % 2) * 10000;
        t.isRegister = i % 4 == 0;
        t.ar = 1;
        out << t;
    }
    return out;
}

// How many of the figures took longer than limitMs.
void printOver(const Figures &f, double limitMs)
{
    const auto over = std::count_if(f.ms.begin(), f.ms.end(), [limitMs](double v) { return v > limitMs; });
    std::printf("  %td of %zu over %g ms\n", over, f.ms.size(), limitMs);
}
} // namespace

int main(int argc, char **argv)
{
    benchPlatform();
    QApplication app(argc, argv);
    benchScreen();
    const int w = BENCH_WIDTH, h = BENCH_HEIGHT;

    Stage stage;
    stage.resize(w, h);
    stage.show();
    QApplication::processEvents();
    manualClocks(true);

    InstantTournament service;
    for (int g = 0; g < 2; ++g)
        service.lists[g] = {records(80, 0, QStringLiteral("sắp"), g), records(60, 1, QStringLiteral("đang"), g),
                            records(60, 2, QStringLiteral("xong"), g)};
    CData::tournamentLogic = &service;
    CData::userHandshakeData = QJsonObject{{QStringLiteral("uid"), QStringLiteral("u1")}};

    auto *screen = new BaseView;
    screen->setSize(w, h);
    stage.appRoot()->addChild(screen);
    screen->showTournamentMenu_clickHandler();
    Clock::advance(TournamentMenu::FIRST_ASK_MS - 1);
    QElapsedTimer first;
    first.start();
    // The first answer makes every row.
    Clock::advance(1);
    std::printf("first answer (rows made and laid out): %.2f ms\n", first.nsecsElapsed() / 1e6);
    Clock::advance(OverlayMenu::FADE_MS);
    TournamentMenu *menu = screen->tournamentMenu;
    stage.viewport()->repaint();

    PaintCounter paints;
    stage.viewport()->installEventFilter(&paints);
    Figures refresh, refreshCpu, painted, paintedCpu;
    int paintedEarly = 0, unpainted = 0;
    // The first poll comes 10 s after the opening, each next one 10 s after
    // the answer before.
    qint64 untilPoll = TournamentMenu::POLL_MS - TournamentMenu::FIRST_ASK_MS - OverlayMenu::FADE_MS;
    for (int i = 0; i < 50; ++i) {
        // The wait until the poll passes untimed.
        Clock::advance(untilPoll - 1);
        untilPoll = TournamentMenu::POLL_MS;
        QCoreApplication::processEvents();
        const int before = paints.paints;
        const int asked = service.asked;
        QElapsedTimer t;
        t.start();
        const double cpu = cpuMs();
        // The poll: its answer rebinds every row.
        Clock::advance(1);
        refresh.add(t.nsecsElapsed() / 1e6);
        refreshCpu.add(cpuMs() - cpu);
        paintedEarly += paints.paints != before;
        if (service.asked != asked + 1) {
            std::fprintf(stderr, "bench_tournaments: the poll did not come when awaited\n");
            return 1;
        }
        // Its frame: what the answer changed, painted.
        QCoreApplication::processEvents();
        painted.add(t.nsecsElapsed() / 1e6);
        paintedCpu.add(cpuMs() - cpu);
        unpainted += paints.paints == before;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    int rows = 0;
    for (VGroup *g : {menu->groupRunning, menu->groupNext, menu->groupPast})
        rows += int(g->displayChildren().size());
    std::printf("rows: %d\n", rows);
    if (paintedEarly || unpainted)
        std::printf("(frames painted within the poll's own step: %d, refreshes that painted nothing: %d)\n",
                    paintedEarly, unpainted);
    refresh.print("refresh, rows rebuilt and laid out", 8);
    printOver(refresh, 8);
    refreshCpu.show("  the same in CPU time");
    painted.print("refresh to its frame", 8);
    printOver(painted, 8);
    paintedCpu.show("  the same in CPU time");

    if (qEnvironmentVariableIsSet("BENCH_REFRESH_ONLY"))
        return benchExitStatus();
    Figures frames, frameCpu;
    for (VGroup *g : {menu->groupRunning, menu->groupNext, menu->groupPast}) {
        Scroller *s = menu->scrollerOf(g);
        const qreal max = s->maxVerticalScrollPosition();
        const qreal step = 4 * CData::ratio;
        for (int dir = 0; dir < 2; ++dir) {
            for (qreal p = 0; p <= max; p += step) {
                QElapsedTimer t;
                t.start();
                const double cpu = cpuMs();
                s->setVerticalScrollPosition(dir == 0 ? p : max - p);
                QCoreApplication::processEvents();
                frames.add(t.nsecsElapsed() / 1e6);
                frameCpu.add(cpuMs() - cpu);
            }
        }
    }
    frames.print("scroll frames", 4, Figures::Judged::Percentile95);
    frameCpu.show("  the same in CPU time");
    manualClocks(false);
    CData::tournamentLogic = nullptr;
    return benchExitStatus();
}
