// The lobby's friends pop-up, offscreen at 1280x720: from the badge's tap to
// the first painted frame with 500 cached friends and 20 requests (the frame
// drawn at full opacity, as the fade ends, the whole window painted), the
// frames of its 0.2 s fade, and frames of its online list scrolled from the
// top to the end in 120 steps; a frame paints what changed, as the app does. Prints the
// median, the 95th percentile and the worst of each; the scroll frames also
// as the thread's CPU time, which a busy machine's scheduling does not add to.
// Goals: tap to first frame under 100 ms (median), fade frames within a
// 16 ms frame (median), scroll frames under 4 ms (95th percentile). Exits 1
// when one is missed.
#include "../support/BenchFigures.h"
#include "../support/BenchScreen.h"
#include "Assets.h"
#include "CData.h"
#include "V.h"
#include "base/BaseView.h"
#include "base/PersistentStore.h"
#include "views/FriendOnlineMenu.h"
#include "views/stage/Box.h"
#include "views/stage/Scroller.h"
#include "views/stage/Stage.h"
#include "views/stage/Tween.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

QJsonObject lists(int friends, int requests)
{
    QJsonArray online;
    for (int i = 0; i < friends; ++i) {
        const bool seated = i % 3 == 0;
        online.append(QJsonObject{{"id", QString("f%1").arg(i)},
                                  {"n", QString("Người bạn số %1").arg(i)},
                                  {"a", QString("http://127.0.0.1:1/a%1.png").arg(i % 6)},
                                  {"cc", 1000 * i + 250000},
                                  {"ol", i % 2 == 0},
                                  {"tn", seated ? QString("Bàn %1").arg(i % 9 + 1) : QString()},
                                  {"table_id", seated ? QString("t%1").arg(i) : QString()}});
    }
    QJsonArray request;
    for (int i = 0; i < requests; ++i)
        request.append(QJsonObject{{"id", QString("r%1").arg(i)},
                                   {"n", QString("Lời mời %1").arg(i)},
                                   {"a", ""},
                                   {"cl", QJsonObject{{"t", "Binh nhì"}}},
                                   {"mc", i % 4},
                                   {"pc", i % 3},
                                   {"f", QJsonObject{{"received", true}}}});
    return {{"online", online}, {"request", request}};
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
    // No service answers: the pop-up shows its cache. Avatars fail at once.
    CData::friendLogic = nullptr;
    CData::userHandshakeData = {{"uid", "bench-player"}};
    Assets::setFetcher([](const QString &, QObject *, Assets::FetchDone done) { done(false, {}); });
    V::currentView = QStringLiteral("Regions");

    Stage stage;
    stage.resize(w, h);
    stage.show();
    QApplication::processEvents();
    auto *screen = new BaseView;
    screen->setSize(w, h);
    auto *bg = new Box;
    bg->setFillColor(0x5A1A0A);
    bg->fillParent();
    screen->addChild(bg);
    stage.appRoot()->addChild(screen);
    stage.viewport()->repaint();

    CData::friendsAndRequestsArray = lists(500, 20);
    Figures open;
    Figures fade;
    Figures scroll;
    Figures scrollCpu;
    PaintCounter painted;
    stage.viewport()->installEventFilter(&painted);
    int frames = 0, unpainted = 0;
    const auto frame = [&](const std::function<void()> &change) {
        ++frames;
        unpainted += !benchFrame(painted, change);
    };
    for (int run = 0; run < 10; ++run) {
        // The fade's frames: the pop-up opened, then a frame every 16 ms.
        screen->showFriendOnlineMenu_clickHandler();
        for (int f = 0; f < OverlayMenu::FADE_MS / 16 + 2; ++f) {
            QElapsedTimer t;
            t.start();
            frame([] { Clock::advance(16); });
            fade.add(t.nsecsElapsed() / 1e6);
        }
        screen->showFriendOnlineMenu_clickHandler();
        Clock::advance(OverlayMenu::FADE_MS + 40);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QElapsedTimer t;
        t.start();
        screen->showFriendOnlineMenu_clickHandler();
        FriendOnlineMenu *menu = screen->friendOnlineMenu;
        if (!menu || menu->onlineRows().size() != 500 || menu->requestRows().size() != 20) {
            std::fprintf(stderr, "the pop-up did not show the cache\n");
            return 1;
        }
        // Drawn as the fade leaves it.
        Tween::stopAll(menu->groupMenu);
        menu->groupMenu->setAlpha(1);
        stage.viewport()->repaint();
        open.add(t.nsecsElapsed() / 1e6);

        Scroller *scroller = menu->scrollerOnline;
        const qreal end = scroller->maxVerticalScrollPosition();
        for (int f = 1; f <= 120; ++f) {
            QElapsedTimer t;
            t.start();
            const double cpu = cpuMs();
            frame([&] { scroller->setVerticalScrollPosition(end * f / 120); });
            scroll.add(t.nsecsElapsed() / 1e6);
            scrollCpu.add(cpuMs() - cpu);
        }
        screen->showFriendOnlineMenu_clickHandler();
        Clock::advance(OverlayMenu::FADE_MS + 40);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    if (unpainted)
        std::printf("(%d of %d frames painted nothing)\n", unpainted, frames);
    open.print("the lobby pop-up with 500 cached friends, tap to first frame", 100);
    fade.print("fade frames", 16);
    scroll.print("scroll frames", 4, Figures::Judged::Percentile95);
    scrollCpu.show("  the same in CPU time");

    Assets::setFetcher({});
    manualClocks(false);
    PersistentStore::close();
    return benchExitStatus();
}
