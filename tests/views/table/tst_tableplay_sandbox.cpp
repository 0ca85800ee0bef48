// Whole hands against the sandbox's dealer: a fixed deal played to its
// result, a link dropped mid-hand and rebuilt from the reconnect's snapshot,
// actions reordered, doubled and dropped on their way.

#include "TablePlaySandbox.h"

#include "Config.h"
#include "views/base/core/ViewNavigator.h"
#include "views/table/TableCardDealingGroup.h"

class TestTablePlaySandbox : public TablePlaySandbox
{
    Q_OBJECT

    void advanceApp(int ms) { HubFixture::advanceWithServer(*sandbox, uid, ms); }

private slots:
    void initTestCase() { startSandbox(); }
    void init() { startTest(); }
    void cleanup() { endTest(); }

    // A whole hand from a fixed deal to its result: masks, revealed hands,
    // coins and the rest of the deck.
    void wholeHand()
    {
        QVERIFY(seat());
        const QString bot = bots.first();
        QVERIFY(setHand({{"phase", "running"},
                         {"seats", QJsonArray{uid, bot}},
                         {"host", bot},
                         {"hands", QJsonObject{{uid, QJsonArray{"01_1", "01_2", "05_3", "06_3", "09_4", "10_2", "11_1",
                                                                "12_4", "13_2", "02_4"}},
                                               {bot, QJsonArray{"03_1", "03_2", "04_4", "07_2", "08_1", "10_3", "11_4",
                                                                "12_1", "13_3"}}}},
                         {"deck", QJsonArray{"01_3", "07_3", "03_3", "02_1", "05_1", "09_1", "12_2", "04_2", "13_1",
                                             "07_4", "11_3", "08_2"}},
                         {"turn", QJsonObject{{"uid", uid}, {"a", 11}}}}));
        compareWithDealer();
        QVERIFY(on(table()->actionBlockButtonLeft()));
        saveShot(f->app.get(), "play-e2e-first-discard");
        QVERIFY(playToTheEnd());
        QCOMPARE(phase(), QString("ended"));

        // The result as the dealer holds it: a mask per player, what each
        // kept revealed beside the seat, the deck's rest on its last face.
        const QJsonArray kq = truth().value("result").toObject().value("kq").toArray();
        QVERIFY(!kq.isEmpty());
        for (const QJsonValue &entry : kq) {
            const QJsonObject r = entry.toObject();
            const int seatIndex = CData::models.match.getPositionIndexById(r.value("aid").toString());
            UserPlaying *seatWidget = table()->getUserByIndex(seatIndex);
            QVERIFY(seatWidget->hasMask());
            QVERIFY(seatWidget->maskText().startsWith(r.value("kqt").toString()));
            QCOMPARE(seatWidget->maskColour(), r.value("w").toBool() ? 0x00FF00u : 0xFFFF00u);
            const int kept = int(r.value("cl").toArray().size());
            QCOMPARE(table()->remainHandCards(seatIndex)
                         ? int(table()->remainHandCards(seatIndex)->displayChildren().size())
                         : 0,
                     kept);
        }
        QVERIFY(table()->myCards().isEmpty());
        const QJsonObject state = sandbox->state();
        for (const QJsonValue &a : state.value("accounts").toArray())
            if (a.toObject().value("uid").toString() == uid)
                QCOMPARE(CData::userHandshakeData.value("cc").toDouble(), a.toObject().value("cc").toDouble());
        const int left = int(hand().value("deck").toArray().size());
        if (left > 0) {
            QVERIFY(on(table()->plateShowCardsButton()));
            press(table()->plateShowCardsButton());
            QVERIFY(waitFor([this] { return on(table()->tablePotCardList()); }));
            QCOMPARE(int(table()->tablePotCardList()->displayChildren().size()), left);
            f->settle(700);
            saveShot(f->app.get(), "play-e2e-hand-end-deck-view");
            press(table()->tablePotCardListButton());
            QVERIFY(!on(table()->tablePotCardList()));
        } else {
            saveShot(f->app.get(), "play-e2e-hand-end-deck-view");
        }
    }

    // The link drops mid-hand while the bots play on; the reconnect's
    // snapshot rebuilds the table as the dealer holds it, and the hand
    // plays on to its end.
    void droppedLinkMidHand()
    {
        QVERIFY(seat({}, 2));
        QVERIFY(bots.size() == 2);
        QVERIFY(setHand({{"phase", "running"},
                         {"seats", QJsonArray{uid, bots.at(0), bots.at(1)}},
                         {"host", bots.at(0)},
                         {"hands", dealt({bots.at(0), uid, bots.at(1)})},
                         {"turn", QJsonObject{{"uid", bots.at(0)}, {"a", 11}}}}));
        for (int k = 0; k < 3; ++k) {
            QVERIFY(settleActions());
            if (turnNow().value("uid").toString() == uid)
                playOwnTurn();
            else
                stepBot();
        }
        QVERIFY(settleActions());
        QVERIFY(sandbox->drop({{"uid", uid}}));
        QVERIFY(waitFor([] { return !CData::socketLogic->isConnected(); }));
        // The bots play on while the player is away.
        for (int k = 0; k < 3 && turnNow().value("uid").toString() != uid; ++k)
            stepBot();
        QVERIFY(waitFor([] { return CData::socketLogic->isConnected(); }, 20000));
        QVERIFY(settleActions(20000));
        compareWithDealer();
        const QString awaited = turnNow().value("uid").toString();
        if (awaited != uid) {
            UserPlaying *ring = table()->getUserByIndex(CData::models.match.getPositionIndexById(awaited));
            QVERIFY(ring && ring->userWaitingSpin());
        }
        QVERIFY(playToTheEnd());
        QCOMPARE(phase(), QString("ended"));
    }

    // Actions reordered, doubled and dropped on their way play once each,
    // in order: the table ends as the dealer holds it.
    void shapedActionsPlayOnceInOrder()
    {
        QVERIFY(seat({}, 2));
        QVERIFY(bots.size() == 2);
        QVERIFY(setHand({{"phase", "running"},
                         {"seats", QJsonArray{bots.at(0), bots.at(1), uid}},
                         {"host", bots.at(0)},
                         {"hands", dealt({bots.at(0), bots.at(1), uid})},
                         {"turn", QJsonObject{{"uid", bots.at(0)}, {"a", 11}}}}));
        // The next three actions come as 3, 1 (twice), and 2 only through
        // the game history.
        QVERIFY(sandbox
                    ->call("POST", "/control/tables/" + tableId + "/shape",
                           {{"uid", uid},
                            {"count", 3},
                            {"order", QJsonArray{2, 0, 1}},
                            {"duplicate", QJsonArray{0}},
                            {"drop", QJsonArray{1}}})
                    .ok());
        QList<int> played;
        Table::stepSeam = [&played](const QString &, const QJsonObject &action, Table::Done done) {
            played << action.value("ida").toInt();
            done();
        };
        for (int k = 0; k < 4 && turnNow().value("uid").toString() != uid; ++k)
            stepBot();
        QVERIFY(settleActions(20000));
        QVERIFY(played.size() >= 3);
        QList<int> sorted = played;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(played, sorted);
        QCOMPARE(int(QSet<int>(played.begin(), played.end()).size()), int(played.size()));
        compareWithDealer();
        QVERIFY(playToTheEnd());
    }

    // A tournament table's hand: the tournament started by the control with
    // the player and a player of the tournament's own, the host's deal clock
    // deals (the table shows no deal buttons), and the hand plays to its
    // result as at any table.
    void tournamentHand()
    {
        const QJsonObject made = sandbox
                                     ->call("POST", "/control/tournaments",
                                            {{"n", "Giải một ván"}, {"registered", QJsonArray{"tester", "tourbot7"}}})
                                     .json;
        const QString tour = made.value("tournament").toObject().value("id").toString();
        QVERIFY(!tour.isEmpty());
        f = std::make_unique<HubFixture>(false);
        QVERIFY(f->enterLobbyTcp());
        QVERIFY(sandbox->call("POST", "/control/tournaments/" + tour + "/start").ok());
        QVERIFY(waitFor([] {
            return V::isAtTableView() && CData::objTableInfo.value("first") == QJsonValue(true) &&
                   !CData::socketLogic->isTableProcessing();
        }));
        f->settle(ViewNavigator::SLIDE_MS + 100);
        CPopUp::removeAllPopUp();
        tableId = JsonRead::id(CData::objTableInfo.value("id"));
        QCOMPARE(CData::objTableInfo.value("tour_id"), QJsonValue(tour));
        QCOMPARE(truth().value("host").toString(), uid);
        sandbox->call("POST", "/control/tables/" + tableId + "/bots", {{"mode", "pause"}});
        bots.clear();
        for (const QJsonValue &seatId : truth().value("seats").toArray())
            if (!seatId.toString().isEmpty() && seatId.toString() != uid)
                bots << seatId.toString();
        QCOMPARE(bots.size(), 1);
        QVERIFY(waitFor([this] { return table()->currentState() == QLatin1String("stateDealing"); }));

        advanceApp((Config::MATCH_WAIT.CHIA_BAI + 1) * 1000 + TableCardDealingGroup::DEAL_REQUEST_DELAY_MS);
        QVERIFY(waitFor([this] { return phase() == QLatin1String("dealing"); }));
        QVERIFY(sandbox->call("POST", "/control/clock", {{"advanceMs", 2000}}).ok());
        QVERIFY(waitFor([this] { return phase() == QLatin1String("running") && caughtUp(); }));
        QCOMPARE(table()->currentState(), QString("statePlaying"));
        compareWithDealer();
        saveShot(f->app.get(), "play-e2e-tournament-first-turn");
        QVERIFY(playToTheEnd());
        QCOMPARE(phase(), QString("ended"));
        const QJsonArray kq = truth().value("result").toObject().value("kq").toArray();
        QCOMPARE(kq.size(), 2);
        for (const QJsonValue &entry : kq) {
            const int seatIndex = CData::models.match.getPositionIndexById(entry.toObject().value("aid").toString());
            QVERIFY(table()->getUserByIndex(seatIndex)->hasMask());
        }
        QCOMPARE(CData::objTableInfo.value("tour_id"), QJsonValue(tour));
        saveShot(f->app.get(), "play-e2e-tournament-result");
    }
};

QTEST_MAIN(TestTablePlaySandbox)
#include "tst_tableplay_sandbox.moc"
