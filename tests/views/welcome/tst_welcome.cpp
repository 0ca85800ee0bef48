/*
 * Drives the app's welcome view from splash to sign-in, sign-up, guest play, social login,
 * sign-out and exit, checking layout, dialogs, sent requests and stored records. For each test,
 * init puts fakes in place of the clock, platform and credential store and points the account
 * addresses at a local HTTP server; startApp then builds the app, once the test has set what the
 * app should find. Timers of the app run when a test advances the clock, while HTTP replies arrive
 * in real time, so tests mix Clock::advance with QTRY waits. The app reaches its environment
 * through global state, which cleanup puts back or clears in a fixed order.
 */
#include "DialogOnTop.h"
#include "FakeAppLauncher.h"
#include "FakeAppShell.h"
#include "FakePlatform.h"
#include "FakeSecureStorage.h"
#include "FakeSocialLogin.h"
#include "LoopbackHttpServer.h"
#include "StageTest.h"

#include "CData.h"
#include "CPopUp.h"
#include "Config.h"
#include "Device.h"
#include "Language.h"
#include "V.h"
#include "base/PersistentStore.h"
#include "components/BorderedLabel.h"
#include "components/BusyIndicator.h"
#include "components/CTextInput.h"
#include "components/MobileAutoSizeButton.h"
#include "games/SignInStore.h"
#include "keldora.h"
#include "social/Friends.h"
#include "textures/AssetStorage2.h"
#include "components/WebPageView.h"
#include "views/Dialog.h"
#include "views/LoadingDialog.h"
#include "views/base/core/ViewNavigator.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/PushButton.h"
#include "views/stage/VGroup.h"
#include "views/welcome/Welcome.h"
#include "views/welcome/WelcomeRoot.h"
#include "views/welcome/WelcomeSigning.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Answer = LoopbackHttpServer::Answer;

namespace {
const QString SIGN_IN_FAILED = QStringLiteral("Đăng nhập không thành công\nVui lòng kiểm tra lại thông tin đăng nhập");

// Sizes are multiples of a fractional ratio and the expected ones are rounded to a tenth, so an
// exact comparison would fail. A difference below 0.6 counts as equal: 90.226 passes for 90.2.
bool near(qreal a, qreal b)
{
    return std::abs(a - b) < 0.6;
}
} // namespace

// The welcome screen and its panel on their own: the app started without
// the start-up road, on manual time, with the account services on a
// loopback server.
class TestWelcome : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Made in init before the app exists, so the app's timers start on the manual clock, and given
    // up last in cleanup.
    std::unique_ptr<ManualTime> time;
    std::unique_ptr<FakeAppShell> shell;
    std::unique_ptr<keldora> app;
    std::unique_ptr<QSignalSpy> exits;
    std::unique_ptr<LoopbackHttpServer> server;
    std::shared_ptr<FakePlatform> phone;
    // Shared with PersistentStore, so a test can change entries, hold or failWrites here while the
    // app is using the same storage.
    std::shared_ptr<FakeSecureStorage> keychain;
    // Counts the calls to the hub factory, not hubs: the factory set in init returns null, so a
    // sign-in gets as far as asking for the link and no connection is made.
    int hubStarts = 0;

    // Not part of init, because a test first sets the device name, remote configuration or stored
    // login that the app is to start with.
    void startApp(int w = 960, int h = 540)
    {
        // The app keeps working with this raw pointer, so the shell is made first and cleanup
        // destroys it after the app.
        shell = std::make_unique<FakeAppShell>();
        app = std::make_unique<keldora>(shell.get());
        app->resize(w, h);
        app->start();
        app->show();
        shell->bringToFront();
        exits = std::make_unique<QSignalSpy>(app.get(), &keldora::exitConfirmed);
    }
    Welcome *welcome() const { return V::welcomeView.data(); }
    // Null both without a welcome view and before the panel is made, so !panel() can state that no
    // sign-in form has been offered yet.
    WelcomeSigning *panel() const { return welcome() ? welcome()->signingElement.data() : nullptr; }
    // The panel as showSigningForm makes it.
    WelcomeSigning *showPanel()
    {
        welcome()->showSigningForm();
        return panel();
    }
    DialogOnTop dialog() const { return {}; }
    // Real time, not the manual clock: it gives a request that should not have been sent the
    // chance to reach the server before the count is compared with 0.
    void settle() { QTest::qWait(30); }
    void click(const QGraphicsItem *item) { clickItem(app.get(), item); }
    QString url(const char *path) const { return server->url(QString::fromLatin1(path)); }
    // The first request to the path; the push registration may follow at any time.
    LoopbackHttpServer::Request requestTo(const QByteArray &path)
    {
        // Without a match the result is a default Request with an empty path. Callers compare the
        // path first, or retry on it, before they trust the form values.
        for (const auto &r : server->requests())
            if (r.path == path)
                return r;
        return {};
    }

private slots:
    void init()
    {
        // One store file for each function and data row. A test without rows has an empty tag,
        // which leaves a space before the ending, as in "backKeyTwiceEnds .json";
        // signOutWithAFailingClearThenAStart spells its file name that way.
        PersistentStore::setLocation(dir.filePath(
            QStringLiteral("%1 %2.json").arg(QTest::currentTestFunction(), QTest::currentDataTag())));
        keychain = std::make_shared<FakeSecureStorage>();
        PersistentStore::setSecureStorage(keychain);
        AssetStorage2::setCacheDirectory(dir.filePath("bgs"));
        time = std::make_unique<ManualTime>();
        phone = FakePlatform::install();
        // Names neither Android nor iOS, so tests of phone behaviour set their own system, and do
        // so before startApp.
        Device::setManufacturer(QStringLiteral("Debian GNU/Linux 12"));
        server = std::make_unique<LoopbackHttpServer>();
        // Each address answers with its own id: u7 for the sign-in, u8 for the sign-up, u9 for the
        // social login. The stored id therefore tells which way a session came about.
        server->setAnswer("/in", Answer::ok(R"({"status":true,"_id":"u7","username":"tester","access_token":"t k"})"));
        server->setAnswer("/up", Answer::ok(R"({"status":true,"_id":"u8","username":"guest8","access_token":"g"})"));
        server->setAnswer("/fb", Answer::ok(R"({"status":1,"_id":"u9","username":"fbplayer","access_token":"f",)"
                                            R"("fb_token":"ft"})"));
        Config::AUTH = QJsonObject{{"signin", url("/in")}, {"signup", url("/up")}};
        Config::FACEBOOK_APP_URL = url("/fb");
        Config::REMOTE_CONFIG = {};
        Language::PUSH_SERVER_URL = server->url("");
        CData::userInfo = QJsonValue(QJsonValue::Undefined);
        CData::pushToken.clear();
        CData::deviceId = QStringLiteral("zq-dev");
        hubStarts = 0;
        CData::makeSocketLogic = [this]() -> SocketLogic * {
            ++hubStarts;
            return nullptr;
        };
        // Keeps the view from starting its road by itself; a test calls showSigningForm or doHello
        // when it wants that step. The sign-out tests turn it on again just before they replace
        // the view.
        Welcome::startsRoad = false;
    }
    void cleanup()
    {
        // Dialogs and popups go while the app still exists, then the spy that watches it, then the
        // app, and last the shell it was built on.
        V::hideLoadingDialog();
        CPopUp::removeAllPopUp();
        exits.reset();
        app.reset();
        shell.reset();
        // A hub still on its way must not reach the next test.
        Clock::advance(1000);
        // Cleared only after the clock has run on by a second. The hub is asked for 200 ms after a
        // sign-in, so a pending request has by then used up the counting factory of this test.
        CData::makeSocketLogic = {};
        Welcome::startsRoad = true;
        // Closed after the app is gone, so the app cannot send to a server that no longer listens.
        server.reset();
        Platform::setInstance(nullptr);
        Device::setManufacturer(QString());
        time.reset();
    }

    // The splash layer on a 1280 x 720 display: r = 1.5038.
    void splashLayout()
    {
        startApp(1280, 720);
        QVERIFY(std::abs(CData::ratio - 1.5038) < 0.0001);
        WelcomeRoot *root = welcome()->rootElement;
        QCOMPARE(root->bgImage->size(), QSizeF(1280, 720));
        QVERIFY(!root->indicator->isVisible());
        QVERIFY(!root->indicatorText->isVisible());
        QVERIFY(!root->contactText);
        welcome()->showIndicator();
        QVERIFY(root->indicator->isSpinning());
        // With r = 1.5038 these are 60 r = 90.2 for the width and 720 - 100 r = 569.6 for the top;
        // the text is 420 r = 631.6 wide and starts at 720 - 50 r = 644.8.
        QVERIFY(near(root->indicator->width(), 90.2));
        QVERIFY(near(root->indicator->y(), 569.6));
        QVERIFY(near(root->indicatorText->width(), 631.6));
        QVERIFY(near(root->indicatorText->y(), 644.8));
        QCOMPARE(welcome()->indicatorText(), QStringLiteral("Vui lòng chờ trong giây lát..."));
        const int step = root->indicator->step();
        Clock::advance(BusyIndicator::STEP_MS);
        // The remainder covers the wrap: from the last dot, DOTS - 1, the next step is 0.
        QCOMPARE(root->indicator->step(), (step + 1) % BusyIndicator::DOTS);
        welcome()->hideIndicator();
        QVERIFY(!root->indicator->isSpinning());
        QCOMPARE(welcome()->indicatorText(), QString());

        // The contact label comes with an answer that offers it, once.
        Config::REMOTE_CONFIG = {{"show_fan_page", 1}};
        // Called twice on purpose: the second call must find the label in place and add nothing,
        // which the count of children below confirms.
        root->showContact();
        root->showContact();
        QVERIFY(root->contactText);
        QCOMPARE(root->contactText->label->text(), "Hỗ trợ FB: " + Language::APP_FB_PAGE_NAME);
        // On this display x is 1280 - 391 = 889 and the width 345.9, which leaves 30 r, about 45,
        // to the right edge.
        QVERIFY(near(root->contactText->x(), 1280 - 260 * CData::ratio));
        QVERIFY(near(root->contactText->width(), 230 * CData::ratio));
        int labels = 0;
        // Counts how often this very label is among the children; the comparison adds 1 for a
        // match and 0 otherwise.
        for (DisplayObject *child : root->displayChildren())
            labels += child == root->contactText.data();
        QCOMPARE(labels, 1);
    }

    void panelLayout_data()
    {
        QTest::addColumn<QString>("instruct");
        QTest::newRow("without instruction") << QString();
        QTest::newRow("with instruction") << QStringLiteral("Tải thêm trò chơi mới!");
    }
    void panelLayout()
    {
        QFETCH(QString, instruct);
        // Set before the app starts, so the panel finds the text, or the empty string, when it is
        // made.
        Config::REMOTE_CONFIG = {{"other_game", QJsonObject{{"welcome_instruct", instruct}}}};
        startApp(800, 480);
        const qreal r = CData::ratio;
        // The room the instruction takes. Without one the form starts 80 r lower and is 80 r
        // shorter: top 40 r + k and height 399 r - k add up to 439 r in both rows, so the bottom
        // edge stays put.
        const qreal k = instruct.isEmpty() ? 80 * r : 0;
        WelcomeSigning *p = showPanel();
        QVERIFY(p && p->isVisible());
        QCOMPARE(p->hasInstruct, !instruct.isEmpty());
        // Dispatch: two buttons, centred on the right side.
        QCOMPARE(p->state, WelcomeSigning::DISPATCH);
        QVERIFY(near(p->x(), 800 - 340 * r));
        // The dispatch state ignores k: its 200 r are centred in the height of 480 whether or not
        // there is an instruction.
        QVERIFY(near(p->y(), (480 - 200 * r) / 2));
        QVERIFY(near(p->height(), 200 * r));
        QCOMPARE(p->guestButton->parentItem(), p);
        QVERIFY(near(p->guestButton->y(), 10 * r));
        QVERIFY(near(p->formButton->y(), 110 * r));
        QCOMPARE(p->guestButton->label(), QStringLiteral("Chơi thử"));
        QVERIFY(!p->backIcon->isVisible());
        // Either way of being out of sight will do: the column hidden, or not attached to the
        // panel.
        QVERIFY(!p->column->isVisible() || p->column->parentItem() != p);

        click(p->formButton);
        QCOMPARE(p->state, WelcomeSigning::SIGNIN);
        QVERIFY(near(p->y(), 40 * r + k));
        QVERIFY(near(p->height(), 399 * r - k));
        // Inside the panel k is taken off again, so on the screen the column starts at 40 r + k +
        // 100 r - k = 140 r in both rows.
        QVERIFY(near(p->column->y(), 100 * r - k));
        // The list is compared with its order, which is the order of the group's children; a field
        // added, missing or moved fails here.
        QCOMPARE(p->column->displayChildren(),
                 (QList<DisplayObject *>{p->socialButton, p->orLabel, p->usernameField, p->passwordField,
                                         p->submitButton, p->signUpButton}));
        QCOMPARE(p->submitButton->label(), QStringLiteral("Đăng nhập"));
        QCOMPARE(p->guestButton->parentItem() == p, false);
        QVERIFY(p->backIcon->isVisible());
        // The label may not exist without an instruction, so the pointer is tested before its
        // parent is read.
        QCOMPARE(p->instructLabel && p->instructLabel->parentItem() == p, !instruct.isEmpty());
        if (!instruct.isEmpty())
            QCOMPARE(p->instructLabel->text(), instruct);
        saveShot(app.get(), instruct.isEmpty() ? "welcome-signin-800x480" : "welcome-signin-instruction-800x480");

        click(p->signUpButton);
        QCOMPARE(p->state, WelcomeSigning::SIGNUP);
        QVERIFY(near(p->column->y(), 105 * r - k));
        QCOMPARE(p->column->displayChildren(),
                 (QList<DisplayObject *>{p->usernameField, p->passwordField, p->phoneField, p->submitButton,
                                         p->backToSignInLabel, p->policyLabel}));
        QCOMPARE(p->submitButton->label(), QStringLiteral("Đăng ký mới và chơi ngay"));
        QVERIFY(near(p->y(), 40 * r + k));

        click(p->backIcon);
        QCOMPARE(p->state, WelcomeSigning::DISPATCH);
        QVERIFY(!p->backIcon->isVisible());
    }

    // Name and password stay across states; the phone field is new each time.
    void fieldsAcrossStates()
    {
        startApp();
        WelcomeSigning *p = showPanel();
        p->setState(WelcomeSigning::SIGNUP);
        p->txtUsername->setText("abc");
        p->txtPassword->setText("secret");
        p->txtPhone->setText("0900");
        // A QPointer turns null when the field is deleted. A new field made at the same address
        // therefore cannot pass for the old one in the comparison below.
        QPointer<CTextInput> firstPhone = p->txtPhone;
        click(p->backToSignInLabel);
        QCOMPARE(p->state, WelcomeSigning::SIGNIN);
        QVERIFY(!p->txtPhone);
        click(p->signUpButton);
        QVERIFY(p->txtPhone);
        QVERIFY(p->txtPhone != firstPhone);
        QCOMPARE(p->txtPhone->text(), QString());
        QCOMPARE(p->txtUsername->text(), QStringLiteral("abc"));
        QCOMPARE(p->txtPassword->text(), QStringLiteral("secret"));
        QVERIFY(p->txtPassword->displayAsPassword());
        // In the sign-up state the phone field follows the password, so its key says "next"; in
        // the sign-in state the password comes last and the key says "go".
        QCOMPARE(p->txtPassword->returnKeyLabel(), QStringLiteral("next"));
        p->setState(WelcomeSigning::SIGNIN);
        QCOMPARE(p->txtPassword->returnKeyLabel(), QStringLiteral("go"));

        // Enter on the name moves the focus to the password half a second later.
        p->txtUsername->setThisFocus();
        QTest::keyClick(p->txtUsername->lineEdit(), Qt::Key_Return);
        QVERIFY(!p->txtUsername->lineEdit()->hasFocus());
        // 499 ms and then 1 ms pin the delay to exactly 500: a focus that moves earlier fails the
        // first check, a later one the second.
        Clock::advance(499);
        QVERIFY(!p->txtPassword->lineEdit()->hasFocus());
        Clock::advance(1);
        // Retried, because the focus change is carried out by real window events that may need a
        // turn of the event loop after the timer.
        QTRY_VERIFY(p->txtPassword->lineEdit()->hasFocus());
    }

    void refusedBeforeSending_data()
    {
        // The state goes to setState and the system to Device, since the phone rule depends on
        // both. Only the name and password come from the row; the phone stays empty throughout,
        // which the iOS row shows is not what gets refused there.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("spaces for a name") << "signin" << "Android 13" << "   " << "x" << "Vui lòng nhập tên truy cập";
        QTest::newRow("no password") << "signin" << "Android 13" << "tester" << " " << "Vui lòng nhập mật khẩu";
        QTest::newRow("sign-up, no phone") << "signup" << "Android 13" << "tester" << "x"
                                           << "Vui lòng nhập đúng số điện thoại\nđể hỗ trợ giải quyết khiếu nại "
                                              "nhanh hơn!";
        QTest::newRow("sign-up, no name") << "signup" << "iOS 17" << "" << "x" << "Vui lòng nhập tên truy cập";
    }
    void refusedBeforeSending()
    {
        QFETCH(QString, state);
        QFETCH(QString, system);
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, message);
        Device::setManufacturer(system);
        startApp();
        WelcomeSigning *p = showPanel();
        p->setState(state);
        p->txtUsername->setText(name);
        p->txtPassword->setText(password);
        click(p->submitButton);
        QVERIFY(dialog());
        QCOMPARE(dialog()->message(), message);
        QCOMPARE(dialog()->title(), QString());
        QCOMPARE(dialog()->currentState(), QStringLiteral("state_error"));
        // While the error dialog is up the inputs are frozen; closing it must thaw them, or the
        // player could not correct the entry.
        QVERIFY(p->txtUsername->isFrozen());
        settle();
        QCOMPARE(server->requestCount(), 0);
        // The back key closes it and gives the inputs back.
        QTest::keyClick(app.get(), Qt::Key_Escape);
        QVERIFY(!dialog());
        QVERIFY(!p->txtUsername->isFrozen());
    }

    // On iOS the phone number may be left out; it is sent empty.
    void iosSignUpWithoutPhone()
    {
        Device::setManufacturer(QStringLiteral("iOS 17"));
        startApp();
        WelcomeSigning *p = showPanel();
        p->setState(WelcomeSigning::SIGNUP);
        QCOMPARE(p->txtPhone->prompt(), QStringLiteral("Số điện thoại\n(không bắt buộc)"));
        // The name is sent trimmed. The password holds + and &, which form encoding must escape: a
        // bare + would be read as a space and a bare & would end the field.
        p->txtUsername->setText(" newone ");
        p->txtPassword->setText("p+w&d");
        click(p->submitButton);
        QVERIFY(server->waitForRequests(1));
        const auto up = requestTo("/up");
        QCOMPARE(up.path, QByteArray("/up"));
        QCOMPARE(up.formValue("uname"), QStringLiteral("newone"));
        QCOMPARE(up.formValue("pwd"), QStringLiteral("p+w&d"));
        // Checks the raw bytes as well, so the escaping itself is proved and not just what the
        // test server's decoder makes of it.
        QVERIFY(up.body.contains("pwd=p%2Bw%26d"));
        QCOMPARE(up.formValue("phone"), QString());
        QCOMPARE(up.formValue("token"), Config::CLIENT_TOKEN);
        QVERIFY(!up.body.contains("imei"));
        // Then the sign-in with the same fields.
        QTRY_COMPARE(requestTo("/in").path, QByteArray("/in"));
        QCOMPARE(requestTo("/in").formValue("phone"), QString());
        QTRY_VERIFY(SignInStore::signedInData().isObject());
    }

    // What the last sign-in left in the store signs in again by itself.
    void automaticOwnAccountSignIn()
    {
        Device::setManufacturer(QStringLiteral("Android 13"));
        // Put in place before the app starts, because the sign-in goes out without a click and has
        // to carry both values already.
        phone->deviceInfoExtension.imeiText = QStringLiteral("3569");
        phone->deviceInfoExtension.referrerText = QStringLiteral("utm=1");
        // The flag and the saved login belong together: with the flag alone there is nothing to
        // send, as nativeSocialLogin shows.
        SignInStore::setUseLocalLogin(true);
        SignInStore::saveLocalLogin("tester", "1+2&3");
        startApp();
        WelcomeSigning *p = showPanel();
        QVERIFY(p->isVisible());
        QVERIFY(server->waitForRequests(1));
        const auto in = requestTo("/in");
        QCOMPARE(in.path, QByteArray("/in"));
        QCOMPARE(in.formValue("uname"), QStringLiteral("tester"));
        QCOMPARE(in.formValue("pwd"), QStringLiteral("1+2&3"));
        QCOMPARE(in.formValue("deviceId"), QStringLiteral("zq-dev"));
        QCOMPARE(in.formValue("imei"), QStringLiteral("3569"));
        QCOMPARE(in.formValue("referer"), QStringLiteral("utm=1"));
        QTRY_VERIFY(!p->isVisible());
        QCOMPARE(CData::userInfo.toObject().value("_id").toString(), QStringLiteral("u7"));
        // The hub is asked for 200 ms after the sign-in; on the manual clock that moment comes
        // only with this step.
        Clock::advance(200);
        QCOMPARE(hubStarts, 1);
        QCOMPARE(welcome()->indicatorText(), Welcome::DEFAULT_STATUS);
    }

    // A keychain that takes its time (its unlock prompt showing): the splash
    // spins on with its status text, and the road goes on from the answer.
    void storedRecordFromAKeychainThatWaits()
    {
        // The storage holds a value wrapped in an array of one element. A record of a signed-out
        // player is likewise "[false]", not a missing entry.
        keychain->entries.insert(SignInStore::SIGNED_IN_DATA, R"([{"_id":"u7","access_token":"t"}])");
        keychain->hold = true;
        startApp();
        welcome()->showSigningForm();
        BusyIndicator *spinner = welcome()->rootElement->indicator;
        const int step = spinner->step();
        Clock::advance(3 * BusyIndicator::STEP_MS);
        QCOMPARE(spinner->step(), (step + 3) % BusyIndicator::DOTS);
        QVERIFY(welcome()->isIndicatorShowing());
        QVERIFY(!panel());
        QVERIFY(!CData::userInfo.isObject());

        keychain->release();
        // No retry is needed: releasing the held read delivers its answer within the call.
        QCOMPARE(CData::userInfo.toObject().value("_id").toString(), QStringLiteral("u7"));
        Clock::advance(200);
        QCOMPARE(hubStarts, 1);
        QVERIFY(!panel());
    }

    void savedAccountFromAKeychainThatWaits()
    {
        SignInStore::setUseLocalLogin(true);
        keychain->entries.insert(SignInStore::LOCAL_LOGIN, R"([{"uname":"tester","pwd":"p"}])");
        keychain->hold = true;
        startApp();
        welcome()->showSigningForm();
        QVERIFY(!panel());
        // Answers just the first read, the one for a signed-in record, and it finds none, so the
        // panel appears. The saved login is still waiting, which is why no request may have gone
        // out yet.
        keychain->releaseOne();
        QVERIFY(panel() && panel()->isVisible());
        settle();
        QCOMPARE(server->requestCount(), 0);
        keychain->release();
        QVERIFY(server->waitForRequests(1));
        QCOMPARE(requestTo("/in").formValue("uname"), QStringLiteral("tester"));
    }

    // A sign-out whose clearing the keychain refuses: the next start shows
    // the panel, though the keychain still holds the old record.
    void signOutWithAFailingClearThenAStart()
    {
        SignInStore::saveSignedInData(QJsonObject{{"_id", "u1"}, {"access_token", "t"}});
        // Turned on after the record is saved, so the old record is in the keychain and only the
        // clearing fails.
        keychain->failWrites = true;
        startApp();
        Welcome::startsRoad = true;
        // Must come before the sign-out that causes the warning. The test also fails if the
        // warning does not appear, so this proves that the write was tried.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot store the credential SignedInData"));
        V::navigator()->replaceView(viewClass<Welcome>(), {{"logout", true}}, QStringLiteral("right"));
        Clock::advance(ViewNavigator::SLIDE_MS + 50);
        QVERIFY(panel() && panel()->isVisible());
        QVERIFY(keychain->entries.value(SignInStore::SIGNED_IN_DATA).contains("u1"));
        Welcome::startsRoad = false;
        // Calling both by hand plays a restart within one test. init brings an empty keychain and
        // turns the road off, so the old record is put back to stand for what the failed clearing
        // left behind.
        cleanup();
        init();
        keychain->entries.insert(SignInStore::SIGNED_IN_DATA, R"([{"_id":"u1","access_token":"t"}])");

        // The next start: same store file, the keychain working again.
        PersistentStore::setLocation(dir.filePath("signOutWithAFailingClearThenAStart .json"));
        startApp();
        welcome()->showSigningForm();
        QVERIFY(panel() && panel()->isVisible());
        // Well beyond the 200 ms after which a sign-in asks for a hub, so a count of 0 means that
        // the old record was not used.
        Clock::advance(1000);
        QCOMPARE(hubStarts, 0);
        QVERIFY(!CData::userInfo.isObject());
        // The clearing is made up for at this start, and only then is the signed-out mark dropped.
        // Until the keychain has taken the write, the mark in the store file is what outweighs the
        // old record.
        QCOMPARE(keychain->entries.value(SignInStore::SIGNED_IN_DATA), QByteArray("[false]"));
        QVERIFY(!SignInStore::isSignedOut());
    }

    // A missing account address sends nothing and says the sign-in failed.
    void missingAccountAddress()
    {
        // Replaces the whole object from init, leaving out "signin" and keeping "signup", so only
        // the address this form needs is missing.
        Config::AUTH = QJsonObject{{"signup", url("/up")}};
        startApp();
        WelcomeSigning *p = showPanel();
        p->setState(WelcomeSigning::SIGNIN);
        p->txtUsername->setText("tester");
        p->txtPassword->setText("123456");
        click(p->submitButton);
        QVERIFY(dialog());
        QCOMPARE(dialog()->message(), SIGN_IN_FAILED);
        QVERIFY(!V::isLoadingDialogShowing);
        settle();
        QCOMPARE(server->requestCount(), 0);
    }

    void guestFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // The first two rows expect the app's own general text, since there is no usable answer;
        // the refusal shows the server's error text as it came.
        QTest::newRow("no answer") << 500 << QByteArray() << "Có lỗi, vui lòng thử lại sau";
        QTest::newRow("not JSON") << 200 << QByteArray("oops") << "Có lỗi, vui lòng thử lại sau";
        QTest::newRow("refused") << 200 << QByteArray(R"({"status":0,"error":"Thiết bị bị khóa"})")
                                 << "Thiết bị bị khóa";
    }
    void guestFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // Overrides the good answer from init for this path only.
        server->setAnswer("/up", Answer::withStatus(status, body));
        startApp();
        WelcomeSigning *p = showPanel();
        click(p->guestButton);
        QTRY_VERIFY(dialog());
        QCOMPARE(dialog()->message(), message);
        QCOMPARE(dialog()->title(), QStringLiteral("Thông báo"));
        QVERIFY(p->isVisible());
        QVERIFY(!SignInStore::signedInData().isObject());
        QVERIFY(!V::isLoadingDialogShowing);
    }

    // Android: the native login and the token sign-in.
    void nativeSocialLogin()
    {
        Device::setManufacturer(QStringLiteral("Android 13"));
        FakeSocialLogin social;
        SignInStore::setUseLocalLogin(true);
        startApp();
        WelcomeSigning *p = showPanel();
        // No saved credentials: the automatic sign-in has nothing to send.
        QCOMPARE(server->requestCount(), 0);
        p->setState(WelcomeSigning::SIGNIN);

        click(p->socialButton);
        QCOMPARE(social.logins, 1);
        QVERIFY(V::isLoadingDialogShowing);
        QCOMPARE(V::loadingDialog->message(), QStringLiteral("Đang đăng nhập qua tài khoản Facebook..."));
        // A cancelled login is the player's choice: the loading dialog goes and no message
        // follows. A failed one, next, does show a message.
        social.finish(SocialLogin::Outcome::Cancelled);
        QVERIFY(!V::isLoadingDialogShowing);
        QVERIFY(!dialog());

        click(p->socialButton);
        social.finish(SocialLogin::Outcome::Failed);
        QVERIFY(dialog());
        QCOMPARE(dialog()->message(), SIGN_IN_FAILED);
        QCOMPARE(dialog()->title(), QStringLiteral("Thông báo"));
        CPopUp::removeAllPopUp();

        // Here the native login succeeds and the account server refuses the token, which has a
        // message of its own, apart from SIGN_IN_FAILED.
        server->setAnswer("/fb", Answer::ok(R"({"status":false})"));
        click(p->socialButton);
        social.finish(SocialLogin::Outcome::Success, QStringLiteral("tok+en&1"));
        QTRY_VERIFY(dialog());
        QCOMPARE(dialog()->message(), QStringLiteral("Đăng nhập không thành công\nVui lòng thử lại sau!"));
        CPopUp::removeAllPopUp();

        server->setAnswer("/fb", Answer::ok(R"({"status":1,"_id":"u9","username":"fbplayer","access_token":"f"})"));
        // Drops the refused attempt, so that requestTo, which returns the first match, finds the
        // request of the login that follows.
        server->clearRequests();
        click(p->socialButton);
        social.finish(SocialLogin::Outcome::Success, QStringLiteral("tok+en&1"));
        QTRY_VERIFY(SignInStore::signedInData().isObject());
        const auto fb = requestTo("/fb");
        QCOMPARE(fb.path, QByteArray("/fb"));
        QCOMPARE(fb.formValue("access_token"), QStringLiteral("tok+en&1"));
        QCOMPARE(fb.formValue("token"), Config::CLIENT_TOKEN);
        QCOMPARE(fb.formValue("deviceId"), QStringLiteral("zq-dev"));
        QVERIFY(fb.body.contains("imei="));
        QVERIFY(SignInStore::useFaceBookLogin());
        // The native road leaves the own-account flag as it was.
        QVERIFY(SignInStore::useLocalLogin());
        QVERIFY(!p->isVisible());
        Clock::advance(200);
        QCOMPARE(hubStarts, 1);

        // Its sign-out takes the social-network branch: the extension logs out, no page loads.
        CData::pushToken = QStringLiteral("push");
        server->clearRequests();
        Welcome::startsRoad = true;
        V::navigator()->replaceView(viewClass<Welcome>(), {{"logout", true}}, QStringLiteral("right"));
        Clock::advance(ViewNavigator::SLIDE_MS + 50);
        QCOMPARE(social.logouts, 1);
        QVERIFY(panel() && panel()->isVisible());
        QVERIFY(!panel()->webView);
        // Signing out leaves an explicit false in the record's place, not an undefined value.
        QCOMPARE(SignInStore::signedInData(), QJsonValue(false));
        QVERIFY(!SignInStore::useFaceBookLogin());
        auto signedOut = [this] {
            // Searches through all requests instead of taking the last, since another one may
            // arrive around the notice.
            const auto requests = server->requests();
            return std::any_of(requests.begin(), requests.end(),
                               [](const auto &r) { return r.queryValue("type") == QLatin1String("signed_out"); });
        };
        QTRY_VERIFY(signedOut());
    }

    // The automatic social-network start on Android keeps the panel hidden;
    // a cancelled login brings it back instead of leaving only the splash.
    void automaticNativeLoginCancelled()
    {
        Device::setManufacturer(QStringLiteral("Android 13"));
        FakeSocialLogin social;
        SignInStore::setUseFaceBookLogin(true);
        startApp();
        WelcomeSigning *p = showPanel();
        // The login has begun without a click: the flag alone makes showSigningForm start it.
        QCOMPARE(social.logins, 1);
        QVERIFY(!p->isVisible());
        social.finish(SocialLogin::Outcome::Cancelled);
        QVERIFY(p->isVisible());
    }

    // A sign-out when neither flag is set still forgets the record and shows the panel.
    void signOutWithoutFlags()
    {
        SignInStore::saveSignedInData(QJsonObject{{"_id", "u1"}, {"access_token", "t"}});
        auto *friends = new Friends(this);
        CData::friendLogic = friends;
        // A count other than 0, so that the 0 checked after the sign-out must come from a reset.
        friends->onlineCount = 3;
        startApp();
        Welcome::startsRoad = true;
        V::navigator()->replaceView(viewClass<Welcome>(), {{"logout", true}}, QStringLiteral("right"));
        Clock::advance(ViewNavigator::SLIDE_MS + 50);
        QVERIFY(panel() && panel()->isVisible());
        QCOMPARE(SignInStore::signedInData(), QJsonValue(false));
        QCOMPARE(friends->onlineCount, 0);
        settle();
        // No push token: nothing sent, no hello either.
        QCOMPARE(server->requestCount(), 0);
        CData::friendLogic = nullptr;
    }

    // Two presses of the back key on the welcome screen end the app.
    void backKeyTwiceEnds()
    {
        startApp();
        QTest::keyClick(app.get(), Qt::Key_Escape);
        QVERIFY(welcome()->exitLabel);
        QCOMPARE(welcome()->exitLabel->label->text(), "Nhấn thêm 1 lần nữa để tắt " + Language::APP_NAME);
        QTest::keyClick(app.get(), Qt::Key_Escape);
        // The exit is not checked until 300 ms have been stepped through; the spy must then hold
        // exactly one signal for the two presses.
        Clock::advance(300);
        QCOMPARE(exits->size(), 1);
    }

    // Every bootstrap host failing still sends the hello request, to the address in force.
    void helloWithoutBootstrap()
    {
        // Both addresses are global and init does not set them, so the test keeps the old values
        // and puts them back at its end.
        const QStringList hosts = Language::CDN_HOSTS;
        const QString hello = Language::HELLO_SERVER_URL;
        LoopbackHttpServer cdn;
        cdn.setDefaultAnswer(Answer::withStatus(503));
        // The same failing server is entered three times, so its three requests stand for one try
        // at each host in the list.
        Language::CDN_HOSTS = {cdn.hostAndPort(), cdn.hostAndPort(), cdn.hostAndPort()};
        Language::HELLO_SERVER_URL = url("/game/request");
        server->setAnswer("/game/request", Answer::ok(R"({"s":2,"message":"Bảo trì"})"));
        startApp();
        // Called directly, because the road that would otherwise lead to the hello request is
        // turned off in init.
        welcome()->doHello();
        QVERIFY(cdn.waitForRequests(3));
        QVERIFY(server->waitForRequests(1));
        QTRY_VERIFY(dialog());
        QCOMPARE(dialog()->message(), QStringLiteral("Bảo trì"));
        QCOMPARE(server->lastRequest().queryValue("deviceId"), QStringLiteral("zq-dev"));
        Language::CDN_HOSTS = hosts;
        Language::HELLO_SERVER_URL = hello;
    }
};

QTEST_MAIN(TestWelcome)
#include "tst_welcome.moc"
