/*
 * Runs the application object keldora against a fake shell and checks start-up, activation, the
 * back key and the handling of uncaught errors. startApp() builds both, starts and shows the
 * application and brings it to the front; the tests then drive it through the shell, through keys
 * sent to its window or through timers. Clock time is manual except in the test that needs real
 * sockets. Part of the state lives in statics such as V and CData, so init() clears what a former
 * test may have left there.
 */
#include "FakeAppShell.h"
#include "LoopbackHttpServer.h"
#include "StageTest.h"

#include "CData.h"
#include "Config.h"
#include "Language.h"
#include "V.h"
#include "base/BaseView.h"
#include "components/BorderedLabel.h"
#include "keldora.h"
#include "platform/ApplicationRuntime.h"
#include "platform/UncaughtError.h"
#include "views/base/RootView.h"
#include "views/base/core/ViewNavigator.h"
#include "views/stage/Label.h"
#include "views/table/AutoLeftTable.h"
#include "views/welcome/Welcome.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <stdexcept>
#include <system_error>

namespace {
Welcome *welcomeShown()
{
    // Gives null before there is a root container, and also when it holds no view or more than
    // one. The cast adds the case of a single view that is not a Welcome.
    if (!V::rootContainer || V::rootContainer->childItems().size() != 1)
        return nullptr;
    return qobject_cast<Welcome *>(V::rootContainer->childItems().first()->toGraphicsObject());
}

// Counts the keys that reach the window's widgets.
class KeyProbe : public QObject
{
public:
    int keys = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            ++keys;
        // Returning false lets the event travel on, so the probe counts without changing the
        // outcome.
        return false;
    }
};

// A key as the window system delivers it, to the window first; true when it
// went no further.
bool sendKey(keldora &app, QEvent::Type type, int key)
{
    // The event goes to the native window while the probe watches the widget and its viewport, so
    // a key taken at window level leaves the count at 0. sendEvent() returns after delivery, which
    // makes the count final. The window handle exists only once the widget has been shown, so
    // startApp() must come first. Qt forgets the filter when the probe is destroyed.
    KeyProbe probe;
    app.installEventFilter(&probe);
    app.viewport()->installEventFilter(&probe);
    QKeyEvent event(type, key, Qt::NoModifier);
    QCoreApplication::sendEvent(app.windowHandle(), &event);
    return probe.keys == 0;
}

// A full stroke, press and release, with Escape acting as the back key.
void pressBack(keldora &app)
{
    sendKey(app, QEvent::KeyPress, Qt::Key_Escape);
    sendKey(app, QEvent::KeyRelease, Qt::Key_Escape);
}
} // namespace

class TestKeldora : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualTime> time;
    // keldora receives the shell as a bare pointer, so the shell is declared before it and thus
    // destroyed after it.
    std::unique_ptr<FakeAppShell> shell;
    std::unique_ptr<keldora> app;

    void startApp()
    {
        shell = std::make_unique<FakeAppShell>();
        app = std::make_unique<keldora>(shell.get());
        // The size is set before start(); the first test expects 960 x 540 in the root container
        // and in CData.
        app->resize(960, 540);
        app->start();
        app->show();
        shell->bringToFront();
    }

private slots:
    void init()
    {
        // The manual clock is installed before the application is built, so that no timer of the
        // application starts on real time.
        time = std::make_unique<ManualTime>();
        // The application object alone: the welcome screen shows its splash only.
        Welcome::startsRoad = false;
        V::currentView.clear();
        CData::userHandshakeData = {};
    }
    void cleanup()
    {
        // The reverse of the order of creation: the application goes first, then the shell it was
        // given, then the clock.
        app.reset();
        shell.reset();
        time.reset();
    }

    void startShowsTheRootViewAndTheFirstScreen()
    {
        startApp();
        QCOMPARE(V::rootApplication.data(), app.get());
        QCOMPARE(keldora::instance(), app.get());
        QVERIFY(app->rootView());
        QCOMPARE(V::rootContainer.data(), app->rootView()->rootContainer);
        QCOMPARE(V::rootContainer->size(), QSizeF(960, 540));
        QCOMPARE(CData::screenWidth, 960);
        QCOMPARE(CData::screenHeight, 540);
        Welcome *welcome = welcomeShown();
        QVERIFY(welcome);
        // Its splash layer, made last, is the back key's target; the key bubbles up to it.
        QVERIFY(V::currentViewControl);
        QVERIFY(welcome->isAncestorOf(V::currentViewControl.data()));
        QCOMPARE(V::currentView, QString("WelcomeView"));
        QCOMPARE(V::navigator()->length(), 1);
        // The number of mapper entries is fixed here, so adding or removing one means changing
        // this line.
        QCOMPARE(V::mapper.size(), 33);
        QVERIFY(shell->window);
        QVERIFY(CData::ratio > 0);
        saveShot(app.get(), "keldora_start");
    }

    void activationFollowsTheShell()
    {
        startApp();
        QVERIFY(shell->keepAwake);
        QVERIFY(shell->landscapeLocks >= 2); // application complete, then activate
        QVERIFY(app->rootView()->isActive());
        // The time of going inactive is unset in front; going to the background sets it, and
        // coming back clears it again.
        QVERIFY(!AutoLeftTable::lastInActiveTime);

        shell->sendToBackground();
        QVERIFY(!app->rootView()->isActive());
        QVERIFY(AutoLeftTable::lastInActiveTime);
        // In the background the back key is not the app's.
        QVERIFY(!sendKey(*app, QEvent::KeyPress, Qt::Key_Escape));
        // The key must not only pass through, it must also leave the exit notice unshown.
        QVERIFY(!welcomeShown()->exitLabel);

        // The count is noted and keepAwake is cleared by hand, so that only new calls made on the
        // way to the front can satisfy the checks below.
        const int locks = shell->landscapeLocks;
        shell->keepAwake = false;
        shell->bringToFront();
        QVERIFY(app->rootView()->isActive());
        QVERIFY(shell->keepAwake);
        QCOMPARE(shell->landscapeLocks, locks + 1);
        QVERIFY(!AutoLeftTable::lastInActiveTime);
    }

    void backKeyIsConsumedAndOtherKeysPass()
    {
        startApp();
        QVERIFY(sendKey(*app, QEvent::KeyPress, Qt::Key_Escape));
        QVERIFY(sendKey(*app, QEvent::KeyRelease, Qt::Key_Escape));
        // Key_Back is taken just as Key_Escape is, while letters and Return go on to the widgets.
        QVERIFY(sendKey(*app, QEvent::KeyPress, Qt::Key_Back));
        QVERIFY(!sendKey(*app, QEvent::KeyPress, Qt::Key_A));
        QVERIFY(!sendKey(*app, QEvent::KeyRelease, Qt::Key_A));
        QVERIFY(!sendKey(*app, QEvent::KeyPress, Qt::Key_Return));
    }

    void secondBackPressExits_data()
    {
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("exits");
        // The two gaps lie on either side of the notice's lifetime: after 2.4 s it is still up and
        // a second press exits, after 2.6 s it is gone and the press counts as a first one.
        QTest::newRow("2.4 s apart") << 2400 << true;
        QTest::newRow("2.6 s apart") << 2600 << false;
    }
    void secondBackPressExits()
    {
        QFETCH(int, gapMs);
        QFETCH(bool, exits);
        startApp();
        QSignalSpy exit(app.get(), &keldora::exitConfirmed);
        Welcome *welcome = welcomeShown();
        pressBack(*app);
        QVERIFY(welcome->exitLabel);
        QCOMPARE(welcome->exitLabel->label->text(), "Nhấn thêm 1 lần nữa để tắt " + Language::APP_NAME);
        saveShot(app.get(), "keldora_exit_notice");
        Clock::advance(gapMs);
        pressBack(*app);
        // The time moves 20 ms past EXIT_DELAY_MS before the signal is counted, so an exit
        // confirmed only after that delay is still seen.
        Clock::advance(BaseView::EXIT_DELAY_MS + 20);
        QCOMPARE(exit.count(), exits ? 1 : 0);
        // A press after the notice had gone only shows it again.
        QCOMPARE(bool(welcome->exitLabel), !exits);
    }

    void uncaughtErrorText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("error object")
            << int(UncaughtError::Kind::ErrorObject)
            << "uncaught error occurred!!id: 7, name:Kind, message: went wrong\nat one\nat two";
        QTest::newRow("error event") << int(UncaughtError::Kind::ErrorEvent) << "uncaught error occurred!!socket gone";
        QTest::newRow("anything else") << int(UncaughtError::Kind::Other) << "uncaught error occurred!!";
    }
    void uncaughtErrorText()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        UncaughtError e;
        e.kind = UncaughtError::Kind(kind);
        // All fields are filled for each kind, so the expected texts show which ones are used: an
        // error object gives number, name, message and stack, an error event only its text, any
        // other kind none.
        e.number = 7;
        e.name = "Kind";
        e.message = "went wrong";
        e.stack = "at one\nat two";
        e.text = "socket gone";
        QCOMPARE(keldora::uncaughtErrorText(e), text);
    }

    // An exception that escapes an event handler is reported to the feedback
    // service as an automatic report, and the app goes on.
    void uncaughtErrorIsReported_data()
    {
        QTest::addColumn<QJsonObject>("handshake");
        QTest::addColumn<QString>("accountId");
        QTest::addColumn<QString>("description");
        // The numeric uid is expected as text in the form. The id 13 is the code of
        // permission_denied, and the description stops before the system's own wording of the
        // message, which differs between platforms.
        QTest::newRow("signed in, system error")
            << QJsonObject{{"uid", 4821337}} << "4821337"
            << "uncaught error occurred!!id: 13, name:std::system_error, message: ";
        QTest::newRow("before sign-in, runtime error")
            << QJsonObject{} << ""
            << "uncaught error occurred!!id: 0, name:std::runtime_error, message: boom\n";
    }
    void uncaughtErrorIsReported()
    {
        QFETCH(QJsonObject, handshake);
        QFETCH(QString, accountId);
        QFETCH(QString, description);
        time.reset(); // the reply travels on real sockets
        QVERIFY(ApplicationRuntime::instance());
        LoopbackHttpServer server;
        server.setAnswer("/game/feedback2/image_upload", LoopbackHttpServer::Answer::ok("ok"));
        // The report address is global to all tests, so the old one is kept here and put back at
        // the end.
        const QString oldUrl = Language::REPORT_ERROR_URL;
        Language::REPORT_ERROR_URL = server.url("/game/feedback2/image_upload");
        startApp();
        // The account is set after start-up, so the report has to read it when the error happens.
        CData::userHandshakeData = handshake;

        bool goesOn = false;
        const bool system = !accountId.isEmpty();
        // Thrown from a timer, the exception escapes during event delivery and reaches
        // ApplicationRuntime instead of the test function. The account id picks its type:
        // system_error carries a code, while runtime_error has none and is reported with id 0.
        QTimer::singleShot(0, app.get(), [system] {
            if (system)
                throw std::system_error(std::make_error_code(std::errc::permission_denied));
            throw std::runtime_error("boom");
        });
        // This later timer can fire only if the event loop survives the exception.
        QTimer::singleShot(5, app.get(), [&goesOn] { goesOn = true; });
        QVERIFY(server.waitForRequests(1));
        QTRY_VERIFY(goesOn);
        const LoopbackHttpServer::Request r = server.lastRequest();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.formValue("key"), Config::FB_KEY);
        QCOMPARE(r.formValue("type"), QString("2"));
        QCOMPARE(r.formValue("account_id"), accountId);
        QVERIFY2(r.formValue("feedback_description").startsWith(description),
                 qPrintable(r.formValue("feedback_description")));
        Language::REPORT_ERROR_URL = oldUrl;
        // Manual time is installed again, so that cleanup() takes the application down under the
        // same conditions as in the other tests.
        time = std::make_unique<ManualTime>();
    }

    void errorsOfTheReportAreNotReportedAgain()
    {
        startApp();
        int calls = 0;
        // The handler is set after startApp(), so it is the one in force when the timer fires. It
        // throws itself, and the count of 1 shows that its own exception is not handed back to it,
        // which would repeat without end.
        ApplicationRuntime::instance()->setUncaughtErrorHandler([&calls](const UncaughtError &) {
            ++calls;
            throw std::logic_error("in the hook");
        });
        bool goesOn = false;
        QTimer::singleShot(0, app.get(), [] { throw std::runtime_error("first"); });
        QTimer::singleShot(1, app.get(), [&goesOn] { goesOn = true; });
        QTRY_VERIFY(goesOn);
        QCOMPARE(calls, 1);
    }
};

// The test has its own main because the application object must be an ApplicationRuntime, which
// handles the exceptions that escape from event handlers.
int main(int argc, char **argv)
{
    // Qt reads this variable while the application object is built, so it is set before that. A
    // platform chosen from outside wins over offscreen.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    ApplicationRuntime runtime(argc, argv);
    TestKeldora test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keldora.moc"
