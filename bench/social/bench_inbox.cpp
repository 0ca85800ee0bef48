// The inbox, offscreen at 1280x720: the service's start over a stored list of
// 1,000 items (read, trimmed to 100, counted, stored), opening the panel on
// 100 items until its first frame is painted (the fade's 0.2 s left out: the
// frame is drawn at full opacity, the whole window painted), and frames of
// the panel's column scrolled from its top to its end, each painting what
// changed. Prints the median, the 95th percentile and the
// worst of each; the scroll frames also as the thread's CPU time, which a
// busy machine's scheduling does not add to. Goals: the start under 50 ms and
// the opening under 100 ms (medians), scroll frames under 4 ms (95th
// percentile). Exits 1 when one is missed.
#include "../support/BenchFigures.h"
#include "../support/BenchScreen.h"
#include "Assets.h"
#include "CData.h"
#include "V.h"
#include "base/PersistentStore.h"
#include "social/Messages.h"
#include "views/Inbox.h"
#include "views/stage/Box.h"
#include "views/stage/Group.h"
#include "views/stage/Scroller.h"
#include "views/stage/Stage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

QJsonArray makeItems(int count)
{
    static const char *const texts[] = {
        "Quý khách nhận được 50.000 Bảo quà tặng tân thủ.",
        "Bộ phận chăm sóc khách hàng luôn sẵn sàng hỗ trợ quý khách.",
        "Chào mừng quý khách đến với Keldora - Tá lả! Chúc quý khách chơi vui.",
        "Tôi nạp thẻ cào mệnh giá 100.000 nhưng chưa nhận được Bảo, nhờ bộ phận hỗ trợ kiểm tra giúp.",
        "Hệ thống bảo trì lúc 02:00 sáng mai, quý khách vui lòng thoát bàn trước giờ đó.",
    };
    static const int types[] = {0, 1, -1, 1, 5};
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        const int k = i % 5;
        QJsonObject item{{"from", k == 3 ? 1 : 0},
                         {"type", types[k]},
                         {"message", QString::fromUtf8(texts[k])},
                         {"is_url", 0},
                         {"time_vn", "10:15 29/12"},
                         {"time_detail", QString::number(1700000000000LL + i)}};
        if (i < count - 3)
            item.insert("shown", true);
        list.append(item);
    }
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    benchPlatform();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    PersistentStore::setLocation(dir.filePath("store.json"));
    benchScreen();
    const int w = BENCH_WIDTH, h = BENCH_HEIGHT;
    manualClocks(true);
    CData::userHandshakeData = {{"uid", "bench-player"}};
    // Avatars and pictures fail at once: the rows are the text forms.
    Assets::setFetcher([](const QString &, QObject *, Assets::FetchDone done) { done(false, {}); });

    // The start over an older, larger store.
    const QJsonArray stored = makeItems(1000);
    Figures init;
    for (int run = 0; run < 20; ++run) {
        PersistentStore::save(Messages::listKey("bench-player"), stored);
        delete CData::messageLogic;
        CData::messageLogic = new Messages(&app);
        CData::messageLogic->init();
        QElapsedTimer t;
        t.start();
        Clock::advance(Messages::INIT_DELAY_MS);
        init.add(t.nsecsElapsed() / 1e6);
        if (CData::messageLogic->messageList.size() != Messages::NUM_MAX_SHOW_ITEM ||
            CData::messageLogic->unreadCount != 3) {
            std::fprintf(stderr, "the start did not trim or count\n");
            return 1;
        }
    }
    init.print("init over 1,000 stored items", 50);

    Stage stage;
    stage.resize(w, h);
    stage.show();
    QApplication::processEvents();
    auto *screen = new Group;
    screen->setSize(w, h);
    auto *bg = new Box;
    bg->setFillColor(0x5A1A0A);
    bg->fillParent();
    screen->addChild(bg);
    stage.appRoot()->addChild(screen);
    stage.viewport()->repaint();

    Figures open;
    Figures scroll;
    Figures scrollCpu;
    PaintCounter painted;
    stage.viewport()->installEventFilter(&painted);
    int unpainted = 0;
    for (int run = 0; run < 10; ++run) {
        CData::messageLogic->messageList = makeItems(100);
        QElapsedTimer t;
        t.start();
        auto *panel = new Inbox(screen);
        screen->addChild(panel);
        panel->show();
        // The fade's own 0.2 s is not counted: its first frame is drawn at full opacity.
        Clock::advance(OverlayMenu::FADE_MS + 20);
        stage.viewport()->repaint();
        open.add(t.nsecsElapsed() / 1e6);

        Clock::advance(Inbox::SCROLL_AGAIN_MS);
        Scroller *scroller = panel->scroller();
        scroller->setVerticalScrollPosition(0);
        stage.viewport()->repaint();
        const qreal end = scroller->maxVerticalScrollPosition();
        for (int f = 1; f <= 60; ++f) {
            QElapsedTimer frame;
            frame.start();
            const double cpu = cpuMs();
            unpainted += !benchFrame(painted, [&] { scroller->setVerticalScrollPosition(end * f / 60); });
            scroll.add(frame.nsecsElapsed() / 1e6);
            scrollCpu.add(cpuMs() - cpu);
        }
        delete panel;
        QApplication::processEvents();
    }
    if (unpainted)
        std::printf("(%d of %zu scroll frames painted nothing)\n", unpainted, scroll.ms.size());
    open.print("opening the panel on 100 items to its first frame", 100);
    scroll.print("scroll frames", 4, Figures::Judged::Percentile95);
    scrollCpu.show("  the same in CPU time");

    delete CData::messageLogic;
    CData::messageLogic = nullptr;
    Assets::setFetcher({});
    manualClocks(false);
    PersistentStore::close();
    return benchExitStatus();
}
