// At the sandbox dealer's table: a spectator watching the rest of a hand,
// and each of the server's refusals with its message.

#include "TablePlaySandbox.h"

// The base class supplies the sandbox, the seated player and the helpers that press, step and
// wait. A test writes a hand into the server's table, works the client's own buttons and then
// compares what the table shows with the server's state or message.
class TestTableWatchSandbox : public TablePlaySandbox
{
    Q_OBJECT
private slots:
    // The sandbox starts once for the class; startTest() and endTest() frame every test, since
    // both tests rewrite the table's state.
    void initTestCase() { startSandbox(); }
    void init() { startTest(); }
    void cleanup() { endTest(); }

    // A spectator watches the rest of a hand: the cloth follows, the action
    // block never shows, no clock is the spectator's.
    void spectatorWatches()
    {
        QVERIFY(seat({}, 2));
        QVERIFY(bots.size() == 2);
        // Only the two bots are in the seats, so the hand runs without the player's uid and the
        // client has to treat the player as a watcher. The first bot is host and has the turn to
        // discard.
        QVERIFY(sandbox
                    ->call("PUT", "/control/tables/" + tableId + "/state",
                           {{"phase", "running"},
                            {"seats", QJsonArray{bots.at(0), bots.at(1)}},
                            {"host", bots.at(0)},
                            {"hands", dealt({bots.at(0), bots.at(1)})},
                            {"turn", QJsonObject{{"uid", bots.at(0)}, {"a", 11}}}})
                    .ok());
        // Back at the table while the hand runs: the player watches.
        ServerLink::send("join table", {{"id", tableId}}, [](const QJsonValue &) {});
        // table() comes first in the condition because it can be null until the join is answered;
        // the later terms call through it. The last two terms hold the test back until the
        // snapshot is worked through and the hand is being played.
        QVERIFY(waitFor([this] {
            return table() && table()->actionBlockChauRia() && !CData::socketLogic->isTableProcessing() &&
                   table()->currentState() == "statePlaying";
        }));
        // Lets the screen's slide end, with 100 ms to spare, so that the visibility checks don't
        // read a table still moving in.
        f->settle(ViewNavigator::SLIDE_MS + 100);
        // One bot move per round. The limit of eight ends the loop even if the hand goes on, and
        // the phase check ends it early when the hand is over.
        for (int k = 0; k < 8 && phase() == QLatin1String("running"); ++k) {
            stepBot();
            QVERIFY(settleActions());
            QVERIFY(!on(table()->actionBlock()));
            QVERIFY(!table()->actionBlockWaitingTimer()->isVisible());
        }
        QVERIFY(table()->myCards().isEmpty());
        // Gathers the discard piles of all players from the server's hand and compares them as a
        // set with the cards on the cloth, so neither the order of the players nor that of the
        // cards matters.
        QStringList piles;
        for (const QJsonValue &p : hand().value("piles").toObject())
            piles << strings(p);
        QCOMPARE(setOf(cloth(1)), setOf(piles));
        saveShot(f->app.get(), "play-e2e-spectator");
    }

    // The server's refusals, each with its message, and the moves the
    // table refuses itself.
    void refusals()
    {
        QVERIFY(seat());
        const QString bot = bots.first();
        // messages() captures this pointer by reference and reads it when called. It therefore has
        // to be set before the first use and fetched again after each setHand(), so that the
        // buttons and messages belong to the table now shown.
        Table *t = nullptr;
        auto messages = [&t] { return t->instantMessages(); };
        // Gives a running hand with the player and one bot, the bot as host. Keys in extra are
        // added or replace the defaults, so each case below lists only its cards, its turn and
        // what else it depends on.
        auto base = [&](const QJsonObject &extra) {
            QJsonObject s{{"phase", "running"}, {"seats", QJsonArray{uid, bot}}, {"host", bot}};
            for (auto it = extra.begin(); it != extra.end(); ++it)
                s.insert(it.key(), it.value());
            return s;
        };

        // No card chosen, and a lay-down of two: refused here.
        QVERIFY(setHand(base({{"hands", QJsonObject{{uid, QJsonArray{"05_1", "05_2", "05_3", "07_1", "08_2", "09_3",
                                                                     "11_1", "12_2", "13_3", "02_4"}}}},
                              {"turn", QJsonObject{{"uid", uid}, {"a", 11}}}})));
        t = table();
        // Nothing is selected, so the press is answered by the table itself. That is why the
        // message is checked at once, without waitFor() as in the server's refusals below.
        press(t->actionBlockButtonLeft());
        QVERIFY(messages().contains("Vui lòng chọn cây trong bài để ĐÁNH"));
        // In a discard turn (a 11) the test brings the lay-down button up itself; in the a 301
        // turn further down it is expected to be there already.
        t->showActionLaydownTrippleButton();
        t->selectMyCards({"07_1", "08_2"});
        press(t->actionLaydownTrippleButton());
        QVERIFY(messages().contains("Chọn lá bài để hạ chưa đủ, vui lòng chọn lại!"));
        saveShot(f->app.get(), "play-e2e-refusal-messages");

        // A discard that a taken card's meld needs.
        QVERIFY(setHand(base({{"hands", QJsonObject{{uid, QJsonArray{"05_1", "05_2", "05_3", "07_1", "08_2", "09_3",
                                                                     "11_1", "12_2", "13_3", "02_4"}}}},
                              {"taken", QJsonObject{{uid, QJsonArray{"05_1"}}}},
                              {"turn", QJsonObject{{"uid", uid}, {"a", 11}}}})));
        t = table();
        // 05_1 counts as taken and stands in the meld 05_1, 05_2, 05_3. Throwing 05_2 would leave
        // two fives, too few for a meld, so the server says no.
        pressCard("05_2");
        press(t->actionBlockButtonLeft());
        QVERIFY(waitFor([&] { return messages().contains("Đánh bài không hợp lệ, vui lòng thử lại"); }));
        // After a refusal the button must still be there, or the player could not make another
        // move in this turn. The later cases check the same for their buttons.
        QVERIFY(on(t->actionBlockButtonLeft()));

        // A lay-down of cards that are no melds.
        QVERIFY(setHand(base({{"hands", QJsonObject{{uid, QJsonArray{"05_1", "05_2", "05_3", "07_1", "08_2", "09_3",
                                                                     "11_1", "12_2", "13_3", "02_4"}}}},
                              {"discards", QJsonObject{{uid, 3}, {bot, 3}}},
                              {"turn", QJsonObject{{"uid", uid}, {"a", 301}}}})));
        t = table();
        QVERIFY(on(t->actionLaydownTrippleButton()));
        // The ranks 7, 8, 9 follow one another but the suits 1, 2, 3 differ, so this is neither a
        // run nor three of a rank. Three cards are enough to pass the table's own count, and the
        // server has to decide.
        t->selectMyCards({"07_1", "08_2", "09_3"});
        press(t->actionLaydownTrippleButton());
        QVERIFY(waitFor([&] { return messages().contains("Hạ phỏm không hợp lệ, vui lòng thử lại"); }));
        QVERIFY(on(t->actionLaydownTrippleButton()));

        // A send that fits no meld.
        QVERIFY(setHand(base({{"hands", QJsonObject{{uid, QJsonArray{"07_1", "08_2", "13_3", "02_4"}},
                                                    {bot, QJsonArray{"11_1", "12_2"}}}},
                              {"melds", QJsonObject{{uid, QJsonArray{QJsonArray{"05_1", "05_2", "05_3"}}},
                                                    {bot, QJsonArray{QJsonArray{"09_3", "09_4", "09_1"}}}}},
                              {"discards", QJsonObject{{uid, 3}, {bot, 3}}},
                              {"turn", QJsonObject{{"uid", uid}, {"a", 312}}}})));
        t = table();
        QVERIFY(on(t->actionGiveCardButton()));
        // A king fits neither meld on the table, the player's three fives nor the bot's three
        // nines.
        t->selectMyCards({"13_3"});
        press(t->actionGiveCardButton());
        QVERIFY(waitFor([&] { return messages().contains("Gửi bài không hợp lệ, vui lòng thử lại"); }));
        QVERIFY(on(t->actionGiveCardButton()));

        // Win claims: not a win, a penalised player, a win let pass.
        QVERIFY(setHand(base({{"hands", QJsonObject{{uid, QJsonArray{"05_1", "05_2", "07_1", "08_2", "09_3", "11_1",
                                                                     "12_2", "13_3", "02_4", "03_4"}}}},
                              {"turn", QJsonObject{{"uid", uid}, {"a", 11}}}})));
        t = table();
        // The hand holds no win, so the test enables the button itself to get the claim as far as
        // the server.
        t->setActionBlockUEnable(true);
        press(t->actionBlockButtonU());
        QVERIFY(waitFor([&] { return messages().contains("Rất tiếc, bạn chưa đủ điều kiện ù!!!"); }));
        QVERIFY(on(t->actionBlockButtonU()));

        // A win in the hand after a draw: claimed while penalised, and
        // claimed on a later turn after the player let it pass.
        const QJsonObject winning{
            {"hands",
             QJsonObject{
                 {uid, QJsonArray{"05_1", "05_2", "05_3", "07_1", "07_2", "07_3", "09_1", "09_2", "13_4"}},
                 {bot, QJsonArray{"01_1", "02_3", "04_4", "06_2", "08_4", "10_1", "11_3", "12_2", "13_1", "03_2"}}}},
            {"deck", QJsonArray{"09_3", "11_2", "12_4", "04_1", "02_2"}},
            {"turn", QJsonObject{{"uid", uid}, {"a", 12}}}};
        // Draws a card and waits until the discard button is on, the sign that the draw has been
        // played. In the winning hand 09_3 is the deck card that completes the nines: 555, 777,
        // 999 and 13_4 over.
        auto drawn = [&] {
            press(table()->actionOpenButton());
            return waitFor([&] { return on(table()->actionBlockButtonLeft()); });
        };
        QVERIFY(setHand(base(winning)));
        t = table();
        QVERIFY(drawn());
        QVERIFY(sandbox->call("POST", "/control/tables/" + tableId + "/penalise", {{"uid", uid}}).ok());
        // The penalty comes by push. Waiting for the flag makes sure the client knows of it before
        // the claim is made.
        QVERIFY(waitFor([] { return CData::models.account.isBiBao; }));
        // Calls the handler directly instead of pressing the button, so the claim doesn't depend
        // on whether the table offers the button in this state.
        t->actionUButton_clickHandler(nullptr);
        QVERIFY(waitFor([&] { return messages().contains("Rất tiếc, bạn bị báo nên không được ù!!!"); }));

        QVERIFY(setHand(base(winning)));
        t = table();
        QVERIFY(drawn());
        // Throwing the odd king keeps all three melds in hand. The player could have won here and
        // discards instead, which lets the win pass.
        pressCard("13_4");
        press(t->actionBlockButtonLeft());
        QVERIFY(settleActions());
        // Two bot moves bring the turn round again, which the check on turnNow() confirms before
        // the player draws once more.
        stepBot();
        QVERIFY(settleActions());
        stepBot();
        QVERIFY(settleActions());
        QCOMPARE(turnNow().value("uid").toString(), uid);
        QVERIFY(drawn());
        // The nine melded cards are still in hand, so the reason for this refusal is the win
        // passed over earlier and not the cards.
        t->actionUButton_clickHandler(nullptr);
        QVERIFY(waitFor([&] { return messages().contains("Rất tiếc, bạn bỏ ù nên không được ù!!!"); }));
    }
};

QTEST_MAIN(TestTableWatchSandbox)
#include "tst_tablewatch_sandbox.moc"
