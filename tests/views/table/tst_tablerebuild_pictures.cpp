// Pictures of rebuilt tables at 1280 x 720, under the build folder's
// screenshots: a running hand of four, the two- and three-player layouts, a
// spectator and a finished hand.
#include "StageTest.h"
#include "TableScenes.h"

#include "V.h"
#include "components/FindableGroup.h"
#include "views/table/OpenCardGroup.h"
#include "views/table/Table.h"

#include <QtTest>

using namespace TableScenes;

// Every slot works on a clock, stage and table freshly made by init(), hands the table one match
// and ends in shoot(). A picture only has to exist as a file; apart from the few checks made
// beforehand, its look is not compared with anything.
class TestTableRebuildPictures : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualTime> time;
    std::unique_ptr<StageFixture> stage;
    QPointer<Table> table;

    // A QVERIFY that fails in here leaves only this helper, not the slot that called it, so the
    // slots call it last.
    void shoot(const QString &name)
    {
        // Steps delayed by up to a second fall due on the manual clock, and pending events are
        // handled, before the picture is taken.
        Clock::advance(1000);
        QApplication::processEvents();
        const QString path = saveShot(stage->stage.get(), name);
        QVERIFY(QFileInfo::exists(path));
    }

private slots:
    void init()
    {
        time = std::make_unique<ManualTime>();
        stage = std::make_unique<StageFixture>(1280, 720);
        CData::models.match = Match();
        CData::models.account = Account();
        CData::autoMoveCard = true;
        // Being "u1" is what seats the player in the hands below. The whole object is assigned
        // anew, so the uid that spectator() changes does not carry over.
        CData::userHandshakeData = {{"uid", "u1"}, {"uname", "Tester"}, {"cc", 125000}};
        CData::objTableInfo = {{"id", "t7"},
                               {"first", false},
                               {"t", QJsonObject{{"pv", 0}, {"pt", "15"}}},
                               {"ti", QJsonObject{{"cc", 1000}, {"ps", 0}, {"ls", 0}}}};
        table = new Table;
        (*stage)->appRoot()->addChild(table);
    }
    void cleanup()
    {
        // The shared view pointer goes first, then the table while its stage still stands, and the
        // clock last.
        V::tableView.clear();
        delete table;
        stage.reset();
        time.reset();
    }

    void runningFour()
    {
        const Hand hand = runningFourPlayerHand();
        table->showCurrentMatch(hand.m, hand.acl, hand.cl, hand.ca, hand.pcc, {});
        // Every card of piles, melds and taken rows lies on the cloth once.
        QStringList names;
        for (DisplayObject *d : table->openCardList()->displayChildren())
            names << d->name();
        QCOMPARE(names.size(), 16 + 18 + 2);
        // The count alone would pass with one card doubled and another absent; the set of names
        // rules that out.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        shoot(QStringLiteral("table-rebuild-running-four"));
    }

    void twoPlayers()
    {
        table->showMatch(matchOf({"p2", "u1"}, "u1", 0, 3000), {});
        shoot(QStringLiteral("table-rebuild-two-dealing"));
    }

    void threePlayers()
    {
        Hand hand = runningFourPlayerHand();
        hand.m = matchOf({"u1", "p2", "p3"}, "u1", 5);
        // toArray() gives a copy, so the shortened list has to be put back into the hand.
        QJsonArray acl = hand.acl.toArray();
        acl.removeLast();
        hand.acl = acl;
        hand.ca = QJsonObject{{"a", 12}, {"naid", "p3"}, {"time", 12000}};
        table->showCurrentMatch(hand.m, hand.acl, hand.cl, hand.ca, hand.pcc, {});
        shoot(QStringLiteral("table-rebuild-three-running"));
    }

    void spectator()
    {
        // "z9" has no seat in the match. It must be set before the table is shown, since the view
        // is built from the uid at that moment.
        CData::userHandshakeData.insert("uid", "z9");
        Hand hand = runningFourPlayerHand(false);
        hand.ca = QJsonObject{{"a", 11}, {"naid", "p3"}, {"time", 20000}};
        table->showCurrentMatch(hand.m, hand.acl, hand.cl, hand.ca, hand.pcc, {});
        QVERIFY(table->actionBlockChauRia());
        shoot(QStringLiteral("table-rebuild-spectator"));
    }

    void finished()
    {
        Hand hand = runningFourPlayerHand();
        // The results stand in order of rank, not of seats, and "w" is given for the winner alone.
        hand.m.insert(
            "kq",
            QJsonArray{
                QJsonObject{{"aid", "p3"}, {"kqt", "Nhất"}, {"p", 0}, {"w", true}, {"cl", ids({"01_2", "02_2"})}},
                QJsonObject{{"aid", "u1"}, {"kqt", "Nhì"}, {"p", 12}, {"cl", ids({"01_4", "02_4", "04_1"})}},
                QJsonObject{{"aid", "p2"}, {"kqt", "Ba"}, {"p", 25}, {"cl", ids({"12_2", "10_4", "09_3"})}},
                QJsonObject{{"aid", "p4"}, {"kqt", "Móm"}, {"p", 200}, {"cl", ids({"03_4", "04_3", "05_3", "06_3"})}}});
        hand.ca = QJsonObject{{"a", 23}, {"naid", "p3"}, {"m", "Kết thúc"}};
        table->showCurrentMatch(hand.m, hand.acl, hand.cl, hand.ca, 5, {});
        shoot(QStringLiteral("table-rebuild-finished"));
    }
};

QTEST_MAIN(TestTableRebuildPictures)
#include "tst_tablerebuild_pictures.moc"
