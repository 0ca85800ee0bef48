// Tournaments against the sandbox's game server and tournament service, as a
// player: the list opened through the screen's handler, registering from the
// detail (the fee taken, the row highlighted at the next poll), the start by
// control opening the tournament table, confirmed first at another table,
// entering a running one from the detail, and the end taking the player back.
// The app's delays run on the manual clock; the network is waited for.

#include "HubFixture.h"
#include "SandboxControl.h"

#include "socket/MatchIntegrity.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentInfo.h"
#include "tournament/TournamentMenu.h"
#include "tournament/TournamentMenuItem.h"
#include "views/stage/Label.h"
#include "views/stage/PushButton.h"
#include "views/stage/VGroup.h"

#include <QJsonArray>
#include <QTest>

namespace {
constexpr int WaitMs = 10000;
// A table of the first room with every seat free.
const QString kFreeTable = QStringLiteral("6b656c646f72613001010101");

bool waitFor(const std::function<bool()> &condition, int timeoutMs = WaitMs)
{
    return QTest::qWaitFor(
        [&] {
            HubFixture::settle(5);
            return condition();
        },
        timeoutMs);
}

TournamentMenuItem *rowOf(VGroup *group, const QString &id)
{
    for (TournamentMenuItem *row : TournamentMenu::rowsOf(group))
        if (row->info._id == id)
            return row;
    return nullptr;
}
} // namespace

class TestTournamentSandbox : public QObject
{
    Q_OBJECT
    std::unique_ptr<SandboxControl> sandbox;
    std::unique_ptr<Tournament> service;
    QString uid;
    int keepAlives = 0;

    BaseView *screen() const { return qobject_cast<BaseView *>(V::currentViewControl.data()); }

    bool enterLobby(HubFixture &f)
    {
        keepAlives = 0;
        f.makeTcpHub();
        f.hub->socketClient->addEventListener("msg array", [this](const PrivateEvent &) { ++keepAlives; });
        return waitFor([] { return V::currentView == QLatin1String("Regions") && CData::regionsViewState.isShowing; });
    }
    // Manual time moves on by ms, the link kept alive on the way.
    bool passTime(int ms)
    {
        while (ms > 0) {
            const int step = std::min(ms, 5000);
            const int before = keepAlives;
            if (!sandbox->push({{"uid", uid}}, "msg array", QJsonArray()) ||
                !QTest::qWaitFor([&] { return keepAlives > before; }, WaitMs))
                return false;
            HubFixture::settle(step);
            ms -= step;
        }
        return true;
    }
    // A tournament made by control, with players registered without a fee.
    QString create(const QJsonObject &tournament)
    {
        return sandbox->call("POST", "/control/tournaments", tournament).json["tournament"].toObject()["id"].toString();
    }
    SandboxControl::Answer order(const QString &id, const QString &what)
    {
        return sandbox->call("POST", "/control/tournaments/" + id + "/" + what);
    }
    // The list, opened through the screen's handler, once its answer shows.
    TournamentMenu *openList()
    {
        screen()->showTournamentMenu_clickHandler();
        TournamentMenu *menu = screen()->tournamentMenu;
        if (!menu)
            return nullptr;
        HubFixture::settle(TournamentMenu::FIRST_ASK_MS);
        return waitFor([&] { return !menu->loadingLabel->isVisible(); }) ? menu : nullptr;
    }
    static TournamentInfo *openRow(TournamentMenuItem *row)
    {
        row->dispatchEvent(QStringLiteral("click"));
        return qobject_cast<TournamentInfo *>(CPopUp::topPopUp());
    }
    bool atTournamentTable(const QString &id) const
    {
        return V::isAtTableView() && CData::objTableInfo.value("first") == QJsonValue(true) &&
               CData::objTableInfo.value("tour_id") == QJsonValue(id) && !CData::socketLogic->isTableProcessing();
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
        CData::models.match = Match();
        CData::tournamentsArray = {};
        HubFixture::pointAtGame(*sandbox);
        Tournament::URL = sandbox->addresses()["tour"]["url"].toString();
        service = std::make_unique<Tournament>();
        CData::tournamentLogic = service.get();
        uid = HubFixture::signIn(*sandbox);
        CData::announcementShown = true;
        Config::ANNOUNCEMENTS = {};
    }
    void cleanup()
    {
        CData::tournamentLogic = nullptr;
        service.reset();
    }

    // Registered from the detail: the fee goes, the count goes up, the row
    // lights up at the next poll; the start opens the tournament table, whose
    // entry the server hears; the end takes the player back to the lobby.
    void registerStartAndEnd()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        const QString id = create({{"n", "Giải thử"}, {"rc", 20000}, {"registered", QJsonArray{"player2"}}});
        QVERIFY(!id.isEmpty());
        TournamentMenu *menu = openList();
        QVERIFY(menu);
        TournamentMenuItem *row = rowOf(menu->groupNext, id);
        QVERIFY(row);
        QVERIFY(!row->isHighlighted());
        QCOMPARE(row->labelBuyIn->text(), QStringLiteral("Phí: 20.000 bảo"));
        QCOMPARE(row->labelPeople->text(), QStringLiteral("Tham gia: 1"));
        // The seeded lists: running and past sections filled.
        QCOMPARE(TournamentMenu::rowsOf(menu->groupRunning).size(), 1);
        QVERIFY(menu->hasPastSection());

        TournamentInfo *info = openRow(row);
        QVERIFY(info);
        QCOMPARE(info->joinButton->label(), QStringLiteral("Tham gia"));
        info->joinButton_clickHandler();
        QVERIFY(V::isLoadingDialogShowing);
        QVERIFY(waitFor([&] { return !V::isLoadingDialogShowing; }));
        QCOMPARE(info->peopleLabel->text(), QStringLiteral("Số người tham gia: 2"));
        QCOMPARE(info->joinButton->label(), QStringLiteral("Hủy tham gia"));
        QCOMPARE(HubFixture::topDialog()->message(),
                 QStringLiteral("Đăng ký tham gia giải đấu thành công!\nPhí tham gia: 20.000 Bảo"));
        QVERIFY(waitFor([] { return CData::userHandshakeData.value("cc") == QJsonValue(1480000); }));
        CPopUp::removeAllPopUp();

        QVERIFY(passTime(TournamentMenu::POLL_MS));
        QVERIFY(waitFor([&] {
            TournamentMenuItem *r = rowOf(menu->groupNext, id);
            return r && r->isHighlighted();
        }));
        screen()->showTournamentMenu_clickHandler();
        HubFixture::settle(OverlayMenu::FADE_MS);

        QVERIFY(sandbox->clearLog());
        QVERIFY(order(id, "start").ok());
        QVERIFY(waitFor([&] { return atTournamentTable(id); }));
        QVERIFY(V::tableView->roomsShown());
        const QJsonArray enter = sandbox->log("kind=socket&dir=in&name=tournament event", 3000);
        QVERIFY(!enter.isEmpty());
        QCOMPARE(enter.first()["body"]["params"]["join_type"], QJsonValue(0));
        QCOMPARE(enter.first()["body"]["params"]["tour_id"], QJsonValue(id));
        QVERIFY(!sandbox->log("kind=note&uid=" + uid, 3000).isEmpty());

        QVERIFY(order(id, "finish").ok());
        QVERIFY(waitFor([] { return !V::tableView && V::currentView == QLatin1String("Regions"); }));
        QCOMPARE(f.hub->matchIntegrity->matchIDA(), nullptr);
    }

    // At an ordinary table the start asks first; on OK the table is left
    // and the tournament table taken.
    void confirmedFirstAtAnotherTable()
    {
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        const QString id = create({{"n", "Giải bàn"}, {"registered", QJsonArray{"tester", "player2"}}});
        bool joined = false;
        CData::socketLogic->sendPrivateEvent("join table", {{"id", kFreeTable}},
                                             [&](const QJsonValue &) { joined = true; });
        QVERIFY(waitFor([&] {
            return joined && V::isAtTableView() && CData::objTableInfo.value("id") == QJsonValue(kFreeTable) &&
                   !CData::socketLogic->isTableProcessing();
        }));
        QVERIFY(order(id, "start").ok());
        QVERIFY(waitFor([] {
            Dialog *d = HubFixture::topDialog();
            return d && d->message().startsWith(QStringLiteral("Giải đấu đã bắt đầu"));
        }));
        QCOMPARE(HubFixture::topDialog()->message(),
                 QStringLiteral("Giải đấu đã bắt đầu\nQuý khách có muốn tham gia ngay không?"));
        QCOMPARE(CData::objTableInfo.value("id"), QJsonValue(kFreeTable));
        QVERIFY(sandbox->clearLog());
        HubFixture::topDialog()->okButton_clickHandler();
        QVERIFY(waitFor([&] { return atTournamentTable(id); }));
        const QJsonArray left = sandbox->log("kind=socket&dir=in&name=left table", 3000);
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.first()["body"]["id"], QJsonValue(kFreeTable));
        const QJsonObject state = sandbox->state();
        for (const QJsonValue &t : state["tournaments"].toArray())
            if (t["id"] == QJsonValue(id))
                QVERIFY(t["entered"].toArray().contains(uid));
    }

    // A registered player who was away at the start enters from the detail:
    // "Vào chiếu", no wait dialog, the pop-up closes on the answer and the
    // tournament table comes.
    void enteringARunningOneFromTheDetail()
    {
        const QString id = create({{"n", "Giải vắng"}, {"registered", QJsonArray{"tester", "player2"}}});
        QVERIFY(order(id, "start").ok());
        HubFixture f(false);
        QVERIFY(enterLobby(f));
        TournamentMenu *menu = openList();
        QVERIFY(menu);
        TournamentMenuItem *row = rowOf(menu->groupRunning, id);
        QVERIFY(row);
        QVERIFY(row->isHighlighted());
        QPointer<TournamentInfo> info = openRow(row);
        QVERIFY(info);
        QCOMPARE(info->joinButton->label(), QStringLiteral("Vào chiếu"));
        info->joinButton_clickHandler();
        QVERIFY(!V::isLoadingDialogShowing);
        QVERIFY(waitFor([&] { return !info; }));
        QVERIFY(waitFor([&] { return atTournamentTable(id); }));
    }
};

QTEST_MAIN(TestTournamentSandbox)
#include "tst_tournament_sandbox.moc"
