#pragma once

#include "DialogOnTop.h"
#include "FakeAppLauncher.h"
#include "FakeSecureStorage.h"
#include "SandboxControl.h"
#include "StageTest.h"

#include "CData.h"
#include "CPopUp.h"
#include "Config.h"
#include "Language.h"
#include "Settings.h"
#include "V.h"
#include "base/PersistentStore.h"
#include "components/BorderedLabel.h"
#include "components/CTextInput.h"
#include "components/MobileAutoSizeButton.h"
#include "games/SignInStore.h"
#include "keldora.h"
#include "platform/AppShell.h"
#include "socket/SocketLogic.h"
#include "textures/AssetStorage2.h"
#include "views/Dialog.h"
#include "views/base/core/ViewNavigator.h"
#include "views/regions/Regions.h"
#include "views/stage/PushButton.h"
#include "views/welcome/Welcome.h"
#include "views/welcome/WelcomeRoot.h"
#include "views/welcome/WelcomeSigning.h"

#include <QApplication>
#include <QLineEdit>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

// A runtime that is always in front.
class FrontAppShell : public AppShell
{
public:
    void attach(QWindow *window) override
    {
        if (window)
            emit activated();
    }
    void lockLandscape() override {}
    void setKeepAwake(bool) override {}
    bool isActive() const override { return true; }
};

// Waits, processing events, until the condition holds or the time is up.
template <class Condition>
bool waitFor(Condition condition, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}

// What the sandbox logs of a secret field.
inline QString digestOf(const QString &secret)
{
    return QStringLiteral("sha256:") +
           QString::fromLatin1(QCryptographicHash::hash(secret.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The app as a player starts it, against the sandbox, on real time: its own
// store and credential storage, the system's address handling recorded, and
// the one hub of the server link made as the app makes it (and counted).
struct WelcomeRun
{
    static constexpr int WaitMs = 15000;

    FrontAppShell shell;
    std::unique_ptr<keldora> app;
    std::unique_ptr<QSignalSpy> exits;
    FakeAppLauncher launcher;
    int hubStarts = 0;

    WelcomeRun()
    {
        CData::makeSocketLogic = [this]() -> SocketLogic * {
            ++hubStarts;
            return new SocketLogic;
        };
        CData::connectSocketLogic = [this](SocketLogic *hub) {
            ++hubStarts;
            hub->connect();
        };
    }

    ~WelcomeRun()
    {
        stop();
        // A hub still on its way (0.2 s after a sign-in) must not outlive the test.
        CData::makeSocketLogic = []() -> SocketLogic * { return nullptr; };
        CData::connectSocketLogic = {};
        QTest::qWait(250);
        V::currentView.clear();
    }

    void start(int w = 960, int h = 540)
    {
        CData::screenWidth = w;
        CData::screenHeight = h;
        app = std::make_unique<keldora>(&shell);
        app->resize(w, h);
        app->start();
        app->show();
        exits = std::make_unique<QSignalSpy>(app.get(), &keldora::exitConfirmed);
    }

    // Ends the app as its window closing would; the store stays for a next start.
    void stop()
    {
        if (!app)
            return;
        V::hideLoadingDialog();
        // The hub first: its dialogs then end nothing when they are removed.
        SocketLogic *hub = CData::socketLogic;
        CData::socketLogic = nullptr;
        delete hub;
        CPopUp::removeAllPopUp();
        const bool exited = exits && !exits->isEmpty();
        exits.reset();
        app.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An exit ends the loop that runs next; a short run of the
        // application's own loop takes it.
        if (exited) {
            QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
            QCoreApplication::exec();
        }
        V::currentView.clear();
    }

    // The lobby replaced the welcome screen.
    static bool lobbyShown()
    {
        return qobject_cast<Regions *>(CData::regionsViewState.control.data()) && CData::regionsViewState.isShowing &&
               V::currentView == QLatin1String("Regions");
    }
    Welcome *welcome() const { return V::welcomeView.data(); }
    WelcomeSigning *panel() const { return welcome() ? welcome()->signingElement.data() : nullptr; }
    bool panelShown() const { return panel() && panel()->isVisible(); }
    DialogOnTop dialog() const { return {}; }

    void click(const QGraphicsItem *item) { clickItem(app.get(), item); }
    void type(CTextInput *input, const QString &text)
    {
        input->setThisFocus();
        input->setText(QString());
        QTest::keyClicks(input->lineEdit(), text);
    }
    QImage shot(const QString &name) { return QImage(saveShot(app.get(), name)); }
};

// A fresh session and store for each test; the sandbox's settings (its keys
// included) loaded once.
struct WelcomeSession
{
    static bool loadSandboxSettings(SandboxControl &sandbox, QString *error)
    {
        const QString ini = sandbox.addresses().value("appSettings").toString();
        if (ini.isEmpty()) {
            *error = QStringLiteral("the sandbox wrote no app settings");
            return false;
        }
        return Settings::parseCommandLine({QStringLiteral("test"), QStringLiteral("--settings"), ini}, error);
    }

    static void reset(QTemporaryDir &dir, const QString &name, std::shared_ptr<SecureStorage> keychain)
    {
        PersistentStore::setLocation(dir.filePath(name + QStringLiteral(".json")));
        PersistentStore::setSecureStorage(std::move(keychain));
        AssetStorage2::setCacheDirectory(dir.filePath(QStringLiteral("bgs")));
        CData::userInfo = QJsonValue(QJsonValue::Undefined);
        CData::userHandshakeData = {};
        CData::handShakeData = QJsonValue(QJsonValue::Undefined);
        CData::regionsViewState = ViewState{QJsonObject{{"regionIndex", -1}}};
        CData::roomsViewState = ViewState{QJsonObject{{"regionIndex", -1}}};
        CData::pushToken.clear();
        CData::deviceId.clear();
        Config::REMOTE_CONFIG = {};
        Config::AUTH = QJsonValue(QJsonValue::Undefined);
        Config::FACEBOOK_URL = QJsonValue(QJsonValue::Undefined);
        Config::FACEBOOK_URL_LOGOUT = QJsonValue(QJsonValue::Undefined);
        Welcome::startsRoad = true;
        V::currentView.clear();
    }
};
