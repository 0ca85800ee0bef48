// The match-action dispatch as one table: each code's body, what shows (the
// instant messages, masks, buttons, clocks), what is sent, and that the
// completion runs in the same step; the common steps (chat, cues) of every
// action.

#include "TablePlay.h"

#include "components/UserWaitingSpinEclipse.h"
#include "components/UserWaitingTimer.h"
#include "views/base/ImageButton.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"

#include <QTest>

namespace {
const Config::MatchAction &A = Config::MATCH_ACTION;

// Tells whether the item itself is switched on within its parent. isVisible() alone also turns
// false when an ancestor is hidden, so a button is judged here by its own state, even inside a
// hidden block.
bool on(const QGraphicsItem *item)
{
    return item->parentItem() ? item->isVisibleTo(item->parentItem()) : item->isVisible();
}

// Malformed text gives an empty object and no error, so a typing slip in a row shows up as an
// action without its "a" code.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

// Deliberately unsorted: dealAndPlay compares the shown hand with this list, so the cards must
// stay in the order they were sent.
const QStringList HAND{"09_1", "02_2", "13_3", "01_4", "07_1"};

// What the screen shows after an action, read the same way for every row.
struct Shown
{
    QStringList messages;
    // With two players the viewer u1 sits at index 0 and p2 opposite, at index 2.
    QString maskU1, maskP2;
    bool blockShown = false, uShown = false, handShown = false;
    int deckClock = 0;
};

// Takes a plain copy of the values, so the checks in effects() compare one state of the table.
Shown readTable(TablePlay &f)
{
    Table *t = f.table();
    Shown s;
    s.messages = t->instantMessages();
    s.maskU1 = t->getUserByIndex(0)->maskText();
    s.maskP2 = t->getUserByIndex(2)->maskText();
    s.blockShown = on(t->actionBlock());
    s.uShown = on(t->actionBlockButtonU());
    s.handShown = !t->myCards().isEmpty();
    // Gives 0 when the timer is stopped, whatever its duration field holds, so a row expecting 0
    // demands that no deck clock is running.
    s.deckClock = t->allowUWaitingTimer()->isRunning() ? t->allowUWaitingTimer()->duration : 0;
    return s;
}
} // namespace

// Each test builds a TablePlay, deals a hand where it needs one, then feeds it server actions as
// JSON and reads the table back. Comparing played() with ida checks that the last action was
// completed. Actions depend on what went before, so the longer tests play theirs in a fixed order.
class TestMatchDispatch : public QObject
{
    Q_OBJECT

    static void seated(TablePlay &f)
    {
        // The turn is u1's, which puts the action block on the screen. Before any action the rows
        // thus start from block shown, hand shown, masks empty and no deck clock; the row for 17
        // has exactly these values.
        f.startHand({"u1", "p2"}, TablePlay::hand(HAND), TablePlay::turn("u1", A.DANH), 20, 0);
    }

private slots:
    // Runs before each test function and each data row, so no account data passes from one to the
    // next.
    void init() { CData::models.account = Account(); }

    void effects_data()
    {
        QTest::addColumn<QJsonObject>("action");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("maskU1");
        QTest::addColumn<QString>("maskP2");
        QTest::addColumn<bool>("block");
        QTest::addColumn<bool>("hand");
        QTest::addColumn<int>("deckClock");

        // The player named by "uid" is told "m", the others "am". The mask goes on that player's
        // seat in both cases, but the action block disappears only when the viewer is the one
        // named, as here.
        QTest::newRow("18 the player") << parse(R"({"a":18,"uid":"u1","m":"Bạn bị báo","am":"Tí bị báo"})")
                                       << QStringList{"Bạn bị báo"} << "BỊ BÁO"
                                       << "" << false << true << 0;
        QTest::newRow("18 another") << parse(R"({"a":18,"uid":"p2","m":"Bạn bị báo","am":"Tí bị báo"})")
                                    << QStringList{"Tí bị báo"} << ""
                                    << "BỊ BÁO" << true << true << 0;
        // Codes 19 to 21 bring no text of their own: the client supplies the sentence for each
        // reason, and the block and hand stay, so play can go on.
        QTest::newRow("19") << parse(R"({"a":19,"uid":"u1"})") << QStringList{"Rất tiếc, bạn chưa đủ điều kiện ù!!!"}
                            << ""
                            << "" << true << true << 0;
        QTest::newRow("20") << parse(R"({"a":20,"uid":"u1"})")
                            << QStringList{"Rất tiếc, bạn bị báo nên không được ù!!!"} << ""
                            << "" << true << true << 0;
        QTest::newRow("21") << parse(R"({"a":21,"uid":"u1"})") << QStringList{"Rất tiếc, bạn bỏ ù nên không được ù!!!"}
                            << ""
                            << "" << true << true << 0;
        // The viewer who asked for the win reads a fixed sentence in place of "m"; the next row
        // shows that for another player "m" itself appears. Both start the 10 s deck clock.
        QTest::newRow("22 the player") << parse(R"({"a":22,"uid":"u1","m":"Tí ù"})")
                                       << QStringList{"Tuyệt vời, bạn đã đủ điều kiện ù!!!"} << ""
                                       << "" << true << true << 10;
        QTest::newRow("22 another") << parse(R"({"a":22,"uid":"p2","m":"Tí xin ù"})") << QStringList{"Tí xin ù"} << ""
                                    << "" << true << true << 10;
        // When the viewer wins, the hand and the action block both go, and "x" is not shown. In
        // the next row another player wins, so the viewer keeps both.
        QTest::newRow("24 the player") << parse(R"({"a":24,"uid":"u1","m":"x","wc":{"card_id":"07_1"}})")
                                       << QStringList{"Tuyệt vời, bạn được Ù!!!"} << ""
                                       << "" << false << false << 0;
        QTest::newRow("25 another") << parse(R"({"a":25,"uid":"p2","m":"Tí ù","wc":{"card_id":"07_1"}})")
                                    << QStringList{"Tí ù"} << ""
                                    << "" << true << true << 0;
        // The chooser's removal takes the action block away too.
        QTest::newRow("26") << parse(R"({"a":26,"uid":"p2","m":"Tí ù 5 bảo","xm":"Ù khan"})") << QStringList{} << ""
                            << "" << false << true << 15;
        // The mask is "kqt" with the points on a second line, "Nhất" and 12 giving "Nhất\n12
        // điểm". "Móm" stands alone although its row carries p 200. The hand is taken away and a 5
        // s clock starts.
        QTest::newRow("23 points and Móm") << parse(R"({"a":23,"uid":"p2","pv":0,"kq":[
                {"aid":"p2","kqt":"Nhất","p":12,"w":true,"cl":["05_1","06_1"],"ph":[]},
                {"aid":"u1","kqt":"Móm","p":200,"w":false,"cl":[],"ph":[]}]})")
                                           << QStringList{} << "Móm"
                                           << "Nhất\n12 điểm" << true << false << 5;
        // The viewer's own leaving puts no mask on the viewer's seat, even with "s" 1.
        QTest::newRow("31 the player") << parse(R"({"a":31,"uid":"u1","s":1})") << QStringList{} << ""
                                       << "" << true << true << 0;
        // With "s" 1 the penalty line comes above the line for having left; with "s" 0, in the
        // next row, only the latter is shown.
        QTest::newRow("31 penalised") << parse(R"({"a":31,"uid":"p2","s":1})") << QStringList{} << ""
                                      << "BỊ BÁO\nĐÃ RỜI" << true << true << 0;
        QTest::newRow("31 left") << parse(R"({"a":31,"uid":"p2","s":0})") << QStringList{} << ""
                                 << "ĐÃ RỜI" << true << true << 0;
        // The counterpart of 31: the same "s" 1 leaves the penalty line but no line for having
        // left.
        QTest::newRow("33 still penalised") << parse(R"({"a":33,"uid":"p2","s":1})") << QStringList{} << ""
                                            << "BỊ BÁO" << true << true << 0;
        QTest::newRow("17 and others: common steps only") << parse(R"({"a":17,"uid":"u1"})") << QStringList{} << ""
                                                          << "" << true << true << 0;
        // A code with no body and no "uid" must still complete, and it must leave the table as it
        // was.
        QTest::newRow("a placeholder") << parse(R"({"a":10000})") << QStringList{} << ""
                                       << "" << true << true << 0;
    }
    void effects()
    {
        QFETCH(QJsonObject, action);
        QFETCH(QStringList, messages);
        QFETCH(QString, maskU1);
        QFETCH(QString, maskP2);
        QFETCH(bool, block);
        QFETCH(bool, hand);
        QFETCH(int, deckClock);
        // A new table for every row, so masks, clocks and messages cannot carry over.
        TablePlay f;
        seated(f);
        f.play(action);
        // Every row but the card actions completes in the same step.
        QCOMPARE(f.played(), f.ida);
        const Shown s = readTable(f);
        QCOMPARE(s.messages, messages);
        QCOMPARE(s.maskU1, maskU1);
        QCOMPARE(s.maskP2, maskP2);
        QCOMPARE(s.blockShown, block);
        QCOMPARE(s.handShown, hand);
        QCOMPARE(s.deckClock, deckClock);
        // None of these actions may make the client send a move in reply.
        QVERIFY(f.moves().isEmpty());
    }

    // The details some rows add: the win offered again, the end of a hand.
    void winAndEnd()
    {
        TablePlay f;
        seated(f);
        Table *t = f.table();
        // Switched off beforehand, so the check after 19 sees what that action does to the button.
        t->setActionBlockUEnable(false);
        f.play(parse(R"({"a":19,"uid":"u1"})"));
        QVERIFY(on(t->actionBlockButtonU()));
        // Another's win checked: "Ù" stays as it was, the rest goes off.
        f.play(parse(R"({"a":22,"uid":"p2","m":"Tí xin ù"})"));
        QVERIFY(on(t->actionBlockButtonU()));
        QVERIFY(!on(t->actionBlockButtonLeft()));
        QVERIFY(!t->getUserByIndex(2)->userWaitingSpin()->isSweeping());
        // The winner chooses: the winner's seat counts 100 s.
        f.play(parse(R"({"a":24,"uid":"p2","m":"Tí ù","wc":{"card_id":"07_1"}})"));
        QCOMPARE(t->getUserByIndex(2)->userWaitingTimer->duration, 100);
        // The check of the win by 22 had started the deck clock; the choice must stop it, as the
        // winner's seat now does the counting.
        QVERIFY(!t->allowUWaitingTimer()->isRunning());
        // The result of the win: a big message, messages gone, chat cut.
        for (int i = 0; i < 90; ++i)
            CData::chatMessages.append(QString::number(i));
        // Put up first, so that the empty list below proves a removal and not merely that nothing
        // was shown.
        t->addInstantMessage("cũ");
        f.play(parse(R"({"a":26,"uid":"p2","m":"Kết quả","xm":"Ù khan"})"));
        QVERIFY(t->instantMessages().isEmpty());
        QCOMPARE(CData::chatMessages.size(), 80);
        // The 100 s count started by 24 ends with the result.
        QVERIFY(!t->getUserByIndex(2)->userWaitingTimer->isRunning());
        // The big message is looked for among the table's direct children by its text, which comes
        // from "xm" and not from "m".
        bool big = false;
        for (DisplayObject *child : t->displayChildren())
            if (auto *label = qobject_cast<Label *>(child))
                big = big || label->text() == "Ù khan";
        QVERIFY(big);
    }

    // The end of a hand reveals what each player kept, beside the seats, and
    // shows the deck's last face.
    void endOfHandReveals()
    {
        TablePlay f;
        seated(f);
        Table *t = f.table();
        t->setPlateParams(2, 12);
        // "cl" holds the cards a player kept and "ph" the melds. So u1's two and p2's one appear
        // beside their seats, while "05_2", out of p2's meld, is looked for on the cloth.
        f.play(parse(R"({"a":23,"uid":"p2","pv":40,"kq":[
            {"aid":"p2","kqt":"Nhất","p":3,"w":true,"cl":["01_2"],"ph":[["05_1","05_2","05_3"]]},
            {"aid":"u1","kqt":"Bét","p":30,"w":false,"cl":["13_1","12_1"],"ph":[]}]})"));
        QVERIFY(t->myCards().isEmpty());
        QCOMPARE(t->remainHandCards(0)->displayChildren().size(), 2);
        QCOMPARE(t->remainHandCards(2)->displayChildren().size(), 1);
        QVERIFY(f.cloth("05_2"));
        // The colour follows the result: green for the row with "w" true, yellow for the one with
        // "w" false.
        QCOMPARE(t->getUserByIndex(2)->maskColour(), 0x00FF00u);
        QCOMPARE(t->getUserByIndex(0)->maskColour(), 0xFFFF00u);
        QVERIFY(on(t->plateShowCardsButton()));
        QVERIFY(!on(t->plateOpenCardButton()));
        QCOMPARE(t->potValue()->text(), QString("40"));
        // A later result takes the revealed hands away first.
        f.play(parse(R"({"a":23,"uid":"p2","kq":[]})"));
        QVERIFY(!t->remainHandCards(0));
    }

    // A refused move shows its message only when the player pressed it, and
    // gives the button back either way.
    void refusals_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QString>("message");
        QTest::newRow("318 pressed") << 318 << true << "Đánh bài không hợp lệ, vui lòng thử lại";
        QTest::newRow("318 by the clock") << 318 << false << "";
        QTest::newRow("315 pressed") << 315 << true << "Hạ phỏm không hợp lệ, vui lòng thử lại";
        QTest::newRow("315 by the clock") << 315 << false << "";
        QTest::newRow("316 pressed") << 316 << true << "Gửi bài không hợp lệ, vui lòng thử lại";
        QTest::newRow("316 by the clock") << 316 << false << "";
    }
    void refusals()
    {
        QFETCH(int, a);
        QFETCH(bool, pressed);
        QFETCH(QString, message);
        TablePlay f;
        seated(f);
        Table *t = f.table();
        StageEvent press(QStringLiteral("click"));
        // A null event is how the handler is called when the clock runs out. Whether the move was
        // pressed must be remembered until the refusal arrives, since the refusal itself does not
        // say.
        StageEvent *event = pressed ? &press : nullptr;
        ImageButton *button = nullptr;
        if (a == 318) {
            // A discard needs its card chosen first; the meld branch below likewise selects three
            // cards before its button is used.
            f.pressCard("13_3");
            t->actionBlockButtonLeft_clickHandler(event);
            button = t->actionBlockButtonLeft();
        } else if (a == 315) {
            // This button and the one for 316 are not part of the starting state, so the test
            // shows them before using them.
            t->showActionLaydownTrippleButton();
            t->selectMyCards({"09_1", "02_2", "13_3"});
            t->actionLaydownTrippleButton_clickHandler(event);
            button = t->actionLaydownTrippleButton();
        } else {
            t->showActionGiveCardButton();
            t->actionGiveCardButton_clickHandler(event);
            button = t->actionGiveCardButton();
        }
        QCOMPARE(f.moves().size(), 1);
        // The button goes as soon as the move is sent, so the same move cannot be pressed again
        // while the answer is awaited.
        QVERIFY(!on(button));
        f.play({{"a", a}, {"uid", "u1"}});
        QCOMPARE(f.played(), f.ida);
        QCOMPARE(t->instantMessages(), message.isEmpty() ? QStringList() : QStringList{message});
        // The button must come back in both cases: without it a player whose move was refused
        // could not try again.
        QVERIFY(on(button) && button->isEnabled());
    }

    // The common steps: the chat line ("1|" also as a message), the
    // server's cues then the code's own, nothing while muted or with no
    // match, the hand changed by 32.
    void commonSteps()
    {
        TablePlay f;
        seated(f);
        Table *t = f.table();
        {
            // Each block has its own listener, so a list starts empty and holds only the cues of
            // that block.
            HeardCues cues;
            // The "1|" is cut off before the text is used: the message and the chat line both read
            // "Tí đánh".
            f.playCard(parse(R"({"a":11,"uid":"p2","aum":["day_roi"],"cm":{"m":"1|Tí đánh"},
                                 "mc":{"card_id":"13_1","card_index":1,"account_id":"p2"}})"));
            f.settle(3000);
            // Order matters in this comparison: "day_roi", named by the server in "aum", comes
            // before the cue that belongs to code 11.
            QCOMPARE(cues.names(), (QStringList{"day_roi", "sound_danh"}));
            QCOMPARE(t->instantMessages(), QStringList{"Tí đánh"});
            QCOMPARE(CData::chatMessages.last(), QJsonValue("Tí đánh"));
        }
        {
            HeardCues cues;
            // Neither action has an "aum", so only the codes' own cues are heard, one for each and
            // in the order played.
            f.playCard(parse(R"({"a":12,"uid":"p2","pcc":19,"mc":{"account_id":"p2"}})"));
            f.playCard(parse(R"({"a":16,"uid":"p2","eatmc":{"card_id":"13_1"}})"));
            f.fly();
            f.settle(3000);
            QCOMPARE(cues.names(), (QStringList{"sound_boc", "sound_an"}));
        }
        {
            HeardCues cues;
            CData::mute = true;
            // The same kind of action gave two cues in the first block; muted, it must give none,
            // neither the server's nor its own.
            f.playCard(parse(R"({"a":11,"uid":"p2","aum":["day_roi"],
                                 "mc":{"card_id":"12_1","card_index":1,"account_id":"p2"}})"));
            f.fly();
            QVERIFY(cues.names().isEmpty());
        }
        // The list in "fcl" replaces the whole hand: the five cards dealt are gone and the two new
        // ones keep the order sent.
        f.play(parse(R"({"a":32,"cl":{"fcl":["03_3","01_1"],"ecl":[]}})"));
        QCOMPARE(f.handIds(), (QStringList{"03_3", "01_1"}));

        // With no match shown, nothing but the completion.
        HeardCues cues;
        CData::models.match.currentMatchObj.reset();
        // Emptied so that the check at the end would catch even a single line added by the action.
        CData::chatMessages = {};
        f.play(parse(R"({"a":11,"uid":"p2","aum":["day_roi"],"cm":{"m":"1|x"}})"));
        // Waits beyond the delay of card actions, so that a late chat line or cue would still be
        // noticed.
        f.settle(SocketLogic::CARD_ACTION_DELAY_MS + 3000);
        QCOMPARE(f.played(), f.ida);
        QVERIFY(cues.names().isEmpty());
        QVERIFY(CData::chatMessages.isEmpty());
    }

    // The deal begins: the wait dialog goes, the status is the action's; the
    // same players do not rebuild the seats. Play begins: the pot follows
    // the action only where the table plays it.
    void dealAndPlay_data()
    {
        QTest::addColumn<int>("ps");
        QTest::addColumn<QString>("pot");
        QTest::newRow("the pot played") << 0 << "70";
        // The empty text marks the case where the label must keep what it read before the action.
        QTest::newRow("no pot: the label as it was") << 1 << "";
    }
    void dealAndPlay()
    {
        QFETCH(int, ps);
        QFETCH(QString, pot);
        TablePlay f;
        QJsonObject body = TableHub::snapshot("X", 0, -1, {"u1", "p2"});
        // value() and toObject() hand out copies, so the rules are taken out, changed and put
        // back; changing rules alone would leave body as it was.
        QJsonObject rules = body.value("ti").toObject();
        rules.insert("ps", ps);
        body.insert("ti", rules);
        f.push("table", body);
        f.settle(ViewNavigator::SLIDE_MS);
        Table *t = f.table();
        // The pointer is kept to compare after the deal: a rebuilt seat would be another object,
        // even with the same player in it.
        UserPlaying *top = t->getUserByIndex(2);
        const QString before = t->potValue()->text();
        // Opened on purpose, so that the check after the action shows the deal closing it.
        V::showLoadingDialog();
        f.play({{"a", A.BAT_DAU}, {"s", 1}, {"minfo", body.value("m")}});
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(CData::models.match.currentMatchObj->value("status"), QJsonValue(1));
        QCOMPARE(t->getUserByIndex(2), top);
        f.play({{"a", A.CHOI},
                {"s", 5},
                {"pv", 70},
                {"pcc", 34},
                {"cl", TablePlay::hand(HAND)},
                {"next", TablePlay::turn("p2", A.DANH)}});
        QCOMPARE(f.played(), f.ida);
        QCOMPARE(CData::models.match.currentMatchObj->value("status"), QJsonValue(5));
        QCOMPARE(t->currentState(), QString("statePlaying"));
        // With "ps" 0 the 70 from "pv" appears; with 1 the same "pv" is ignored and the earlier
        // text stays.
        QCOMPARE(t->potValue()->text(), pot.isEmpty() ? before : pot);
        QCOMPARE(t->plateCardCountLabel()->text(), QString("34"));
        QCOMPARE(f.handIds(), HAND);
        QVERIFY(f.logic()->isCheckLagPending());
    }
};

QTEST_MAIN(TestMatchDispatch)
#include "tst_matchdispatch.moc"
