// Table chat, offscreen at 1280x720, at a table of four. First 200 pushed
// "user chat" lines (from the seats in turn, every fifth from a watcher),
// each from its bytes reaching the client through the hub to its bubble and
// strip line, and then with the frame that shows them painted; 250 ms of
// manual time pass between lines, so bubbles come and go as at a table.
// Then the full chat over a log of 500 mixed lines: opened to its first
// painted frame (20 runs, the whole window painted), and frames of its
// history scrolled from the end to the top, each painting what changed. Prints the median, the 95th percentile and the
// worst of each, also as the thread's CPU time, which a busy machine's scheduling does not add to. Goals: a pushed line
// handled in under 4 ms (median; its worst under 4 ms of CPU work) and shown within a 16 ms frame (median); the full
// chat opened to its first frame under 50 ms and its scroll frames under
// 4 ms (95th percentiles). Exits 1 when one is missed.
#include "../support/BenchFigures.h"
#include "../support/BenchScreen.h"
#include "HubFixture.h"

#include "views/ChatFull.h"
#include "views/ChatMinimized.h"
#include "views/stage/Scroller.h"
#include "views/stage/VGroup.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
const char *const kTexts[] = {
    "Đánh nhanh lên nào!", "smiley_22",       "Bài xấu quá, ván này chắc móm rồi, cả bàn nhẹ tay giúp em với nhé",
    "Ù khan đê",           "Cho ăn 3 cây đi",
};

QJsonArray mixedLog(int count)
{
    QJsonArray log;
    for (int i = 0; i < count; ++i) {
        if (i % 4 == 0)
            log.append(QString("Ván %1: Lan thắng 12.000 Bảo, Minh thua 12.000 Bảo").arg(i));
        else
            log.append(QJsonObject{{"f", i % 2 ? "Lan" : "Minh"},
                                   {"m", QString::fromUtf8(kTexts[i % 5])},
                                   {"uid", i % 2 ? "bench-right" : "bench-top"}});
    }
    return log;
}
} // namespace

int main(int argc, char **argv)
{
    benchPlatform();
    QApplication app(argc, argv);
    HubFixture f;
    benchScreen(f.app.get());
    CData::objTableInfo = {{"id", "bench-table"}};
    f.makeHub();
    f.acceptHandshake();
    f.showLobby();
    f.showTable();
    f.settle(500);
    Table *table = V::tableView;
    if (!table || !V::isAtTableView()) {
        std::fprintf(stderr, "bench_chat: the table did not show\n");
        return 1;
    }
    CData::models.match.accountPositions = {"u1", "bench-right", "bench-top", "bench-left"};
    f.app->viewport()->repaint();

    const char *const senders[] = {"u1", "bench-right", "bench-top", "bench-left", "bench-watcher"};
    Figures handled, handledCpu, shown, shownCpu;
    for (int i = 0; i < 200; ++i) {
        const QJsonObject line{
            {"f", QString("Người %1").arg(i % 5)}, {"m", QString::fromUtf8(kTexts[i % 5])}, {"uid", senders[i % 5]}};
        QElapsedTimer t;
        t.start();
        const double cpu = cpuMs();
        f.link->push("U", line);
        handled.add(t.nsecsElapsed() / 1e6);
        handledCpu.add(cpuMs() - cpu);
        f.app->viewport()->repaint();
        shown.add(t.nsecsElapsed() / 1e6);
        shownCpu.add(cpuMs() - cpu);
        f.settle(250);
    }
    if (CData::chatMessages.size() < 200 || table->chatMinimized()->messages.size() != ChatMinimized::MAX_LINES) {
        std::fprintf(stderr, "bench_chat: the lines did not arrive\n");
        return 1;
    }
    handled.print("pushed line handled to its bubble and strip line", 4);
    handledCpu.print("  the same in CPU time", 4, Figures::Judged::Worst);
    shown.print("pushed line handled and its frame painted", 16);
    shownCpu.show("  the same in CPU time");
    f.settle(5000);

    CData::chatMessages = mixedLog(500);
    Figures open, openCpu, built, scroll, scrollCpu;
    PaintCounter painted;
    f.app->viewport()->installEventFilter(&painted);
    int unpainted = 0;
    for (int run = 0; run < 20; ++run) {
        QElapsedTimer t;
        t.start();
        const double cpu = cpuMs();
        table->chatMinimized()->openChatFull();
        built.add(t.nsecsElapsed() / 1e6);
        f.app->viewport()->repaint();
        open.add(t.nsecsElapsed() / 1e6);
        openCpu.add(cpuMs() - cpu);
        ChatFull *chat = V::chatFull;
        if (!chat || chat->chatContent->displayChildren().size() != 500) {
            std::fprintf(stderr, "bench_chat: the full chat did not open on the log\n");
            return 1;
        }
        if (run < 5) {
            Scroller *s = chat->chatContentScroller;
            const qreal end = s->maxVerticalScrollPosition();
            for (int frame = 1; frame <= 120; ++frame) {
                QElapsedTimer ft;
                ft.start();
                const double fc = cpuMs();
                unpainted += !benchFrame(painted, [&] { s->setVerticalScrollPosition(end * (1 - frame / 120.0)); });
                scroll.add(ft.nsecsElapsed() / 1e6);
                scrollCpu.add(cpuMs() - fc);
            }
        }
        V::closeChatFull();
        f.settle(10);
    }
    if (unpainted)
        std::printf("(%d of %zu scroll frames painted nothing)\n", unpainted, scroll.ms.size());
    open.print("full chat over 500 lines opened to its first frame", 50, Figures::Judged::Percentile95);
    openCpu.show("  the same in CPU time");
    built.show("  of which built, before its frame");
    scroll.print("history scroll frames", 4, Figures::Judged::Percentile95);
    scrollCpu.show("  the same in CPU time");
    return benchExitStatus();
}
