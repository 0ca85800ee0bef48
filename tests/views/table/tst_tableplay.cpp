// The card actions on the table, played through the hub: discards, draws and
// takes with their flights, buttons and next turns, pile levelling, lay-downs
// and sends onto melds, the deck view, resynchronisation, and the completion
// that runs once on every road.

#include "TablePlay.h"

#include "components/UserWaitingSpinEclipse.h"
#include "components/UserWaitingTimer.h"
#include "socket/MatchLagCheck.h"
#include "views/base/ImageButton.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/table/CardGeometry.h"

#include <QTest>

namespace {
const Config::MatchAction &A = Config::MATCH_ACTION;

bool blinked(const DisplayObject *item)
{
    return item->property("keldoraBlinkRun").toInt() > 0;
}

// Shown by its own switch.
bool on(const QGraphicsItem *item)
{
    return item->parentItem() ? item->isVisibleTo(item->parentItem()) : item->isVisible();
}

int resyncs(TablePlay &f)
{
    int n = 0;
    for (const QJsonObject &b : f.sentBodies("table event"))
        n += b.value("type").toInt() == 1;
    return n;
}

QStringList labelsOn(Table *table)
{
    QStringList out;
    for (DisplayObject *child : table->displayChildren())
        if (auto *label = qobject_cast<Label *>(child))
            out << label->text();
    return out;
}

const QStringList NINE{"01_1", "02_2", "03_3", "04_4", "05_1", "06_2", "07_3", "08_4", "09_1"};
} // namespace

class TestTablePlay : public QObject
{
    Q_OBJECT
private slots:
    // Another player's discard naming the player next: the card flies to
    // that seat's pile and stays enlarged; the draw turn comes with its
    // clock, which draws for an idle player.
    void discardWithTheDrawTurnNext()
    {
        TablePlay f;
        HeardCues cues;
        f.startHand({"u1", "p2"}, TablePlay::hand(NINE), TablePlay::turn("p2", A.DANH));
        Table *t = f.table();
        QCOMPARE(t->currentState(), QString("statePlaying"));
        QCOMPARE(f.handIds(), NINE);

        f.playCard(TablePlay::discard("p2", "13_1", "u1", true));
        OpenCardGroup *card = f.cloth("13_1");
        QVERIFY(card);
        QCOMPARE(card->positionUserIndex, -1);
        QCOMPARE(f.played(), f.ida - 1);
        QVERIFY(on(t->actionOpenButton()) && t->actionOpenButton()->isEnabled());
        QVERIFY(on(t->actionAnButton()));
        QVERIFY(blinked(t->actionAnButton()));
        QVERIFY(!on(t->actionBlockButtonLeft()));
        QVERIFY(on(t->plateOpenCardButton()) && t->plateOpenCardButton()->isEnabled());
        QVERIFY(t->actionBlockWaitingTimer()->isRunning());
        QCOMPARE(t->actionBlockWaitingTimer()->duration, 15);

        f.fly();
        QCOMPARE(f.played(), f.ida);
        QCOMPARE(card->positionUserIndex, 2);
        QCOMPARE(card->positionUserType, 1);
        QCOMPARE(card->positionIndex, 0);
        QCOMPARE(card->size(), QSizeF(1.2 * CardGeometry::CARD_WIDTH, 1.2 * CardGeometry::CARD_HEIGHT));
        const QPointF rest = OpenCardGroup::getCalculatedPosition(2, 1, 0);
        QCOMPARE(card->pos(), QPointF(rest.x(), rest.y() - 0.1 * CardGeometry::CARD_HEIGHT));
        QCOMPARE(t->newestCard(), card);
        QVERIFY(cues.names().contains("sound_danh"));
        f.settle(3000);
        QVERIFY(cues.names().contains("your_turn"));

        // Left alone, the clock draws at 16 s with bc 0.
        f.takeSent();
        f.settle(16000 - 3000 - TablePlay::FLIGHT_MS - 1);
        QVERIFY(f.moves().isEmpty());
        f.settle(1);
        const QList<QJsonObject> moves = f.moves();
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves.first(), (QJsonObject{{"a", 12}, {"bc", 0}, {"tour", false}, {"lox", "t7"}}));
        QVERIFY(!on(t->actionOpenButton()));
        QVERIFY(!on(t->plateOpenCardButton()));
    }

    // Penalised, the turn comes silent, with the draw off and no clock move.
    void penalisedDrawTurn()
    {
        TablePlay f;
        f.startHand({"u1", "p2"}, TablePlay::hand(NINE), TablePlay::turn("p2", A.DANH));
        f.play({{"a", A.BI_BAO}, {"uid", "u1"}, {"m", "Bạn bị báo"}, {"am", "u1 bị báo"}});
        HeardCues cues;
        f.playCard(TablePlay::discard("p2", "13_1", "u1", true));
        Table *t = f.table();
        QVERIFY(!on(t->actionOpenButton()));
        QVERIFY(!on(t->actionAnButton()));
        QVERIFY(!on(t->plateOpenCardButton()));
        f.settle(20000);
        QVERIFY(!cues.names().contains("your_turn"));
        QVERIFY(f.moves().isEmpty());
    }

    // A discard whose next player is another: only that seat's ring runs,
    // for 30 s, and its end sends nothing.
    void discardWithAnotherNext()
    {
        TablePlay f;
        f.startHand({"u1", "p2", "p3"}, TablePlay::hand(NINE), TablePlay::turn("p2", A.DANH));
        f.playCard(TablePlay::discard("p2", "13_1", "p3"));
        Table *t = f.table();
        UserPlaying *p3 = t->getUserByIndex(CData::models.match.getPositionIndexById("p3"));
        QVERIFY(p3->userWaitingSpin()->isSweeping());
        QCOMPARE(p3->userWaitingSpin()->duration, 30);
        QVERIFY(!t->actionBlockWaitingTimer()->isRunning());
        f.settle(33000);
        QVERIFY(f.moves().isEmpty());
    }

    // A discard by an account without a seat: one resynchronisation, the
    // completion at once, no card, the newest discard back to normal size.
    void discardWithoutASeat()
    {
        TablePlay f;
        f.startHand({"u1", "p2"}, TablePlay::hand(NINE), TablePlay::turn("p2", A.DANH));
        f.playCard(TablePlay::discard("p2", "13_1", "u1"));
        f.fly();
        OpenCardGroup *newest = f.cloth("13_1");
        QVERIFY(newest->width() > CardGeometry::CARD_WIDTH);
        f.takeSent();

        f.playCard(TablePlay::discard("zz", "12_2", "u1"));
        QCOMPARE(f.played(), f.ida);
        QCOMPARE(resyncs(f), 1);
        QVERIFY(CData::socketLogic->tableSession()->isForceUpdateTable());
        QVERIFY(!f.cloth("12_2"));
        f.fly();
        QCOMPARE(newest->size(), QSizeF(CardGeometry::CARD_WIDTH, CardGeometry::CARD_HEIGHT));
        QCOMPARE(newest->pos(), OpenCardGroup::getCalculatedPosition(2, 1, 0));
        QVERIFY(!f.table()->newestCard());
    }

    // The player's own discard with a win offered: "Đánh" goes, "Ù" shows
    // and blinks, the card lands enlarged at the end of the bottom pile and
    // the hand is fanned without it.
    void ownDiscardOffersTheWin()
    {
        TablePlay f;
        f.startHand({"u1", "p2"}, TablePlay::hand(NINE + QStringList{"10_2"}), TablePlay::turn("u1", A.DANH));
        Table *t = f.table();
        QVERIFY(on(t->actionBlockButtonLeft()));
        f.pressCard("10_2");
        QCOMPARE(CData::models.match.selectedCardId, QString("10_2"));
        f.press(t->actionBlockButtonLeft());
        QList<QJsonObject> moves = f.moves();
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves.first().value("i"), QJsonValue("10_2"));
        QCOMPARE(moves.first().value("bc"), QJsonValue(1));
        QVERIFY(t->isLeftCardByClick());

        QJsonObject own = TablePlay::discard("u1", "10_2", "p2");
        own.insert("isU", 1);
        own.insert("cl", TablePlay::hand(NINE));
        f.playCard(own);
        QVERIFY(!on(t->actionBlockButtonLeft()));
        QVERIFY(on(t->actionBlockButtonU()));
        QVERIFY(blinked(t->actionBlockButtonU()));
        QVERIFY(CData::models.match.selectedCardId.isEmpty());
        QCOMPARE(f.handIds(), NINE);
        f.fly();
        OpenCardGroup *card = f.cloth("10_2");
        QCOMPARE(card->positionUserIndex, 0);
        const QPointF rest = OpenCardGroup::getCalculatedPosition(0, 1, 0);
        QCOMPARE(card->pos(), QPointF(rest.x(), rest.y() - 0.1 * CardGeometry::CARD_HEIGHT));
        QCOMPARE(card->zValue(), 13.0);
    }

    // Another's draw: the card back flies to the drawer and goes; the
    // completion comes before the flight ends; buttons and ring stay.
    void anotherDrawCompletesAtOnce()
    {
        TablePlay f;
        f.startHand({"u1", "p2"}, TablePlay::hand(NINE), TablePlay::turn("p2", A.MO));
        Table *t = f.table();
        const int before = int(t->displayChildren().size());
        UserPlaying *p2 = t->getUserByIndex(2);
        QVERIFY(p2->userWaitingSpin()->isSweeping());
        f.playCard({{"a", A.MO}, {"uid", "p2"}, {"pcc", 19}, {"mc", QJsonObject{{"account_id", "p2"}}}});
        QCOMPARE(f.played(), f.ida);
        QCOMPARE(int(t->displayChildren().size()), before + 1);
        QCOMPARE(t->plateCardCountLabel()->text(), QString("19"));
        f.fly();
        f.settle();
        QCOMPARE(int(t->displayChildren().size()), before);
        QVERIFY(p2->userWaitingSpin()->isSweeping());
        QVERIFY(!on(t->actionOpenButton()));
    }

    // The player's own draw with the lay-down next: the drawn card badged,
    // the suggested cards raised, "Hạ phỏm" shown; the 20 s clock lays them
    // down at 21 s.
    void ownDrawWithTheLayDownNext()
    {
        TablePlay f;
        f.startHand({"u1", "p2"}, TablePlay::hand(NINE), TablePlay::turn("u1", A.MO));
        Table *t = f.table();
        QStringList after = NINE;
        after.insert(3, "03_1");
        f.playCard({{"a", A.MO},
                    {"uid", "u1"},
                    {"pcc", 19},
                    {"mc", QJsonObject{{"account_id", "u1"}, {"card_id", "03_1"}}},
                    {"cl", TablePlay::hand(after)},
                    {"next", TablePlay::turn("u1", A.HA_DOVO)},
                    {"clp", QJsonArray{"03_3", "03_1", "01_1"}}});
        QCOMPARE(f.handIds(), after);
        QCOMPARE(f.handCard("03_1")->notice(), QString("Lá bốc"));
        QCOMPARE(t->countSelectedCards(), 3);
        QVERIFY(on(t->actionLaydownTrippleButton()));
        QCOMPARE(t->actionLaydownTrippleButton()->text(), QString("Hạ phỏm"));
        QVERIFY(!on(t->actionBlockButtonLeft()));
        QCOMPARE(t->actionBlockWaitingTimer()->duration, 20);
        f.takeSent();
        f.settle(21000 - 1);
        QVERIFY(f.moves().isEmpty());
        f.settle(1);
        const QList<QJsonObject> moves = f.moves();
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves.first().value("a"), QJsonValue(301));
        QCOMPARE(moves.first().value("dsc"), QJsonValue(QJsonArray{"01_1", "03_3", "03_1"}));
        QCOMPARE(moves.first().value("bc"), QJsonValue(0));
        QVERIFY(!t->isLaydownTrippleByClick());
    }

    // A take whose card is still flying is looked for again every 0.5 s:
    // found within 2 s it plays; else the table is asked for.
    void takeOfACardStillFlying_data()
    {
        QTest::addColumn<int>("landsAfterMs");
        QTest::addColumn<bool>("played");
        QTest::newRow("lands after 1.5 s") << 1500 << true;
        QTest::newRow("never lands") << -1 << false;
    }
    void takeOfACardStillFlying()
    {
        QFETCH(int, landsAfterMs);
        QFETCH(bool, played);
        TablePlay f;
        f.startHand({"u1", "p2", "p3"}, TablePlay::hand(NINE), TablePlay::turn("p2", A.DANH));
        f.playCard(TablePlay::discard("p2", "13_1", "p3"));
        f.fly();
        OpenCardGroup *card = f.cloth("13_1");
        card->positionUserIndex = -1;
        if (landsAfterMs > 0)
            Clock::callLater(card, landsAfterMs, [card] { card->positionUserIndex = 1; });
        f.takeSent();
        f.playCard({{"a", A.AN},
                    {"uid", "p3"},
                    {"eatmc", QJsonObject{{"card_id", "13_1"}, {"card_index", 3}}},
                    {"next", TablePlay::turn("p3", A.DANH)}});
        f.settle(1999);
        QCOMPARE(f.played(), f.ida - 1);
        f.settle(1);
        if (played) {
            QCOMPARE(resyncs(f), 0);
            QCOMPARE(card->positionUserIndex, -1);
            f.fly();
            QCOMPARE(f.played(), f.ida);
            QCOMPARE(card->positionUserIndex, 2);
            QCOMPARE(card->positionUserType, 2);
            QCOMPARE(f.table()->getUserByIndex(2)->cle.size(), 1);
            QVERIFY(f.table()->getUserByIndex(1)->cll.isEmpty());
        } else {
            QCOMPARE(f.played(), f.ida);
            QCOMPARE(resyncs(f), 1);
        }
    }

    // A take of another match, by its id, asks for the table; one without an
    // id plays.
    void takeOfAnotherMatch_data()
    {
        QTest::addColumn<QJsonValue>("mid");
        QTest::addColumn<int>("resync");
        QTest::newRow("no id") << QJsonValue(QJsonValue::Undefined) << 0;
        QTest::newRow("this match") << QJsonValue("X") << 0;
    }
    void takeOfAnotherMatch()
    {
        QFETCH(QJsonValue, mid);
        QFETCH(int, resync);
        TablePlay f;
        f.startHand({"u1", "p2", "p3"}, TablePlay::hand(NINE), TablePlay::turn("p2", A.DANH));
        f.playCard(TablePlay::discard("p2", "13_1", "p3"));
        f.fly();
        f.takeSent();
        QJsonObject take{{"a", A.AN}, {"uid", "p3"}, {"eatmc", QJsonObject{{"card_id", "13_1"}}}, {"ida", ++f.ida}};
        if (!mid.isUndefined())
            take.insert("mid", mid);
        f.push("match action", take);
        f.settle(SocketLogic::CARD_ACTION_DELAY_MS);
        f.fly();
        QCOMPARE(resyncs(f), resync);
        QCOMPARE(f.played(), f.ida);
        QCOMPARE(f.cloth("13_1")->positionUserType, 2);
    }

    // The player's own take: the card flies to the hand's top middle and
    // goes; the hand shows it as taken; "Đánh" is armed, or with no next
    // every button goes off.
    void ownTake_data()
    {
        QTest::addColumn<bool>("withNext");
        QTest::newRow("discard next") << true;
        QTest::newRow("no next") << false;
    }
    void ownTake()
    {
        QFETCH(bool, withNext);
        TablePlay f;
        f.startHand({"u1", "p2"}, TablePlay::hand(NINE), TablePlay::turn("p2", A.DANH));
        f.playCard(TablePlay::discard("p2", "09_2", "u1", true));
        f.fly();
        Table *t = f.table();
        f.press(t->actionAnButton());
        QCOMPARE(f.moves().size(), 1);
        QStringList after = NINE;
        after.append("09_2");
        QJsonObject take{{"a", A.AN},
                         {"uid", "u1"},
                         {"eatmc", QJsonObject{{"card_id", "09_2"}, {"card_index", 3}}},
                         {"cl", TablePlay::hand(after, {"09_2"})}};
        if (withNext)
            take.insert("next", TablePlay::turn("u1", A.DANH));
        f.playCard(take);
        QCOMPARE(f.played(), f.ida - 1);
        f.fly();
        QCOMPARE(f.played(), f.ida);
        QVERIFY(!f.cloth("09_2"));
        QCOMPARE(f.handIds(), after);
        QCOMPARE(f.handCard("09_2")->notice(), QString("Lá ăn"));
        QCOMPARE(on(t->actionBlockButtonLeft()), withNext);
        QVERIFY(!on(t->actionOpenButton()));
        QVERIFY(t->getUserByIndex(2)->cll.isEmpty());
        QCOMPARE(t->getUserByIndex(0)->cle.size(), 1);
    }

    // After a take lands the longest pile gives its last card to the seat
    // before the taker, when that one is shorter; with levelling off,
    // nothing moves.
    void levellingAfterATake_data()
    {
        QTest::addColumn<bool>("levelling");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void levellingAfterATake()
    {
        QFETCH(bool, levelling);
        TablePlay f;
        const QStringList ops{"u1", "p2", "p3", "p4"};
        f.startHand(ops, TablePlay::hand(NINE), TablePlay::turn("u1", A.DANH));
        f.table()->setAutoMoveCardCopy(levelling);
        const QStringList cards{"10_1", "10_2", "10_3", "10_4"};
        for (int k = 0; k < 4; ++k) {
            f.playCard(TablePlay::discard(ops.at(k), cards.at(k), ops.at((k + 1) % 4)));
            f.fly();
        }
        Table *t = f.table();
        for (int s = 0; s < 4; ++s)
            QCOMPARE(t->getUserByIndex(s)->cll.size(), 1);
        // p2 (seat 1) takes the player's discard: seat 1 gives to seat 0.
        f.playCard({{"a", A.AN}, {"uid", "p2"}, {"eatmc", QJsonObject{{"card_id", "10_1"}}}});
        f.fly();
        f.fly();
        OpenCardGroup *moved = f.cloth("10_2");
        if (levelling) {
            QCOMPARE(t->getUserByIndex(0)->cll.size(), 1);
            QCOMPARE(t->getUserByIndex(0)->cll.first().card_id, QString("10_2"));
            QVERIFY(t->getUserByIndex(1)->cll.isEmpty());
            QCOMPARE(moved->positionUserIndex, 0);
            QCOMPARE(moved->pos(), OpenCardGroup::getCalculatedPosition(0, 1, 0));
            QCOMPARE(moved->zValue(), 13.0);
        } else {
            QVERIFY(t->getUserByIndex(0)->cll.isEmpty());
            QCOMPARE(moved->positionUserIndex, 1);
        }
    }

    // Melds: rows at a seat, the lower row over the upper; a taken card moves
    // into its meld at normal size; a fourth row takes row 0's place.
    void layDownRowsAndLayers()
    {
        TablePlay f;
        f.startHand({"u1", "p2", "p3"}, TablePlay::hand(NINE), TablePlay::turn("u1", A.DANH));
        Table *t = f.table();
        const qreal r = CData::ratio;
        // p2 (seat 1) holds a taken card in its row.
        f.playCard(TablePlay::discard("u1", "05_3", "p2"));
        f.fly();
        f.playCard({{"a", A.AN}, {"uid", "p2"}, {"eatmc", QJsonObject{{"card_id", "05_3"}}}});
        f.fly();
        QCOMPARE(f.cloth("05_3")->positionUserType, 2);

        f.playCard({{"a", A.HA_DOVO},
                    {"uid", "p2"},
                    {"pcc", 18},
                    {"dovo", QJsonArray{QJsonArray{"05_1", "05_2", "05_3"}, QJsonArray{"07_1", "08_1", "09_1"},
                                        QJsonArray{"11_1", "11_2", "11_3"}, QJsonArray{"12_1", "12_2", "12_3"}}},
                    {"next", TablePlay::turn("p2", A.DANH)}});
        QCOMPARE(f.played(), f.ida);
        OpenCardGroup *taken = f.cloth("05_3");
        QCOMPARE(taken->size(), QSizeF(CardGeometry::CARD_WIDTH, CardGeometry::CARD_HEIGHT));
        f.fly();
        const QPointF row0 = t->getLayDownPosition(1, 0);
        QCOMPARE(f.cloth("05_1")->pos(), row0);
        QCOMPARE(taken->pos(), row0 + QPointF(60 * r, 0));
        QCOMPARE(f.cloth("08_1")->pos(), t->getLayDownPosition(1, 1) + QPointF(20 * r, 0));
        QCOMPARE(f.cloth("08_1")->pos().y(), row0.y() + 20 * r);
        QCOMPARE(f.cloth("11_1")->pos().y(), row0.y() - 20 * r);
        QCOMPARE(f.cloth("12_1")->pos(), row0);
        QCOMPARE(f.cloth("05_1")->zValue(), 11.0);
        QCOMPARE(f.cloth("07_1")->zValue(), 12.0);
        QCOMPARE(f.cloth("11_1")->zValue(), 10.0);
        QCOMPARE(f.cloth("12_1")->zValue(), 11.0);
        QCOMPARE(t->getUserByIndex(1)->dovoList.size(), 4);
        QVERIFY(!on(t->actionLaydownTrippleButton()));
    }

    // The player's lay-down of two melds: rows 0 and 1 at the bottom, the
    // second 20r above and under the first; the hand fanned from cl; the
    // send turn next raises the suggested cards.
    void ownLayDownThenSendTurn()
    {
        TablePlay f;
        const QStringList hand{"05_1", "05_2", "05_3", "07_1", "08_1", "09_1", "13_2", "12_4"};
        f.startHand({"u1", "p2"}, TablePlay::hand(hand), TablePlay::turn("u1", A.DANH));
        Table *t = f.table();
        const qreal r = CData::ratio;
        f.playCard({{"a", A.HA_DOVO},
                    {"uid", "u1"},
                    {"pcc", 18},
                    {"dovo", QJsonArray{QJsonArray{"05_1", "05_2", "05_3"}, QJsonArray{"07_1", "08_1", "09_1"}}},
                    {"cl", TablePlay::hand({"13_2", "12_4"})},
                    {"next", TablePlay::turn("u1", A.GUI_BAI)},
                    {"sc", QJsonArray{"12_4"}}});
        QCOMPARE(f.cloth("05_1")->pos(), t->getOpenTargetPoint(0));
        f.fly();
        const QPointF row0 = t->getLayDownPosition(0, 0);
        QCOMPARE(f.cloth("05_3")->pos(), row0 + QPointF(60 * r, 0));
        QCOMPARE(f.cloth("07_1")->pos(), row0 + QPointF(0, -20 * r));
        QVERIFY(f.cloth("07_1")->zValue() < f.cloth("05_1")->zValue());
        QCOMPARE(f.handIds(), (QStringList{"13_2", "12_4"}));
        QCOMPARE(t->countSelectedCards(), 1);
        QVERIFY(on(t->actionGiveCardButton()));
        QCOMPARE(t->actionGiveCardButton()->text(), QString("Gửi bài"));
        // Lowering the raised card offers the pass.
        f.pressCard("12_4");
        QCOMPARE(t->actionGiveCardButton()->text(), QString("Bỏ gửi"));
        f.pressCard("12_4");
        QCOMPARE(t->actionGiveCardButton()->text(), QString("Gửi bài"));
        QCOMPARE(t->actionBlockWaitingTimer()->duration, 15);
    }

    // Sends: one card onto a set lands on its fourth place, two onto a run
    // after its three cards, in the order sent.
    void sendsOntoMelds()
    {
        TablePlay f;
        f.startHand({"u1", "p2"}, TablePlay::hand(NINE), TablePlay::turn("p2", A.DANH));
        Table *t = f.table();
        const qreal r = CData::ratio;
        f.playCard({{"a", A.HA_DOVO},
                    {"uid", "p2"},
                    {"dovo", QJsonArray{QJsonArray{"06_1", "06_2", "06_3"}, QJsonArray{"10_3", "11_3", "12_3"}}}});
        f.fly();
        f.playCard({{"a", A.GUI_BAI},
                    {"uid", "u1"},
                    {"pcc", 17},
                    {"sc", QJsonArray{"13_3", "06_4", "09_3"}},
                    {"sp", QJsonArray{QJsonArray{"06_1", "06_2", "06_3", "06_4"},
                                      QJsonArray{"10_3", "11_3", "12_3", "13_3", "09_3"}}},
                    {"next", TablePlay::turn("u1", A.DANH)}});
        QCOMPARE(f.played(), f.ida);
        f.fly();
        const QPointF set = f.cloth("06_1")->pos(), run = f.cloth("10_3")->pos();
        QCOMPARE(f.cloth("06_4")->pos(), set + QPointF(90 * r, 0));
        QCOMPARE(f.cloth("13_3")->pos(), run + QPointF(60 * r, 0));
        QCOMPARE(f.cloth("09_3")->pos(), run + QPointF(80 * r, 0));
        QCOMPARE(f.cloth("09_3")->zValue(), f.cloth("10_3")->zValue());
        QVERIFY(on(t->actionBlockButtonLeft()));
        QVERIFY(!on(t->actionGiveCardButton()));
    }

    // The player's pass of a send, and a send followed by a win claim.
    void sendEndings_data()
    {
        QTest::addColumn<QJsonValue>("next");
        QTest::addColumn<bool>("discardArmed");
        QTest::newRow("discard next") << QJsonValue(TablePlay::turn("u1", 11)) << true;
        QTest::newRow("a win claim next") << QJsonValue(TablePlay::turn("p2", 17)) << false;
        QTest::newRow("no next") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void sendEndings()
    {
        QFETCH(QJsonValue, next);
        QFETCH(bool, discardArmed);
        TablePlay f;
        f.startHand({"u1", "p2"}, TablePlay::hand(NINE), TablePlay::turn("u1", A.DANH));
        Table *t = f.table();
        t->showActionGiveCardButton();
        t->startMoveClock(15, Table::ClockMove::Send);
        QJsonObject pass{{"a", A.GUI_BAI}, {"uid", "u1"}, {"sc", QJsonArray()}};
        if (!next.isUndefined())
            pass.insert("next", next);
        f.playCard(pass);
        QVERIFY(labelsOn(t).contains("Không gửi bài"));
        QVERIFY(!on(t->actionGiveCardButton()));
        QCOMPARE(on(t->actionBlockButtonLeft()), discardArmed);
        QCOMPARE(t->actionBlockWaitingTimer()->isRunning(), discardArmed);
        QVERIFY(!on(t->actionOpenButton()));
    }

    // The rest of the deck after a hand: 0.8-size faces 16r apart, opening
    // to full length over 0.6 s; a press on the list keeps it, a press
    // elsewhere on the screen or "Đóng" closes it.
    void deckView()
    {
        TablePlay f;
        f.startHand({"u1", "p2"}, TablePlay::hand(NINE), TablePlay::turn("u1", A.DANH));
        Table *t = f.table();
        const qreal r = CData::ratio;
        QJsonArray pcl;
        for (int k = 1; k <= 10; ++k)
            pcl.append(QJsonObject{{"id", QString("%1_4").arg(k, 2, 10, QChar('0'))}});
        f.play({{"a", A.XEM_NOC}, {"pcl", pcl}});
        QCOMPARE(f.played(), f.ida);
        const qreal w = 0.8 * CardGeometry::CARD_WIDTH;
        QCOMPARE(t->tablePotCardList()->width(), w);
        QCOMPARE(t->tablePotCardList()->displayChildren().size(), 10);
        QCOMPARE(t->tablePotCardList()->displayChildren().at(9)->x(), 9 * 16 * r);
        QVERIFY(on(t->tablePotCardListButton()));
        f.settle(600);
        QCOMPARE(t->tablePotCardList()->width(), 144 * r + w);
        f.press(t->tablePotCardList());
        QVERIFY(on(t->tablePotCardList()));
        clickItem(f.app.get(), t, QPointF(20 * r, 120 * r));
        QVERIFY(!on(t->tablePotCardList()));
        QVERIFY(!on(t->tablePotCardListButton()));
        QVERIFY(t->tablePotCardList()->displayChildren().isEmpty());
        f.play({{"a", A.XEM_NOC}, {"pcl", pcl}});
        QVERIFY(on(t->tablePotCardList()));
        f.press(t->tablePotCardListButton());
        QVERIFY(!on(t->tablePotCardList()));
        QVERIFY(!on(t->tablePotCardListButton()));
        QVERIFY(t->tablePotCardList()->displayChildren().isEmpty());
        // An empty list shows nothing.
        f.play({{"a", A.XEM_NOC}, {"pcl", QJsonArray()}});
        QVERIFY(!on(t->tablePotCardList()));
    }

    // Missing fields or cards end the action with a log line, the
    // completion once; a card flight cut short completes too.
    void brokenActionsComplete_data()
    {
        QTest::addColumn<QJsonObject>("action");
        QTest::addColumn<bool>("logged");
        QTest::newRow("discard without a card") << QJsonObject{{"a", 11}, {"uid", "p2"}} << true;
        QTest::newRow("take without a card") << QJsonObject{{"a", 16}, {"uid", "p2"}} << true;
        QTest::newRow("send to a meld not on the cloth")
            << QJsonObject{{"a", 312},
                           {"uid", "p2"},
                           {"sc", QJsonArray{"04_1"}},
                           {"sp", QJsonArray{QJsonArray{"01_1", "02_1", "03_1", "04_1"}}}}
            << true;
        QTest::newRow("send to a meld without the sent card")
            << QJsonObject{{"a", 312},
                           {"uid", "p2"},
                           {"sc", QJsonArray{"04_1"}},
                           {"sp", QJsonArray{QJsonArray{"01_1", "02_1", "03_1"}}}}
            << true;
        QTest::newRow("lay-down of things that are not melds")
            << QJsonObject{{"a", 301}, {"uid", "p2"}, {"dovo", QJsonArray{7, "x", QJsonObject()}}} << false;
        QTest::newRow("draw with nothing but its code") << QJsonObject{{"a", 12}} << false;
    }
    void brokenActionsComplete()
    {
        QFETCH(QJsonObject, action);
        QFETCH(bool, logged);
        TablePlay f;
        f.startHand({"u1", "p2"}, TablePlay::hand(NINE), TablePlay::turn("p2", A.DANH));
        if (logged)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(" ended: "));
        f.playCard(action);
        f.fly();
        QCOMPARE(f.played(), f.ida);
        // The sequence goes on.
        f.playCard(TablePlay::discard("p2", "13_1", "u1"));
        f.fly();
        QCOMPARE(f.played(), f.ida);
    }

    void flightCutShortCompletes()
    {
        TablePlay f;
        f.startHand({"u1", "p2"}, TablePlay::hand(NINE), TablePlay::turn("p2", A.DANH));
        f.playCard(TablePlay::discard("p2", "13_1", "u1"));
        QCOMPARE(f.played(), f.ida - 1);
        // The cloth is cleared under the flying card.
        f.table()->openCardListReset();
        f.settle();
        QCOMPARE(f.played(), f.ida);
    }

    // The hand changes while a discard waits out its delay: the discard
    // plays nothing onto the next hand (no card, no turn, no clock, no move
    // sent), and the next hand's actions play.
    void discardWaitingOutAHandChange()
    {
        TablePlay f;
        HeardCues cues;
        f.startHand({"u1", "p2"}, TablePlay::hand(NINE), TablePlay::turn("p2", A.DANH));
        f.play(TablePlay::discard("p2", "13_1", "u1"));
        f.settle(SocketLogic::CARD_ACTION_DELAY_MS / 2);
        // The next hand is p2's to deal: no clock of the player's runs in it.
        QJsonObject next = TableHub::snapshot("Y", 0, -1).value("m").toObject();
        next.insert("hostid", "p2");
        cues.starts.clear();
        f.push("match changed", QJsonObject{{"m", next}});
        f.settle(SocketLogic::CARD_ACTION_DELAY_MS);
        Table *t = f.table();
        QCOMPARE(t->currentState(), QString("stateDealing"));
        QVERIFY(!f.cloth("13_1"));
        QVERIFY(!t->actionBlockMoEnable());
        QVERIFY(!t->actionBlockWaitingTimer()->isRunning());
        f.takeSent();
        f.settle(20000);
        QVERIFY(!cues.names().contains("your_turn"));
        QVERIFY(f.moves().isEmpty());

        f.push("match action", TableHub::action(1, "Y", A.CAP_NHAT_VIEWER));
        f.settle(MatchIntegrity::GATE_RETEST_MS);
        QCOMPARE(f.integrity()->match_id, std::optional<QString>("Y"));
        QCOMPARE(f.played(), 1);
    }
};

QTEST_MAIN(TestTablePlay)
#include "tst_tableplay.moc"
