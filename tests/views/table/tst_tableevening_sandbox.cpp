// An evening at a sandbox table, with the dealer's clock manual and the
// bots held: the host deals by "Chia bài" and by the 29 s clock, draws for
// seats and splits the pot from the overlay; another player's win is seen
// from the player's seat; the player leaves a running hand, stands up until
// the hand's end, and is taken off after seven idle turns.

#include "CPopUp.h"
#include "HubFixture.h"
#include "SandboxControl.h"

#include "components/UserWaitingTimer.h"
#include "socket/ServerLink.h"
#include "support/JsonRead.h"
#include "views/WinPrizeList.h"
#include "views/WinPrizeResult.h"
#include "views/base/ImageButton.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/table/AutoLeftTable.h"
#include "views/table/OpenCardGroup.h"
#include "views/table/Table.h"
#include "views/table/TableCardDealingGroup.h"
#include "views/table/UserPlaying.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
constexpr int WaitMs = 10000;

bool waitFor(const std::function<bool()> &condition, int timeoutMs = WaitMs)
{
    return HubFixture::waitSettling(condition, timeoutMs);
}

QStringList strings(const QJsonValue &list)
{
    QStringList out;
    for (const QJsonValue &v : list.toArray())
        out << v.toString();
    return out;
}
} // namespace

class TestTableEveningSandbox : public QObject
{
    Q_OBJECT
    std::unique_ptr<SandboxControl> sandbox;
    std::unique_ptr<HubFixture> f;
    QString uid, tableId;
    QStringList bots;

    void advanceApp(int ms) { HubFixture::advanceWithServer(*sandbox, uid, ms); }
    QJsonObject truth() { return sandbox->call("GET", "/control/tables/" + tableId).json; }
    QString phase() { return truth().value("phase").toString(); }
    bool advanceServer(int ms) { return sandbox->call("POST", "/control/clock", {{"advanceMs", ms}}).ok(); }
    bool act(const QString &who, const QString &event, const QJsonObject &body)
    {
        return sandbox->call("POST", "/control/act", {{"uid", who}, {"event", event}, {"body", body}}).ok();
    }
    Table *table() const { return V::tableView; }
    TableCardDealingGroup *overlay() const { return table() ? table()->tableCardDealingGroup() : nullptr; }
    void press(const QGraphicsItem *item) { clickItem(f->app.get(), item); }
    // The app's sends of "match action" with that a, from the sandbox's log.
    int sentMoves(int a)
    {
        int n = 0;
        for (const QJsonValue &e : sandbox->log("kind=socket&dir=in&name=match action"))
            n += e["body"]["a"].toInt() == a;
        return n;
    }
    QString currentMatch() const
    {
        return CData::models.match.currentMatchObj ? CData::models.match.currentMatchObj->value("id").toString()
                                                   : QString();
    }
    bool free() const { return V::tableView && !CData::socketLogic->isTableProcessing(); }

    // Signed in and at a table by play now, with its bots held.
    bool seat(int botsWanted)
    {
        f = std::make_unique<HubFixture>(false);
        if (!f->enterLobbyTcp())
            return false;
        ServerLink::send("play now", {});
        if (!waitFor([this] { return V::isAtTableView() && free(); }))
            return false;
        // The table slides in; the rules pop-up of the arrival is closed again.
        f->settle(ViewNavigator::SLIDE_MS + 100);
        CPopUp::removeAllPopUp();
        tableId = JsonRead::id(CData::objTableInfo.value("id"));
        sandbox->call("POST", "/control/tables/" + tableId + "/bots", {{"mode", "pause"}});
        bots.clear();
        for (const QJsonValue &s : truth().value("seats").toArray())
            if (s.toString() != uid && bots.size() < botsWanted)
                bots << s.toString();
        return bots.size() == botsWanted;
    }
    // The table as the test sets it, and its snapshot applied.
    bool setState(QJsonObject state)
    {
        const QString old = currentMatch();
        if (!sandbox->call("PUT", "/control/tables/" + tableId + "/state", state).ok())
            return false;
        return waitFor([this, old] { return currentMatch() != old && free(); });
    }
    // The player hosts a table not dealt, with these others.
    bool hostWaiting(int others, int pot = 0)
    {
        if (!seat(others))
            return false;
        QJsonArray seats{uid};
        for (const QString &b : std::as_const(bots))
            seats.append(b);
        return setState({{"phase", "waiting"}, {"seats", seats}, {"host", uid}, {"pot", pot}}) && overlay();
    }
    // A running hand of the player and one bot.
    bool running(const QString &turnUid, int a, const QJsonObject &hands, const QJsonObject &extra = {})
    {
        QJsonObject state{{"phase", "running"},
                          {"seats", QJsonArray{uid, bots.first()}},
                          {"host", uid},
                          {"hands", hands},
                          {"turn", QJsonObject{{"uid", turnUid}, {"a", a}}}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            state.insert(it.key(), it.value());
        return setState(state) && table()->currentState() == QLatin1String("statePlaying");
    }
    OpenCardGroup *handCard(const QString &id) const
    {
        for (OpenCardGroup *c : table()->myCards())
            if (c->cardId == id)
                return c;
        return nullptr;
    }
    void discard(const QString &id)
    {
        OpenCardGroup *card = handCard(id);
        QVERIFY2(card, qPrintable(id));
        clickItem(f->app.get(), card, QPointF(8, card->height() / 2));
        press(table()->actionBlockButtonLeft());
    }
    QString turnOf() { return truth().value("turn").toObject().value("uid").toString(); }
    bool stepBot() { return sandbox->call("POST", "/control/tables/" + tableId + "/bots", {{"mode", "step"}}).ok(); }

    // The dealer's deal runs out on its clock: play begins.
    bool dealt()
    {
        if (!waitFor([this] { return phase() == QLatin1String("dealing") || phase() == QLatin1String("running"); }))
            return false;
        advanceServer(5000);
        return waitFor([this] {
            return phase() == QLatin1String("running") && table() && table()->currentState() == "statePlaying" &&
                   !table()->myCards().isEmpty();
        });
    }

private slots:
    void initTestCase()
    {
        sandbox = std::make_unique<SandboxControl>();
        QVERIFY2(sandbox->isValid(), qPrintable(sandbox->error()));
    }
    void init()
    {
        QVERIFY(sandbox->reset());
        QVERIFY(sandbox->call("POST", "/control/clock", {{"manual", true}}).ok());
        HubFixture::resetSession();
        CData::models.match = Match();
        CData::models.account = Account();
        CData::lastSwapSeatTime.reset();
        AutoLeftTable::noActionCount = 0;
        AutoLeftTable::processingLeftTable = false;
        HubFixture::pointAt(*sandbox);
        uid = HubFixture::signIn(*sandbox);
        CData::announcementShown = true;
        Config::ANNOUNCEMENTS = {};
    }
    void cleanup()
    {
        f.reset();
        sandbox->call("POST", "/control/clock", {{"manual", false}});
    }

    // "Chia bài": one deal request behind the wait dialog; the cards fly and
    // play begins with the dealt hand.
    void dealByTheButton()
    {
        QVERIFY(hostWaiting(1));
        QVERIFY(overlay()->startDealingButton->isVisibleTo(overlay()));
        QVERIFY(!overlay()->swapSeatButton->isVisibleTo(overlay()));
        saveShot(f->app.get(), "evening-overlay-two");
        QVERIFY(sandbox->clearLog());
        press(overlay()->startDealingButton);
        press(overlay()->startDealingButton);
        QVERIFY(V::isLoadingDialogShowing);
        QVERIFY(waitFor([this] { return phase() == QLatin1String("dealing"); }));
        QVERIFY(waitFor([this] { return overlay() && overlay()->cards.size() == 4; }));
        QVERIFY(!V::isLoadingDialogShowing);
        f->settle(TableCardDealingGroup::DEAL_FLIGHT_MS * 2);
        saveShot(f->app.get(), "evening-mid-deal");
        QVERIFY(dealt());
        QCOMPARE(sentMoves(-1), 1);
        QCOMPARE(table()->myCards().size(),
                 strings(truth().value("hand").toObject().value("hands").toObject().value(uid)).size());
    }

    // Nobody presses: the host's 29 s clock deals.
    void dealByTheClock()
    {
        QVERIFY(hostWaiting(1));
        QVERIFY(sandbox->clearLog());
        advanceApp(Config::MATCH_WAIT.CHIA_BAI * 1000);
        QCOMPARE(phase(), QString("waiting"));
        advanceApp(1000 + TableCardDealingGroup::DEAL_REQUEST_DELAY_MS);
        QVERIFY(dealt());
        QCOMPARE(sentMoves(-1), 1);
    }

    // "Bốc chỗ": the question, the draw's cards to their owners and the
    // seats in the dealer's new order.
    void seatDrawReorders()
    {
        QVERIFY(hostWaiting(2));
        QVERIFY(overlay()->swapSeatButton->isVisibleTo(overlay()));
        saveShot(f->app.get(), "evening-overlay-three");
        overlay()->swapSeat_clickHandler();
        HubFixture::topDialog()->okButton_clickHandler();
        QVERIFY(waitFor([] { return !V::isLoadingDialogShowing; }));
        QVERIFY(waitFor([this] { return free() && overlay(); }));
        f->settle(TableCardDealingGroup::SEAT_DRAW_FLIGHT_MS / 2);
        saveShot(f->app.get(), "evening-seat-draw");
        QStringList seats = strings(truth().value("seats"));
        seats.removeAll(QString());
        QCOMPARE(seats.size(), 3);
        // The seats follow the server's order from the player on.
        const int own = int(seats.indexOf(uid));
        QStringList expected;
        for (int k = 0; k < 3; ++k)
            expected << seats.at((own + k) % 3);
        expected << QString();
        QCOMPARE(CData::models.match.accountPositions, expected);
        // A second draw within 300 s is refused here.
        overlay()->swapSeat_clickHandler();
        QVERIFY(HubFixture::topDialog()->message().startsWith("Không thể bốc chỗ liên tục được."));
    }

    // "Chia gà" from the overlay: the pot goes to the players.
    void splitThePot()
    {
        QVERIFY(hostWaiting(2, 6000));
        QVERIFY(overlay()->splitPotButton && overlay()->splitPotButton->isVisibleTo(overlay()));
        overlay()->splitPot_clickHandler();
        HubFixture::topDialog()->okButton_clickHandler();
        QVERIFY(waitFor([this] { return !overlay()->splitPotButton->isVisibleTo(overlay()); }));
        QVERIFY(overlay()->startDealingButton->isEnabled());
        QVERIFY(waitFor([this] { return table()->potValue()->text() == QLatin1String("0"); }));
        QVERIFY(!V::isLoadingDialogShowing);
    }

    // The player's win from a fixed deck: the draw makes the hand, "Ù", the
    // check, the chooser with its 100 s clock and the spread hand; nothing
    // chosen, nothing is sent; the server's result in the panel; the next
    // hand after "match changed".
    void thePlayersWin()
    {
        QVERIFY(seat(1));
        const QString bot = bots.first();
        QVERIFY(running(uid, Config::MATCH_ACTION.MO,
                        {{uid, QJsonArray{"01_1", "01_2", "01_3", "05_1", "06_1", "07_1", "10_2", "10_3", "13_4"}},
                         {bot, QJsonArray{"02_1", "02_2", "03_3", "04_4", "08_2", "09_3", "11_4", "12_1", "12_2"}}},
                        {{"deck", QJsonArray{"10_4"}}}));
        press(table()->actionOpenButton());
        QVERIFY(waitFor([this] { return handCard("10_4") && table()->actionBlockButtonU()->isVisibleTo(table()); }));
        press(table()->actionBlockButtonU());
        QVERIFY(waitFor([this] { return phase() == QLatin1String("winCheck"); }));
        QVERIFY(waitFor([this] {
            return table()->instantMessages().contains(QStringLiteral("Tuyệt vời, bạn đã đủ điều kiện ù!!!"));
        }));
        QVERIFY(advanceServer(11000));
        QVERIFY(waitFor([this] { return table()->winPrizeGroup()->displayChildren().size() == 1; }));
        QVERIFY(table()->instantMessages().contains(QStringLiteral("Tuyệt vời, bạn được Ù!!!")));
        auto *chooser = qobject_cast<WinPrizeList *>(table()->winPrizeGroup()->displayChildren().first());
        QVERIFY(chooser);
        QVERIFY(chooser->waitingTimer->isRunning());
        QCOMPARE(chooser->waitingTimer->duration, 100);
        QVERIFY(!table()->actionBlock()->isVisible());
        QVERIFY(table()->myWinCardList()->isVisible());
        QCOMPARE(table()->myWinCardList()->displayChildren().size(), 10);
        f->settle(500);
        saveShot(f->app.get(), "evening-chooser");
        // The chooser's clock ends with nothing chosen: nothing is sent.
        QVERIFY(sandbox->clearLog());
        advanceApp(101 * 1000);
        QVERIFY(!chooser->waitingTimer->isRunning());
        QCOMPARE(sentMoves(Config::MATCH_ACTION.XUONG), 0);
        QCOMPARE(table()->winPrizeGroup()->displayChildren().size(), 1);
        // The server's own clock ends the choice: the result shows.
        QVERIFY(advanceServer(104000));
        QVERIFY(waitFor([this] { return table()->winPrizeResultView()->isVisible(); }));
        QVERIFY(table()->winPrizeResultView()->winPrizeMessage->text().contains(QStringLiteral("thắng Ù")));
        QVERIFY(table()->winPrizeGroup()->displayChildren().isEmpty());
        saveShot(f->app.get(), "evening-result-panel");
        QVERIFY(advanceServer(15000));
        QVERIFY(waitFor([this] { return table()->currentState() == QLatin1String("stateDealing") && overlay(); }));
        // The panel stays until the player hides it.
        QVERIFY(table()->winPrizeResultView()->isVisible());
    }

    // Another player's win, seen from the player's seat: the taken winning
    // card framed, the winner's seat blinking, its 100 s clock.
    void anotherPlayersWin()
    {
        QVERIFY(seat(1));
        const QString winner = bots.first();
        QVERIFY(
            running(uid, Config::MATCH_ACTION.DANH,
                    {{uid, QJsonArray{"01_1", "02_4", "04_3", "06_4", "08_1", "09_2", "11_3", "12_4", "13_1", "10_2"}},
                     {winner, QJsonArray{"05_1", "05_2", "05_3", "07_1", "07_2", "07_3", "03_4", "04_4", "13_2"}}}));
        // The player lets go of the card that makes the bot's hand.
        discard("02_4");
        QVERIFY(waitFor([this, winner] { return turnOf() == winner && free(); }));
        QVERIFY(act(winner, "match action", {{"a", Config::MATCH_ACTION.U}}));
        QVERIFY(waitFor([this] { return phase() == QLatin1String("winCheck"); }));
        QVERIFY(advanceServer(11000));
        QVERIFY(waitFor([this] { return phase() == QLatin1String("choice"); }));
        UserPlaying *seatWidget = table()->getUserByIndex(CData::models.match.getPositionIndexById(winner));
        QVERIFY(waitFor([seatWidget] { return !seatWidget->winFrames().isEmpty(); }));
        QCOMPARE(seatWidget->userWaitingTimer->duration, 100);
        OpenCardGroup *card = table()->findOpenCard("02_4");
        QVERIFY(card);
        QCOMPARE(card->winBorders.size(), 1);
        saveShot(f->app.get(), "evening-another-win");
    }

    // Leaving a running hand takes two taps; the dealer counts the player
    // gone and penalised.
    void leavingMidHand()
    {
        QVERIFY(seat(1));
        const QString bot = bots.first();
        QVERIFY(running(bot, Config::MATCH_ACTION.MO,
                        {{uid, QJsonArray{"01_1", "02_4", "04_3", "06_4", "08_1", "09_2", "11_3", "12_4", "13_1"}},
                         {bot, QJsonArray{"05_1", "05_2", "05_3", "07_1", "07_2", "07_3", "03_4", "04_4", "13_2"}}}));
        QVERIFY(sandbox->clearLog());
        table()->leftTableButton_clickHandler();
        saveShot(f->app.get(), "evening-leave-confirmation");
        QCOMPARE(sandbox->log("kind=socket&dir=in&name=left table").size(), 0);
        table()->leftTableButton_clickHandler();
        QVERIFY(waitFor([] { return V::currentView == QLatin1String("RoomsView") && !V::tableView; }));
        QCOMPARE(sandbox->log("kind=socket&dir=in&name=left table").size(), 1);
        const QJsonObject hand = truth().value("hand").toObject();
        QVERIFY(strings(hand.value("left")).contains(uid));
        QVERIFY(strings(hand.value("penalised")).contains(uid));
    }

    // Another player leaves the hand: that seat shows it, penalised.
    void anotherLeavesMidHand()
    {
        QVERIFY(seat(1));
        const QString bot = bots.first();
        QVERIFY(
            running(uid, Config::MATCH_ACTION.DANH,
                    {{uid, QJsonArray{"01_1", "02_4", "04_3", "06_4", "08_1", "09_2", "11_3", "12_4", "13_1", "10_2"}},
                     {bot, QJsonArray{"05_1", "05_2", "05_3", "07_1", "07_2", "07_3", "03_4", "04_4", "13_2"}}}));
        const SandboxControl::Answer left = sandbox->call(
            "POST", "/control/act", {{"uid", bot}, {"event", "left table"}, {"body", QJsonObject{{"id", tableId}}}});
        QVERIFY2(left.ok(), qPrintable(QJsonDocument(left.json).toJson()));
        UserPlaying *seatWidget = table()->getUserByIndex(CData::models.match.getPositionIndexById(bot));
        QVERIFY(waitFor([seatWidget] {
            return seatWidget->maskText() == UserPlaying::MASK_BI_BAO + QLatin1Char('\n') + UserPlaying::MASK_DA_ROI;
        }));
    }

    // Standing up: granted, and carried out when the hand ends.
    void standUpUntilTheEnd()
    {
        QVERIFY(seat(1));
        const QString bot = bots.first();
        QVERIFY(running(bot, Config::MATCH_ACTION.DANH,
                        {{uid, QJsonArray{"01_1", "02_4", "04_3", "06_4", "08_1"}},
                         {bot, QJsonArray{"05_1", "05_2", "05_3", "07_1", "07_2", "03_4"}}},
                        {{"piles", QJsonObject{{uid, QJsonArray{"09_2", "11_3", "12_4", "13_1"}},
                                               {bot, QJsonArray{"07_3", "04_4", "13_2"}}}}}));
        table()->standUp_handler();
        HubFixture::topDialog()->okButton_clickHandler();
        QVERIFY(waitFor([this] { return table()->standup(); }));
        QVERIFY(HubFixture::topDialog()->message().contains("rời chiếu"));
        HubFixture::topDialog()->close_clickHandler();
        QCOMPARE(strings(truth().value("standup")), QStringList{uid});
        // The bot's last discard ends the hand; then the player goes.
        QVERIFY(advanceServer(15000 + 3000 + 100));
        QVERIFY(waitFor([this] { return phase() == QLatin1String("ended"); }));
        QVERIFY(advanceServer(5000 + 100));
        QVERIFY(waitFor([] { return V::currentView == QLatin1String("RoomsView") && !V::tableView; }));
    }

    // Seven moves in a row made by the turn clocks take the player off the
    // table, with the notice.
    void sevenIdleTurns()
    {
        QVERIFY(seat(1));
        const QString bot = bots.first();
        // The bot moves first: the player's turns then come as actions, whose
        // clocks make the moves.
        QVERIFY(running(bot, Config::MATCH_ACTION.MO,
                        {{uid, QJsonArray{"01_1", "02_4", "04_3", "06_4", "08_1", "09_2", "11_3", "12_4", "13_1"}},
                         {bot, QJsonArray{"05_1", "05_2", "05_3", "07_1", "07_2", "07_3", "03_4", "04_4", "13_2"}}}));
        for (int n = 0; n < 40 && V::tableView && !V::tableView->isLeaving(); ++n) {
            QVERIFY(waitFor([this] { return free() && !truth().value("turn").toObject().isEmpty(); }));
            f->settle(500);
            if (turnOf() == uid)
                advanceApp(Config::MATCH_WAIT.XEP_BAI * 1000 + 1000);
            else
                stepBot();
            f->settle(200);
        }
        QCOMPARE(AutoLeftTable::noActionCount, AutoLeftTable::noActionCountLimit);
        QVERIFY(waitFor([] { return V::currentView == QLatin1String("RoomsView") && !V::tableView; }));
        QVERIFY(waitFor([] { return HubFixture::topDialog(); }));
        QCOMPARE(HubFixture::topDialog()->message(), AutoLeftTable::IDLE_LEFT_TEXT);
    }
};

QTEST_MAIN(TestTableEveningSandbox)
#include "tst_tableevening_sandbox.moc"
