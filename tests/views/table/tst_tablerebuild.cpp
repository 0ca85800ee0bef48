// The table's rebuilds from a snapshot: seats, the host's controls and deal
// clocks, the cards on the cloth, the awaited move and a finished hand; the
// newest discard and the registry of the cloth.
#include "FakePlatform.h"
#include "StageTest.h"

#include "Assets.h"
#include "Config.h"
#include "Device.h"
#include "V.h"
#include "components/FindableGroup.h"
#include "components/UserWaitingSpinEclipse.h"
#include "components/UserWaitingTimer.h"
#include "socket/ServerLink.h"
#include "textures/AudioSpriteSheet.h"
#include "textures/SoundEffect.h"
#include "views/base/ImageButton.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/Tween.h"
#include "views/table/AutoLeftTable.h"
#include "views/table/CardGeometry.h"
#include "views/table/OpenCardGroup.h"
#include "views/table/Table.h"
#include "views/table/TableCardDealingGroup.h"
#include "views/table/UserPlaying.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

// Stands in for the audio output: instead of playing, it notes where in the sheet each slice would
// start. It reports itself as idle at all times, so code that asks never sees a cue under way, and
// a non-empty list is enough to show that a cue was requested.
class FakeSound : public SoundEffect
{
public:
    // The list is borrowed, not owned, so it must outlive this object. The fixture declares its
    // list before the sprite sheet that holds the sound, and members are destroyed in reverse
    // order.
    explicit FakeSound(QList<int> *starts) : m_starts(starts) {}
    void playSlice(int startMs, int) override { *m_starts << startMs; }
    bool isPlaying() const override { return false; }
    void stop() override {}

private:
    QList<int> *m_starts;
};

// A player record as the server sends it in opsinfo. Status 0 is the plain case; ownPenalty passes
// 1 to get the penalty mask.
QJsonObject player(const QString &id, int status = 0)
{
    return {{"id", id}, {"n", "Tên " + id}, {"av", ""}, {"c", 5000}, {"status", status}};
}

// The players by server seat ("" for an empty seat), the host and s.
QJsonObject matchOf(const QStringList &ops, const QString &host, int s = 0, int pv = 0)
{
    // Both arrays get one entry per server seat in the same order, so one index names the same
    // seat in each. The ids u1, "", p3 give ops with three strings and opsinfo with a record, null
    // and a record.
    QJsonArray list, info;
    for (const QString &id : ops) {
        list.append(id);
        info.append(id.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(player(id)));
    }
    return {{"id", "M1"}, {"s", s}, {"ops", list}, {"opsinfo", info}, {"hostid", host}, {"pv", pv}};
}

// One entry of a player's discard pile. The time ranks discards across all seated players: the
// greatest one marks the newest card when a running hand is rebuilt.
QJsonObject discard(const QString &id, double time)
{
    return {{"card_id", id}, {"card_index", 1}, {"time", time}};
}

// Gives the card ids in pile order, so the last id is the card most recently put on that seat's
// pile, also when levelling moved it there from another seat.
QStringList pileOf(const UserPlaying *seat)
{
    QStringList out;
    for (const UserPlaying::PileEntry &e : seat->cll)
        out << e.card_id;
    return out;
}

// Goes through all four screen seats, so the result has four entries even with fewer players; an
// unused seat counts as 0.
QList<int> pileLengths(Table *table)
{
    QList<int> out;
    for (int s = 0; s < 4; ++s)
        out << int(table->getUserByIndex(s)->cll.size());
    return out;
}

} // namespace

// Each test gets a new table on a new stage under manual time, feeds it match snapshots through
// showMatch, showMatchIfNeeded or showCurrentMatch, and then checks seats, cards and clocks.
// Nothing here waits in real time: timers and flights move on only through Clock::advance. Much of
// the state is global (CData, Assets, Platform, V), so init sets it up before the table is built
// and cleanup takes it down again.
class TestTableRebuild : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualTime> time;
    std::unique_ptr<StageFixture> stage;
    std::shared_ptr<FakePlatform> phone;
    // A guarded pointer: if the stage or a test destroys the table first, it turns null, and the
    // delete in cleanup then does nothing.
    QPointer<Table> table;
    // Counts completed rebuilds. A test compares the total, so a missing callback and a doubled
    // one both show.
    int callbacks = 0;
    // The app's cues, recorded instead of played.
    QList<int> starts;
    // Owned here while Assets holds only a raw pointer to it, so that pointer has to be cleared
    // before this is reset.
    std::unique_ptr<AudioSpriteSheet> sprite;
    // The map of cue names to slices, read once and reused for the sprite sheet of each test.
    QJsonObject sheet;

    Table::Done counted()
    {
        return [this] { ++callbacks; };
    }
    // The index is the seat on the screen, with 0 at the bottom, not the seat number used by the
    // server.
    UserPlaying *seat(int i) const { return table->getUserByIndex(i); }
    OpenCardGroup *card(const QString &id) const { return table->findOpenCard(id); }
    // Account ids by screen seat, with an empty string where nobody sits. Comparing this list
    // checks the whole turn from server order to screen order at once.
    QStringList seatIds() const { return CData::models.match.accountPositions; }
    // Covers seats 1 to 3 only, because seat 0 follows other rules: it is hidden while the player
    // is in a running hand. Visibility is asked relative to the table, so the state of the table's
    // own ancestors plays no part.
    QList<bool> shown() const
    {
        QList<bool> out;
        for (int i = 1; i < 4; ++i)
            out << seat(i)->isVisibleTo(table);
        return out;
    }
    // Counts only the card objects. Other children of the card layer are skipped, so the number
    // can be compared with the cards in the snapshot.
    int cardsOnCloth() const
    {
        int n = 0;
        for (DisplayObject *d : table->openCardList()->displayChildren())
            n += qobject_cast<OpenCardGroup *>(d) != nullptr;
        return n;
    }
    // A running hand of four with the player at the bottom and the move at
    // naid; acl as given.
    void showRunning(const QJsonArray &acl, const QJsonObject &ca, const QStringList &ops = {"u1", "p2", "p3", "p4"})
    {
        // The first id is both the host and, for a list that starts with u1, the player at the
        // bottom. The value 5 for s marks a running hand.
        table->showCurrentMatch(matchOf(ops, ops.value(0), 5), acl, QJsonValue(), ca, 20, counted());
    }

private slots:
    // Loads what does not change between tests. If a check fails here, Qt Test runs none of the
    // test functions, since they all need the textures and the cue map.
    void initTestCase()
    {
        Assets::initAllTextures();
        QFile map(":/sounds/sprite.json");
        QVERIFY(map.open(QIODevice::ReadOnly));
        sheet = QJsonDocument::fromJson(map.readAll()).object().value("spritemap").toObject();
    }
    void init()
    {
        starts.clear();
        // A new recorder for each test, built after the list is cleared, so cues from an earlier
        // test cannot count.
        sprite = std::make_unique<AudioSpriteSheet>(std::make_unique<FakeSound>(&starts), nullptr, sheet);
        Assets::setAudioSpriteSheets(sprite.get());
        // Manual time is in place before the stage and the table are built, and cleanup releases
        // it only after both are gone. Keep this order, as the table's clocks live on that time.
        time = std::make_unique<ManualTime>();
        stage = std::make_unique<StageFixture>(800, 480);
        phone = FakePlatform::install();
        Device::setManufacturer("Android 13");
        CData::vibrate = true;
        // Muted by default; dealControls turns the sound on for itself because it checks for the
        // cue.
        CData::mute = true;
        // Levelling of the discard piles is on by default. A test that wants the piles exactly as
        // in its snapshot has to switch it off before the rebuild.
        CData::autoMoveCard = true;
        // The models are global and keep the last match, so without this a test would start with
        // the seats and the penalty flag of the one before.
        CData::models.match = Match();
        CData::models.account = Account();
        // This makes u1 the player. A match whose ops do not name u1 is therefore watched as a
        // spectator.
        CData::userHandshakeData = {{"uid", "u1"}, {"uname", "Tester"}, {"cc", 1000}};
        CData::objTableInfo = {{"id", "t7"},
                               {"first", false},
                               {"t", QJsonObject{{"pv", 0}, {"pt", "15"}}},
                               {"ti", QJsonObject{{"cc", 100}, {"ps", 0}, {"ls", 0}}}};
        table = new Table;
        (*stage)->appRoot()->addChild(table);
        QCOMPARE(V::tableView.data(), table.data());
        // Reset after the table is built, so the count covers only the rebuilds made by the test
        // itself.
        callbacks = 0;
    }
    // Tears down in reverse: the table goes before the stage that carries it, and the stage before
    // the time it runs on.
    void cleanup()
    {
        V::tableView.clear();
        delete table;
        stage.reset();
        Platform::setInstance(nullptr);
        // Unregistered before the sheet is freed on the next line; the other way round Assets
        // would hold a dangling pointer for a moment.
        Assets::setAudioSpriteSheets(nullptr);
        sprite.reset();
        Device::setManufacturer({});
        time.reset();
    }

    // --- the cloth's geometry ------------------------------------------------

    void anchorsAndPlaces()
    {
        // Offsets on the cloth scale with this ratio, but card sizes do not. That is why the
        // formulas below multiply 20, 40 or 60 by r and use cw and ch as they are.
        const qreal r = CData::ratio, w = 800, h = 480;
        const qreal cw = CardGeometry::CARD_WIDTH, ch = CardGeometry::CARD_HEIGHT, mh = CardGeometry::MY_CARD_HEIGHT;
        QCOMPARE(QList<int>({int(cw), int(ch), CardGeometry::MY_CARD_WIDTH, int(mh)}), QList<int>({58, 80, 72, 100}));
        // The anchors follow the seats where the screen put them.
        QCOMPARE(QPointF(seat(0)->positionLeftX, seat(0)->positionLeftY),
                 QPointF(w / 2 + 150 * r, h - mh - ch - 3 * r));
        // Seat 1's taken cards start above the seat: centred on its width, a card height of 80
        // plus a gap of 20 r higher than its top edge.
        QCOMPARE(QPointF(seat(1)->positionEatX, seat(1)->positionEatY),
                 QPointF(seat(1)->x() + (seat(1)->width() - cw) / 2, seat(1)->y() - ch - 20 * r));
        QCOMPARE(QPointF(seat(2)->positionLeftStartX, seat(2)->positionLeftStartY), seat(2)->pos());
        // Seat 1's third taken card and seat 2's third discard.
        QCOMPARE(OpenCardGroup::getCalculatedPosition(1, 2, 2),
                 QPointF(seat(1)->positionEatX, seat(1)->positionEatY + 2 * cw / 3));
        // The arguments are the seat, the row (1 for discards, 2 for taken cards) and the index in
        // the row. Cards overlap by two thirds, so each step is 58 / 3, about 19.3, and index 2
        // lies about 38.7 from the anchor. Seat 2's discards run sideways, while seat 1's taken
        // cards above run downwards.
        QCOMPARE(OpenCardGroup::getCalculatedPosition(2, 1, 2),
                 QPointF(seat(2)->positionLeftX + 2 * cw / 3, seat(2)->positionLeftY));

        // For the player the point is the bottom centre: x is 400 - 29 = 371 and y is 480 - 100 =
        // 380.
        QCOMPARE(table->getOpenTargetPoint(0), QPointF(w / 2 - cw / 2, h - mh));
        // For another seat the card is centred on the point 45 r right of and below the seat's
        // corner, hence the half width and half height taken off.
        QCOMPARE(table->getOpenTargetPoint(2), seat(2)->pos() + QPointF(45 * r - cw / 2, 45 * r - ch / 2));
        // A seat index outside the table gives the default point (0, 0) and no failure.
        QCOMPARE(table->getOpenTargetPoint(7), QPointF());

        // Meld rows and layers; a fourth row takes row 0's.
        QCOMPARE(table->getLayDownPosition(0, 0), QPointF((w - 60 * r - cw) / 2, h - mh - 55 * r));
        // Seat 0's rows climb from the bottom edge, 40 r apart, so row 2 lies exactly that far
        // above row 0. The rows are not in order of height: row 1 is not the one in between by
        // this check alone.
        QCOMPARE(table->getLayDownPosition(0, 2), table->getLayDownPosition(0, 0) - QPointF(0, 40 * r));
        QCOMPARE(table->getLayDownPosition(1, 2), QPointF(seat(1)->positionLeftX, h / 2 - ch / 2 - 20 * r));
        QCOMPARE(table->getLayDownPosition(2, 1), QPointF((w - 60 * r - cw) / 2, 130 * r));
        QCOMPARE(table->getLayDownPosition(3, 3), table->getLayDownPosition(3, 0));
        QCOMPARE(table->getLayDownPosition(5, 0), QPointF());
        // The layer depends on the seat and on the row, with the row wrapping after three. Row 4
        // of seat 3 therefore counts as its row 1. Seat -1 falls back to 10.
        const QList<int> depths{Table::getLayDownDepth(0, 0), Table::getLayDownDepth(1, 1),
                                Table::getLayDownDepth(2, 2), Table::getLayDownDepth(3, 4),
                                Table::getLayDownDepth(-1, 0)};
        QCOMPARE(depths, QList<int>({12, 12, 12, 11, 10}));
        // Discards of seats 0 and 3 lie on layer 13, those of seats 1 and 2 on 9, and an unknown
        // seat gets 10. A card that changes seat through levelling must therefore change its layer
        // too.
        QCOMPARE(QList<int>({Table::getLeftDepth(0), Table::getLeftDepth(1), Table::getLeftDepth(2),
                             Table::getLeftDepth(3), Table::getLeftDepth(4)}),
                 QList<int>({13, 9, 9, 13, 10}));
        // Only the first two cards tell a set.
        QCOMPARE(table->getDovoCardDistance({"05_1", "05_3", "06_3"}), 30 * r);
        // Different ranks in the first two cards mean a run, which is laid 20 r apart instead of
        // 30 r. Later checks rest on these steps: the third card lies 60 r along in a set and 40 r
        // along in a run.
        QCOMPARE(table->getDovoCardDistance({"05_1", "06_1", "07_1"}), 20 * r);
        // Cards on the cloth carry this prefixed name. A test that builds a card by hand has to
        // set it as well.
        QCOMPARE(Table::toOpenCardId("13_4"), QString("cardid_13_4"));
    }

    // --- seats ---------------------------------------------------------------

    void seats_data()
    {
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QStringList>("positions");
        QTest::addColumn<QList<bool>>("visible"); // seats 1, 2, 3
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("spectator");
        // With two players the other one sits opposite, on seat 2, and not on the next seat.
        QTest::newRow("two, the player second") << QStringList{"p2", "u1"} << QStringList{"u1", "", "p2", ""}
                                                << QList<bool>{false, true, false} << QString("stateDealing") << false;
        // The order is turned so that the player comes first: u1 has server index 2, so index 3
        // (p4) goes to seat 1, index 0 (p2) to seat 2 and index 1 (p3) to seat 3.
        QTest::newRow("four, the player third")
            << QStringList{"p2", "p3", "u1", "p4"} << QStringList{"u1", "p4", "p2", "p3"}
            << QList<bool>{true, true, true} << QString("stateDealing") << false;
        // Empty server seats are skipped and the rest close up, so p3 moves to seat 1 and the gap
        // ends up last.
        QTest::newRow("a hole") << QStringList{"u1", "", "p3", "p4"} << QStringList{"u1", "p3", "p4", ""}
                                << QList<bool>{true, true, false} << QString("stateDealing") << false;
        // Without the player in the list nothing is turned: the first server seat takes the bottom
        // place.
        QTest::newRow("watching three") << QStringList{"p2", "p3", "p4"} << QStringList{"p2", "p3", "p4", ""}
                                        << QList<bool>{true, true, false} << QString("stateDealing") << true;
        // A list with a single entry leaves the table out of play. Compare the last row, where two
        // entries with one empty still give the dealing state: the length of the list counts, not
        // the number of names.
        QTest::newRow("alone") << QStringList{"u1"} << QStringList{"u1", "", "", ""} << QList<bool>{false, false, false}
                               << QString("stateNotPlaying") << false;
        // With no names at all the player is not among the ids either, so this counts as watching.
        QTest::newRow("nobody named") << QStringList{"", "", ""} << QStringList{"", "", "", ""}
                                      << QList<bool>{false, false, false} << QString("stateDealing") << true;
        QTest::newRow("two, one empty") << QStringList{"u1", ""} << QStringList{"u1", "", "", ""}
                                        << QList<bool>{false, false, false} << QString("stateDealing") << false;
    }
    void seats()
    {
        QFETCH(QStringList, ops);
        QFETCH(QStringList, positions);
        QFETCH(QList<bool>, visible);
        QFETCH(QString, state);
        QFETCH(bool, spectator);
        // Four players first, so that hiding and emptying show.
        table->showMatch(matchOf({"p5", "p6", "u1", "p7"}, "p5"), counted());
        table->showMatch(matchOf(ops, ops.value(0)), counted());
        QCOMPARE(callbacks, 2);
        QCOMPARE(seatIds(), positions);
        QCOMPARE(shown(), visible);
        QCOMPARE(table->currentState(), state);
        QCOMPARE(table->actionBlockChauRia(), spectator);
        // Only named seats are checked for a name; what an empty seat's label holds is left open.
        for (int i = 0; i < 4; ++i)
            if (!positions.at(i).isEmpty())
                QCOMPARE(seat(i)->userName->text(), "Tên " + positions.at(i));
        // In the row where nobody is named this looks up an empty id, which must find no seat even
        // though four seats have no account.
        QCOMPARE(table->getUserByAccountId(positions.at(0)), positions.at(0).isEmpty() ? nullptr : seat(0));
        QCOMPARE(table->getUserByAccountId(""), nullptr);
    }

    void seatLookUps()
    {
        table->showMatch(matchOf({"u1", "p2", "p3"}, "u1"), counted());
        QCOMPARE(table->getUserByIndex(3), seat(3));
        // The plain lookup returns a seat whether it is shown or not, and null beyond index 3. The
        // lookup below also gives null for a seat that is hidden.
        QCOMPARE(table->getUserByIndex(4), nullptr);
        QCOMPARE(table->getUserAtPositionIndexIfVisible(3), nullptr);
        QCOMPARE(table->getUserAtPositionIndexIfVisible(2), seat(2));
        QCOMPARE(table->getUserAtPositionIndexIfVisible(-1), nullptr);
        QCOMPARE(table->getUserByAccountId("p3"), seat(2));
        QCOMPARE(table->getUserByAccountId("zz"), nullptr);
        // Seat 0 counts also while hidden in play.
        table->showCurrentMatch(matchOf({"u1", "p2", "p3"}, "u1", 5), {}, {}, {}, 20, counted());
        QVERIFY(!seat(0)->isVisibleTo(table));
        QCOMPARE(table->getUserAtPositionIndexIfVisible(0), seat(0));
    }

    // --- the host's controls and the deal clocks -----------------------------

    void dealControls_data()
    {
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("tournament");
        QTest::addColumn<bool>("overlay");
        QTest::addColumn<bool>("deal"); // "Chia bài" shown
        QTest::addColumn<bool>("swap"); // "Bốc chỗ" shown
        QTest::addColumn<int>("vibrations");
        QTest::addColumn<int>("clockSeat"); // -1 none
        QTest::addColumn<bool>("cue");
        QTest::addColumn<bool>("hooked");
        // A lone host gets no overlay, no clock and no cue, as there is nobody to deal to.
        QTest::newRow("host alone") << QStringList{"u1"} << "u1" << false << false << false << false << 0 << -1 << false
                                    << false;
        // Two players can deal but not swap seats; the swap button needs a third player, as the
        // next row shows.
        QTest::newRow("host and one") << QStringList{"u1", "p2"} << "u1" << false << true << true << false << 1 << 0
                                      << true << true;
        QTest::newRow("host and two") << QStringList{"u1", "p2", "p3"} << "u1" << false << true << true << true << 1
                                      << 0 << true << true;
        // In a tournament the host gets neither button, yet the clock still runs and stays hooked,
        // so the deal starts when the time is up.
        QTest::newRow("tournament host") << QStringList{"u1", "p2", "p3"} << "u1" << true << true << false << false << 1
                                         << 0 << true << true;
        // The clock runs on the host's seat wherever that is: u1 takes seat 0, p3 seat 1 and p2
        // seat 2. Vibration, cue and hook belong to the player's own deal and stay off.
        QTest::newRow("another host") << QStringList{"p2", "u1", "p3"} << "p2" << false << true << false << false << 0
                                      << 2 << false << false;
        // The host sits on seat 0 here, but that seat is not the player's. The clock alone must
        // run, which shows that the hook goes by account and not by seat 0.
        QTest::newRow("watching, host at the bottom")
            << QStringList{"p2", "p3"} << "p2" << false << true << false << false << 0 << 0 << false << false;
        QTest::newRow("watching, host on top")
            << QStringList{"p2", "p3"} << "p3" << false << true << false << false << 0 << 2 << false << false;
    }
    void dealControls()
    {
        QFETCH(QStringList, ops);
        QFETCH(QString, host);
        QFETCH(bool, tournament);
        QFETCH(bool, overlay);
        QFETCH(bool, deal);
        QFETCH(bool, swap);
        QFETCH(int, vibrations);
        QFETCH(int, clockSeat);
        QFETCH(bool, cue);
        QFETCH(bool, hooked);
        // The flag has to be set before the rebuild, which reads it when it lays out the host's
        // controls.
        CData::objTableInfo.insert("first", tournament);
        CData::mute = false;
        // A failed check returns from the function at once, so the guard is what restores the
        // muted state for later tests.
        const auto quiet = qScopeGuard([] { CData::mute = true; });

        table->showMatch(matchOf(ops, host), counted());
        QCOMPARE(callbacks, 1);
        TableCardDealingGroup *group = table->tableCardDealingGroup();
        QCOMPARE(group != nullptr, overlay);
        if (group) {
            QCOMPARE(group->startDealingButton->isVisibleTo(group), deal);
            QCOMPARE(group->swapSeatButton->isVisibleTo(group), swap);
            // Equal cache keys show that the overlay uses the texture from Assets itself, with no
            // need to compare pixels.
            QCOMPARE(group->centerImage->source().cacheKey(), Assets::getTexture("card200_0_6").cacheKey());
        }
        QCOMPARE(phone->deviceInfoExtension.vibrations.size(), vibrations);
        for (int s = 0; s < 4; ++s) {
            UserWaitingTimer *clock = seat(s)->userWaitingTimer;
            // Checks all four clocks, not just the expected one. With clockSeat -1 no index
            // matches, so every clock has to stand still.
            QCOMPARE(clock->isRunning(), s == clockSeat);
            if (s == clockSeat)
                QCOMPARE(clock->duration, 29);
        }
        QCOMPARE(!starts.isEmpty(), cue);
        QCOMPARE(table->isStartDealingHooked(), hooked);
    }

    // "match changed" stops no clock: a second rebuild must not hook the deal
    // twice. At the clock's end the listener is gone for good.
    void dealHookedOnce()
    {
        QList<QJsonObject> deals;
        // The handler holds a reference to a local list, so it must not stay installed after this
        // function ends.
        ServerLink::sender = [&deals](const QString &event, const QJsonObject &body, ServerLink::Reply) {
            if (event == "match action")
                deals << body;
        };
        // Declared after the list, so it runs before the list is destroyed, also when a check
        // fails half way.
        const auto restore = qScopeGuard([] {
            ServerLink::sender = nullptr;
            V::hideLoadingDialog();
        });
        table->showMatch(matchOf({"u1", "p2"}, "u1"), counted());
        // Ten seconds into the 29 second clock the table is rebuilt with a third player.
        Clock::advance(10000);
        table->showMatch(matchOf({"u1", "p2", "p3"}, "u1"), counted());
        UserWaitingTimer *clock = seat(0)->userWaitingTimer;
        // The second rebuild has left a listener in place; the clock must start over without
        // adding another one.
        QVERIFY(clock->hasEventListener(UserWaitingTimer::TIMER_COMPLETED));
        Clock::advance(29000);
        // The first clock would have ended by now, having had 19 seconds left. That this one still
        // runs shows the count began anew at the second rebuild.
        QVERIFY(clock->isRunning());
        Clock::advance(1100);
        QVERIFY(!clock->isRunning());
        QVERIFY(!table->isStartDealingHooked());
        QVERIFY(!clock->hasEventListener(UserWaitingTimer::TIMER_COMPLETED));
        // The end of the clock is no rebuild: the count stays at the two calls of showMatch.
        QCOMPARE(callbacks, 2);
        // One deal is asked for, without a press.
        Clock::advance(1000);
        // A listener hooked twice would send two deals here. The body's -1 below cannot come from
        // a missing field, as toInt then gives 0.
        QCOMPARE(deals.size(), 1);
        QCOMPARE(deals.first().value("a").toInt(), -1);
    }

    void splitPotOnOverlay()
    {
        // A pot of 500 and the player as host bring up the split button next to the deal controls.
        table->showMatch(matchOf({"u1", "p2"}, "u1", 0, 500), counted());
        QVERIFY(table->tableCardDealingGroup()->splitPotButton);
        QVERIFY(table->tableCardDealingGroup()->splitPotButton->isVisibleTo(table->tableCardDealingGroup()));
        table->showMatch(matchOf({"p2", "u1"}, "p2", 0, 500), counted());
        // With another host the button is not even created, so code that uses it has to test the
        // pointer first. The pot itself is still shown to everyone at the table.
        QVERIFY(!table->tableCardDealingGroup()->splitPotButton);
        QCOMPARE(table->potValue()->text(), QString("500"));
    }

    void overlayPlaceAndLife()
    {
        table->showMatch(matchOf({"u1", "p2"}, "u1"), counted());
        QPointer<TableCardDealingGroup> first = table->tableCardDealingGroup();
        // Under the instant messages and the chat, over everything else.
        const QList<QGraphicsItem *> layers = table->childItems();
        // childItems returns the items in stacking order, the topmost last. Third from the end
        // means exactly two layers lie above the overlay.
        QCOMPARE(layers.indexOf(first), layers.size() - 3);
        const qreal r = CData::ratio;
        QCOMPARE(first->centerImage->size(), QSizeF(44.28 * r, 60 * r));
        QCOMPARE(first->startDealingButton->y() + first->startDealingButton->height(), first->centerImage->y());
        // The swap button keeps its place beside the deal button although it is hidden with two
        // players, so no layout step is needed when a third one joins.
        QCOMPARE(first->swapSeatButton->x(),
                 first->startDealingButton->x() + first->startDealingButton->width() + 10 * r);
        // The same match again still replaces the overlay. The guarded pointer turns null only if
        // the old object was really destroyed and not just hidden.
        table->showMatch(matchOf({"u1", "p2"}, "u1"), counted());
        QVERIFY(!first);
        QVERIFY(table->tableCardDealingGroup());
        table->showMatch(matchOf({"u1"}, "u1"), counted());
        QVERIFY(!table->tableCardDealingGroup());
        table->showMatch(matchOf({"u1", "p2"}, "u1"), counted());
        // A running hand removes the overlay as well, so it cannot lie over the cards.
        table->showCurrentMatch(matchOf({"u1", "p2"}, "u1", 5), {}, {}, {}, 20, counted());
        QVERIFY(!table->tableCardDealingGroup());
        QCOMPARE(table->currentState(), QString("statePlaying"));
    }

    void matchIfNeeded()
    {
        table->showMatch(matchOf({"u1", "p2", "p3"}, "u1"), counted());
        QPointer<TableCardDealingGroup> overlay = table->tableCardDealingGroup();
        QVERIFY(seat(0)->userWaitingTimer->isRunning());
        // The same players in another order: only the callback.
        table->showMatchIfNeeded(matchOf({"p3", "u1", "p2"}, "u1"), counted());
        QCOMPARE(callbacks, 2);
        // This is the real proof that nothing was rebuilt. The seats alone could not tell, because
        // p3, u1, p2 turned to start at u1 gives the same order as before.
        QVERIFY(overlay);
        QCOMPARE(seatIds(), QStringList({"u1", "p2", "p3", ""}));
        QVERIFY(seat(0)->userWaitingTimer->isRunning());
        // A new player: rebuilt, no host controls, no clock.
        table->showMatchIfNeeded(matchOf({"u1", "p2", "p3", "p4"}, "u1"), counted());
        QCOMPARE(callbacks, 3);
        // The old overlay is destroyed and a new one takes its place, this time without the deal
        // button although u1 is still the host.
        QVERIFY(!overlay);
        QVERIFY(table->tableCardDealingGroup());
        QVERIFY(!table->tableCardDealingGroup()->startDealingButton->isVisibleTo(table->tableCardDealingGroup()));
        QCOMPARE(seatIds(), QStringList({"u1", "p2", "p3", "p4"}));
        for (int s = 0; s < 4; ++s)
            QVERIFY(!seat(s)->userWaitingTimer->isRunning());
        // Only the first showMatch vibrated; the rebuild through showMatchIfNeeded adds nothing.
        QCOMPARE(phone->deviceInfoExtension.vibrations.size(), 1);
    }

    // Whatever the record holds, each rebuild calls back once.
    void callbackOnce_data()
    {
        QTest::addColumn<QJsonObject>("m");
        QTest::newRow("empty") << QJsonObject();
        QTest::newRow("nobody named") << QJsonObject{{"ops", QJsonArray{"", ""}}, {"opsinfo", QJsonArray{}}};
        QTest::newRow("no records") << QJsonObject{{"ops", QJsonArray{"u1", "p2"}}, {"s", 5}};
        // The record list is shorter than ops and holds a number and a string, so a seat may find
        // either a wrong type or nothing at its index.
        QTest::newRow("records not objects")
            << QJsonObject{{"ops", QJsonArray{"u1", "p2", "p3"}}, {"opsinfo", QJsonArray{1, "x"}}, {"hostid", "u1"}};
        // Each field has a type other than the expected one, down to a string where the list of
        // players belongs.
        QTest::newRow("wrong types") << QJsonObject{{"ops", "u1"}, {"opsinfo", 3}, {"s", "x"}, {"pv", QJsonArray{}}};
    }
    void callbackOnce()
    {
        QFETCH(QJsonObject, m);
        // Each list in the first entry is of a wrong kind: a number, an array holding a number,
        // and a string. The second entry is no object at all.
        const QJsonArray acl{QJsonObject{{"uid", "u1"}, {"cll", 5}, {"ph", QJsonArray{3}}, {"cle", "x"}}, 7};
        table->showMatch(m, counted());
        table->showMatchIfNeeded(m, counted());
        table->showCurrentMatch(m, acl, "cl", QJsonObject{{"a", "x"}, {"time", "y"}}, QJsonValue(), counted());
        table->showCurrentMatch(m, 3, 4, 5, 6, counted());
        // Four rebuilds must give four callbacks. An early return that skipped the callback would
        // leave whoever waits for the rebuild stuck.
        QCOMPARE(callbacks, 4);
    }

    // Each rebuild hands the table's step seam its real completion.
    void stepSeam()
    {
        QList<Table::Done> held;
        QStringList steps;
        // The seam keeps each completion and does not call it, so the rebuilds are done but not
        // reported until the test says so.
        Table::stepSeam = [&](const QString &step, const QJsonObject &, Table::Done done) {
            steps << step;
            held << done;
        };
        table->showMatch(matchOf({"u1", "p2"}, "u1"), counted());
        // The same two players as before: the path that rebuilds nothing goes through the seam as
        // well.
        table->showMatchIfNeeded(matchOf({"p2", "u1"}, "u1"), counted());
        table->showCurrentMatch(matchOf({"u1", "p2"}, "u1", 5), {}, {}, {}, 1, counted());
        // Removed before the first check, because the handler refers to locals of this function
        // and a failed check returns at once.
        Table::stepSeam = nullptr;
        QCOMPARE(steps, QStringList({"showMatch", "showMatchIfNeeded", "showCurrentMatch"}));
        QCOMPARE(callbacks, 0);
        // Each completion is called twice but may count once: three held, six calls, three
        // callbacks.
        for (const Table::Done &d : held) {
            d();
            d();
        }
        QCOMPARE(callbacks, 3);
    }

    // --- the cards of a running hand ------------------------------------------

    void cardsOnTheCloth()
    {
        // The snapshot mixes the hard cases: a taken card that is also part of a meld, a fourth
        // meld, the player's own taken card, and an entry for an account without a seat whose
        // discard has the greatest time of all.
        const QJsonArray acl{
            QJsonObject{{"uid", "p2"},
                        {"cll", QJsonArray{discard("01_1", 1), discard("02_1", 5)}},
                        {"ph", QJsonArray{QJsonArray{"07_1", "07_2", "07_3"}, QJsonArray{"03_2", "04_2", "05_2"},
                                          QJsonArray{"09_4", "10_4", "11_4"}, QJsonArray{"12_1", "12_2", "12_3"}}},
                        {"cle", QJsonArray{QJsonObject{{"card_id", "07_2"}, {"card_index", 3}},
                                           QJsonObject{{"card_id", "13_3"}, {"card_index", 4}}}}},
            QJsonObject{{"uid", "p3"}, {"cll", QJsonArray{discard("08_3", 9), discard("06_4", 2)}}},
            // The player's own taken card is in the hand.
            QJsonObject{{"uid", "u1"},
                        {"cll", QJsonArray{discard("13_1", 7)}},
                        {"cle", QJsonArray{QJsonObject{{"card_id", "02_3"}}}}},
            QJsonObject{{"uid", "nobody"}, {"cll", QJsonArray{discard("13_2", 99)}}}};
        // The move at the right, levelling off here.
        CData::autoMoveCard = false;
        showRunning(acl, {{"a", 12}, {"naid", "p2"}, {"time", 9500}});
        QCOMPARE(callbacks, 1);
        QCOMPARE(table->currentState(), QString("statePlaying"));
        QVERIFY(table->openCardList()->isVisibleTo(table));
        // 2 + 12 + 1 taken + 2 + 1: the seatless entry and the own taken card left out.
        QCOMPARE(cardsOnCloth(), 18);
        QVERIFY(!card("13_2"));
        QVERIFY(!card("02_3"));

        // Piles: resting places, layers, entries.
        QCOMPARE(pileOf(seat(1)), QStringList({"01_1", "02_1"}));
        // The piles keep the order of the snapshot, so 02_1 has index 1 in the row of discards.
        QCOMPARE(card("02_1")->pos(), OpenCardGroup::getCalculatedPosition(1, 1, 1));
        QCOMPARE(card("02_1")->zValue(), 9.0);
        QCOMPARE(card("13_1")->zValue(), 13.0);
        // The resting place is stored on the card too. A card shown as the newest needs it to find
        // its way back.
        QCOMPARE(*card("02_1")->originPoint, card("02_1")->pos());
        QCOMPARE(seat(1)->cll.at(1).uid, QString("p2"));

        // Melds: three rows, a fourth on row 0's place and layer.
        const qreal r = CData::ratio;
        // All four melds are kept in the list, although the fourth shares its place on the cloth
        // with the first.
        QCOMPARE(seat(1)->dovoList.size(), 4);
        QCOMPARE(card("07_1")->pos(), table->getLayDownPosition(1, 0));
        // 07_1 and 07_2 have the same rank, so the step is 30 r and the third card lies 2 * 30 r
        // along. In the run below it is 2 * 20 r.
        QCOMPARE(card("07_3")->pos(), table->getLayDownPosition(1, 0) + QPointF(60 * r, 0));
        QCOMPARE(card("05_2")->pos(), table->getLayDownPosition(1, 1) + QPointF(40 * r, 0));
        QCOMPARE(card("09_4")->zValue(), 10.0);
        QCOMPARE(card("12_3")->pos(), table->getLayDownPosition(1, 0) + QPointF(60 * r, 0));
        QCOMPARE(card("12_1")->zValue(), 11.0);
        // Cards in a meld carry no seat index, which keeps them out of the rows that a reposition
        // moves.
        QCOMPARE(card("07_1")->positionUserIndex, -1);

        // Taken cards: the one in a meld once, not in cle; the other in the row.
        QCOMPARE(seat(1)->cle.size(), 1);
        QCOMPARE(seat(1)->cle.at(0).card_id, QString("13_3"));
        // 07_2 was dropped from the taken cards because the meld holds it, so 13_3 moves up to
        // index 0 despite its card_index of 4.
        QCOMPARE(card("13_3")->pos(), OpenCardGroup::getCalculatedPosition(1, 2, 0));
        QCOMPARE(card("13_3")->zValue(), 1.0);
        QCOMPARE(card("13_3")->positionUserType, 2);
        // Counted by name over all children, because a lookup by id returns a single card and
        // would hide a second one with the same name.
        int named0702 = 0;
        for (DisplayObject *d : table->openCardList()->displayChildren())
            named0702 += d->name() == "cardid_07_2";
        QCOMPARE(named0702, 1);

        // The newest is the greatest time, at its place and size.
        QCOMPARE(table->newestCard(), card("08_3"));
        // After a rebuild the newest card lies at normal size, with no flight and no change under
        // way.
        QCOMPARE(card("08_3")->size(), QSizeF(CardGeometry::CARD_WIDTH, CardGeometry::CARD_HEIGHT));
        QVERIFY(!table->isChangingNewestCard());
        // Another's move: the ring of floor(9.5) s on that seat, no own clock.
        QVERIFY(seat(1)->userWaitingSpin()->isSweeping());
        QCOMPARE(seat(1)->userWaitingSpin()->duration, 9);
        QVERIFY(!table->actionBlockWaitingTimer()->isRunning());
        QCOMPARE(table->currentTurnUserId(), QString("p2"));
        // With levelling off the piles stay as sent: one for u1, two each for p2 and p3, none for
        // p4.
        QCOMPARE(pileLengths(table), QList<int>({1, 2, 2, 0}));
    }

    // A rebuild of the same hand lays the same cloth.
    void rebuildTwice()
    {
        const QJsonArray acl{QJsonObject{{"uid", "p3"},
                                         {"cll", QJsonArray{discard("08_3", 9)}},
                                         {"ph", QJsonArray{QJsonArray{"07_1", "07_2", "07_3"}}}}};
        showRunning(acl, {{"a", 11}, {"naid", "p3"}});
        const int first = cardsOnCloth();
        const QPointF place = card("07_2")->pos();
        showRunning(acl, {{"a", 11}, {"naid", "p3"}});
        // Four cards both times: one discard and three in the meld. Had the first cloth not been
        // cleared, there would be eight.
        QCOMPARE(cardsOnCloth(), first);
        QCOMPARE(card("07_2")->pos(), place);
        QCOMPARE(seat(2)->dovoList.size(), 1);
        QCOMPARE(callbacks, 2);
        // The default turn time when the move has none.
        QCOMPARE(seat(2)->userWaitingSpin()->duration, Config::MATCH_WAIT.BOC_BAI);
    }

    void levelling_data()
    {
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QList<int>>("piles"); // by screen seat
        QTest::addColumn<bool>("setting");
        QTest::addColumn<QList<int>>("after");
        // Eight cards for three seats: two each, with the remaining two going to the later seats,
        // which gives 2, 3, 3. The player, who has the move, keeps the shorter pile.
        QTest::newRow("5 1 2") << QStringList{"u1", "p2", "p3"} << QList<int>{5, 1, 2, 0} << true
                               << QList<int>{2, 3, 3, 0};
        QTest::newRow("5 1 2, setting off")
            << QStringList{"u1", "p2", "p3"} << QList<int>{5, 1, 2, 0} << false << QList<int>{5, 1, 2, 0};
        // Ten cards for four seats give two each and one more for seats 2 and 3.
        QTest::newRow("four seats") << QStringList{"u1", "p2", "p3", "p4"} << QList<int>{4, 3, 2, 1} << true
                                    << QList<int>{2, 2, 3, 3};
    }
    void levelling()
    {
        QFETCH(QStringList, ops);
        QFETCH(QList<int>, piles);
        QFETCH(bool, setting);
        QFETCH(QList<int>, after);
        CData::autoMoveCard = setting;
        QJsonArray acl;
        int n = 0;
        for (int s = 0; s < ops.size(); ++s) {
            QJsonArray cll;
            // Counts n through all piles to get ids that do not repeat: n / 4 + 1 is the rank and
            // n % 4 + 1 the suit. Seat 0's five cards are 01_1 to 01_4 and then 02_1 for n = 4.
            // The time is n too, so it rises with the id.
            for (int k = 0; k < piles[s]; ++k, ++n)
                cll.append(discard(QStringLiteral("%1_%2").arg(n / 4 + 1, 2, 10, QChar('0')).arg(n % 4 + 1), n));
            acl.append(QJsonObject{{"uid", ops[s]}, {"cll", cll}});
        }
        // The ids in ops start with u1, so the server order here is already the screen order and
        // the piles can be given by screen seat.
        showRunning(acl, {{"a", 11}, {"naid", "u1"}}, ops);
        QCOMPARE(pileLengths(table), after);
        QCOMPARE(table->autoMoveCard(), setting);
        // Every moved card rests where its pile says, on its layer.
        for (int s = 0; s < 4; ++s)
            for (int k = 0; k < seat(s)->cll.size(); ++k) {
                OpenCardGroup *c = card(seat(s)->cll.at(k).card_id);
                // A moved card must take over its new seat, index, place and layer together; one
                // left behind would send it back to the old pile at the next reposition.
                QCOMPARE(c->positionUserIndex, s);
                QCOMPARE(c->positionIndex, k);
                QCOMPARE(c->pos(), OpenCardGroup::getCalculatedPosition(s, 1, k));
                QCOMPARE(c->zValue(), qreal(Table::getLeftDepth(s)));
            }
        if (setting && ops.size() == 3) {
            // Seat 0's last two went to seat 1, the one before to seat 2.
            QCOMPARE(pileOf(seat(1)).mid(1), QStringList({"02_1", "01_4"}));
            // Seat 0 gives its cards away from the top: 02_1 and 01_4 go to seat 1, then 01_3 to
            // seat 2. Seat 1's own 02_2 comes first and is skipped by the check above.
            QCOMPARE(pileOf(seat(2)).last(), QString("01_3"));
            // The entry keeps the account that made the discard, even though the card now lies on
            // another player's pile.
            QCOMPARE(seat(2)->cll.last().uid, QString("u1"));
            // The target counts match the piles after levelling. Seat 3 has no player and holds
            // -1, which keeps it apart from a target of 0.
            QCOMPARE((QList<int>{seat(0)->validLeftCount, seat(1)->validLeftCount, seat(2)->validLeftCount,
                                 seat(3)->validLeftCount}),
                     QList<int>({2, 3, 3, -1}));
        }
    }

    // The awaited move of the player: deck, buttons and the own clock.
    void ownMove_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("seconds");
        // The time comes in milliseconds and is cut to whole seconds, not rounded: 9500 gives 9.
        QTest::newRow("discard, 9.5 s") << 11 << 9500 << 9;
        // 800 ms is cut to 0 seconds. The clock is then shown but does not run.
        QTest::newRow("draw, under a second") << 12 << 800 << 0;
        QTest::newRow("lay-down") << 301 << 20000 << 20;
        QTest::newRow("send") << 312 << 15000 << 15;
        QTest::newRow("another code") << 22 << 4000 << 4;
    }
    void ownMove()
    {
        QFETCH(int, a);
        QFETCH(int, ms);
        QFETCH(int, seconds);
        showRunning({}, {{"a", a}, {"naid", "u1"}, {"time", ms}, {"subInfo", QJsonObject{{"eat", true}}}});
        UserWaitingTimer *own = table->actionBlockWaitingTimer();
        QVERIFY(own->isVisibleTo(table));
        QCOMPARE(own->duration, seconds);
        // A clock of no seconds shows 0 and never ends.
        QCOMPARE(own->isRunning(), seconds > 0);
        // The player's own move is timed by the clock in the action block, so no seat may show a
        // ring, the player's own included.
        for (int s = 0; s < 4; ++s)
            QVERIFY(!seat(s)->userWaitingSpin()->isSweeping());
        QCOMPARE(table->currentTurnUserId(), QString("u1"));
    }

    // Clock-made moves act only while the client-kept status says the hand
    // plays. A snapshot without it (a real server may leave it out) arms the
    // lay-down clock, which then ends without a move and without an idle turn.
    void clockMadeMoveNeedsStatus_data()
    {
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<int>("idleTurns");
        // An undefined value stands for leaving the field out, since the test inserts it only when
        // it is defined.
        QTest::newRow("no status") << QJsonValue(QJsonValue::Undefined) << 0;
        QTest::newRow("dealing") << QJsonValue(1) << 0;
        // The one row in which the clock makes a move. The same number serves as the count of idle
        // turns and of messages sent.
        QTest::newRow("playing") << QJsonValue(5) << 1;
    }
    void clockMadeMoveNeedsStatus()
    {
        QFETCH(QJsonValue, status);
        QFETCH(int, idleTurns);
        // The counter is static and outlives the table, so it is cleared before and after the
        // test.
        AutoLeftTable::noActionCount = 0;
        QList<QJsonObject> sent;
        ServerLink::sender = [&sent](const QString &event, const QJsonObject &body, ServerLink::Reply) {
            if (event == "match action")
                sent << body;
        };
        QJsonObject m = matchOf({"u1", "p2"}, "u1", 5);
        if (!status.isUndefined())
            m.insert("status", status);
        // The hand holds the set 01_1, 01_2, 01_3 and one spare card. The awaited move proposes
        // that set in clp, and the rebuild selects it.
        const QJsonObject cl{{"fcl", QJsonArray{"01_1", "01_2", "01_3", "09_4"}}, {"ecl", QJsonArray()}};
        const QJsonObject ca{{"a", 301},
                             {"naid", "u1"},
                             {"time", 3200},
                             {"subInfo", QJsonObject{{"clp", QJsonArray{"01_1", "01_2", "01_3"}}}}};
        table->showCurrentMatch(m, {}, cl, ca, 20, counted());
        // 3200 ms is cut to 3 seconds; the 4100 ms below take the clock past its end.
        QCOMPARE(table->actionBlockWaitingTimer()->duration, 3);
        QCOMPARE(table->countSelectedCards(), 3);
        QVERIFY(table->actionLaydownTrippleButton()->isVisibleTo(table));
        Clock::advance(4100);
        QVERIFY(!table->actionBlockWaitingTimer()->isRunning());
        // Taken out before the checks, as the handler refers to a local list and a failed check
        // would leave it installed.
        ServerLink::sender = nullptr;
        QCOMPARE(AutoLeftTable::noActionCount, idleTurns);
        // Without the playing status nothing may be sent, even though the clock has run out and
        // the cards are selected.
        QCOMPARE(sent.size(), idleTurns);
        if (!sent.isEmpty()) {
            QCOMPARE(sent.first().value("a").toInt(), 301);
            QCOMPARE(sent.first().value("dsc").toArray(), (QJsonArray{"01_1", "01_2", "01_3"}));
            QCOMPARE(sent.first().value("bc").toInt(), 0);
        }
        // Without a move the lay-down stays offered to the player.
        QCOMPARE(table->actionLaydownTrippleButton()->isVisibleTo(table), idleTurns == 0);
        AutoLeftTable::noActionCount = 0;
    }

    void finishedHand()
    {
        QJsonObject m = matchOf({"u1", "p2", "p3"}, "u1", 5);
        // Four results: a winner with two cards left, the player with points and a meld, a loser
        // with an empty hand, and an account that has no seat and must be left out.
        m.insert(
            "kq",
            QJsonArray{
                QJsonObject{{"aid", "p2"}, {"kqt", "Nhất"}, {"p", 0}, {"w", true}, {"cl", QJsonArray{"01_1", "02_1"}}},
                QJsonObject{{"aid", "u1"},
                            {"kqt", "Bét"},
                            {"p", 12},
                            {"cl", QJsonArray{"05_3"}},
                            {"ph", QJsonArray{QJsonArray{"09_1", "09_2", "09_3"}}}},
                QJsonObject{{"aid", "p3"}, {"kqt", "Móm"}, {"p", 200}, {"cl", QJsonArray{}}},
                QJsonObject{{"aid", "zz"}, {"kqt", "?"}, {"cl", QJsonArray{"13_4"}}}});
        table->showCurrentMatch(m, {}, {}, QJsonObject{{"a", 23}, {"naid", "p2"}, {"m", "Kết quả"}}, 20, counted());
        QCOMPARE(callbacks, 1);
        // The winner's mask shows only the text of the result, in green.
        QCOMPARE(seat(1)->maskText(), QString("Nhất"));
        QCOMPARE(seat(1)->maskColour(), 0x00FF00u);
        // The points follow on a second line for the 12 points of this result. The loser with 200
        // points gets the text alone.
        QCOMPARE(seat(0)->maskText(), QString("Bét\n12 điểm"));
        QCOMPARE(seat(0)->maskColour(), 0xFFFF00u);
        QCOMPARE(seat(2)->maskText(), QString("Móm"));
        // Revealed hands beside the seats, the melds not laid again.
        QVERIFY(table->remainHandCards(1));
        // One child for each card left in the hand, here 01_1 and 02_1.
        QCOMPARE(table->remainHandCards(1)->numChildren(), 2);
        // Seat 1's revealed hand takes the x of its taken row but a fixed height of 50 r, whereas
        // seat 0's starts right at its own anchor.
        QCOMPARE(table->remainHandCards(1)->pos(), QPointF(seat(1)->positionEatX, 50 * CData::ratio));
        QCOMPARE(table->remainHandCards(0)->pos(), QPointF(seat(0)->positionEatX, seat(0)->positionEatY));
        QCOMPARE(table->remainHandCards(0)->zValue(), 13.0);
        // An empty hand creates no group at all, so the accessor gives null and callers have to
        // expect that.
        QVERIFY(!table->remainHandCards(2));
        QVERIFY(!card("09_1"));
        // The player's own seat shows its mask; no clock or ring runs.
        QVERIFY(seat(0)->isVisibleTo(table));
        QVERIFY(!table->actionBlockWaitingTimer()->isRunning());
        for (int s = 0; s < 4; ++s)
            QVERIFY(!seat(s)->userWaitingSpin()->isSweeping());
        // The next rebuild clears them.
        table->showMatch(matchOf({"u1", "p2", "p3"}, "u1"), counted());
        QVERIFY(!table->remainHandCards(0));
        QVERIFY(!table->remainHandCards(1));
        QVERIFY(!seat(1)->hasMask());
    }

    void revealWithMelds()
    {
        showRunning({}, {{"a", 11}, {"naid", "p2"}});
        table->showRemainHandCards(
            "p3", {{"ph", QJsonArray{QJsonArray{"09_1", "10_1", "11_1"}}}, {"cl", QJsonArray{"01_2"}}});
        // Unlike the finished hand above, a single reveal does lay down the melds it brings along.
        QCOMPARE(seat(2)->dovoList.size(), 1);
        // Right after the call the cards still lie at the seat, where their flight begins.
        QCOMPARE(card("10_1")->pos(), table->getOpenTargetPoint(2));
        Clock::advance(CardGeometry::CARD_FLY_TIME + 100);
        // After the flight the middle card of the run rests one step of 20 r along the row.
        QCOMPARE(card("10_1")->pos(), table->getLayDownPosition(2, 0) + QPointF(20 * CData::ratio, 0));
        QCOMPARE(table->remainHandCards(2)->numChildren(), 1);
        // Masks by account; nothing for one without a seat.
        table->setMaskForUserId("p4", "ĐÃ RỜI");
        QCOMPARE(seat(3)->maskText(), QString("ĐÃ RỜI"));
        table->hideMaskForUserId("p4");
        QVERIFY(!seat(3)->hasMask());
        // No seat belongs to this id, so the mask and the revealed hand must both be dropped
        // without touching another seat.
        table->setMaskForUserId("zz", "x");
        table->showRemainHandCards("zz", {{"cl", QJsonArray{"01_3"}}});
        for (int s = 0; s < 4; ++s)
            QVERIFY(!seat(s)->hasMask());
        QVERIFY(!card("01_3"));
    }

    void ownPenalty()
    {
        QJsonObject m = matchOf({"u1", "p2"}, "u1", 5);
        QJsonArray info = m.value("opsinfo").toArray();
        info.replace(0, player("u1", 1));
        // Qt's JSON arrays are values: the change was made on a copy and counts only once it is
        // put back into the match.
        m.insert("opsinfo", info);
        table->showCurrentMatch(m, {}, {}, {}, 20, counted());
        // The flag on the account comes from the status in the player's own record, and the mask
        // on seat 0 goes with it.
        QVERIFY(CData::models.account.isBiBao);
        QCOMPARE(seat(0)->maskText(), UserPlaying::MASK_BI_BAO);
        table->showCurrentMatch(matchOf({"u1", "p2"}, "u1", 5), {}, {}, {}, 20, counted());
        // The next snapshot has status 0, so the flag has to be cleared by the rebuild and not
        // just set.
        QVERIFY(!CData::models.account.isBiBao);
        // A spectator is never penalised by another's record.
        m.insert("ops", QJsonArray{"p9", "p2"});
        // Puts the penalised record at index 0 for p9. With u1 no longer in ops that player sits
        // at the bottom, where a check by seat instead of by account would go wrong.
        info.replace(0, player("p9", 1));
        m.insert("opsinfo", info);
        table->showCurrentMatch(m, {}, {}, {}, 20, counted());
        QVERIFY(!CData::models.account.isBiBao);
        QVERIFY(table->actionBlockChauRia());
        // Seat 0 stays in view for a spectator, who has no hand of cards in its place.
        QVERIFY(seat(0)->isVisibleTo(table));
    }

    // A dealing snapshot is a running one for the hub: no overlay, no deal.
    void dealingSnapshot()
    {
        // An s of 1 goes through showCurrentMatch just like a running hand, so the host's clock
        // does not start although u1 is the host with one opponent.
        table->showCurrentMatch(matchOf({"u1", "p2"}, "u1", 1), {}, {}, {}, 23, counted());
        QVERIFY(!table->tableCardDealingGroup());
        QCOMPARE(table->currentState(), QString("statePlaying"));
        QVERIFY(!seat(0)->userWaitingTimer->isRunning());
        QCOMPARE(callbacks, 1);
    }

    // --- the newest discard ------------------------------------------------------

    void newestCard()
    {
        showRunning({QJsonObject{{"uid", "p2"}, {"cll", QJsonArray{discard("01_1", 1)}}}}, {});
        QCOMPARE(table->newestCard(), card("01_1"));
        // Passing null takes the mark off the newest card. That works at once here, because the
        // card from the rebuild already lies in its place.
        table->changeNewestCard(nullptr);
        QVERIFY(!table->newestCard());
        // None with none moves nothing.
        const QPointF place = card("01_1")->pos();
        table->changeNewestCard(nullptr);
        Clock::advance(1000);
        QVERIFY(!table->newestCard());
        QVERIFY(!table->isChangingNewestCard());
        QCOMPARE(card("01_1")->pos(), place);

        // A card in flight: the next change waits for its landing, a third
        // for the second.
        auto fly = [this](const QString &id) {
            // Builds a card as it is in flight: named, enlarged by 1.2 and with a place to return
            // to, but without the seat and row that a landed card has.
            auto *c = new OpenCardGroup(id, false);
            c->setName(Table::toOpenCardId(id));
            table->openCardListAdd(c);
            c->originPoint = OpenCardGroup::getCalculatedPosition(1, 1, 0);
            c->setSize(CardGeometry::CARD_WIDTH * 1.2, CardGeometry::CARD_HEIGHT * 1.2);
            return c;
        };
        OpenCardGroup *a = fly("05_1");
        // There is no newest card before this one, so nothing has to be waited for and the change
        // takes effect at once.
        table->changeNewestCard(a);
        QCOMPARE(table->newestCard(), a);
        OpenCardGroup *b = fly("05_2");
        OpenCardGroup *c = fly("05_3");
        table->changeNewestCard(b);
        table->changeNewestCard(c);
        // Half a second later a has still not landed, so b and c both stay in line and a keeps its
        // enlarged size.
        Clock::advance(500);
        QCOMPARE(table->newestCard(), a);
        QVERIFY(table->isChangingNewestCard());
        QCOMPARE(a->width(), CardGeometry::CARD_WIDTH * 1.2);
        // a lands: it goes back to its place at normal size, b is the newest.
        a->positionUserIndex = 1;
        // Seat and row set together are what counts as landed; the test sets them by hand where
        // the flight would.
        a->positionUserType = 1;
        // 100 ms are enough for the waiting change to notice the landing and move on to b.
        Clock::advance(100);
        QCOMPARE(table->newestCard(), b);
        Clock::advance(CardGeometry::CARD_FLY_TIME + 100);
        QCOMPARE(a->pos(), OpenCardGroup::getCalculatedPosition(1, 1, 0));
        QCOMPARE(a->size(), QSizeF(CardGeometry::CARD_WIDTH, CardGeometry::CARD_HEIGHT));
        // The change to c is still held up, now by b, which has not landed yet. The changes go
        // through one at a time and in the order they were asked for.
        QCOMPARE(table->newestCard(), b);
        b->positionUserIndex = 1;
        b->positionUserType = 1;
        Clock::advance(200);
        QCOMPARE(table->newestCard(), c);
        QVERIFY(!table->isChangingNewestCard());
    }

    // A newest card that never lands (cleaned up, taken off the cloth) ends
    // its change, and later changes go on.
    void newestCardThatNeverLands()
    {
        showRunning({}, {});
        auto *a = new OpenCardGroup("05_1", false);
        a->setName(Table::toOpenCardId("05_1"));
        a->originPoint = QPointF(1, 1);
        table->openCardListAdd(a);
        table->changeNewestCard(a);
        auto *b = new OpenCardGroup("05_2", false);
        table->openCardListAdd(b);
        table->changeNewestCard(b);
        table->changeNewestCard(nullptr);
        Clock::advance(1000);
        QVERIFY(table->isChangingNewestCard());
        // Cleaning up a card that others wait for must release them; otherwise no later change
        // could ever get through.
        a->cleanup();
        Clock::advance(300);
        QVERIFY(!table->isChangingNewestCard());
        // The last request was for no card, so once the line has emptied none is marked.
        QVERIFY(!table->newestCard());
        // A rebuild drops a change under way.
        b->originPoint = QPointF(1, 1);
        table->changeNewestCard(b);
        table->changeNewestCard(nullptr);
        // Card b never gets a seat or row, so the change after it would wait on. The rebuild has
        // to drop it, or the new hand would start with an old change pending.
        showRunning({}, {});
        Clock::advance(300);
        QVERIFY(!table->isChangingNewestCard());
        QVERIFY(!table->newestCard());
    }

    // Repositions leave no endless waits: meld cards never land, and once
    // the cloth is cleared no delayed call of theirs is left.
    void meldCardsLeaveNoWaits()
    {
        const QJsonArray acl{QJsonObject{{"uid", "p2"},
                                         {"cll", QJsonArray{discard("01_1", 1)}},
                                         {"ph", QJsonArray{QJsonArray{"07_1", "07_2", "07_3"}}}}};
        // Taken before the rebuild and compared as a difference, because the table may have calls
        // of its own pending.
        const int before = Clock::pendingCount();
        showRunning(acl, {});
        // Repeated on purpose: if each reposition left waits behind that clearing does not end,
        // they would add up here.
        for (int i = 0; i < 5; ++i)
            table->repositionAllOpenCardAtUser(1, 1);
        Clock::advance(1000);
        // While the cards are on the cloth there really are waits. Without this check the
        // comparison below could pass for having had nothing to clear.
        QVERIFY(Clock::pendingCount() > before);
        table->openCardListReset();
        // Leaves the waits time to come due once more, see that their cards are gone and end.
        Clock::advance(200);
        QCOMPARE(Clock::pendingCount(), before);
        QCOMPARE(table->openCardList()->numChildren(), 0);
    }

    // A reposition of seat 1's taken row moves only the cards resting there.
    void repositionTakenRow()
    {
        showRunning({QJsonObject{{"uid", "p2"},
                                 {"cll", QJsonArray{discard("01_1", 1)}},
                                 {"cle", QJsonArray{QJsonObject{{"card_id", "02_1"}}}}},
                     QJsonObject{{"uid", "p3"}, {"cle", QJsonArray{QJsonObject{{"card_id", "03_1"}}}}}},
                    {});
        // Shifts one card of each kind to the same wrong spot, so a card still at (1, 1) was not
        // touched by the reposition.
        for (const char *id : {"01_1", "02_1", "03_1"})
            card(id)->setPos(1, 1);
        table->repositionAllOpenCardAtUser(1, 2);
        QCOMPARE(card("02_1")->pos(), OpenCardGroup::getCalculatedPosition(1, 2, 0));
        QCOMPARE(card("01_1")->pos(), QPointF(1, 1));
        QCOMPARE(card("03_1")->pos(), QPointF(1, 1));
        // Row 1 is the discards. Seat 2's taken card still stays where it is, as it has another
        // seat and another row.
        table->repositionAllOpenCardAtUser(1, 1);
        QCOMPARE(card("01_1")->pos(), OpenCardGroup::getCalculatedPosition(1, 1, 0));
        QCOMPARE(card("03_1")->pos(), QPointF(1, 1));
    }

    // Leaving play clears the cloth; the next state's rebuild starts clean.
    void leavingPlay()
    {
        showRunning({QJsonObject{{"uid", "p2"}, {"cll", QJsonArray{discard("01_1", 1)}}}}, {});
        QCOMPARE(cardsOnCloth(), 1);
        table->showMatch(matchOf({"u1", "p2"}, "u1"), counted());
        QCOMPARE(table->openCardList()->numChildren(), 0);
        // The mark for the newest card must go with the cards, or it would point at one that is no
        // longer there.
        QVERIFY(!table->newestCard());
        QVERIFY(!table->openCardList()->isVisibleTo(table));
        // The pile entries are kept apart from the card objects, so an empty cloth alone does not
        // show that they were cleared.
        QCOMPARE(pileLengths(table), QList<int>({0, 0, 0, 0}));
    }
};

// Supplies the main function that runs each private slot, with init and cleanup around it. The
// class with Q_OBJECT lives in this source and not in a header, so the generated moc code has to
// be included below it.
QTEST_MAIN(TestTableRebuild)
#include "tst_tablerebuild.moc"
