// The lucky-gift wheel over the lobby, offscreen at 1280x720: each frame
// moves manual time on by 16 ms and paints what changed, through a full spin
// of 43 steps (a new wheel's first spin to cell 21), five spins in all, each
// on a wheel opened by the lobby from the server's pushes. Then the event
// list of 30 banners, from its creation to its first paint (packaged banners,
// and half of them remote ones still on their way). Goals: spin frames under
// 4 ms on average and under 12 ms at worst (the worst in the thread's CPU
// time, which a busy machine's scheduling does not add to); the event list
// built and first painted within a 16 ms frame (median). Exits 1 when one is
// missed.
#include "../support/BenchFigures.h"
#include "../support/BenchScreen.h"
#include "HubFixture.h"

#include "Assets.h"
#include "events/GameEvent.h"
#include "views/EventListDialog.h"
#include "views/LuckyGiftTableView.h"
#include "views/RewardDialog.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <cstdio>

namespace {
QJsonArray wheelRewards()
{
    const char *names[] = {"100k", "lost", "200k", "100k", "500k", "lost", "1m", "100k", "lost", "200k", "2m"};
    QJsonArray out;
    for (int i = 0; i < 22; ++i)
        out.append(QJsonObject{{"name", names[i % 11]}});
    return out;
}

QJsonArray banners(int remote)
{
    const char *files[] = {"event_invitefb.jpg", "event_topup.jpg", "event_tournament.jpg"};
    QJsonArray out;
    for (int i = 0; i < 30; ++i) {
        const bool far = i < remote;
        out.append(QJsonObject{{"code", QStringLiteral("e%1").arg(i)},
                               {"title", QStringLiteral("Sự kiện %1").arg(i)},
                               {"info", QStringLiteral("Luật của sự kiện %1").arg(i)},
                               {"image_type", far ? 1 : 0},
                               {"image_url", far ? QStringLiteral("http://pictures.test/%1.png").arg(i)
                                                 : QString::fromLatin1(files[i % 3])}});
    }
    return out;
}
} // namespace

int main(int argc, char **argv)
{
    benchPlatform();
    QApplication app(argc, argv);
    HubFixture f;
    benchScreen(f.app.get());
    // Remote pictures never arrive: the event icons and remote banners stay blank.
    Assets::setFetcher([](const QString &, QObject *, Assets::FetchDone) {});
    f.makeHub();
    f.acceptHandshake(
        {{"cc", 1500000},
         {"ge", QJsonObject{{"daily", QJsonObject{{"code", "daily"}, {"inumber", QJsonObject{{"region", 2}}}}}}},
         {"onlinetime_reward", QJsonObject{{"time", 5}, {"code", "g"}, {"status", false}}}});
    f.showLobby();
    f.settle(3000);
    auto *lobby = qobject_cast<Regions *>(CData::regionsViewState.control.data());
    if (!lobby) {
        std::fprintf(stderr, "bench_luckywheel: no lobby\n");
        return 1;
    }
    const QString reward = PrivateEvent::getMsgTypeValue("game reward");

    PaintCounter counter;
    f.app->viewport()->installEventFilter(&counter);
    Figures frames, frameCpu;
    for (int run = 0; run < 5; ++run) {
        lobby->showLuckyGiftTable_clickHandler();
        f.settle(Regions::LUCKY_GIFT_DELAY_MS);
        f.link->push(reward,
                     QJsonObject{{"kind", "get_lucky"}, {"list_reward", wheelRewards()}, {"number_of_turn", 5}});
        f.settle();
        LuckyGiftTableView *wheel = lobby->luckGiftTableView.data();
        if (!wheel) {
            std::fprintf(stderr, "bench_luckywheel: the wheel did not open\n");
            return 1;
        }
        f.app->viewport()->repaint();
        f.link->push(reward, QJsonObject{{"kind", "lucky"},
                                         {"index", 21},
                                         {"reward", QJsonObject{{"coin", 500000}}},
                                         {"cc", 2000000 + run},
                                         {"number_of_turn", 4}});
        f.settle();
        if (!wheel->isSpinning()) {
            std::fprintf(stderr, "bench_luckywheel: the wheel does not spin\n");
            return 1;
        }
        while (wheel->isSpinning()) {
            QElapsedTimer t;
            t.start();
            const double cpu = cpuMs();
            Clock::advance(16);
            QCoreApplication::processEvents();
            frames.add(t.nsecsElapsed() / 1e6);
            frameCpu.add(cpuMs() - cpu);
        }
        if (wheel->stepsOfLastSpin() != 43 || !qobject_cast<RewardDialog *>(CPopUp::topPopUp())) {
            std::fprintf(stderr, "bench_luckywheel: the spin is not as measured\n");
            return 1;
        }
        CPopUp::removeAllPopUp();
        f.settle();
    }
    std::printf("paints during the spins: %d\n", counter.paints);
    frames.print("frames of a 43-step spin at 1280x720", 4, Figures::Judged::Average);
    frameCpu.print("  the same frames in CPU time", 12, Figures::Judged::Worst);

    // The event list: built, shown and painted once. The lobby decodes the
    // packaged banners when the list arrives, before the pop-up opens.
    CData::eventList = banners(0);
    {
        QElapsedTimer t;
        t.start();
        EventListDialog::preparePackagedBanners();
        std::printf("the packaged banners decoded as the list arrives: %.2f ms\n", t.nsecsElapsed() / 1e6);
    }
    for (const int remote : {15, 0}) {
        CData::eventList = banners(remote);
        Figures opens, openCpu;
        for (int run = 0; run < 11; ++run) {
            QElapsedTimer t;
            t.start();
            const double cpu = cpuMs();
            auto *list = new EventListDialog;
            list->setMaxHeight(BENCH_HEIGHT - 50);
            CPopUp::addAndShowPopUp(list);
            f.app->viewport()->repaint();
            opens.add(t.nsecsElapsed() / 1e6);
            openCpu.add(cpuMs() - cpu);
            if (list->banners.size() != 30) {
                std::fprintf(stderr, "bench_luckywheel: the list is not as measured\n");
                return 1;
            }
            CPopUp::removeAllPopUp();
            f.settle();
            f.app->viewport()->repaint();
        }
        std::printf("event list, 30 banners (%d remote), first opening: %.2f ms\n", remote, opens.ms.front());
        opens.print(remote ? "  built and painted, 15 remote on their way" : "  built and painted, all packaged", 16);
        openCpu.show("  the same in CPU time");
    }
    return benchExitStatus();
}
