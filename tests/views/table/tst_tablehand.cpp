// The player's hand and moves: fanning in the server's order with its
// badges, the two selection modes and their captions, the deck's modes, the
// move buttons for a penalised player and a spectator, each move's body and
// refusal, the busy flag, and the one rule of the clock-made moves.

#include "TablePlay.h"

#include "components/UserWaitingSpinEclipse.h"
#include "components/UserWaitingTimer.h"
#include "socket/ServerLink.h"
#include "views/base/ImageButton.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/table/AutoLeftTable.h"

#include <QTest>

namespace {
const Config::MatchAction &A = Config::MATCH_ACTION;

bool on(const QGraphicsItem *item)
{
    return item->parentItem() ? item->isVisibleTo(item->parentItem()) : item->isVisible();
}

const QStringList HAND{"09_1", "02_2", "13_3", "01_4", "07_1"};

// The body as sent, its random key checked and taken out.
QJsonObject withoutKey(QJsonObject body)
{
    if (body.contains("r")) {
        const QJsonValue r = body.take("r");
        if (!r.isDouble() || r.toInt() < 0 || r.toInt() > 999 || r.toDouble() != r.toInt())
            body.insert("bad r", r);
    }
    return body;
}

QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}
} // namespace

class TestTableHand : public QObject
{
    Q_OBJECT

    // The player seated with a hand, the discard awaited.
    static void seated(TablePlay &f, const QStringList &hand = HAND, const QStringList &taken = {})
    {
        f.startHand({"u1", "p2"}, TablePlay::hand(hand, taken), TablePlay::turn("u1", A.DANH));
    }
    static qreal raise() { return -30 * CData::ratio; }

private slots:
    void init() { AutoLeftTable::noActionCount = 0; }

    // The hand in the server's order, 30r apart; a drawn card badged until
    // the next fan; taken cards keep theirs; cards gone from the hand go.
    void fanAndRefan()
    {
        TablePlay f;
        seated(f, {});
        Table *t = f.table();
        QVERIFY(t->myCards().isEmpty());
        CData::models.match.cardList = TablePlay::hand(HAND, {"13_3"});
        t->xoeBai();
        QCOMPARE(f.handIds(), HAND);
        const qreal r = CData::ratio;
        for (int i = 0; i < HAND.size(); ++i)
            QCOMPARE(t->myCards().at(i)->pos(), QPointF(i * 30 * r, 0));
        QCOMPARE(f.handCard("13_3")->notice(), QString("Lá ăn"));

        OpenCardGroup *kept = f.handCard("02_2");
        const QStringList drawn{"09_1", "02_2", "13_3", "05_2", "01_4", "07_1"};
        CData::models.match.cardList = TablePlay::hand(drawn, {"13_3"});
        t->xoeBai("05_2");
        QCOMPARE(f.handIds(), drawn);
        QCOMPARE(f.handCard("02_2"), kept);
        QCOMPARE(f.handCard("05_2")->notice(), QString("Lá bốc"));
        QCOMPARE(f.handCard("05_2")->pos(), QPointF(3 * 30 * r, 0));

        const QStringList after{"02_2", "13_3", "05_2", "07_1", "09_1"};
        CData::models.match.cardList = TablePlay::hand(after, {"13_3"});
        t->xoeBai();
        f.settle();
        QCOMPARE(f.handIds(), after);
        QCOMPARE(f.handCard("05_2")->notice(), QString());
        QCOMPARE(f.handCard("13_3")->notice(), QString("Lá ăn"));
        QCOMPARE(f.handCard("09_1")->pos(), QPointF(4 * 30 * r, 0));
        // The later card is drawn over the earlier one.
        QCOMPARE(t->myCardListGroup()->childItems().last(), f.handCard("09_1"));

        CData::models.match.cardList = TablePlay::hand({});
        t->xoeBai();
        f.settle();
        QVERIFY(t->myCards().isEmpty());
    }

    // One-card selection: a tap raises one card and names it; a tap on the
    // raised one lowers it; taken cards do not move, until the discard turn
    // after the player's lay-down makes every card selectable.
    void singleSelection()
    {
        TablePlay f;
        seated(f, HAND, {"01_4"});
        Table *t = f.table();
        Match &match = CData::models.match;
        f.pressCard("02_2");
        f.pressCard("07_1");
        QCOMPARE(f.handCard("02_2")->y(), 0.0);
        QCOMPARE(f.handCard("07_1")->y(), raise());
        QCOMPARE(match.selectedCardId, QString("07_1"));
        QCOMPARE(t->countSelectedCards(), 1);
        f.pressCard("07_1");
        QCOMPARE(f.handCard("07_1")->y(), 0.0);
        QVERIFY(match.selectedCardId.isEmpty());
        f.press(t->actionBlockButtonLeft());
        QVERIFY(t->instantMessages().contains("Vui lòng chọn cây trong bài để ĐÁNH"));
        QVERIFY(f.moves().isEmpty());
        QCOMPARE(AutoLeftTable::noActionCount, 0);

        f.pressCard("01_4");
        QCOMPARE(f.handCard("01_4")->y(), 0.0);
        t->myCardsHasCardClick();
        f.pressCard("01_4");
        QCOMPARE(f.handCard("01_4")->y(), raise());
        QCOMPARE(match.selectedCardId, QString("01_4"));
    }

    // Several-card selection: the suggested cards come raised, taps toggle
    // any card but a taken one, and the visible button's caption follows:
    // "Hạ phỏm" / "Bỏ hạ", "Gửi bài" / "Bỏ gửi".
    void multiSelection_data()
    {
        QTest::addColumn<bool>("layDown");
        QTest::newRow("lay-down") << true;
        QTest::newRow("send") << false;
    }
    void multiSelection()
    {
        QFETCH(bool, layDown);
        TablePlay f;
        seated(f, HAND, {"01_4"});
        Table *t = f.table();
        ImageButton *button = layDown ? t->actionLaydownTrippleButton() : t->actionGiveCardButton();
        const QString go = layDown ? "Hạ phỏm" : "Gửi bài", pass = layDown ? "Bỏ hạ" : "Bỏ gửi";
        layDown ? t->showActionLaydownTrippleButton() : t->showActionGiveCardButton();
        t->selectMyCards({"02_2", "09_1"});
        QCOMPARE(t->countSelectedCards(), 2);
        QVERIFY(CData::models.match.selectedCardId.isEmpty());
        f.pressCard("01_4");
        QCOMPARE(f.handCard("01_4")->y(), 0.0);
        f.pressCard("13_3");
        QCOMPARE(t->countSelectedCards(), 3);
        QCOMPARE(button->text(), go);
        for (const QString id : {"02_2", "09_1", "13_3"})
            f.pressCard(id);
        QCOMPARE(t->countSelectedCards(), 0);
        QCOMPARE(button->text(), pass);
        f.pressCard("07_1");
        QCOMPARE(button->text(), go);
        QVERIFY(CData::models.match.selectedCardId.isEmpty());
        // An empty list still switches the hand.
        t->myCardsHasCardClick();
        t->selectMyCards({});
        f.pressCard("02_2");
        f.pressCard("07_1");
        QCOMPARE(t->countSelectedCards(), 2);
    }

    // The deck's modes, for a seated player, a penalised one and a spectator.
    void deckModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("who");
        QTest::addColumn<bool>("deck");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("draw");
        QTest::addColumn<bool>("view");
        QTest::newRow("hidden") << 0 << 5 << "seated" << false << "20" << false << false;
        QTest::newRow("draw turn") << 1 << 12 << "seated" << true << "12" << true << false;
        QTest::newRow("draw turn, penalised") << 1 << 12 << "penalised" << true << "12" << false << false;
        QTest::newRow("draw turn, watching") << 1 << 12 << "spectator" << true << "12" << false << false;
        QTest::newRow("play goes on") << 2 << -1 << "seated" << true << "20" << false << false;
        QTest::newRow("over") << 3 << -1 << "seated" << true << "20" << false << true;
        QTest::newRow("over, deck empty") << 3 << 0 << "seated" << true << "0" << false << false;
        QTest::newRow("over, watching") << 3 << 7 << "spectator" << true << "7" << false << false;
    }
    void deckModes()
    {
        QFETCH(int, mode);
        QFETCH(int, count);
        QFETCH(QString, who);
        QFETCH(bool, deck);
        QFETCH(QString, label);
        QFETCH(bool, draw);
        QFETCH(bool, view);
        TablePlay f;
        seated(f);
        Table *t = f.table();
        CData::models.account.isBiBao = who == "penalised";
        t->setActionBlockChauRia(who == "spectator");
        t->setPlateParams(mode, count);
        QCOMPARE(on(t->plateGroup()), deck);
        QCOMPARE(t->plateCardCountLabel()->text(), label);
        QCOMPARE(on(t->plateOpenCardButton()), draw);
        QCOMPARE(t->plateOpenCardButton()->isEnabled(), draw);
        QCOMPARE(on(t->plateShowCardsButton()), view);
        QCOMPARE(on(t->plateCardCountLabel()), label != "0");
    }

    // The four buttons and the block: off while penalised whatever is asked;
    // the block never shows for a spectator.
    void actionBlock()
    {
        TablePlay f;
        seated(f);
        Table *t = f.table();
        t->setDovoActionBlockParams(true, true, false, true);
        QVERIFY(on(t->actionOpenButton()) && on(t->plateOpenCardButton()));
        QVERIFY(on(t->actionAnButton()) && on(t->actionBlockButtonU()));
        QVERIFY(!on(t->actionBlockButtonLeft()));
        QVERIFY(on(t->actionBlock()));

        CData::models.account.isBiBao = true;
        t->setDovoActionBlockParams(true, true, true, true);
        for (const QGraphicsItem *item :
             {static_cast<QGraphicsItem *>(t->actionOpenButton()), static_cast<QGraphicsItem *>(t->actionAnButton()),
              static_cast<QGraphicsItem *>(t->actionBlockButtonLeft()),
              static_cast<QGraphicsItem *>(t->actionBlockButtonU()),
              static_cast<QGraphicsItem *>(t->plateOpenCardButton())})
            QVERIFY(!on(item));
        CData::models.account.isBiBao = false;

        t->setActionBlockChauRia(true);
        t->setDovoActionBlockParams(true, false, false, false);
        QVERIFY(!on(t->actionBlock()));
    }

    // What each move sends, pressed and made by the clock.
    void moveBodies_data()
    {
        QTest::addColumn<QString>("move");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QStringList>("raised");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("idle");
        QTest::newRow("draw pressed") << "draw" << true << QStringList()
                                      << parse(R"({"a":12,"bc":1,"tour":false,"lox":"t7"})") << 0;
        QTest::newRow("draw by the clock")
            << "draw" << false << QStringList() << parse(R"({"a":12,"bc":0,"tour":false,"lox":"t7"})") << 1;
        QTest::newRow("discard pressed") << "discard" << true << QStringList{"13_3"}
                                         << parse(R"({"a":11,"i":"13_3","bc":1,"tour":false,"lox":"t7"})") << 0;
        QTest::newRow("discard by the clock, a card raised")
            << "discard" << false << QStringList{"13_3"}
            << parse(R"({"a":11,"i":"13_3","bc":0,"tour":false,"lox":"t7"})") << 1;
        QTest::newRow("discard by the clock, none raised")
            << "discard" << false << QStringList() << parse(R"({"a":11,"i":"","bc":0,"tour":false,"lox":"t7"})") << 1;
        QTest::newRow("take") << "take" << true << QStringList() << parse(R"({"a":16,"tour":false,"lox":"t7"})") << 0;
        QTest::newRow("lay-down of three") << "layDown" << true << QStringList{"01_4", "09_1", "13_3"}
                                           << parse(R"({"a":301,"dsc":["09_1","13_3","01_4"],"bc":1,
                                                        "tour":false,"lox":"t7"})")
                                           << 0;
        QTest::newRow("lay-down pass by the clock")
            << "layDown" << false << QStringList() << parse(R"({"a":301,"dsc":[],"bc":0,"tour":false,"lox":"t7"})")
            << 1;
        QTest::newRow("send") << "send" << true << QStringList{"07_1"}
                              << parse(R"({"a":312,"dsc":["07_1"],"bc":1,"tour":false,"lox":"t7"})") << 0;
        QTest::newRow("send pass by the clock")
            << "send" << false << QStringList() << parse(R"({"a":312,"dsc":[],"bc":0,"tour":false,"lox":"t7"})") << 1;
        QTest::newRow("win claim") << "claim" << true << QStringList() << parse(R"({"a":17,"tour":false,"lox":"t7"})")
                                   << 0;
        QTest::newRow("view the deck") << "view" << true << QStringList()
                                       << parse(R"({"a":50,"tour":false,"lox":"t7"})") << 0;
    }
    void moveBodies()
    {
        QFETCH(QString, move);
        QFETCH(bool, pressed);
        QFETCH(QStringList, raised);
        QFETCH(QJsonObject, body);
        QFETCH(int, idle);
        TablePlay f;
        seated(f);
        Table *t = f.table();
        AutoLeftTable::noActionCount = 3;
        t->setDovoActionBlockParams(true, true, true, true);
        t->setPlateParams(1, -1);
        if (move == "layDown" || move == "send") {
            t->selectMyCards(raised);
            move == "layDown" ? t->showActionLaydownTrippleButton() : t->showActionGiveCardButton();
        } else {
            for (const QString &id : raised)
                f.pressCard(id);
        }
        StageEvent press(QStringLiteral("click"));
        StageEvent *event = pressed ? &press : nullptr;
        if (move == "draw")
            t->plate_open_card_button_clickHandler(event);
        else if (move == "discard")
            t->actionBlockButtonLeft_clickHandler(event);
        else if (move == "take")
            t->actionAnButton_clickHandler(event);
        else if (move == "layDown")
            t->actionLaydownTrippleButton_clickHandler(event);
        else if (move == "send")
            t->actionGiveCardButton_clickHandler(event);
        else if (move == "claim")
            t->actionUButton_clickHandler(event);
        else
            t->plate_show_cards_button_clickHandler(event);
        const QList<QJsonObject> moves = f.moves();
        QCOMPARE(moves.size(), 1);
        const bool keyed = QStringList{"discard", "take", "layDown", "send"}.contains(move);
        QCOMPARE(moves.first().contains("r"), keyed);
        QCOMPARE(withoutKey(moves.first()), body);
        QCOMPARE(AutoLeftTable::noActionCount, idle == 0 ? 0 : 4);
        if (move == "discard")
            QCOMPARE(t->isLeftCardByClick(), pressed);
        if (move == "layDown")
            QCOMPARE(t->isLaydownTrippleByClick(), pressed);
        if (move == "send")
            QCOMPARE(t->isGiveCardByClick(), pressed);
        if (move != "view" && move != "claim")
            QVERIFY(!on(t->actionOpenButton()) && !on(t->actionBlockButtonLeft()) && !on(t->plateOpenCardButton()));
        if (move == "claim")
            QVERIFY(!on(t->actionBlockButtonU()));
    }

    // A tournament marker and a missing place go as they are.
    void tourAndLox()
    {
        TablePlay f;
        seated(f);
        CData::objTableInfo.insert("first", true);
        CData::handShakeData = QJsonValue(QJsonValue::Undefined);
        f.table()->actionUButton_clickHandler();
        const QList<QJsonObject> moves = f.moves();
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves.first().value("tour"), QJsonValue(true));
        QCOMPARE(moves.first().value("lox"), QJsonValue(QJsonValue::Null));
    }

    // Refusals: nothing goes, and the screen says why.
    void refusals()
    {
        TablePlay f;
        seated(f);
        Table *t = f.table();
        StageEvent press(QStringLiteral("click"));
        // The draw with its icon off and hidden, the discard with "Đánh" off.
        t->setDovoActionBlockParams(false, false, false, false);
        t->plate_open_card_button_clickHandler(&press);
        t->actionBlockButtonLeft_clickHandler();
        t->actionLaydownTrippleButton_clickHandler(&press);
        t->actionGiveCardButton_clickHandler(&press);
        QVERIFY(f.moves().isEmpty());
        // One or two raised for a lay-down: the message, the button back, the
        // cards still raised; by the clock too, which counts an idle turn.
        for (int raised = 1; raised <= 2; ++raised) {
            t->showActionLaydownTrippleButton();
            t->selectMyCards(HAND.mid(0, raised));
            t->actionLaydownTrippleButton_clickHandler(raised == 1 ? &press : nullptr);
            QVERIFY(f.moves().isEmpty());
            QVERIFY(on(t->actionLaydownTrippleButton()));
            QCOMPARE(t->countSelectedCards(), raised);
        }
        QCOMPARE(t->instantMessages().count("Chọn lá bài để hạ chưa đủ, vui lòng chọn lại!"), 2);
        QCOMPARE(AutoLeftTable::noActionCount, 1);
    }

    // A second press while a move is being made does nothing.
    void busyFlag()
    {
        TablePlay f;
        seated(f);
        Table *t = f.table();
        t->setDovoActionBlockParams(true, true, true, true);
        int sends = 0;
        ServerLink::sender = [&](const QString &, const QJsonObject &, ServerLink::Reply) {
            if (++sends == 1) {
                StageEvent again(QStringLiteral("click"));
                t->actionAnButton_clickHandler(&again);
                t->plate_show_cards_button_clickHandler(&again);
            }
        };
        StageEvent press(QStringLiteral("click"));
        t->actionAnButton_clickHandler(&press);
        ServerLink::sender = nullptr;
        QCOMPARE(sends, 1);
    }

    // A pressed lay-down, then its clock running out before the answer:
    // only the pressed one goes.
    void pressThenClock()
    {
        TablePlay f;
        seated(f);
        Table *t = f.table();
        t->showActionLaydownTrippleButton();
        t->selectMyCards({"09_1", "02_2", "13_3"});
        t->startMoveClock(20, Table::ClockMove::LayDown);
        f.press(t->actionLaydownTrippleButton());
        f.settle(21000);
        QCOMPARE(f.moves().size(), 1);
        QVERIFY(t->isLaydownTrippleByClick());
    }

    // The one rule of clock-made moves: only while the match shown is being
    // played; a clock-made move counts one more idle turn.
    void clockRule_data()
    {
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<bool>("moves");
        QTest::newRow("playing") << QJsonValue(5) << true;
        QTest::newRow("dealing") << QJsonValue(1) << false;
        QTest::newRow("no status (a snapshot without it)") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void clockRule()
    {
        QFETCH(QJsonValue, status);
        QFETCH(bool, moves);
        TablePlay f;
        seated(f);
        Table *t = f.table();
        if (status.isUndefined())
            CData::models.match.currentMatchObj->remove("status");
        else
            CData::models.match.currentMatchObj->insert("status", status);
        AutoLeftTable::noActionCount = 2;
        // The discard clock of the first turn: 30 s.
        f.settle(31000 - 1);
        QVERIFY(f.moves().isEmpty());
        f.settle(1);
        QCOMPARE(f.moves().size(), moves ? 1 : 0);
        QCOMPARE(AutoLeftTable::noActionCount, moves ? 3 : 2);
        // With no match at all the clock does nothing either.
        CData::models.match.currentMatchObj.reset();
        t->setDovoActionBlockParams(false, false, true, false);
        t->startMoveClock(2, Table::ClockMove::Discard);
        f.settle(3000);
        QVERIFY(f.moves().isEmpty());
    }

    // Another player's turn ring never moves for the player.
    void ringsNeverMove()
    {
        TablePlay f;
        f.startHand({"u1", "p2"}, TablePlay::hand(HAND), TablePlay::turn("p2", A.DANH));
        f.table()->setDovoActionBlockParams(true, true, true, true);
        f.settle(40000);
        QVERIFY(f.moves().isEmpty());
    }

    // The first turn of play: the player's draw (the table's turn time, no
    // cue) or discard (30 s), or another's turn with its ring.
    void firstTurn_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("clock");
        QTest::addColumn<bool>("draw");
        QTest::addColumn<bool>("discard");
        QTest::newRow("the player draws") << "u1" << 12 << 15 << true << false;
        QTest::newRow("the player discards") << "u1" << 11 << 30 << false << true;
        QTest::newRow("another discards") << "p2" << 11 << 0 << false << false;
    }
    void firstTurn()
    {
        QFETCH(QString, next);
        QFETCH(int, a);
        QFETCH(int, clock);
        QFETCH(bool, draw);
        QFETCH(bool, discard);
        TablePlay f;
        HeardCues cues;
        // Another hosts: the host's own deal clock has a cue of its own.
        f.startHand({"p2", "u1"}, TablePlay::hand(HAND), TablePlay::turn(next, a), 20, 1);
        Table *t = f.table();
        QCOMPARE(Config::MATCH_WAIT.BOC_BAI, 15);
        QCOMPARE(on(t->actionOpenButton()), draw);
        QCOMPARE(on(t->actionBlockButtonLeft()), discard);
        QVERIFY(on(t->actionBlockButtonU()));
        QCOMPARE(t->actionBlockWaitingTimer()->isRunning(), clock > 0);
        if (clock > 0)
            QCOMPARE(t->actionBlockWaitingTimer()->duration, clock);
        QCOMPARE(t->getUserByIndex(2)->userWaitingSpin()->isSweeping(), clock == 0);
        QCOMPARE(f.handIds(), HAND);
        f.settle(1000);
        QVERIFY(cues.names().contains("sound_xoe"));
        QVERIFY(!cues.names().contains("your_turn"));
    }

    // Pictures of the player's turns, for a look: the draw turn, a raised
    // card, the lay-down and send selections, a refusal.
    void pictures()
    {
        TablePlay f;
        f.startHand({"p2", "u1"}, TablePlay::hand(HAND), TablePlay::turn("p2", A.DANH));
        f.playCard(TablePlay::discard("p2", "13_1", "u1", true));
        f.fly();
        saveShot(f.app.get(), "play-draw-turn");
        Table *t = f.table();
        QStringList drawn = HAND;
        drawn.insert(2, "02_1");
        f.playCard({{"a", A.MO},
                    {"uid", "u1"},
                    {"pcc", 19},
                    {"mc", QJsonObject{{"account_id", "u1"}, {"card_id", "02_1"}}},
                    {"cl", TablePlay::hand(drawn)},
                    {"next", TablePlay::turn("u1", A.DANH)}});
        f.fly();
        f.pressCard("13_3");
        saveShot(f.app.get(), "play-raised-card");
        f.pressCard("13_3");
        f.press(t->actionBlockButtonLeft());
        saveShot(f.app.get(), "play-refusal");
        t->setDovoActionBlockParams(false, false, false, false);
        t->showActionLaydownTrippleButton();
        t->selectMyCards({"01_4", "02_1", "02_2"});
        saveShot(f.app.get(), "play-laydown-selection");
        t->hideActionLaydownTrippleButton();
        t->showActionGiveCardButton();
        t->selectMyCards({"07_1"});
        saveShot(f.app.get(), "play-send-selection");
        QVERIFY(on(t->actionGiveCardButton()));
    }
};

QTEST_MAIN(TestTableHand)
#include "tst_tablehand.moc"
