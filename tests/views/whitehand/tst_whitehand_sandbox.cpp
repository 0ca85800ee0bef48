// The dice side-game against the sandbox's own dice service, its clock paused
// and stepped: opened from the lobby, a second player's bets moving the
// totals, bets taken and refused, the payout in the player's Bảo and the
// history, the switched-off answer, a reconnect closing the pop-up. The app's
// own delays run on the manual clock; the network is waited for.

#include "DialogOnTop.h"
#include "HubFixture.h"
#include "SandboxControl.h"

#include "Assets.h"
#include "Common.h"
#include "components/BorderedLabel.h"
#include "games/HelloReply.h"
#include "socket/PomeloClient.h"
#include "views/LoadingDialog.h"
#include "views/base/components/ImageButton.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/whitehand/AccountRecentSession.h"
#include "views/whitehand/WhiteHand.h"

#include <QJsonArray>
#include <QTest>

namespace {
constexpr int WaitMs = 10000;
const QString kRoute = QStringLiteral("minigame.minigameHandler.taixiuGame");

// Another player on the sandbox, through our own Pomelo client.
struct Rival
{
    PomeloClient client;
    QList<QPair<QString, QJsonValue>> pushes;
    bool ready = false;

    bool signIn(SandboxControl &sandbox, const QString &username)
    {
        const QJsonObject record = sandbox.signIn(username);
        QObject::connect(&client, &PomeloClient::pushed, &client, [this](const QString &route, const QJsonValue &body) {
            pushes.append({route, body});
        });
        bool opened = false;
        const QJsonObject c = sandbox.connector(1);
        client.open(c["host"].toString(), quint16(c["port"].toInt()), [&](const QJsonObject &) { opened = true; });
        if (!QTest::qWaitFor([&] { return opened; }, WaitMs))
            return false;
        request("connector.entryHandler.handshake",
                {{"uid", record["_id"]}, {"access_token", record["access_token"]}, {"deviceId", "rival"}});
        return QTest::qWaitFor([this] { return hasPush("J"); }, WaitMs);
    }
    QJsonValue request(const QString &route, const QJsonObject &body)
    {
        bool done = false;
        QJsonValue reply;
        client.request(route, body, [&](const QJsonValue &v) {
            reply = v;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, WaitMs))
            return {};
        return reply;
    }
    QJsonObject dice(int type, const QJsonObject &args = {})
    {
        return request(kRoute, {{"type", type}, {"args", args}}).toObject().value("data").toObject();
    }
    bool hasPush(const QString &route) const
    {
        for (const auto &p : pushes)
            if (p.first == route)
                return true;
        return false;
    }
};
} // namespace

class TestWhiteHandSandbox : public QObject
{
    Q_OBJECT
    std::unique_ptr<SandboxControl> sandbox;
    QString uid;

    static bool waitFor(const std::function<bool()> &condition) { return HubFixture::waitSettling(condition); }
    WhiteHand *hand() const { return V::whiteHand.data(); }
    DialogOnTop topDialog() const { return {}; }

    void applyHello() { QVERIFY(HubFixture::applyHello()); }
    QJsonObject dice(const QJsonObject &order)
    {
        return sandbox->call("POST", "/control/dice", order).json.value("dice").toObject();
    }
    // The dice game moved on by whole phases until it is in this one.
    QJsonObject stepTo(int phase)
    {
        QJsonObject state = sandbox->state().value("dice").toObject();
        const int now = state.value("phase").toInt();
        if (now != phase)
            state = sandbox->call("POST", "/control/dice/step", {{"phases", (phase - now + 3) % 3}})
                        .json.value("dice")
                        .toObject();
        return state;
    }
    // Into the lobby with the dice game's icon, the game paused in its rolling phase.
    bool enterLobby(HubFixture &f)
    {
        dice({{"paused", true}, {"betting", 30}});
        stepTo(1);
        return f.enterShownLobby();
    }
    // A tap on the lobby's icon, until the pop-up has taken the state.
    bool openDice()
    {
        if (!HubFixture::lobby() || !HubFixture::lobby()->diceIcon())
            return false;
        CPopUp::removeAllPopUp();
        clickItem(Stage::instance(), HubFixture::lobby()->diceIcon());
        return waitFor([this] { return hand() && !hand()->busy && !hand()->state().isEmpty(); });
    }
    QJsonObject diceState() { return sandbox->state().value("dice").toObject(); }
    double coins() const { return CData::userHandshakeData.value("cc").toDouble(); }
    // What the app sent on the game's route, by request type.
    bool watching()
    {
        for (const QJsonValue w : diceState()["watchers"].toArray())
            if (w["uid"].toString() == uid)
                return true;
        return false;
    }
    int sentOfType(int type)
    {
        int n = 0;
        for (const QJsonValue e : sandbox->log("kind=socket&dir=in&route=" + kRoute))
            n += e["body"]["type"].toInt() == type;
        return n;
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
        HubFixture::resetSession();
        HubFixture::pointAt(*sandbox);
        uid = HubFixture::signIn(*sandbox);
        CData::announcementShown = true;
        CData::eventList = {QJsonObject{{"code", "daily"}}};
        applyHello();
        Config::ANNOUNCEMENTS = {};
    }
    void cleanup()
    {
        CPopUp::removeAllPopUp();
        V::whiteHand = nullptr;
    }

    // The icon opens the game on its rolling phase; the phases follow the
    // server; another player's bets move the totals and float over the side.
    void openAndFollowTheRounds()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        QVERIFY(openDice());
        QVERIFY(CPopUp::isOnStack(hand()));
        QCOMPARE(hand()->state().value("s"), QJsonValue(1));
        QCOMPARE(hand()->state().value("id"), diceState()["id"]);
        QVERIFY(hand()->statusLabel->text().startsWith(WhiteHand::ROLLING_TEXT));
        QCOMPARE(hand()->raiseButtons.size(), 6);
        QVERIFY(watching());

        stepTo(2);
        QVERIFY(waitFor([this] { return hand()->lowBetButton->isVisible(); }));
        QCOMPARE(hand()->statusLabel->text(), QString("30"));
        f.settle(1000);
        QCOMPARE(hand()->statusLabel->text(), QString("29"));

        Rival rival;
        QVERIFY(rival.signIn(*sandbox, "player2"));
        QCOMPARE(rival.dice(2).value("s"), QJsonValue(true));
        QCOMPARE(rival.dice(4, {{"h", 7000}}).value("s"), QJsonValue(true));
        QVERIFY(waitFor([this] { return hand()->highTotal->text() == QLatin1String("7.000"); }));
        QCOMPARE(hand()->highPlayers->text(), QString("1"));
        QCOMPARE(hand()->highOwn->text(), QString("0"));
        QCOMPARE(hand()->lowTotal->text(), QString("0"));
        QVERIFY(waitFor([this] { return hand()->floatingLayer->numChildren() == 1; }));
        auto *line = qobject_cast<BorderedLabel *>(hand()->floatingLayer->displayChildren().first());
        QCOMPARE(line->label->text(), QString("player2 +7.000"));
        QVERIFY(line->x() > hand()->boardRect.center().x());
        QCOMPARE(rival.dice(4, {{"l", 2500}}).value("s"), QJsonValue(true));
        QVERIFY(waitFor([this] { return hand()->lowTotal->text() == QLatin1String("2.500"); }));
        saveShot(Stage::instance(), "whitehand-sandbox-betting");

        // The result: the dice, the winner's title blinking; then a new round.
        dice({{"faces", QJsonArray{6, 5, 4}}});
        stepTo(3);
        QVERIFY(waitFor([this] { return hand()->dices.size() == 3; }));
        QVERIFY(hand()->isBlinking());
        QVERIFY(hand()->highTitle->graphicsEffect());
        QVERIFY(!hand()->lowBetButton->isVisible());
        stepTo(1);
        QVERIFY(waitFor([this] { return hand()->dices.isEmpty(); }));
        QCOMPARE(hand()->recentStrip->numChildren(), 1);
        QCOMPARE(hand()->highTotal->text(), QString("0"));

        // Closed: the server stops telling this link.
        clickItem(Stage::instance(), hand()->closeIcon);
        QVERIFY(!V::whiteHand);
        QVERIFY(waitFor([this] { return !watching(); }));
        QCOMPARE(sentOfType(3), 1);
    }

    // The player's bets: taken (the Bảo goes, the own stake shows once),
    // refused outside betting time and for an amount that is not whole; the
    // win paid into the Bảo with its message; the history.
    void betsPayoutsAndHistory()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        QVERIFY(openDice());
        // No round staked yet: the history has no rows.
        hand()->onIconHistoryClicked();
        QVERIFY(waitFor([] { return qobject_cast<AccountRecentSession *>(CPopUp::topPopUp()); }));
        QVERIFY(qobject_cast<AccountRecentSession *>(CPopUp::topPopUp())->shown.isEmpty());
        CPopUp::closeTopPopUp();

        // Betting time has not come.
        hand()->onRaiseButtonClicked("10000");
        hand()->onLowerBetButtonClicked();
        QVERIFY(waitFor([this] { return topDialog(); }));
        QCOMPARE(topDialog()->message(), QString("Đã hết thời gian đặt cược, quý khách vui lòng chờ phiên sau!"));
        CPopUp::closeTopPopUp();
        QCOMPARE(coins(), 1500000.0);

        stepTo(2);
        QVERIFY(waitFor([this] { return hand()->lowBetButton->isVisible(); }));
        hand()->onRaiseButtonClicked("10000");
        hand()->onRaiseButtonClicked("x2");
        QCOMPARE(hand()->edittingLabel->text(), QString("20.000"));
        clickItem(Stage::instance(), hand()->lowBetButton);
        QVERIFY(V::isLoadingDialogShowing);
        QVERIFY(waitFor([] { return !V::isLoadingDialogShowing; }));
        QVERIFY(waitFor([this] { return coins() == 1480000.0; }));
        f.settle(100);
        QCOMPARE(hand()->lowOwn->text(), QString("20.000"));
        QCOMPARE(hand()->lowTotal->text(), QString("20.000"));
        QCOMPARE(hand()->lowPlayers->text(), QString("1"));
        QCOMPARE(hand()->state()["l"]["am"], QJsonValue(20000));

        // Not a whole number of Bảo: the server says no.
        hand()->onRaiseButtonClicked("2.5K");
        hand()->onHigherBetButtonClicked();
        QVERIFY(waitFor([this] { return topDialog(); }));
        QCOMPARE(topDialog()->message(), QString("Số Bảo đặt cược không hợp lệ"));
        CPopUp::closeTopPopUp();
        QCOMPARE(hand()->highOwn->text(), QString("0"));

        Rival rival;
        QVERIFY(rival.signIn(*sandbox, "player2"));
        rival.dice(2);
        QCOMPARE(rival.dice(4, {{"h", 8000}}).value("s"), QJsonValue(true));
        QVERIFY(waitFor([this] { return hand()->highTotal->text() == QLatin1String("8.000"); }));

        // 1 + 2 + 3: low wins. Matched 8.000 of the 20.000 pays 15.200, the
        // other 12.000 goes back.
        dice({{"faces", QJsonArray{1, 2, 3}}});
        stepTo(3);
        QVERIFY(waitFor([this] { return topDialog(); }));
        QCOMPARE(topDialog()->message(), QString("Chúc mừng quý khách đã thắng 15.200 Bảo ở phiên Bạch Thủ!"));
        QVERIFY(waitFor([this] { return coins() == 1480000.0 + 15200 + 12000; }));
        QVERIFY(hand()->lowTitle->graphicsEffect());
        CPopUp::closeTopPopUp();
        stepTo(1);
        QVERIFY(waitFor([this] { return hand()->recentStrip->numChildren() == 1; }));
        const QImage dot = qobject_cast<Picture *>(hand()->recentStrip->displayChildren().first())->source().toImage();
        QCOMPARE(dot, Assets::getTexture("bachthu_thap_thang").toImage());

        clickItem(Stage::instance(), hand()->historyIcon);
        QVERIFY(waitFor([] { return qobject_cast<AccountRecentSession *>(CPopUp::topPopUp()); }));
        auto *history = qobject_cast<AccountRecentSession *>(CPopUp::topPopUp());
        QCOMPARE(history->shown.size(), 1);
        QCOMPARE(history->shown[0].dice, QString("1-2-3\nThấp"));
        QCOMPARE(history->shown[0].low, QString("Cược: 20.000\nThắng: 15.200\nTrả lại: 12.000"));
        QCOMPARE(history->shown[0].high, QString());
        QCOMPARE(history->shown[0].total, QString("+7.200"));
        saveShot(Stage::instance(), "whitehand-sandbox-history");
    }

    // Switched off: the server's text, the icon gone from the lobby; with
    // the hello option off no icon at all.
    void switchedOff()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        dice({{"off", "Bạch Thủ đang bảo trì"}});
        QVERIFY(HubFixture::lobby()->diceIcon());
        clickItem(Stage::instance(), HubFixture::lobby()->diceIcon());
        QVERIFY(waitFor([this] { return topDialog(); }));
        QCOMPARE(topDialog()->message(), QString("Bạch Thủ đang bảo trì"));
        QCOMPARE(topDialog()->currentState(), QString("state_error"));
        QVERIFY(!HubFixture::lobby()->diceIcon());
        QVERIFY(!V::whiteHand);

        QVERIFY(sandbox->setOptions({{"white_hand_show", false}}));
        applyHello();
        f.showLobby();
        QVERIFY(HubFixture::lobby());
        QVERIFY(!HubFixture::lobby()->diceIcon());
    }

    // A dropped link: the pop-up keeps its last state until the new
    // handshake closes it, which tells the server on the new link.
    void reconnectClosesThePopUp()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        QVERIFY(openDice());
        QPointer<WhiteHand> open = hand();
        QVERIFY(sandbox->drop({{"uid", uid}}));
        QVERIFY(waitFor([] { return V::isLoadingDialogShowing; }));
        QVERIFY(open && CPopUp::isOnStack(open));
        QVERIFY(sandbox->clearLog());
        f.settle(SocketLogic::RECONNECT_DELAY_MS);
        QVERIFY(waitFor([] { return !V::whiteHand; }));
        QVERIFY(waitFor([this] { return sentOfType(3) == 1; }));
        QVERIFY(waitFor([this] { return !watching(); }));
        HubFixture::settle();
        QVERIFY(!open);
        // The game opens again on the new link.
        QVERIFY(openDice());
    }
};

QTEST_MAIN(TestWhiteHandSandbox)
#include "tst_whitehand_sandbox.moc"
