// The invitation dialog, offscreen at 1280x720: from the server's list of 60
// online players to the dialog's first painted frame; appending a page of 10
// friend rows to a paged list with its dots, to the painted frame; and a
// search of 5,000 social-network friends (two words, three tags each). Prints
// the median, the 95th percentile and the worst of each. Goals (medians):
// the opening under 100 ms, a page with its dots under 16 ms, a search under
// 2 ms. Exits 1 when one is missed.
#include "../support/BenchFigures.h"
#include "../support/BenchScreen.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "V.h"
#include "base/PersistentStore.h"
#include "components/FriendInviteItem.h"
#include "components/PagedTileList.h"
#include "social/Friends.h"
#include "social/InvitePeople.h"
#include "views/stage/HGroup.h"
#include "views/stage/Stage.h"
#include "views/table/Table.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The players' pictures repeat: i % 6 gives six addresses for 60 players. "cc" is text here,
// "1.100.000" for i = 0, but a number in friendRow.
QJsonArray candidates(int n)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QJsonObject{{"id", QString("c%1").arg(i)},
                                {"a", QString("http://127.0.0.1:1/a%1.png").arg(i % 6)},
                                {"n", QString("Người chơi số %1").arg(i)},
                                {"cc", QString("1.%1.000").arg(100 + i)}});
    return list;
}

// Even rows are online and each third row sits at a table, so ten rows mix the forms: f0 is online
// at "t2", f2 online without a table, f3 offline at "t2", f1 neither.
QJsonObject friendRow(int i)
{
    return {{"id", QString("f%1").arg(i)},
            {"n", QString("Bạn số %1").arg(i)},
            {"a", ""},
            {"cc", 120000 + i},
            {"ol", i % 2 == 0},
            {"tn", i % 3 ? "" : "Bàn 2"},
            {"table_id", i % 3 ? "" : "t2"}};
}

QJsonArray socialFriends(int n)
{
    const QStringList first{"nguyen", "tran", "le", "pham", "hoang", "vu", "dang", "bui"};
    const QStringList last{"nam", "hoa", "lan", "tuan", "mai", "long", "huong", "duc", "son"};
    QJsonArray list;
    for (int i = 0; i < n; ++i) {
        const QString a = first[i % first.size()], b = last[(i / 8) % last.size()];
        list.append(QJsonObject{{"id", QString::number(100000 + i)},
                                {"name", a + " " + b},
                                {"tags", QJsonArray{a.toUpper() + " Văn " + b, a + " van " + b,
                                                    b + "." + a + QString::number(i) + "@mail.example"}}});
    }
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads QT_QPA_PLATFORM while the application is constructed, so this has to come first.
    benchPlatform();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    PersistentStore::setLocation(dir.filePath("store.json"));
    benchScreen();
    const int w = BENCH_WIDTH, h = BENCH_HEIGHT;
    manualClocks(true);
    CData::friendLogic = nullptr;
    CData::userHandshakeData = {{"uid", "bench-player"}};
    // Every picture request is answered at once as failed, which keeps network time out of the
    // figures.
    Assets::setFetcher([](const QString &, QObject *, Assets::FetchDone done) { done(false, {}); });

    Stage stage;
    stage.resize(w, h);
    stage.show();
    QApplication::processEvents();
    auto *table = new Table;
    stage.appRoot()->addChild(table);
    V::tableView = table;
    V::currentView = QStringLiteral("TableView");
    // The table's own first paint happens here, outside the timed runs.
    stage.viewport()->repaint();

    Figures open;
    const QJsonArray list = candidates(60);
    for (int run = 0; run < 10; ++run) {
        QElapsedTimer t;
        t.start();
        table->openInvitePeople(list);
        InvitePeople *dialog = table->invitePeopleForm();
        // A dialog that did not take the whole list would give a meaningless time, so the run ends
        // here with 1.
        if (!dialog || dialog->onlineItems.size() != 60) {
            std::fprintf(stderr, "the dialog did not show the 60 players\n");
            return 1;
        }
        // The clocks are manual: these 400 ms are not waited for, and only the work they set off
        // is timed.
        Clock::advance(400);
        stage.viewport()->repaint();
        open.add(t.nsecsElapsed() / 1e6);
        // Closing is outside the timing. Deferred deletes are sent explicitly because
        // processEvents() does not deliver them here; otherwise closed dialogs could pile up and
        // weigh on later runs.
        CPopUp::removePopUp(dialog);
        Clock::advance(400);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // With ten figures the median is the sixth smallest, and the 95th percentile (index 10 * 95 /
    // 100 = 9) is the worst one.
    open.print("the dialog with 60 online players, list to first frame", 100);

    Figures append;
    for (int run = 0; run < 5; ++run) {
        auto *paged = new PagedTileList(560 * CData::ratio, 3 * 48 * CData::ratio, 3, 6 * CData::ratio);
        paged->setPos(40, 100);
        stage.appRoot()->addChild(paged);
        // The dots are a separate child of the stage root, placed just below the list: its top at
        // 100 plus its height. That is why they are also deleted separately.
        paged->pageIndicator()->setPos(40, 100 + 3 * 48 * CData::ratio);
        stage.appRoot()->addChild(paged->pageIndicator());
        // Pages add up in the same list, f0 to f99, so later figures include painting a longer
        // list; five lists give 50 figures.
        for (int page = 0; page < 10; ++page) {
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < 10; ++i) {
                auto *row = new FriendInviteItem(paged->tileWidth());
                row->useSeperator = true;
                row->bindData(friendRow(page * 10 + i));
                paged->addTile(row);
            }
            paged->handleLayout();
            stage.viewport()->repaint();
            append.add(t.nsecsElapsed() / 1e6);
        }
        paged->pageIndicator()->deleteLater();
        paged->deleteLater();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    append.print("appending a page of 10 friends and its dots, to the painted frame", 16);

    Figures search;
    Figures searchCpu;
    Friends service;
    service.facebookFriends = socialFriends(5000);
    int found = 0;
    // Word pair and second argument vary independently, giving six combinations in turn: run 0
    // searches "van-SON" with 40, run 1 "nam.Hoang" with 0.
    for (int run = 0; run < 200; ++run) {
        QElapsedTimer t;
        t.start();
        const double cpu = cpuMs();
        // Rare words scan the whole list; common ones fill the page early.
        service.findFaceBookFriendWithKeyWords(run % 2 ? "nam.Hoang" : "van-SON", run % 3 ? 0 : 40,
                                               [&found](const QJsonArray &page) { found = int(page.size()); });
        search.add(t.nsecsElapsed() / 1e6);
        searchCpu.add(cpuMs() - cpu);
    }
    search.print("a search of 5,000 held social-network friends, two words (the first builds the index)", 2);
    searchCpu.show("  the same in CPU time");
    // Each callback overwrites the count, so this is the latest page handed over, not a total.
    std::printf("(last page held %d)\n", found);

    Assets::setFetcher({});
    manualClocks(false);
    // Closed while the temporary directory still exists; dir removes it when main returns.
    PersistentStore::close();
    return benchExitStatus();
}
