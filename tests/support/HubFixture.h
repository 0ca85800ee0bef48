#pragma once

#include "DialogOnTop.h"
#include "FakeServerLink.h"
#include "SandboxControl.h"
#include "StageTest.h"

#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "Config.h"
#include "Language.h"
#include "Settings.h"
#include "V.h"
#include "base/PersistentStore.h"
#include "games/HelloReply.h"
#include "keldora.h"
#include "platform/AppShell.h"
#include "socket/ServerLink.h"
#include "socket/SocketLogic.h"
#include "support/JsonRead.h"
#include "views/Dialog.h"
#include "views/base/core/ViewNavigator.h"
#include "views/regions/Regions.h"
#include "views/rooms/Rooms.h"
#include "views/table/Table.h"
#include "views/welcome/Welcome.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

// A phone runtime that is always in front.
class FakeAppShell : public AppShell
{
public:
    void attach(QWindow *) override {}
    void lockLandscape() override {}
    void setKeepAwake(bool) override {}
    bool isActive() const override { return true; }
};

// The started app (root view, screen stack, welcome screen) on manual time,
// with a fresh session, a private persisted store and a hub whose link is a
// FakeServerLink (or the real network, with useTcp).
struct HubFixture
{
    ManualTime time;
    QTemporaryDir dir;
    FakeAppShell shell;
    std::unique_ptr<keldora> app;
    std::unique_ptr<FakeServerLink> link = std::make_unique<FakeServerLink>();
    std::unique_ptr<SocketLogic> hub;
    std::unique_ptr<QSignalSpy> exits;

    // freshSession false keeps the session the test has set up.
    explicit HubFixture(bool freshSession = true, QSize window = {800, 480})
    {
        PersistentStore::setLocation(dir.filePath("store.json"));
        if (freshSession)
            resetSession();
        CData::screenWidth = window.width();
        CData::screenHeight = window.height();
        // The hub drives the link here, not the welcome screen's own road.
        Welcome::startsRoad = false;
        app = std::make_unique<keldora>(&shell);
        app->resize(window);
        app->start();
        // Shown, so that the window takes its size: the pop-up layer and its
        // modal blockers then cover the whole screen the table is laid out on.
        app->show();
        QApplication::processEvents();
        exits = std::make_unique<QSignalSpy>(app.get(), &keldora::exitConfirmed);
    }

    ~HubFixture()
    {
        V::hideLoadingDialog();
        CData::socketLogic = nullptr;
        // The hub first: its dialogs then end nothing when they are removed.
        hub.reset();
        CPopUp::removeAllPopUp();
        app.reset();
        // An exit ends the loop that runs next; a short run of the
        // application's own loop takes it.
        if (!exits->isEmpty()) {
            QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
            QCoreApplication::exec();
        }
        V::tableView = nullptr;
        PersistentStore::close();
    }

    static void resetSession()
    {
        CData::userInfo = QJsonObject{{"_id", "u1"},
                                      {"username", "tester"},
                                      {"access_token", "tok"},
                                      {"use_gate", false},
                                      {"connector", QJsonObject{{"front_host", "conn.test"}, {"clientPort", 8110}}}};
        CData::handShakeData = QJsonValue(QJsonValue::Undefined);
        CData::userHandshakeData = {};
        CData::objTableInfo = {};
        CData::rooms = QJsonValue(QJsonValue::Undefined);
        CData::tables = QJsonValue(QJsonValue::Undefined);
        CData::regionsViewState = ViewState{QJsonObject{{"regionIndex", -1}}};
        CData::roomsViewState = ViewState{QJsonObject{{"regionIndex", -1}}};
        CData::notifyTestPlayer = false;
        CData::playNowClicked = false;
        CData::chatMessages = {};
        CData::deviceId = "dev";
        Config::PAYMENT = {};
        Language::SOCKET_ADDRS = {};
        V::currentView.clear();
    }

    // The game server, the content hosts and the web services of the app at
    // the sandbox's addresses.
    static void pointAt(SandboxControl &sandbox)
    {
        pointAtGame(sandbox);
        Language::PUSH_SERVER_URL = sandbox.webUrl();
        Language::HELLO_SERVER_URL = sandbox.addresses()["hello"]["url"].toString();
    }

    // The game server and the content hosts only.
    static void pointAtGame(SandboxControl &sandbox)
    {
        Language::APP_PORT = sandbox.connector(0)["port"].toInt();
        Language::APP_DOMAIN = sandbox.host();
        Language::CDN_HOSTS = sandbox.cdnHosts();
    }
    // The settings file the sandbox wrote for the app, read as at a start.
    static bool loadAppSettings(SandboxControl &sandbox, QString *error)
    {
        return Settings::parseCommandLine({"keldora", "--settings", sandbox.addresses()["appSettings"].toString()},
                                          error);
    }
    // A reset sandbox and a fresh session pointed at it, with the app's
    // settings and the hello answer applied; false, with the reason, when
    // one of them fails.
    static bool startOnSandbox(SandboxControl &sandbox, QString *error)
    {
        if (!sandbox.reset()) {
            *error = QStringLiteral("the sandbox did not reset");
            return false;
        }
        resetSession();
        pointAt(sandbox);
        if (!loadAppSettings(sandbox, error))
            return false;
        if (!applyHello()) {
            *error = QStringLiteral("no hello answer");
            return false;
        }
        return true;
    }
    // A fresh sign-in record of the account as the session's; its id.
    static QString signIn(SandboxControl &sandbox, const QString &username = QStringLiteral("tester"))
    {
        CData::userInfo = sandbox.signIn(username);
        return CData::userInfo["_id"].toString();
    }

    // Moves the manual clock on in steps of 5 s with a package from the
    // server to the player in between: a long jump of manual time would read
    // as a silent link.
    static void advanceWithServer(SandboxControl &sandbox, const QString &uid, int ms)
    {
        while (ms > 0) {
            const int step = std::min(ms, 5000);
            sandbox.push({{"uid", uid}}, "rooms sort info", QJsonObject{{"id", "none"}, {"cp", 0}});
            QTest::qWait(30);
            settle(step);
            ms -= step;
        }
    }

    // Waits for the condition while the manual clock moves on in small steps.
    static bool waitSettling(const std::function<bool()> &condition, int timeoutMs = 10000)
    {
        return QTest::qWaitFor(
            [&] {
                settle(10);
                return condition();
            },
            timeoutMs);
    }

    // The hello service's answer applied, as the welcome screen applies it.
    static bool applyHello()
    {
        bool done = false;
        Common::getHTML(Language::HELLO_SERVER_URL, HelloReply::requestFields("1.0.0"),
                        [&done](bool error, const QString &text) {
                            if (!error)
                                HelloReply::parse(text).apply();
                            done = true;
                        });
        return QTest::qWaitFor([&] { return done; }, 10000);
    }

    // The hub made as the app makes it, connecting at once.
    SocketLogic *makeHub(PomeloClient *client = nullptr)
    {
        hub = std::make_unique<SocketLogic>(client ? client : &link->client);
        CData::socketLogic = hub.get();
        return hub.get();
    }

    // The hub on its own TCP client.
    SocketLogic *makeTcpHub()
    {
        hub = std::make_unique<SocketLogic>();
        CData::socketLogic = hub.get();
        return hub.get();
    }

    // The hub on its own TCP client, waited for until the lobby shows.
    bool enterLobbyTcp(int timeoutMs = 10000)
    {
        makeTcpHub();
        return waitSettling(
            [] { return V::currentView == QLatin1String("Regions") && CData::regionsViewState.isShowing; }, timeoutMs);
    }

    // The lobby while it is the current control, else null.
    static Regions *lobby() { return qobject_cast<Regions *>(CData::regionsViewState.control.data()); }

    // The window shown (taps reach the screens through it) and the hub on
    // its own TCP client, waited for on the manual clock until the lobby
    // has slid in.
    bool enterShownLobby()
    {
        app->show();
        makeTcpHub();
        if (!waitSettling([] { return lobby() && V::currentView == QLatin1String("Regions"); }))
            return false;
        settle(ViewNavigator::SLIDE_MS);
        return true;
    }

    // Sits the app down at table id by "join table", waiting as the test
    // waits: true once the reply came, the table screen slid in and the
    // snapshot names that table.
    static bool joinTable(const QString &id, const std::function<bool(const std::function<bool()> &)> &wait)
    {
        bool replied = false;
        ServerLink::send(QStringLiteral("join table"), {{QStringLiteral("id"), id}},
                         [&](const QJsonValue &) { replied = true; });
        if (!wait([&] { return replied && V::tableView; }))
            return false;
        settle(ViewNavigator::SLIDE_MS);
        return JsonRead::id(CData::objTableInfo.value(QLatin1String("id"))) == id;
    }

    // Moves manual time on and lets queued events run.
    static void settle(int ms = 0)
    {
        if (ms > 0)
            Clock::advance(ms);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The connector answers and the server accepts the handshake.
    void acceptHandshake(QJsonObject body = {})
    {
        link->answerHello();
        if (!body.contains("status"))
            body.insert("status", 0);
        if (!body.contains("uid"))
            body.insert("uid", "u1");
        if (!body.contains("uname"))
            body.insert("uname", "Tester");
        link->push("J", body);
    }

    // Screens, each after its slide.
    void showLobby()
    {
        V::navigator()->replaceView(viewClass<Regions>());
        settle(ViewNavigator::SLIDE_MS);
    }
    void showTable(const QJsonObject &data = {{"RoomsShown", true}})
    {
        V::navigator()->pushView(viewClass<Table>(), data);
        settle(ViewNavigator::SLIDE_MS);
    }

    static DialogOnTop topDialog() { return {}; }
    static int dialogCount()
    {
        int n = 0;
        for (const auto &p : CPopUp::childList)
            n += qobject_cast<Dialog *>(p.data()) != nullptr;
        return n;
    }
    Welcome *welcome() const { return V::welcomeView.data(); }
};
