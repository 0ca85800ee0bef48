/*
 * Compares the JSON bodies built by EventBodies with literal texts, without a socket or a server.
 * variants_data() builds one event for each row and sets beside it the event name, the request
 * flag and the body it must have; variants() then checks that row. A random field r cannot be
 * given as a literal, so it is taken out and checked by itself before the bodies are compared. The
 * other two tests cover what a row cannot show: a builder that returns nothing, and the range of
 * the random numbers.
 */
#include "socket/EventBodies.h"
#include "socket/EventVariants.h"

#include <QJsonDocument>
#include <QTest>

// Needed before OutgoingEvent can be the type of a data column and be fetched by QFETCH. It must
// stand outside every namespace and after the full type is known.
Q_DECLARE_METATYPE(OutgoingEvent)

namespace {
// An explicit JSON null, which stays in a body as "lox":null. An Undefined value differs: a
// QJsonObject does not store it.
const QJsonValue kNull(QJsonValue::Null);
} // namespace

class TestEventBodies : public QObject
{
    Q_OBJECT
private slots:
    // Every sent variant: its event, its kind and its body. Bodies with r
    // get a fresh draw each time; it is checked apart.
    void variants_data()
    {
        QTest::addColumn<OutgoingEvent>("event");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("request");
        QTest::addColumn<bool>("hasR");
        QTest::addColumn<QByteArray>("body");
        // The values must be streamed in the order of the addColumn calls above, or Qt Test stops
        // on a type mismatch. hasR defaults to false, so just the rows whose body carries r pass
        // true.
        auto row = [](const char *tag, const OutgoingEvent &e, const char *name, bool request, const char *body,
                      bool hasR = false) { QTest::newRow(tag) << e << QString(name) << request << hasR << QByteArray(body); };
        using B = EventBodies;
        const char *te = "table event";
        row("RESYNC", B::resync("t1", false, 7), te, false, R"({"type":1,"params":{"tid":"t1","tour":false},"lox":7})");
        row("RESYNC no place", B::resync("t1", true, kNull), te, false,
            R"({"type":1,"params":{"tid":"t1","tour":true},"lox":null})");
        // Inserting an Undefined value into a QJsonObject leaves the key out, so the row below
        // passes only if the builder turns missing values into null and keeps all three keys.
        const QJsonValue none(QJsonValue::Undefined);
        row("RESYNC missing values are null", B::resync(none, none, none), te, false,
            R"({"type":1,"params":{"tid":null,"tour":null},"lox":null})");
        row("LAG_CHECK", B::lagCheck("t1", "m9", 41, false, 7), te, false,
            R"({"type":2,"params":{"tid":"t1","mid":"m9","ida":41,"tour":false},"lox":7})");
        row("SWAP_SEAT_REQUEST", B::swapSeatRequest("a2", "t1", 7), te, true,
            R"({"type":3,"params":{"to_aid":"a2","tid":"t1"},"lox":7})");
        row("SWAP_SEAT_ACCEPT", B::swapSeatAccept("a3", "t1", 7), te, true,
            R"({"type":4,"params":{"from_aid":"a3","tid":"t1"},"lox":7})");
        // Starting and continuing share type 7 and differ in two fields: a new one sends psub 4
        // with a null pid, a continued one psub 0 with the pid given.
        row("SCORE_START new", B::scoreStartNew("t1", "1234", 7), te, false,
            R"({"type":7,"params":{"tid":"t1","pass":"1234","psub":4,"pid":null},"lox":7})");
        row("SCORE_START continue", B::scoreStartContinue("t1", "1234", "p5", 7), te, false,
            R"({"type":7,"params":{"tid":"t1","pass":"1234","psub":0,"pid":"p5"},"lox":7})");
        row("SCORE_CONFIRM", B::scoreConfirm("t1", "p5", false, 7), te, false,
            R"({"type":8,"params":{"tid":"t1","pid":"p5","isplay":false},"lox":7})");
        row("SCORE_LIST", B::scoreList(7), te, true, R"({"type":10,"params":{"s":null},"lox":7})");
        row("SCORE_STOP", B::scoreStop("t1", 7), te, true, R"({"type":11,"params":{"tid":"t1","isClient":true},"lox":7})");
        // The ids go out as one comma-separated text, not as an array. The number 22 among the
        // strings shows that a numeric id is written as its digits.
        row("SCORE_FIND_OLD", B::scoreFindOld(QJsonArray{"a1", 22, "a3"}, 7), te, true,
            R"({"type":13,"params":{"s":null,"ex":true,"aids":"a1,22,a3"},"lox":7})");
        row("SPLIT_POT", B::splitPot("t1", kNull), te, true, R"({"type":14,"params":{"tid":"t1"},"lox":null})");
        // The pass stays text from end to end; as a number, "0042" would lose its zeros.
        row("LOCK_TABLE", B::lockTable("t1", "0042", 7), te, false,
            R"({"type":15,"params":{"tid":"t1","isBlock":true,"pass":"0042"},"lox":7})");
        row("LOCK_POT", B::lockPot("t1", "0042", 7), te, false,
            R"({"type":16,"params":{"tid":"t1","isBlock":true,"pass":"0042"},"lox":7})");
        row("UNLOCK_TABLE", B::unlockTable("t1", 7), te, false, R"({"type":17,"params":{"tid":"t1"},"lox":7})");

        // Type numbers start again under each event name: type 1 is a resync above and an avatar
        // change here. A body therefore means something only together with its name. These bodies
        // carry no lox.
        const char *ae = "account event";
        row("CHANGE_NAME", B::changeName("Bảo Ngọc", "dev1"), ae, true,
            R"({"type":0,"params":{"dname":"Bảo Ngọc","device_id":"dev1"}})");
        row("CHANGE_AVATAR", B::changeAvatar("avatars/a.png"), ae, true,
            R"({"type":1,"params":{"avatar":"avatars/a.png","is_old":false}})");
        row("TABLE_INVITE SEND", B::tableInviteSend("a9"), ae, true, R"({"type":5,"params":{"type":2,"aid_r":"a9"}})");
        row("TABLE_INVITE ACCEPT", B::tableInviteAccept("a8"), ae, true,
            R"({"type":5,"params":{"type":3,"aid_s":"a8"}})");
        row("ACCOUNT_INFO", B::accountInfo("a7"), ae, true, R"({"type":6,"params":{"aid":"a7"}})");
        row("CHANGE_PASSWORD top level", B::changePassword("old", "new", "new"), ae, true,
            R"({"type":7,"cp":"old","np":"new","rnp":"new"})");

        const char *ge = "game event";
        // No params key at all, while TOPUP_BONUS below sends an empty params object. The
        // comparison tells the two apart, so a builder must not swap one form for the other.
        row("EVENT_LIST no params", B::eventList(), ge, true, R"({"type":1})");
        row("RELIEF_PACKAGE", B::reliefPackage("a1"), ge, true, R"({"type":7,"params":{"type":2,"account_id":"a1"}})");
        row("EVENT_DETAIL", B::eventDetail("ev1"), ge, true, R"({"type":8,"params":{"code":"ev1"}})");
        row("TOPUP_BONUS", B::topupBonus(), ge, true, R"({"type":9,"params":{}})");
        row("VIP_EXCHANGE", B::vipExchange("v100"), ge, true, R"({"type":10,"params":{"code":"v100"}})");
        row("GIFT_CODE top level trimmed", B::giftCode("  ABC123 "), ge, true, R"({"type":11,"code":"ABC123"})");

        const char *tv = "tournament event";
        row("REGISTER", B::tournamentRegister("tr1"), tv, true, R"({"type":1,"params":{"tour_id":"tr1"}})");
        row("UNREGISTER", B::tournamentUnregister("tr1"), tv, true, R"({"type":2,"params":{"tour_id":"tr1"}})");
        // One builder gives both kinds of event: ENTER goes out without being a request, REQUEST
        // and LEAVE as requests. The join type decides, not the type number, which is 3 for all
        // three.
        row("JOIN ENTER", B::tournamentJoin("tr1", TOUR_JOIN_TYPE::ENTER), tv, false,
            R"({"type":3,"params":{"tour_id":"tr1","join_type":0}})");
        row("JOIN REQUEST", B::tournamentJoin("tr1", TOUR_JOIN_TYPE::REQUEST), tv, true,
            R"({"type":3,"params":{"tour_id":"tr1","join_type":1}})");
        row("JOIN LEAVE", B::tournamentJoin("tr1", TOUR_JOIN_TYPE::LEAVE), tv, true,
            R"({"type":3,"params":{"tour_id":"tr1","join_type":2}})");

        row("LEAVE_AFTER_HAND lox inside", B::leaveAfterHand("t1", true, 7), "match event", true,
            R"({"type":1,"params":{"tid":"t1","isOut":true,"lox":7}})");

        // The one name with dots, for which variants() expects fullRoute to be set. Its fields lie
        // under args instead of params.
        const char *wh = "minigame.minigameHandler.taixiuGame";
        row("WH OPEN", B::whiteHandOpen(), wh, true, R"({"type":2,"args":{}})");
        row("WH CLOSE", B::whiteHandClose(), wh, true, R"({"type":3,"args":{}})");
        // Both bets are type 4; only the key of the amount, l or h, tells the sides apart.
        row("WH BET low", B::whiteHandBetLow(5000), wh, true, R"({"type":4,"args":{"l":5000}})");
        row("WH BET high", B::whiteHandBetHigh(7000), wh, true, R"({"type":4,"args":{"h":7000}})");
        row("WH HISTORY", B::whiteHandHistory(), wh, true, R"({"type":5,"args":{}})");

        const char *ma = "match action";
        // These bodies have no type or params: the action number stands in a and the other fields
        // lie beside it. seatDraw takes no action number and fills in 200 itself.
        row("BAT_DAU", B::startHand(-1, false, 7), ma, true, R"({"a":-1,"tour":false,"lox":7})");
        row("DANH", B::discard(11, "05_2", 1, false, 7), ma, false, R"({"a":11,"i":"05_2","bc":1,"tour":false,"lox":7})",
            true);
        row("MO", B::draw(12, 0, false, 7), ma, false, R"({"a":12,"bc":0,"tour":false,"lox":7})");
        row("AN", B::take(16, true, 7), ma, false, R"({"a":16,"tour":true,"lox":7})", true);
        row("U", B::declareWin(17, false, 7), ma, false, R"({"a":17,"tour":false,"lox":7})");
        row("XUONG no lox", B::winCategories(23, "Ù khan", QJsonArray{1, 3}, false), ma, false,
            R"({"a":23,"m":"Ù khan","cuocU":[1,3],"tour":false})");
        row("XEM_NOC", B::lookAtDeck(50, false, 7), ma, false, R"({"a":50,"tour":false,"lox":7})");
        row("BOC_CHO no tour", B::seatDraw(7), ma, false, R"({"a":200,"lox":7})");
        // layDown returns a value that may be absent, hence the dereference. No cards and three
        // cards both give an event; layDownOfOneOrTwoSendsNothing covers the sizes between.
        row("HA_DOVO empty", *B::layDown(301, {}, 1, false, 7), ma, false,
            R"({"a":301,"dsc":[],"bc":1,"tour":false,"lox":7})", true);
        row("HA_DOVO three", *B::layDown(301, QJsonArray{"01_1", "01_2", "01_3"}, 0, false, 7), ma, false,
            R"({"a":301,"dsc":["01_1","01_2","01_3"],"bc":0,"tour":false,"lox":7})", true);
        row("GUI_BAI", B::sendCards(312, QJsonArray{"04_4"}, 1, false, kNull), ma, false,
            R"({"a":312,"dsc":["04_4"],"bc":1,"tour":false,"lox":null})", true);
    }
    void variants()
    {
        QFETCH(OutgoingEvent, event);
        QFETCH(QString, name);
        QFETCH(bool, request);
        QFETCH(bool, hasR);
        QFETCH(QByteArray, body);
        QCOMPARE(event.name, name);
        QCOMPARE(event.isRequest(), request);
        QCOMPARE(event.fullRoute, name.contains('.'));
        // A copy, so that take() can remove r and leave the rest to be compared whole. An r in a
        // row without hasR fails on the next line.
        QJsonObject got = event.body;
        QCOMPARE(got.contains("r"), hasR);
        if (hasR) {
            const QJsonValue r = got.take("r");
            QVERIFY(r.isDouble());
            QVERIFY(r.toInt() >= 0 && r.toInt() <= 999);
            // toInt() gives 0 for a number that is not whole, so 12.5 would pass the range check
            // above. Here 12.5 is compared with 0 and fails.
            QCOMPARE(r.toDouble(), double(r.toInt()));
        }
        // Comparing parsed objects makes the order of keys irrelevant. The isObject check catches
        // a mistyped row, which would otherwise parse to an empty object.
        const QJsonDocument expected = QJsonDocument::fromJson(body);
        QVERIFY(expected.isObject());
        QCOMPARE(got, expected.object());
    }

    void layDownOfOneOrTwoSendsNothing()
    {
        QVERIFY(!EventBodies::layDown(301, QJsonArray{"01_1"}, 1, false, 7));
        QVERIFY(!EventBodies::layDown(301, QJsonArray{"01_1", "01_2"}, 1, false, 7));
    }

    void randomRCoversItsRange()
    {
        // Both start outside the range, so the first draw replaces them. With even draws, one
        // given value out of 1000 is missed in 20000 tries with a chance of about 2 in a billion,
        // so the exact ends can be demanded.
        int lo = 1000, hi = -1;
        for (int i = 0; i < 20000; ++i) {
            const int r = EventBodies::randomR();
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        QCOMPARE(lo, 0);
        QCOMPARE(hi, 999);
    }
};

QTEST_APPLESS_MAIN(TestEventBodies)
#include "tst_eventbodies.moc"
