// Room and table tiles: what a record shows, the occupancy bands, the
// selected looks.
#include "StageTest.h"

#include "views/rooms/RoomItem.h"
#include "views/rooms/TableItem.h"
#include "views/stage/Box.h"
#include "views/stage/Group.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

#include <QJsonObject>
#include <QtTest>

// The tiles are checked through their own accessors, without a click or a paint; look() is the one
// case that puts them on the stage and renders them. Each data function feeds the test of the same
// name, one run per row.
class TestTiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tableRecord_data();
    void tableRecord();
    void blankTable();
    void tableSelected();
    void roomBands_data();
    void roomBands();
    void roomStatusAndHalo();
    void look();

private:
    // Shared by every case and kept until the test object goes. Its 600 by 360 size is what the
    // expected tile size in blankTable starts from.
    std::unique_ptr<StageFixture> m_stage;
};

// Qt Test runs this once before the first case, so the stage is there before any tile is built.
void TestTiles::initTestCase()
{
    m_stage = std::make_unique<StageFixture>(600, 360);
}

// opaquePlayers is the number of icons at full alpha, not the number seated. An empty pot means
// that the pot label must be hidden.
void TestTiles::tableRecord_data()
{
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<int>("opaquePlayers");
    QTest::addColumn<QString>("stake");
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("potPlayed");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<QString>("pot");

    // Six seated light four icons, because the tile has no more than four. For tgud, utron and ps
    // the value 0 is the one that switches the feature on.
    QTest::newRow("six seated, both rules, pot") << QJsonObject{{"n", "Bàn 1"}, {"pc", 6}, {"cc", 1000}, {"tgud", 0},
                                                               {"utron", 0}, {"ps", 0}, {"s", 5}, {"pv", 5000}}
                                                  << 4 << "1.000" << "Tái gửi, ù tròn" << true << true << "Gà: 5.000";
    QTest::newRow("empty, tái gửi only") << QJsonObject{{"n", "Bàn 2"}, {"pc", 0}, {"cc", 500}, {"tgud", 0},
                                                         {"utron", 1}, {"ps", 1}, {"s", 0}, {"pv", 0}}
                                          << 0 << "500" << "Tái gửi" << false << false << "";
    // A tgud of 2 counts as off just as 1 does in the next row, so the test is for 0 and not for a
    // flag of 1.
    QTest::newRow("ù tròn only") << QJsonObject{{"n", "Bàn 3"}, {"pc", 2}, {"cc", 2000000}, {"tgud", 2},
                                                 {"utron", 0}, {"ps", 1}, {"s", 0}, {"pv", 0}}
                                  << 2 << "2.000.000" << "ù tròn" << false << false << "";
    // With ps and s left out, both icons stay dim. A missing ps must therefore not be read as 0,
    // which would light the pot icon.
    QTest::newRow("neither rule") << QJsonObject{{"n", "Bàn 4"}, {"pc", 3}, {"cc", 100}, {"tgud", 1}, {"utron", 1}}
                                  << 3 << "100" << "Không tái gửi" << false << false << "";
    // The same fields may arrive as strings and must give the same tile: "10000" still becomes
    // 10.000, and "0" still switches a rule on.
    QTest::newRow("numbers as texts") << QJsonObject{{"n", "Bàn 5"}, {"pc", "4"}, {"cc", "10000"}, {"tgud", "0"},
                                                      {"utron", "1"}, {"ps", "0"}, {"s", "5"}, {"pv", "250000"}}
                                       << 4 << "10.000" << "Tái gửi" << true << true << "Gà: 250.000";
    // Unreadable numbers fall back to 0 for the players and the stake, while the missing tgud and
    // utron count as off, not as 0.
    QTest::newRow("junk fields") << QJsonObject{{"n", 7}, {"pc", "abc"}, {"cc", QJsonValue()}, {"s", "x"}}
                                 << 0 << "0" << "Không tái gửi" << false << false << "";
}

void TestTiles::tableRecord()
{
    QFETCH(QJsonObject, record);
    QFETCH(int, opaquePlayers);
    QFETCH(QString, stake);
    QFETCH(QString, rules);
    QFETCH(bool, potPlayed);
    QFETCH(bool, playing);
    QFETCH(QString, pot);

    TableItem tile;
    tile.change(record);
    // QJsonValue::toString() gives an empty string for anything but a string, so the row with the
    // number 7 as its name expects an empty title.
    QCOMPARE(tile.titleLabel()->text(), record.value("n").toString());
    int opaque = 0;
    for (Picture *icon : tile.playerIcons())
        opaque += icon->alpha() == 1.0;
    QCOMPARE(opaque, opaquePlayers);
    // The opaque icons are the first ones.
    for (int k = 0; k < 4; ++k)
        QCOMPARE(tile.playerIcons()[k]->alpha(), k < opaquePlayers ? 1.0 : TableItem::IDLE_ALPHA);
    QCOMPARE(tile.stakeLabel()->text(), stake);
    QCOMPARE(tile.stakeLabel()->toolTip(), "Cược: " + stake + " Bảo");
    QCOMPARE(tile.ruleLabel()->text(), rules);
    QCOMPARE(tile.potIcon()->alpha(), potPlayed ? 1.0 : TableItem::IDLE_ALPHA);
    QCOMPARE(tile.playStateIcon()->alpha(), playing ? 1.0 : TableItem::IDLE_ALPHA);
    // A null picture has the cache key 0, so this asks for some picture to be set in either state;
    // blankTable checks that the two states differ.
    QCOMPARE(tile.playStateIcon()->source().cacheKey() != 0, true);
    QCOMPARE(tile.potLabel()->isVisible(), !pot.isEmpty());
    if (!pot.isEmpty())
        QCOMPARE(tile.potLabel()->text(), pot);
}

// A tile must be usable before its first record: empty texts, dim icons, and a size that comes
// from the stage and the ratio alone.
void TestTiles::blankTable()
{
    TableItem tile;
    QVERIFY(tile._id.isNull());
    QVERIFY(tile.titleLabel()->text().isEmpty());
    QVERIFY(tile.stakeLabel()->text().isEmpty());
    for (Picture *icon : tile.playerIcons())
        QCOMPARE(icon->alpha(), TableItem::IDLE_ALPHA);
    const qreal r = CData::ratio;
    // With a ratio of 1 this is (600 - 370) / 3, about 76.7 wide, and (360 - 80) / 3, about 93.3
    // high.
    QCOMPARE(tile.width(), (600 - 370 * r) / 3);
    QCOMPARE(tile.height(), (360 - 80 * r) / 3);

    // A record that stops playing shows the pause picture again.
    tile.change({{"s", 5}});
    // The key identifies the picture's content, so remembering it while playing is enough to see
    // that the picture was changed afterwards.
    const qint64 playKey = tile.playStateIcon()->source().cacheKey();
    tile.change({{"s", 0}});
    QVERIFY(tile.playStateIcon()->source().cacheKey() != playKey);

    // After cleanup the tile has no children left, and a late record must still be accepted. The
    // last call has no check of its own: it passes by returning.
    tile.cleanup();
    QCOMPARE(tile.numChildren(), 0);
    tile.change({{"n", "after cleanup"}});
}

// Called without an argument, setSelected selects. Selecting twice must leave 0.4, so the alpha is
// set and not lowered step by step.
void TestTiles::tableSelected()
{
    TableItem tile;
    QCOMPARE(tile.background()->fillAlpha(), 0.7);
    tile.setSelected();
    QVERIFY(tile.isSelected());
    QCOMPARE(tile.background()->fillAlpha(), 0.4);
    tile.setSelected(true);
    QCOMPARE(tile.background()->fillAlpha(), 0.4);
    tile.setSelected(false);
    QCOMPARE(tile.background()->fillAlpha(), 0.7);
}

void TestTiles::roomBands_data()
{
    QTest::addColumn<double>("count");
    QTest::addColumn<uint>("box");
    QTest::addColumn<uint>("text");
    QTest::newRow("empty") << 0.0 << 0x007E25u << 0xFFFFFFu;
    QTest::newRow("one player") << 100.0 / 36 << 0x044BFEu << 0xFFFFFFu;
    QTest::newRow("just below 50") << 49.99 << 0x044BFEu << 0xFFFFFFu;
    QTest::newRow("exactly 50") << 50.0 << 0xFAC502u << 0x000000u;
    QTest::newRow("28 players") << 28 * 100.0 / 36 << 0xFAC502u << 0x000000u;
    QTest::newRow("exactly 80") << 80.0 << 0xFD1A02u << 0x000000u;
    QTest::newRow("full") << 100.0 << 0xFD1A02u << 0x000000u;
}

void TestTiles::roomBands()
{
    QFETCH(double, count);
    QFETCH(uint, box);
    QFETCH(uint, text);
    RoomItem tile(QJsonObject{{"id", "r1"}, {"n", "Phòng 1"}, {"count", count}, {"displayText", "x/36"}});
    QCOMPARE(tile.statusBox()->fillColor(), box);
    QCOMPARE(tile.statusLabel()->color(), text);
    // The same band again through an update from another band.
    RoomItem other(QJsonObject{{"id", "r2"}, {"count", count == 0 ? 100.0 : 0.0}});
    // The other tile starts at 100 when count is 0 and at 0 otherwise, so the update has to change
    // both colours. It must also write the new values back into the record, which is read below.
    other.updateStatus(count, "9/36");
    QCOMPARE(other.statusBox()->fillColor(), box);
    QCOMPARE(other.statusLabel()->color(), text);
    QCOMPARE(other.statusLabel()->text(), QString("9/36"));
    QCOMPARE(other.record().value("count").toDouble(), count);
    QCOMPARE(other.record().value("displayText").toString(), QString("9/36"));
}

// The halo shows selection by being filled or not, and a new room tile starts without it.
void TestTiles::roomStatusAndHalo()
{
    RoomItem tile(QJsonObject{{"id", "abc"}, {"n", "Phòng 3"}, {"count", 25.0}, {"displayText", "9/36"}});
    QCOMPARE(tile.roomId(), QString("abc"));
    QCOMPARE(tile.nameLabel()->text(), QString("Phòng 3"));
    QCOMPARE(tile.statusLabel()->text(), QString("9/36"));
    QVERIFY(!tile.isSelected());
    QVERIFY(!tile.halo()->isFilled());
    tile.setSelected();
    QVERIFY(tile.halo()->isFilled());
    QCOMPARE(tile.halo()->fillColor(), RoomItem::HALO_COLOR);
    tile.setSelected(false);
    QVERIFY(!tile.halo()->isFilled());
}

// Builds a board with the tiles in their various states and saves it as a picture to be judged by
// eye; the code checks just that the picture file exists.
void TestTiles::look()
{
    auto *board = new Group;
    board->setSize(600, 360);
    auto *bg = new Box;
    bg->setFillColor(0x5A1E0E);
    bg->setSize(600, 360);
    board->addChild(bg);
    const QJsonObject records[] = {
        {{"n", "Bàn 1"}, {"pc", 0}, {"cc", 1000}, {"tgud", 0}, {"utron", 0}, {"ps", 1}, {"s", 0}},
        {{"n", "Bàn 2"}, {"pc", 2}, {"cc", 5000}, {"tgud", 0}, {"utron", 1}, {"ps", 0}, {"s", 5}, {"pv", 12000}},
        {{"n", "Bàn 3"}, {"pc", 4}, {"cc", 200000}, {"tgud", 2}, {"utron", 1}, {"ps", 1}, {"s", 5}},
    };
    const qreal r = CData::ratio;
    qreal x = 0;
    for (const QJsonObject &rec : records) {
        auto *tile = new TableItem;
        tile->change(rec);
        tile->setPos(x, 0);
        x += tile->width() + 5 * r;
        board->addChild(tile);
    }
    auto *blank = new TableItem;
    blank->setPos(0, blank->height() + 5 * r);
    board->addChild(blank);
    auto *selected = new TableItem;
    selected->change(records[1]);
    selected->setSelected();
    selected->setPos(blank->width() + 5 * r, blank->height() + 5 * r);
    board->addChild(selected);
    const double counts[] = {0, 25, 50, 100};
    // Starts below two rows of table tiles. With a ratio of 1 that is 2 * (93.3 + 5) + 10, about
    // 206.7.
    qreal y = 2 * (blank->height() + 5 * r) + 10 * r;
    for (int i = 0; i < 4; ++i) {
        // Turns the percentage back into players for the text: 0, 25, 50 and 100 give 0, 9, 18 and
        // 36 of 36.
        const int cp = int(counts[i] * 36 / 100);
        auto *room = new RoomItem(QJsonObject{{"id", QString::number(i)},
                                              {"n", QStringLiteral("Phòng %1").arg(i + 1)},
                                              {"count", counts[i]},
                                              {"displayText", QStringLiteral("%1/36").arg(cp)}});
        // Two columns: i % 2 picks the column and i / 2, an integer division, the row, so i = 2
        // starts the second row at the left.
        room->setPos(10 * r + (i % 2) * 170 * r, y + (i / 2) * 60 * r);
        room->setSelected(i == 1);
        board->addChild(room);
    }
    m_stage->stage->appRoot()->addChild(board);
    // Lets the events queued by adding the board run before the picture is taken.
    QApplication::processEvents();
    QVERIFY(QFileInfo::exists(saveShot(m_stage->stage.get(), "lobby-tiles")));
    // Taken off the root first, so that the shared stage does not keep a deleted child.
    m_stage->stage->appRoot()->removeChild(board);
    delete board;
}

QTEST_MAIN(TestTiles)
#include "tst_tiles.moc"
