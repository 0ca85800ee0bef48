// The table screen: its elements and their places, the view states, the
// header, the presses, the clocks in bulk and the cleanup, on the manual
// clock; pictures of each state under the build's screenshots.
#include "DialogOnTop.h"
#include "PopUps.h"
#include "RunningEvents.h"
#include "StageTest.h"

#include "Assets.h"
#include "CPopUp.h"
#include "Config.h"
#include "V.h"
#include "components/CuocUItem.h"
#include "components/FindableGroup.h"
#include "components/MenuItem.h"
#include "components/MobileAutoSizeButton.h"
#include "components/UserWaitingSpinEclipse.h"
#include "components/UserWaitingTimer.h"
#include "events/GameEvent.h"
#include "socket/ServerLink.h"
#include "support/JsonRead.h"
#include "textures/AssetStorage2.h"
#include "topup/TopupTabbedView.h"
#include "views/ChatMinimized.h"
#include "views/Dialog.h"
#include "views/WinPrizeResult.h"
#include "views/base/BadgedIcon.h"
#include "views/base/ImageButton.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/stage/Tween.h"
#include "views/stage/VGroup.h"
#include "views/table/LockMenu.h"
#include "views/table/OpenCardGroup.h"
#include "views/table/Table.h"
#include "views/table/TableCardDealingGroup.h"
#include "views/table/TableInformation.h"
#include "views/table/UserPlaying.h"
#include "views/user/UserProfile.h"

#include <QAbstractAnimation>
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Builds a player's record as it stands in "opsinfo". The same arguments give an equal object,
// which seatClicks() relies on when it compares an opened profile.
QJsonObject player(const QString &id, qint64 coins = 5000)
{
    return {{"id", id}, {"n", "Tên " + id}, {"av", ""}, {"c", coins}, {"status", 0}, {"status_roi_ban", 0}};
}

// Keeps "ops" and "opsinfo" in the same order, one record per id. The host is a QJsonValue and not
// a string, so that a test can pass an id of another type.
QJsonObject match(const QStringList &ops, const QJsonValue &host = "u1", double pot = 0, int s = 0)
{
    QJsonArray list, info;
    for (const QString &id : ops) {
        list.append(id);
        info.append(player(id));
    }
    return {{"id", "M1"}, {"s", s}, {"ops", list}, {"opsinfo", info}, {"hostid", host}, {"pv", pot}};
}

// A whole table snapshot. The header's pot comes from "t" (125000), while the match carries a pot
// of its own, which is 0 unless a test sets it.
QJsonObject tableRecord(const QJsonObject &rules = {}, const QJsonObject &m = match({"u1"}), bool tour = false)
{
    QJsonObject ti{{"cc", 1000}, {"ps", 0},   {"ls", 0},    {"lp", ""},    {"cac", 9},   {"tgud", 0},
                   {"ptt", 1},   {"bamt", 1}, {"utron", 0}, {"uthong", 1}, {"ukhan", 0}, {"umau", 0}};
    // insert() replaces an existing key, so a test names just the rules it cares about, and can
    // blank a default by passing null.
    for (auto it = rules.begin(); it != rules.end(); ++it)
        ti.insert(it.key(), it.value());
    return {{"id", "t7"},
            {"rid", 1},
            {"rn", "Miền Bắc"},
            {"ron", "Phòng 1"},
            {"t", QJsonObject{{"n", "Bàn 7"}, {"pv", 125000}, {"pt", "15"}}},
            {"ti", ti},
            {"m", m},
            {"first", tour},
            {"tour_id", tour ? QJsonValue("T1") : QJsonValue(QJsonValue::Null)}};
}

DialogOnTop topDialog()
{
    return {};
}

// One message caught on its way to the server. Keeping the reply callback lets a test answer when
// it likes, or twice over, or not at all.
struct Sent
{
    QString event;
    QJsonObject body;
    // Empty when the sender asked for no answer.
    ServerLink::Reply reply;
};
} // namespace

// The tests run on a clock moved by hand and with the server link replaced, so nothing depends on
// real time or a network. The usual course is open() for a fresh stage and screen, rebuild() for a
// match, a press or a call, and then a look at the display objects and at what was sent. Much of
// the state is static (CData, Config, V), so init() and cleanup() must reset what a test may
// touch.
class TestTable : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualTime> time;
    std::unique_ptr<StageFixture> stage;
    // A guarded pointer, because a test may delete the screen itself; cleanup() then finds null
    // and does not delete it again.
    QPointer<Table> table;
    QList<Sent> sent;
    // Messages of the dice game come through a sender of their own and are listed apart, with an
    // empty event name.
    QList<Sent> whiteHand;

    // A table screen on the stage, after its arrival, from this snapshot.
    Table *open(const QJsonObject &record = tableRecord(), int w = 800, int h = 480)
    {
        // Replaces an earlier stage, so a test that opens a second screen has to run cleanup()
        // first. The snapshot goes into CData before the construction, because the constructor is
        // handed no record.
        stage = std::make_unique<StageFixture>(w, h);
        CData::objTableInfo = record;
        table = new Table(QJsonObject{{"RoomsShown", true}});
        (*stage)->appRoot()->addChild(table);
        return table;
    }
    // The stand-in rebuild lays the seats out and picks the state.
    void rebuild(const QJsonObject &m, bool running = false)
    {
        if (running)
            table->showCurrentMatch(m, {}, {}, {}, {}, [] {});
        else
            table->showMatch(m, [] {});
    }
    void closePopUps()
    {
        // Removed pop-ups may wait for deletion in the event queue. Sending just the
        // DeferredDelete events destroys them now, so that later searches do not find them.
        CPopUp::removeAllPopUp();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init()
    {
        // The manual clock comes first, before anything that could start a timer.
        time = std::make_unique<ManualTime>();
        // "u1" is the player at this screen in most tests; a match without that id makes the
        // player a watcher.
        CData::userHandshakeData = {{"uid", "u1"}, {"uname", "Tester"}, {"cc", 250000}};
        CData::models.match = Match();
        CData::models.account = Account();
        CData::playNowClicked = false;
        CData::handShakeData = QJsonValue(QJsonValue::Undefined);
        Config::REMOTE_CONFIG = {};
        V::currentView.clear();
        sent.clear();
        whiteHand.clear();
        ServerLink::sender = [this](const QString &event, const QJsonObject &body, ServerLink::Reply reply) {
            sent.append({event, body, std::move(reply)});
        };
        ServerLink::whiteHandSender = [this](const QJsonObject &body, ServerLink::Reply reply) {
            whiteHand.append({QString(), body, std::move(reply)});
        };
    }
    void cleanup()
    {
        // Runs in reverse of the set-up: pop-ups, then the screen, then the stage that held it,
        // and the clock last, so that timers stopped on the way still have their clock. Some tests
        // also call this and init() by hand to start over midway.
        closePopUps();
        V::hideLoadingDialog();
        if (table) {
            // The screen gives up its clocks and pictures on this event; deleting alone is the
            // second step.
            table->dispatchCleanup();
            delete table.data();
        }
        V::tableView.clear();
        V::currentView.clear();
        stage.reset();
        ServerLink::sender = nullptr;
        ServerLink::whiteHandSender = nullptr;
        time.reset();
        Config::REMOTE_CONFIG = {};
        // Events started by runThreeEvents() live in this global. Deleting null is harmless, so
        // tests without events need no check.
        delete CData::gameEvent;
        CData::gameEvent = nullptr;
        Assets::setFetcher({});
    }

    // Right after construction and arrival: not playing, four seats shown,
    // no invite spot, the rules pop-up once, the place remembered.
    void afterArrival()
    {
        open();
        QCOMPARE(table->currentState(), Table::STATE_NOT_PLAYING);
        QCOMPARE(table->users().size(), 4);
        for (UserPlaying *seat : table->users())
            QVERIFY(seat->isVisible());
        for (int k = 1; k <= 3; ++k)
            QVERIFY(!table->inviteUserGroup(k)->isVisible());
        QCOMPARE(V::tableView.data(), table.data());
        QCOMPARE(V::currentView, QString("TableView"));
        // Arrival opens the rules by itself, once.
        QCOMPARE(popUpsOf<TableInformation>().size(), 1);
        QCOMPARE(CData::handShakeData, QJsonValue(QJsonObject{{"table_id", "t7"}, {"tour", false}}));
        // Arrival at an ordinary table asks the server nothing; a tournament table does, as
        // layersInOrder() shows.
        QVERIFY(sent.isEmpty());
        // A later activation while the table is current opens nothing more.
        table->dispatchEvent("viewActivate");
        QCOMPARE(popUpsOf<TableInformation>().size(), 1);
        QVERIFY(!table->openCardList()->isVisible());
        QVERIFY(!table->plateGroup()->isVisible());
        QVERIFY(!table->actionBlock()->isVisible());
        QVERIFY(!table->standupImage()->isVisible());
        QVERIFY(table->friendBadge());
        // The dice icon depends on the remote configuration, which init() leaves empty.
        QVERIFY(!table->whiteHandIcon());
        QCOMPARE(table->gameEventListControl()->displayChildren(),
                 (QList<DisplayObject *>{table->helpImage(), table->menuImage(), table->backImage()}));
        QVERIFY(!table->winPrizeResultView()->isVisible());
    }

    // The background: a cached picture with its colour; else the built-in
    // cloth in yellow, with no storage, none cached, or cached bytes that
    // are no picture.
    void backgroundChoice_data()
    {
        QTest::addColumn<bool>("storage");
        QTest::addColumn<QByteArray>("cached");
        QTest::addColumn<bool>("chosen");
        // The picture is made in memory in one flat colour. PNG keeps colours exactly, so a single
        // pixel is enough to recognise it later.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage picture(8, 4, QImage::Format_RGB32);
        picture.fill(0x336699);
        picture.save(&buffer, "PNG");
        QTest::newRow("a cached picture") << true << png << true;
        QTest::newRow("no storage") << false << png << false;
        QTest::newRow("nothing cached") << true << QByteArray() << false;
        QTest::newRow("cached bytes that are no picture") << true << QByteArray("not a picture") << false;
    }
    void backgroundChoice()
    {
        QFETCH(bool, storage);
        QFETCH(QByteArray, cached);
        QFETCH(bool, chosen);
        QTemporaryDir dir;
        // A destructor does the restoring because a failed check returns from the middle of the
        // test. It is declared after the temporary folder and so runs before that folder is
        // removed.
        struct Restore
        {
            ~Restore()
            {
                Assets::setFetcher({});
                AssetStorage2::setCacheDirectory(QString());
            }
        } restore;
        AssetStorage2::setCacheDirectory(dir.path());
        // A fetcher that never calls back: a picture that is not in the cache stays missing, and
        // no request goes out.
        Assets::setFetcher([](const QString &, QObject *, Assets::FetchDone) {});
        Config::REMOTE_CONFIG.insert("table_bgs",
                                     QJsonArray{QJsonObject{{"url", "http://h/bg/a.png"}, {"color", "0x00AA11"}}});
        if (!cached.isEmpty())
            QVERIFY(AssetStorage2::writeCacheFile(QDir(dir.path()).filePath("a.png"), cached));
        std::unique_ptr<AssetStorage2> cache;
        // The storage is not handed to the screen; its mere existence makes the difference between
        // the rows.
        if (storage)
            cache = std::make_unique<AssetStorage2>([] {});
        // Cleared so that a colour left by an earlier row cannot pass for the one expected here.
        CuocUItem::baseColor = 0;
        open();
        const QImage shown = table->bgImage()->source().toImage();
        if (chosen) {
            QCOMPARE(shown.size(), QSize(8, 4));
            // pixel() returns an opaque alpha in the top byte, which the mask removes before the
            // comparison.
            QCOMPARE(shown.pixel(0, 0) & 0xFFFFFF, 0x336699u);
            QCOMPARE(CuocUItem::baseColor, double(0x00AA11));
        } else {
            QCOMPARE(shown, Table::BanChoiBG_0().toImage());
            QCOMPARE(CuocUItem::baseColor, double(0xFFFF00));
        }
        // Whatever its own size, even 8 by 4, the picture covers the stage.
        QCOMPARE(table->bgImage()->size(), QSizeF(800, 480));
    }

    // The elements in layer order: background, icon row, card layer,
    // friends badge, header, seats, spots, centre group, hand, deck, deck
    // list and its button, action block, stand-up, winning row, move clock,
    // chooser holder, result panel, messages, chat.
    void layersInOrder()
    {
        open();
        QList<DisplayObject *> expected{table->bgImage(), table->gameEventListControl(), table->openCardList(),
                                        table->friendBadge()};
        const QList<DisplayObject *> kids = table->displayChildren();
        // Child order is drawing order, so later children cover earlier ones. The positions run 0
        // to 3 for this list, 4 for the header, 5 to 8 for the seats and 9 to 11 for the spots.
        QCOMPARE(kids.mid(0, 4), expected);
        QVERIFY(qobject_cast<HGroup *>(kids.at(4)));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(kids.at(5 + i), table->users().at(i));
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(kids.at(8 + k), table->inviteUserGroup(k));
        const QList<DisplayObject *> rest{static_cast<DisplayObject *>(table->winCardListGroup()),
                                          table->myCardListGroup(),
                                          table->plateGroup(),
                                          table->tablePotCardList(),
                                          table->tablePotCardListButton(),
                                          table->actionBlock(),
                                          table->standupImage(),
                                          table->myWinCardList(),
                                          table->actionBlockWaitingTimer(),
                                          table->winPrizeGroup(),
                                          table->winPrizeResultView(),
                                          table->instantMessageColumn(),
                                          table->chatMinimized()};
        // The remaining 13 elements start at index 12, and comparing to the end also shows that
        // nothing is drawn above the chat.
        QCOMPARE(kids.mid(12), rest);
        // At a tournament table: no badge, no spots, still four seats.
        cleanup();
        // A fresh start inside the test: the message list must be empty for the tournament screen
        // below.
        init();
        open(tableRecord({}, match({"u1"}), true));
        QVERIFY(!table->friendBadge());
        for (int k = 1; k <= 3; ++k)
            QVERIFY(!table->inviteUserGroup(k));
        QCOMPARE(table->users().size(), 4);
        // The badge and three spots are missing from the 25 children of an ordinary table, which
        // leaves 21: three at the back, four seats, the header and the 13 above.
        QCOMPARE(table->displayChildren().size(), 3 + 4 + 14);
        // value() gives an empty record when nothing was sent, so a missing message fails the
        // comparisons instead of reading outside the list.
        const QJsonObject tournament = sent.value(0).body;
        QCOMPARE(sent.value(0).event, QString("tournament event"));
        QCOMPARE(tournament["type"], QJsonValue(3));
        QCOMPARE(tournament["params"]["tour_id"], QJsonValue("T1"));
        QCOMPARE(tournament["params"]["join_type"], QJsonValue(0));
        rebuild(match({"u1", "p2"}), true);
        QCOMPARE(table->currentState(), Table::STATE_PLAYING);
        table->changeState(Table::STATE_DEALING);
        QCOMPARE(table->currentState(), Table::STATE_DEALING);
    }

    // With three event icons and the dice in the header's icon row, the top
    // seat's deal clock, taken cards and revealed hand reach under the row:
    // they are drawn over it, and the row's uncovered icons still take
    // presses through the cloth.
    void topSeatOverTheIconRow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("960x540") << QSize(960, 540);
        QTest::newRow("1280x720") << QSize(1280, 720);
    }
    void topSeatOverTheIconRow()
    {
        QFETCH(QSize, size);
        const QString name = QString("%1x%2").arg(size.width()).arg(size.height());
        Config::REMOTE_CONFIG = {{"minigames", QJsonObject{{"white_hand", QJsonObject{{"show", true}}}}}};
        // The events and the dice setting must be in place before the screen is built, since its
        // icon row is filled from them.
        runThreeEvents();
        // With two players the other one sits opposite, so making "p2" the host puts the deal
        // clock on the top seat.
        const QJsonObject dealing = match({"u1", "p2"}, "p2");
        open(tableRecord({}, dealing), size.width(), size.height());
        closePopUps();
        DisplayObject *row = table->gameEventListControl();
        QCOMPARE(GameEvent::iconsOf(row).size(), 3);
        const QRectF rowRect = row->mapRectToScene(row->boundingRect());
        // What is drawn on top at a point: the card layer only clips.
        auto topAt = [this](QPointF p) -> QGraphicsItem * {
            for (QGraphicsItem *item : stage->stage->scene()->items(p, Qt::IntersectsItemShape, Qt::DescendingOrder))
                if (!(item->flags() & QGraphicsItem::ItemClipsChildrenToShape))
                    return item;
            return nullptr;
        };
        // Walks from the item up to its parents, the item itself included. The topmost item at a
        // point is often a small part inside the element that is being asked about.
        auto within = [](const QGraphicsItem *item, const QGraphicsItem *ancestor) {
            for (; item; item = item->parentItem())
                if (item == ancestor)
                    return true;
            return false;
        };
        // Seen where it reaches under the row.
        auto seenOverTheRow = [&](const QGraphicsItem *item) {
            // The & of two rectangles is their overlap. An empty one counts as not seen, so the
            // check also fails when the element no longer reaches the row.
            const QRectF both = item->mapRectToScene(item->boundingRect()) & rowRect;
            return !both.isEmpty() && within(topAt(both.center()), item);
        };

        // The host on the top seat counts down the deal.
        rebuild(dealing);
        // The seats are indexed bottom, right, top, left; 2 is the top.
        UserPlaying *top = table->users().at(2);
        QVERIFY(top->isVisible());
        QVERIFY(top->userWaitingTimer->isRunning());
        Clock::advance(1000);
        QVERIFY(seenOverTheRow(top->userWaitingTimer));
        saveShot(stage->stage.get(), "table-three-events-deal-clock-" + name);

        // Its taken cards during the hand; an event icon they leave free takes a press.
        QJsonArray taken;
        for (const char *id : {"05_1", "06_2", "07_3"})
            taken.append(QJsonObject{{"card_id", id}, {"card_index", 0}});
        // One entry per player, found by "uid". Only p2 has taken cards, under "cle".
        const QJsonArray acl{
            QJsonObject{{"uid", "p2"}, {"cll", QJsonArray()}, {"ph", QJsonArray()}, {"cle", taken}},
            QJsonObject{{"uid", "u1"}, {"cll", QJsonArray()}, {"ph", QJsonArray()}, {"cle", QJsonArray()}}};
        const QJsonObject hand{
            {"fcl", QJsonArray{"01_1", "02_2", "03_3", "04_4", "09_1", "10_2", "11_3", "12_4", "13_1"}},
            {"ecl", QJsonArray()}};
        table->showCurrentMatch(match({"u1", "p2"}, "p2", 0, 5), acl, hand, QJsonValue(), 20, [] {});
        Clock::advance(1000);
        // The cards are found by a name made from their id. The third taken card is the one that
        // reaches under the row.
        OpenCardGroup *third = findDisplay<OpenCardGroup>(table->openCardList(), "cardid_07_3");
        QVERIFY(third);
        QVERIFY(seenOverTheRow(third));
        saveShot(stage->stage.get(), "table-three-events-taken-" + name);
        DisplayObject *free = nullptr;
        // An icon counts as free when the topmost item at its centre belongs to it; with several,
        // the last one is used.
        for (DisplayObject *icon : GameEvent::iconsOf(row))
            if (within(topAt(icon->mapToScene(icon->boundingRect().center())), icon))
                free = icon;
        QVERIFY(free);
        sent.clear();
        clickItem(stage->stage.get(), free);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().event, QString("game event"));
        // The event code sent is the icon's name with the prefix cut off.
        QCOMPARE(sent.first().body.value("params").toObject().value("code").toString(),
                 free->name().mid(GameEvent::ICON_PREFIX.size()));
        // The press raised the loading dialog, which would otherwise lie over the next picture.
        V::hideLoadingDialog();

        // Its revealed hand after the hand.
        table->showRemainHandCards(
            "p2", {{"cl", QJsonArray{"01_2", "02_3", "03_4", "04_1", "08_2", "09_3", "10_4", "11_1", "13_2"}}}, false);
        Group *revealed = table->remainHandCards(2);
        QVERIFY(revealed);
        // The last card of the revealed row is tested, being the one that lies furthest along it.
        QVERIFY(seenOverTheRow(revealed->displayChildren().last()));
        saveShot(stage->stage.get(), "table-three-events-revealed-" + name);
    }

    // On 800 x 480 pixels r is 1.0025.
    void placesAt800x480()
    {
        open();
        const qreal r = CData::ratio;
        QCOMPARE(r, (480.0 / 360) / 1.33);
        QCOMPARE((QList<int>{Table::CARD_HEIGHT, Table::CARD_WIDTH, Table::MY_CARD_HEIGHT, Table::MY_CARD_WIDTH}),
                 (QList<int>{80, 58, 100, 72}));
        // The figures below are rounded to two decimals, hence a tolerance of 0.01 instead of an
        // exact comparison.
        auto near = [](qreal a, qreal b) { return std::abs(a - b) < 0.01; };
        QVERIFY(near(table->actionBlock()->x(), 677.69));
        QVERIFY(near(table->actionBlock()->y(), 307.57));
        QVERIFY(near(table->plateGroup()->y(), 199.55));
        QVERIFY(near(table->myCardListGroup()->y(), 374.99));
        QVERIFY(near(table->actionBlockWaitingTimer()->x(), 613.35));
        QCOMPARE(table->actionBlock()->size(), QSizeF(122 * r, 172 * r));
        QCOMPARE(table->standupImage()->x(), table->actionBlock()->x() - 36.84 * r);
        QCOMPARE(table->standupImage()->y() + table->standupImage()->height(), 480.0);
        const QList<UserPlaying *> &seats = table->users();
        // Seats are 90r wide and stand 3r from their edge. For seat 0 that gives x = (800 - 90.23)
        // / 2 = 354.89 and y = 480 - 93.23 = 386.77.
        QCOMPARE(seats[0]->pos(), QPointF((800 - 90 * r) / 2, 480 - 93 * r));
        QCOMPARE(seats[1]->pos(), QPointF(800 - 93 * r, (480 - 90 * r) / 2));
        QCOMPARE(seats[2]->pos(), QPointF((800 - 90 * r) / 2, 3 * r));
        QCOMPARE(seats[3]->pos(), QPointF(3 * r, (480 - 90 * r) / 2));
        // Each seat clock 50 outside its seat: left of seat 1, right of the others.
        for (int i = 0; i < 4; ++i) {
            // Seat 1 stands at the right edge, so its clock has to lie on the side towards the
            // middle.
            const UserWaitingTimer *clock = seats[i]->userWaitingTimer;
            if (i == 1)
                QCOMPARE(clock->x(), -50 * r);
            else
                QCOMPARE(clock->x() + clock->width(), seats[i]->width() + 50 * r);
        }
        QCOMPARE(table->friendBadge()->pos(), QPointF(0, 480 - 130 * r));
        QCOMPARE(table->chatMinimized()->size(), QSizeF(200 * r, 80 * r));
        QCOMPARE(table->chatMinimized()->x(), 0.0);
        QCOMPARE(table->chatMinimized()->y() + table->chatMinimized()->height(), 480.0);
        // The icon row is anchored by its right edge, so a further icon widens it to the left.
        QCOMPARE(table->gameEventListControl()->x() + table->gameEventListControl()->width(), 800.0);
        // The pile anchors of the seats.
        QCOMPARE(QPointF(seats[1]->positionLeftX, seats[1]->positionLeftY), QPointF(400 + 150 * r, 100 + 3 * r));
        QCOMPARE(QPointF(seats[0]->positionLeftStartX, seats[0]->positionLeftStartY), QPointF(400, 380));
        // Both groups have three cards, so the spacing depends on which cards they are: 30r for
        // this one, 20r for the run of one suit below.
        QCOMPARE(table->getDovoCardDistance(QStringList{"05_1", "05_3", "06_3"}), 30 * r);
        QCOMPARE(table->getDovoCardDistance(QStringList{"05_1", "06_1", "07_1"}), 20 * r);
    }

    // The visibility table by state and role, and what the switch does on
    // the way out of play.
    void viewStates_data()
    {
        QTest::addColumn<QString>("state");
        // The first three columns are what the test sets and the last three what must then be
        // visible: the bottom seat, the play area, and the action block with its stand-up picture.
        QTest::addColumn<bool>("spectator");
        QTest::addColumn<bool>("showUser0");
        QTest::addColumn<bool>("bottomSeat");
        QTest::addColumn<bool>("playArea");
        QTest::addColumn<bool>("block");
        QTest::newRow("not playing") << Table::STATE_NOT_PLAYING << false << false << true << false << false;
        QTest::newRow("dealing") << Table::STATE_DEALING << false << false << true << false << false;
        // The single row in which the bottom seat is hidden: the player is in the hand and it is
        // still going on.
        QTest::newRow("playing, seated") << Table::STATE_PLAYING << false << false << false << true << true;
        QTest::newRow("playing, watching") << Table::STATE_PLAYING << true << false << true << true << false;
        QTest::newRow("playing, hand over") << Table::STATE_PLAYING << false << true << true << true << true;
        QTest::newRow("dealing, watching") << Table::STATE_DEALING << true << false << true << false << false;
    }
    void viewStates()
    {
        QFETCH(QString, state);
        QFETCH(bool, spectator);
        QFETCH(bool, showUser0);
        QFETCH(bool, bottomSeat);
        QFETCH(bool, playArea);
        QFETCH(bool, block);
        open();
        rebuild(match({"u1", "p2"}));
        // Both flags have to be set before changeState(), which reads them while it applies the
        // visibility.
        table->setActionBlockChauRia(spectator);
        table->setPlayingButShowUser0(showUser0);
        table->changeState(state);
        QCOMPARE(table->users()[0]->isVisible(), bottomSeat);
        // The cloth, the winning row, the hand and the deck follow one rule, so they are compared
        // with one column.
        for (Group *part : {static_cast<Group *>(table->openCardList()), table->winCardListGroup(),
                            table->myCardListGroup(), table->plateGroup()})
            QCOMPARE(part->isVisible(), playArea);
        QCOMPARE(table->actionBlock()->isVisible(), block);
        QCOMPARE(table->standupImage()->isVisible(), block);
        // Two players sit at the bottom and the top: spots at the sides only.
        QCOMPARE(table->inviteUserGroup(1)->isVisible(), true);
        QCOMPARE(table->inviteUserGroup(2)->isVisible(), false);
        QCOMPARE(table->inviteUserGroup(3)->isVisible(), true);
        // The hand-over flag is used once.
        table->changeState(state);
        // On the second pass the flag has been used up. In the "hand over" row the bottom seat was
        // visible before and is hidden now; outside play it stays visible.
        QCOMPARE(table->users()[0]->isVisible(), state == Table::STATE_PLAYING ? spectator : true);
    }

    void stateSwitches()
    {
        open();
        rebuild(match({"u1", "p2"}), true);
        QCOMPARE(table->currentState(), Table::STATE_PLAYING);
        // One card on the cloth and one in the hand serve as markers: they show which state
        // changes empty the two groups.
        auto *card = new OpenCardGroup("05_1", false);
        table->openCardList()->addChild(card);
        auto *own = new OpenCardGroup("09_2", true);
        table->myCardListGroup()->addChild(own);
        table->setPlateParams(1, 17);
        QCOMPARE(table->plateCardCountLabel()->text(), QString("17"));
        // The same state again: the rules only; the cards stay.
        table->changeState(Table::STATE_PLAYING);
        // A switch to the state already in force must not clear anything, or a repeated push would
        // wipe the cards of a running hand.
        QCOMPARE(table->openCardList()->numChildren(), 1);
        // Out of play: the cloth and the hand are emptied, the deck reads 23.
        table->changeState(Table::STATE_DEALING);
        QCOMPARE(table->openCardList()->numChildren(), 0);
        QCOMPARE(table->myCardListGroup()->numChildren(), 0);
        QVERIFY(!table->plateGroup()->isVisible());
        QCOMPARE(table->plateCardCountLabel()->text(), QString("23"));
        QVERIFY(!table->plateOpenCardButton()->isVisible());
        QVERIFY(!table->plateShowCardsButton()->isVisible());
        // Back into play the stored switches apply again; penalised, none.
        table->setActionBlockMoEnable(true);
        // Set while the screen is dealing, these switches are stored and have no visible effect
        // until play begins.
        table->setActionBlockDanhEnable(true);
        table->changeState(Table::STATE_PLAYING);
        QVERIFY(table->actionOpenButton()->isVisible());
        QVERIFY(table->actionBlockButtonLeft()->isVisible());
        // The third switch was not set, which shows that the stored values are applied one by one.
        QVERIFY(!table->actionAnButton()->isVisible());
        table->changeState(Table::STATE_NOT_PLAYING);
        // A penalised player gets the block but none of its buttons.
        CData::models.account.isBiBao = true;
        table->changeState(Table::STATE_PLAYING);
        QVERIFY(!table->actionOpenButton()->isVisible());
        QVERIFY(!table->actionBlockButtonLeft()->isVisible());
        // The stored switch itself has been cleared, not just the button hidden.
        QVERIFY(!table->actionBlockMoEnable());
        QVERIFY(table->actionBlock()->isVisible());
        // An unknown state changes nothing.
        table->changeState("stateSomething");
        QCOMPARE(table->currentState(), Table::STATE_PLAYING);
    }

    // The deck display by mode, seated, penalised and watching.
    void plateParams_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("count");
        QTest::addColumn<bool>("penalised");
        QTest::addColumn<bool>("spectator");
        QTest::addColumn<bool>("deck");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("draw");
        QTest::addColumn<bool>("view");
        // The modes as the rows show them: 0 hides the deck, 1 offers the draw, 2 shows the deck
        // alone, and 3 offers a look at the remaining cards.
        QTest::newRow("draw turn") << 1 << 12.0 << false << false << true << "12" << true << false;
        QTest::newRow("draw turn, penalised") << 1 << 12.0 << true << false << true << "12" << false << false;
        QTest::newRow("play goes on") << 2 << 11.0 << false << false << true << "11" << false << false;
        // A count of -1 means "leave the number as it is", so the 5 set beforehand stays.
        QTest::newRow("count kept") << 2 << -1.0 << false << false << true << "5" << false << false;
        QTest::newRow("hand over") << 3 << 6.0 << false << false << true << "6" << false << true;
        // An empty deck has no cards to look at, so the view button stays away.
        QTest::newRow("hand over, empty deck") << 3 << 0.0 << false << false << true << "0" << false << false;
        QTest::newRow("watching") << 1 << 12.0 << false << true << true << "12" << false << false;
        QTest::newRow("hidden") << 0 << 12.0 << false << false << false << "5" << false << false;
    }
    void plateParams()
    {
        QFETCH(int, mode);
        QFETCH(double, count);
        QFETCH(bool, penalised);
        QFETCH(bool, spectator);
        QFETCH(bool, deck);
        QFETCH(QString, label);
        QFETCH(bool, draw);
        QFETCH(bool, view);
        open();
        table->changeState(Table::STATE_PLAYING);
        // Gives the deck a known number first. Rows that expect "5" thereby prove that the call
        // under test did not touch the label.
        table->setPlateParams(2, 5);
        CData::models.account.isBiBao = penalised;
        table->setActionBlockChauRia(spectator);
        table->setPlateParams(mode, count);
        QCOMPARE(table->plateGroup()->isVisible(), deck);
        QCOMPARE(table->plateCardCountLabel()->text(), label);
        QCOMPARE(table->plateOpenCardButton()->isVisible(), draw);
        QCOMPARE(table->plateShowCardsButton()->isVisible(), view);
        if (mode == 3)
            QCOMPARE(table->plateCardCountLabel()->isVisible(), label != "0");
    }

    void actionBlockParams()
    {
        open();
        table->changeState(Table::STATE_PLAYING);
        // The four switches are, in order, draw, take, discard and win. The second is off here,
        // and the check below finds that button hidden.
        table->setDovoActionBlockParams(true, false, true, true);
        QVERIFY(table->actionOpenButton()->isVisible() && table->actionOpenButton()->isEnabled());
        // The draw switch works in two places: the button in the block and the one on the deck.
        QVERIFY(table->plateOpenCardButton()->isVisible());
        QVERIFY(!table->actionAnButton()->isVisible());
        QVERIFY(table->actionBlockButtonLeft()->isVisible());
        QCOMPARE(table->actionBlockButtonLeft()->text(), QString("Đánh"));
        QVERIFY(table->actionBlockButtonU()->isVisible());
        QVERIFY(table->actionBlock()->isVisible());
        // The lay-down and send buttons keep their own show and hide.
        QVERIFY(!table->actionLaydownTrippleButton()->isVisible());
        table->showActionLaydownTrippleButton();
        QVERIFY(table->actionLaydownTrippleButton()->isVisible());
        QCOMPARE(table->actionLaydownTrippleButton()->text(), QString("Hạ phỏm"));
        table->showActionGiveCardButton();
        QCOMPARE(table->actionGiveCardButton()->text(), QString("Gửi bài"));
        table->setDovoActionBlockParams(false, false, false, false);
        // Turning the four switches off does not reach this button; it has to be hidden by its own
        // call.
        QVERIFY(table->actionLaydownTrippleButton()->isVisible());
        table->hideActionLaydownTrippleButton();
        table->hideActionGiveCardButton();
        QVERIFY(!table->actionLaydownTrippleButton()->isVisible() && !table->actionGiveCardButton()->isVisible());
        table->hideActionBlock();
        QVERIFY(!table->actionBlock()->isVisible() && !table->standupImage()->isVisible());
        // Watching: never the block.
        table->setActionBlockChauRia(true);
        // All four switches are on, and the watcher's flag still outweighs them.
        table->setDovoActionBlockParams(true, true, true, true);
        QVERIFY(!table->actionBlock()->isVisible());
    }

    // The seat clocks in bulk; the deck's clock is left alone.
    void clocksInBulk()
    {
        open();
        rebuild(match({"u1", "p2", "p3"}));
        // Seat clocks add 1 and the clock for the win adds 100, so the final sum tells which of
        // them ran out.
        int ended = 0;
        // The host's deal clock is hooked by the rebuild.
        QVERIFY(table->isStartDealingHooked());
        for (UserPlaying *seat : table->users())
            seat->startUserWaitingTimer(29, [&ended] { ++ended; });
        // This clock is not a seat's clock and must survive the bulk stop.
        table->allowUWaitingTimer()->startClock(10, [&ended] { ended += 100; });
        table->actionBlockWaitingTimer()->startClock(10);
        table->startUserWaitingSpin("p2", 30);
        // An id that sits nowhere must be passed over without touching a seat.
        table->startUserWaitingSpin("nobody", 30);
        QVERIFY(table->users()[1]->userWaitingSpin()->isVisible());
        QVERIFY(!table->users()[2]->userWaitingSpin()->isVisible());
        // Also undoes the hook on the deal clock, so that no deal is started by a clock that has
        // been stopped.
        table->stopAllUserWaitingTimer();
        QVERIFY(!table->isStartDealingHooked());
        QVERIFY(table->allowUWaitingTimer()->isRunning());
        // Besides the rings on the seats this takes away the player's own move clock.
        table->stopAllWaitingSpin();
        QVERIFY(!table->actionBlockWaitingTimer()->isVisible());
        QVERIFY(!table->users()[1]->userWaitingSpin()->isVisible());
        // 31 seconds is past the longest of the clocks started above (30), so a clock left running
        // would show in the sum.
        Clock::advance(31000);
        QCOMPARE(ended, 100);
    }

    // The header: stake, pot and lock forms.
    void header_data()
    {
        QTest::addColumn<QJsonObject>("rules");
        QTest::addColumn<QString>("stake");
        QTest::addColumn<QString>("pot");
        QTest::addColumn<QString>("lock");
        QTest::addColumn<qreal>("lockFont");
        QTest::addColumn<QString>("icon");
        // A "ps" of 0 means that the pot is played and its amount shown. Values arrive as text or
        // number, and both forms must read alike.
        QTest::newRow("pot as text, locked as text") << QJsonObject{{"ps", "0"}, {"ls", "1"}, {"lp", "4821"}} << "1.000"
                                                     << "125.000"
                                                     << "4821" << 16.0 << "icon_lock";
        QTest::newRow("no pot, unlocked") << QJsonObject{{"ps", 1}, {"ls", 0}, {"cc", 25000}} << "25.000"
                                          << "Không gà"
                                          << "Không khóa" << 12.0 << "icon_lock_open";
        // A null switch counts as no pot, the same as 1.
        QTest::newRow("no pot switch") << QJsonObject{{"ps", QJsonValue()}} << "1.000"
                                       << "Không gà"
                                       << "Không khóa" << 12.0 << "icon_lock_open";
    }
    void header()
    {
        QFETCH(QJsonObject, rules);
        QFETCH(QString, stake);
        QFETCH(QString, pot);
        QFETCH(QString, lock);
        QFETCH(qreal, lockFont);
        QFETCH(QString, icon);
        open(tableRecord(rules));
        QCOMPARE(table->currentValue()->text(), stake);
        QCOMPARE(table->potValue()->text(), pot);
        QCOMPARE(table->lockPassword()->text(), lock);
        // The expected sizes are in design units: 16 for a password, 12 for the "no lock" text.
        QCOMPARE(table->lockPassword()->fontSize(), lockFont * CData::ratio);
        // Copies of a pixmap share their cache key, so equal keys mean the very same texture, with
        // no comparison of pixels.
        QCOMPARE(table->lockTableIcon()->source().cacheKey(), Assets::getTexture(icon).cacheKey());
    }

    // The note that no table lacks players: only after "play now" with one
    // player; the flag is cleared by every refresh.
    void noFreeTableNote_data()
    {
        QTest::addColumn<bool>("playNow");
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<bool>("note");
        QTest::newRow("play now, alone") << true << QStringList{"u1"} << true;
        QTest::newRow("play now, two") << true << QStringList{"u1", "p2"} << false;
        QTest::newRow("joined, alone") << false << QStringList{"u1"} << false;
    }
    void noFreeTableNote()
    {
        QFETCH(bool, playNow);
        QFETCH(QStringList, ops);
        QFETCH(bool, note);
        // Has to be set before open(), because the pop-up that reads it appears on arrival.
        CData::playNowClicked = playNow;
        open(tableRecord({}, match(ops)));
        QCOMPARE(popUpsOf<TableInformation>().value(0)->hasNoFreeTableNote(), note);
        QVERIFY(!CData::playNowClicked);
        // Raised again to show that a refresh without a new pop-up clears it as well.
        CData::playNowClicked = true;
        table->showTableInformation(true, false);
        QVERIFY(!CData::playNowClicked);
        QCOMPARE(popUpsOf<TableInformation>().size(), 1);
    }

    // "Đóng (6)" counts down and closes the pop-up 6 s after it opened; a
    // press closes at once and leaves no count running.
    void rulesPopUpCountsDown()
    {
        open();
        TableInformation *rules = popUpsOf<TableInformation>().value(0);
        QVERIFY(rules);
        QCOMPARE(rules->closeButton()->label(), QString("Đóng (6)"));
        // One step per second: the label reads 5 after the first second and 1 after the fifth.
        for (int left = 5; left >= 1; --left) {
            Clock::advance(1000);
            QCOMPARE(rules->closeButton()->label(), QString("Đóng (%1)").arg(left));
        }
        // Now 5.999 s have passed and the pop-up is still there; the next millisecond closes it.
        Clock::advance(999);
        QCOMPARE(popUpsOf<TableInformation>().size(), 1);
        Clock::advance(1);
        QVERIFY(popUpsOf<TableInformation>().isEmpty());

        // Opened from the header twice, 2 s apart; the second pressed at
        // once: the first keeps its own count.
        table->showTableInformation_clickHandler();
        // The first pop-up is 2 s into its 6 s when the second opens.
        Clock::advance(2000);
        table->showTableInformation_clickHandler();
        QCOMPARE(popUpsOf<TableInformation>().size(), 2);
        TableInformation *first = popUpsOf<TableInformation>().value(0);
        TableInformation *second = popUpsOf<TableInformation>().value(1);
        QVERIFY(!first->hasNoFreeTableNote());
        clickItem(stage->stage.get(), second->closeButton());
        QCOMPARE(popUpsOf<TableInformation>(), QList<TableInformation *>{first});
        // -1 marks a pop-up with no count running.
        QCOMPARE(second->counter(), -1);
        // 2000 + 3999 = 5999 ms of the first pop-up's time: still open and reading 1, so the
        // second one's press did not change its count.
        Clock::advance(3999);
        QCOMPARE(first->closeButton()->label(), QString("Đóng (1)"));
        Clock::advance(1);
        QVERIFY(popUpsOf<TableInformation>().isEmpty());
    }

    void rulesRows_data()
    {
        QTest::addColumn<QJsonObject>("rules");
        QTest::addColumn<QStringList>("values");
        // For most of these rules 0 means "played", and the text "0" counts the same. The forfeit
        // rule "bamt" reads the other way round: 0 pays into the table's pot.
        QTest::newRow("all played") << QJsonObject{{"cc", 5000}, {"cac", 8},   {"tgud", 1},  {"ps", 0},
                                                   {"ptt", 10},  {"bamt", 0},  {"utron", 0}, {"uthong", 0},
                                                   {"ukhan", 0}, {"umau", "0"}}
                                    << QStringList{"5.000 Bảo / điểm",
                                                   "8 lá (Hải Phòng)",
                                                   "có chơi, ăn chốt ĐẦU bị đền",
                                                   "có chơi, gà mới vào gà 10 điểm",
                                                   "mất tiền vào gà làng",
                                                   "có chơi",
                                                   "có chơi",
                                                   "có chơi",
                                                   "có chơi"};
        // A card count other than the known one falls back to nine cards. An unknown "tgud" reads
        // as plainly played, while a missing switch reads as not played.
        QTest::newRow("odd and missing") << QJsonObject{{"cc", 100}, {"cac", 7}, {"tgud", 5}, {"ps", 1}, {"ptt", 1}}
                                         << QStringList{"100 Bảo / điểm", "9 lá (thông dụng)", "có chơi",
                                                        "không chơi",     "không mất tiền",    "không chơi",
                                                        "không chơi",     "không chơi",        "không chơi"};
        // The stake and the switches come as text here. A "ptt" of 1 is worded as a payment each
        // hand, where 10 was worded as one for a fresh pot.
        QTest::newRow("no re-send, pot by the hand")
            << QJsonObject{{"cc", "200"}, {"tgud", "2"}, {"ps", "0"}, {"ptt", "1"}, {"bamt", 1}}
            << QStringList{"200 Bảo / điểm",
                           "9 lá (thông dụng)",
                           "không chơi",
                           "có chơi, mỗi ván vào gà 1 điểm",
                           "mất tiền cho người ăn",
                           "không chơi",
                           "không chơi",
                           "không chơi",
                           "không chơi"};
    }
    void rulesRows()
    {
        QFETCH(QJsonObject, rules);
        QFETCH(QStringList, values);
        QStringList got;
        // rowsOf() works from the rules alone, so no screen is opened. Comparing whole lists also
        // fixes the order of the rows.
        for (const TableInformation::Row &row : TableInformation::rowsOf(rules))
            got << row.value;
        QCOMPARE(got, values);
    }

    // The host's lock menu opens and closes; the others learn the password.
    void lockClick_data()
    {
        QTest::addColumn<QJsonValue>("host");
        QTest::addColumn<QJsonObject>("rules");
        QTest::addColumn<QString>("message");
        QTest::newRow("host") << QJsonValue("u1") << QJsonObject{} << "";
        // The number 1 is not the text "1": a host id of another type does not make the player the
        // host.
        QTest::newRow("host id of another type") << QJsonValue(1) << QJsonObject{} << "Chiếu không khóa";
        QTest::newRow("other, locked") << QJsonValue("p2") << QJsonObject{{"ls", 1}, {"lp", "2468"}}
                                       << "Mật khẩu vào chiếu: 2468";
        QTest::newRow("other, unlocked") << QJsonValue("p2") << QJsonObject{} << "Chiếu không khóa";
    }
    void lockClick()
    {
        QFETCH(QJsonValue, host);
        QFETCH(QJsonObject, rules);
        QFETCH(QString, message);
        open(tableRecord(rules));
        // Gives the player the uid "1", so that the type is all that differs from the host's id.
        if (host == QJsonValue(1))
            CData::userHandshakeData.insert("uid", "1");
        rebuild(match({JsonRead::id(host) == "1" ? "1" : "u1", "p2"}, host));
        closePopUps();
        table->lockPassword_clickHandler();
        // An empty expected message marks the host's row. Everybody else gets a dialog and no
        // menu, and the test ends there.
        if (!message.isEmpty()) {
            QVERIFY(topDialog());
            QCOMPARE(topDialog()->message(), message);
            QVERIFY(!table->lockMenu());
            return;
        }
        // Guarded, because closing may delete the menu, and the last check has to cope with both
        // outcomes.
        QPointer<LockMenu> menu = table->lockMenu();
        QVERIFY(menu);
        QVERIFY(table->containsChild(menu));
        // A new four-digit password on an unlocked table.
        const QString password = CData::objTableInfo.value("ti").toObject().value("lp").toString();
        // The press itself has put a new password into the table's record, which is where the
        // menu's title takes it from.
        QCOMPARE(password.size(), 4);
        QCOMPARE(menu->block().lockItem->title(), "Khóa chiếu với mật khẩu: " + password);
        QVERIFY(!menu->block().lockPotItem); // the match's pot is empty
        // Time for the menu to open fully; the second press then closes it, again with 300 ms to
        // finish.
        Clock::advance(300);
        table->lockPassword_clickHandler();
        Clock::advance(300);
        QVERIFY(!table->lockMenu());
        QVERIFY(!menu || !table->containsChild(menu));
    }

    void lockMenuItems()
    {
        open(tableRecord({{"ps", 0}}));
        // Here the match has a pot and the pot is in play, which brings the second item that
        // lockClick() finds missing.
        rebuild(match({"u1"}, "u1", 40000));
        closePopUps();
        table->lockPassword_clickHandler();
        Clock::advance(300);
        LockMenu *menu = table->lockMenu();
        const QString password = CData::objTableInfo.value("ti").toObject().value("lp").toString();
        // Drawn from 1000 to 9999, so there are four digits without a leading zero.
        QVERIFY(password.toInt() >= 1000 && password.toInt() <= 9999);
        QVERIFY(menu->block().lockPotItem);
        QCOMPARE(menu->block().lockPotItem->title(), "Khóa GÀ với mật khẩu: " + password);
        // The table id in the handshake data is what goes out as "lox".
        CData::handShakeData = QJsonObject{{"table_id", "t7"}};
        clickItem(stage->stage.get(), menu->block().lockItem);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].event, QString("table event"));
        // Locking is type 15 and sends the password shown in the menu, so the server stores the
        // same one the host has read.
        QCOMPARE(sent[0].body,
                 (QJsonObject{{"type", 15},
                              {"params", QJsonObject{{"tid", "t7"}, {"isBlock", true}, {"pass", password}}},
                              {"lox", "t7"}}));
        QVERIFY(V::isLoadingDialogShowing);
        // The header shows the lock only once the push says so.
        QCOMPARE(table->lockPassword()->text(), QString("Không khóa"));
        Clock::advance(300);
        // Choosing an item closes the menu without a further press.
        QVERIFY(!table->lockMenu());
        V::hideLoadingDialog();
        // On a locked table: unlock, no pot item.
        QJsonObject ti = CData::objTableInfo.value("ti").toObject();
        // ti is a copy, as values read from a QJsonObject are, so the change takes effect once it
        // is written back on the next line.
        ti.insert("ls", 1);
        CData::objTableInfo.insert("ti", ti);
        table->lockPassword_clickHandler();
        Clock::advance(300);
        menu = table->lockMenu();
        QCOMPARE(menu->block().lockItem->title(), QString("Mở khóa chiếu"));
        QVERIFY(!menu->block().lockPotItem);
        clickItem(stage->stage.get(), menu->block().lockItem);
        // Unlocking is type 17.
        QCOMPARE(sent.last().body["type"], QJsonValue(17));
    }

    // The host alone with a pot gets the centred "Chia gà"; OK asks the
    // server; a refusal leaves the button disabled, a split removes it.
    void splitPot_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<bool>("buttonLeft");
        QTest::newRow("split") << QJsonObject{{"data", QJsonObject{{"s", true}}}} << false;
        QTest::newRow("refused") << QJsonObject{{"data", QJsonObject{{"s", false}}}} << true;
        // An answer without "data" is treated as a refusal.
        QTest::newRow("no data") << QJsonObject{} << true;
    }
    void splitPot()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(bool, buttonLeft);
        open();
        rebuild(match({"u1"}, "u1", 40000));
        closePopUps();
        CData::handShakeData = QJsonObject{{"table_id", "t7"}};
        table->showSplitPotButton();
        // A guarded pointer, since the split deletes or detaches the button and the checks below
        // ask which of the two states holds.
        QPointer<ImageButton> button = table->splitPotButton();
        QVERIFY(button);
        QCOMPARE(button->text(), QString("Chia gà"));
        QCOMPARE(button->pos(), QPointF((800 - button->width()) / 2, (480 - button->height()) / 2));
        // Last child means drawn on top of all the others, which a button in the middle of the
        // table needs in order to be pressed.
        QCOMPARE(table->displayChildren().last(), button.data());
        clickItem(stage->stage.get(), button);
        QVERIFY(topDialog());
        QCOMPARE(topDialog()->message(), Table::SPLIT_POT_QUESTION);
        topDialog()->okButton_clickHandler();
        // Disabled as soon as the request is out, so that a second press cannot ask for another
        // split while the first is open.
        QVERIFY(!button->isEnabled());
        QVERIFY(V::isLoadingDialogShowing);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].event, QString("table event"));
        QCOMPARE(sent[0].body, (QJsonObject{{"type", 14}, {"params", QJsonObject{{"tid", "t7"}}}, {"lox", "t7"}}));
        QVERIFY(sent[0].reply);
        // Plays the server's answer by calling the stored callback, on the same stack and without
        // an event loop.
        sent[0].reply(answer);
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(!button.isNull() && table->containsChild(button), buttonLeft);
        if (buttonLeft)
            QVERIFY(!button->isEnabled());
        // The next rebuild takes it away and, for the host still alone with
        // a pot, shows a fresh one.
        rebuild(match({"u1"}, "u1", 40000));
        QVERIFY(table->splitPotButton());
        // The refused button was disabled for good; the new one is another object and can be
        // pressed.
        QVERIFY(table->splitPotButton() != button.data());
        QVERIFY(table->splitPotButton()->isEnabled());
    }

    void splitPotOnlyForHostWithPot_data()
    {
        QTest::addColumn<QJsonValue>("host");
        QTest::addColumn<double>("pot");
        // Each row breaks one of the two conditions and keeps the other: a pot without being host,
        // then host without a pot.
        QTest::newRow("not the host") << QJsonValue("p2") << 40000.0;
        QTest::newRow("empty pot") << QJsonValue("u1") << 0.0;
    }
    void splitPotOnlyForHostWithPot()
    {
        QFETCH(QJsonValue, host);
        QFETCH(double, pot);
        open();
        rebuild(match({"u1"}, host, pot));
        // The rebuild has already had its chance to show the button; asking for it outright must
        // not override the conditions.
        table->showSplitPotButton();
        QVERIFY(!table->splitPotButton());
        // Cancel sends nothing.
        rebuild(match({"u1"}, "u1", 500));
        table->showSplitPotButton();
        closePopUps();
        // Opens the question directly; closing it is the cancel.
        table->splitPot_clickHandler();
        topDialog()->close_clickHandler();
        QVERIFY(sent.isEmpty());
        QVERIFY(table->splitPotButton()->isEnabled());
    }

    // A seat press opens the profile of its player; an empty seat or one
    // whose player is not in the match opens nothing.
    void seatClicks()
    {
        open();
        rebuild(match({"u1", "p2", "p3"}));
        closePopUps();
        clickItem(stage->stage.get(), table->users()[1]);
        QList<UserProfile *> profiles = popUpsOf<UserProfile>();
        QCOMPARE(profiles.size(), 1);
        // The right-hand seat's player is looked up through accountPositions, so the profile must
        // belong to the id the match model placed there.
        QCOMPARE(profiles[0]->userInfo, player(CData::models.match.accountPositions[1]));
        closePopUps();
        // With three players the left seat stays empty.
        table->user3_clickHandler();
        QVERIFY(popUpsOf<UserProfile>().isEmpty());
        // Puts an id at the top that has no record in the match, as if the player had just gone.
        CData::models.match.accountPositions[2] = "gone";
        table->user2_clickHandler();
        QVERIFY(popUpsOf<UserProfile>().isEmpty());
        // After the two presses that open nothing, the player's own seat still works.
        table->user0_clickHandler();
        QCOMPARE(popUpsOf<UserProfile>().value(0)->userInfo["id"], QJsonValue("u1"));
    }

    // The dice icon's answers.
    void diceAnswers_data()
    {
        QTest::addColumn<QJsonValue>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("iconStays");
        const QString error = Table::DICE_ERROR_TEXT;
        // An empty expected message means that no dialog appears.
        QTest::newRow("opened") << QJsonValue(QJsonObject{{"data", QJsonObject{{"s", true}}}}) << "" << true;
        QTest::newRow("no data") << QJsonValue(QJsonObject{}) << error << true;
        QTest::newRow("no answer") << QJsonValue() << error << true;
        QTest::newRow("refused") << QJsonValue(QJsonObject{{"data", QJsonObject{{"s", false}}}}) << error << true;
        // Here the refusal says that the game is off and brings a text of its own: the text is
        // shown and the icon goes.
        QTest::newRow("switched off") << QJsonValue(QJsonObject{
                                             {"data",
                                              QJsonObject{{"s", false}, {"off", 1}, {"msg", "Bạch Thủ đang bảo trì"}}}})
                                      << "Bạch Thủ đang bảo trì" << false;
        // Without a text the switch-off is handled like any other refusal, and the icon stays.
        QTest::newRow("off without a text")
            << QJsonValue(QJsonObject{{"data", QJsonObject{{"s", false}, {"off", 1}}}}) << error << true;
    }
    void diceAnswers()
    {
        QFETCH(QJsonValue, answer);
        QFETCH(QString, message);
        QFETCH(bool, iconStays);
        Config::REMOTE_CONFIG = {{"minigames", QJsonObject{{"white_hand", QJsonObject{{"show", true}}}}}};
        open();
        closePopUps();
        QVERIFY(table->whiteHandIcon());
        // The dice joins the help, menu and back icons, which makes four.
        QCOMPARE(table->gameEventListControl()->displayChildren().size(), 4);
        // Two presses before the first answer.
        clickItem(stage->stage.get(), table->whiteHandIcon());
        table->showMiniWhiteHand();
        // Both presses go out; neither waits for the other's answer.
        QCOMPARE(whiteHand.size(), 2);
        QCOMPARE(whiteHand[0].body, (QJsonObject{{"type", 2}, {"args", QJsonObject()}}));
        // The second answer may find the icon already gone, as in the "switched off" row, and must
        // still show its message.
        for (int i = 0; i < 2; ++i) {
            whiteHand[i].reply(answer);
            // With no dialog open the comparison uses an empty text, which is what the "opened"
            // row expects.
            QCOMPARE(topDialog() ? topDialog()->message() : QString(), message);
            closePopUps();
        }
        QCOMPARE(table->whiteHandIcon() != nullptr, iconStays);
        QCOMPARE(table->gameEventListControl()->displayChildren().size(), iconStays ? 4 : 3);
    }

    // The presses that ask the server or open a pop-up.
    void presses()
    {
        open();
        closePopUps();
        // Undefined handshake data must go out as a null "lox", not as a missing key; the second
        // press repeats the request with an id.
        CData::handShakeData = QJsonValue(QJsonValue::Undefined);
        table->buttonSetupTable_clickHandler();
        CData::handShakeData = QJsonObject{{"table_id", "t7"}};
        table->buttonSetupTable_clickHandler();
        rebuild(match({"u1", "p2"}));
        clickItem(stage->stage.get(), table->inviteUserGroup(1));
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent[0].event, QString("table info"));
        QCOMPARE(sent[0].body, (QJsonObject{{"lox", QJsonValue::Null}}));
        QCOMPARE(sent[1].body, (QJsonObject{{"lox", "t7"}}));
        QCOMPARE(sent[2].event, QString("invite list"));
        // An invitation list is asked for by page, starting at 0, and carries no "lox". Its answer
        // does not come through a callback, as the check below shows.
        QCOMPARE(sent[2].body, (QJsonObject{{"p", 0}}));
        QVERIFY(!sent[2].reply);
        table->topup_clickHandler();
        QCOMPARE(popUpsOf<TopupTabbedView>().size(), 1);
        closePopUps();
        // The back key runs the leave of the table (no hand is running).
        const qsizetype before = sent.size();
        table->dispatchEvent("backKeyPressed");
        QCOMPARE(sent.size(), before + 1);
        QCOMPARE(sent.last().event, QString("left table"));
        QCOMPARE(sent.last().body, (QJsonObject{{"id", "t7"}}));
    }

    // Cleanup leaves no running clock, ring, tween or delayed call and no
    // picture; a clock that was about to end never calls back, a letter in
    // flight still does, when the screen goes.
    void cleanupLeavesNothing()
    {
        // The frame clock's own tick.
        const int idle = Clock::pendingCount();
        open();
        rebuild(match({"u1", "p2", "p3", "p4"}));
        closePopUps();
        // Two counters with opposite rules: fired must stay 0 whatever happens, letters must reach
        // 1 when the screen is deleted.
        int fired = 0, letters = 0;
        // Starts one of everything that can outlive a screen: clocks and rings on the seats,
        // blinking, then a message, a flying letter and a delayed call on a card.
        for (UserPlaying *seat : table->users()) {
            seat->startUserWaitingTimer(3, [&fired] { ++fired; });
            seat->startUserWaitingSpin(3, [&fired] { ++fired; });
            seat->setWinBlink();
        }
        table->actionBlockWaitingTimer()->startClock(3, [&fired] { ++fired; });
        table->allowUWaitingTimer()->startClock(3, [&fired] { ++fired; });
        table->addInstantMessage("Chào");
        table->doFlyLetterFromUserToUser("p2", "u1", [&letters] { ++letters; });
        auto *card = new OpenCardGroup("05_1", false);
        table->openCardList()->addChild(card);
        card->waitCard([&fired] { ++fired; });
        table->showSplitPotButton();
        // Shows that something really is pending, without which the equal count after the cleanup
        // would prove nothing.
        QVERIFY(Clock::pendingCount() > idle);

        QPointer<Table> screen = table;
        table->dispatchCleanup();
        QCOMPARE(table->users().size(), 0);
        QCOMPARE(table->numChildren(), 0);
        // Back to the count taken before the screen was opened: only what was already running then
        // may still run.
        QCOMPARE(Clock::pendingCount(), idle);
        int pictures = 0, running = 0;
        // Goes through a group and all its descendants, counting pictures that still hold an image
        // and animations that still run. It is a std::function because a plain lambda cannot call
        // itself by name.
        std::function<void(QGraphicsItem *)> walk = [&](QGraphicsItem *item) {
            // toGraphicsObject() is null for a plain item, and qobject_cast passes null through,
            // so no separate check is needed.
            if (auto *p = qobject_cast<Picture *>(item->toGraphicsObject()))
                pictures += p->hasSource();
            if (auto *o = item->toGraphicsObject())
                for (QAbstractAnimation *a : o->findChildren<QAbstractAnimation *>())
                    running += a->state() == QAbstractAnimation::Running;
            for (QGraphicsItem *c : item->childItems())
                walk(c);
        };
        // The display list is empty by now, but the detached groups remain QObject children of the
        // screen until it is deleted, and that is where they are found.
        for (Group *holder : table->findChildren<Group *>(Qt::FindDirectChildrenOnly))
            walk(holder);
        QCOMPARE(pictures, 0);
        QCOMPARE(running, 0);
        // Well past the 3 s of the clocks, so one that had merely been hidden would call back
        // here.
        Clock::advance(10000);
        QCOMPARE(fired, 0);
        // The screen goes as the navigator deletes it; the letter's callback
        // runs with it.
        QCOMPARE(letters, 0);
        // Deleted here and not in cleanup(), because the letter's callback is part of what is
        // being checked; cleanup() then finds the guarded pointer null.
        delete table.data();
        QVERIFY(!screen);
        QCOMPARE(letters, 1);
        QCOMPARE(Clock::pendingCount(), idle);
    }

    void looks()
    {
        // Takes the same series of pictures once per screen size. Every part ends with cleanup()
        // and init(), so that clocks and flags from one picture do not show in the next.
        for (const LookScreen &sc : TABLE_LOOK_SCREENS) {
            const QString name = sc.name;
            // Reads the stage at the moment of the call, so it stays usable after open() has
            // replaced the stage.
            auto shot = [&](const QString &what) {
                saveShot(stage->stage.get(), QString("table-%1-%2").arg(what, name));
            };
            const QJsonObject snapshot = tableRecord({{"ls", 1}, {"lp", "4821"}}, match({"u1", "p2", "p3", "p4"}));
            open(snapshot, sc.w, sc.h);
            shot("arrival");
            closePopUps();
            rebuild(match({"u1", "p2", "p3", "p4"}));
            table->users()[0]->startUserWaitingTimer(29);
            table->startUserWaitingSpin("p3", 30);
            // 4 s into a 29 s clock and a 30 s ring, so both are drawn partly run down.
            Clock::advance(4000);
            shot("dealing");
            table->stopAllUserWaitingTimer();
            table->stopAllWaitingSpin();
            rebuild(match({"u1", "p2", "p3", "p4"}), true);
            table->setDovoActionBlockParams(true, true, false, true);
            table->setPlateParams(1, 23);
            table->actionBlockWaitingTimer()->startClock(10);
            table->startUserWaitingSpin("p2", 30);
            // Past the end of the 10 s move clock but within the 30 s of the ring on p2's seat.
            Clock::advance(12000);
            shot("playing");
            // "u1" is missing from this match, which turns the player into a watcher of the other
            // three.
            rebuild(match({"p2", "p3", "p4"}), true);
            table->setPlateParams(2, 14);
            table->startUserWaitingSpin("p4", 30);
            Clock::advance(22000);
            shot("watching");
            rebuild(match({"u1", "p2"}));
            // The last hand left the screen in another state; two seated players waiting is set
            // explicitly.
            table->changeState(Table::STATE_NOT_PLAYING);
            shot("two-waiting");
            cleanup();
            init();

            // The host alone with a pot: the centred "Chia gà", the lock menu.
            open(tableRecord({{"ps", 0}}, match({"u1"}, "u1", 40000)), sc.w, sc.h);
            closePopUps();
            rebuild(match({"u1"}, "u1", 40000));
            table->showSplitPotButton();
            shot("split-pot");
            table->lockPassword_clickHandler();
            Clock::advance(300);
            shot("lock-menu");
            cleanup();
            init();

            // The rules pop-up with its note after "play now".
            CData::playNowClicked = true;
            // The flag was raised after init(), which clears it, and before this call, whose
            // arrival pop-up reads it.
            open(tableRecord({{"ps", 1}}), sc.w, sc.h);
            Clock::advance(1000);
            shot("rules-note");
            cleanup();
            // Leaves a fresh state even after the last size, because the test framework runs
            // cleanup() once more when this function returns.
            init();
        }
    }
};

QTEST_MAIN(TestTable)
#include "tst_table.moc"
