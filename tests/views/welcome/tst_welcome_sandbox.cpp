/*
 * Runs the welcome screen against a sandbox server and checks what a player meets on the way from
 * a start to the lobby, and back out again by sign-out. A test arranges stored sign-in data and
 * canned answers first, because the screen sends its requests as soon as it starts, and then plays
 * the player with clicks and keys. Results are read in three places: the screen, the stored
 * sign-in state and the sandbox's request log. init() renews all three before a test and cleanup()
 * drops the run, while a stop and a new start inside a test keep the storage, which is what the
 * second-start checks rely on.
 */
#include "WelcomeFixture.h"

#include "LoopbackHttpServer.h"

#include "components/WebEngineSetup.h"
#include "components/WebPageView.h"
#include "views/WebDialog.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
// Shown alike for a refused password and for an answer that holds no usable record, so the tests
// that see it also look at the stored state to know that nobody was signed in.
const QString SIGN_IN_FAILED = QStringLiteral("Đăng nhập không thành công\nVui lòng kiểm tra lại thông tin đăng nhập");
// One text for three different refusals: socialWebViewRefused expects it for the fail page, for a
// foreign host and for a record whose status is false.
const QString FB_FAILED = QStringLiteral("Đăng nhập tài khoản Facebook không thành công\nquý khách vui lòng thử lại sau!");
// The fallback for an unusable hello answer that brings no message of its own. An answer with a
// message shows that instead, as the maintenance row of unavailableAnswers does.
const QString APOLOGY = QStringLiteral("Quý khách vui lòng thử lại sau\nChúng tôi chân thành xin lỗi vì sự bất tiện này!");
} // namespace

// sandbox and dir serve the whole suite, keychain and run a single test or data row. What a test
// leaves behind in the first two has to be put back by init(), or it would reach the next one.
class TestWelcomeSandbox : public QObject
{
    Q_OBJECT

    SandboxControl sandbox;
    QTemporaryDir dir;
    // Replaced in init(), but kept over a stop() and start() inside one test, as a device keeps
    // its storage when the app is restarted.
    std::shared_ptr<FakeSecureStorage> keychain;
    // Its counters run on when a test stops and starts the app again: signUpThenSignIn expects
    // hubStarts to be 1 after the first start and 2 after the second.
    std::unique_ptr<WelcomeRun> run;

    // The path goes into the query of the log request, so it is escaped: "/game/request" is sent
    // as "%2Fgame%2Frequest". The default of 0 ms suits checks that a request was not made, where
    // waiting would only cost time.
    QJsonArray web(const QString &path, int waitMs = 0)
    {
        return sandbox.log(QStringLiteral("kind=web&path=") + QString::fromLatin1(QUrl::toPercentEncoding(path)),
                           waitMs);
    }
    // Takes the newest entry, so after a repeated request the latest one is checked. Without an
    // entry the result is an empty object; its fields then read as empty strings and the caller's
    // comparison fails without a crash.
    QJsonObject lastWeb(const QString &path, int waitMs = WelcomeRun::WaitMs)
    {
        const QJsonArray entries = web(path, waitMs);
        return entries.isEmpty() ? QJsonObject() : entries.last().toObject();
    }
    // Starts the app and waits until the panel shows.
    bool startToPanel()
    {
        run->start();
        return waitFor([this] { return run->panelShown(); });
    }
    bool dialogShows(const QString &message)
    {
        // The dialog is looked up again on each poll and tested for null first, because it may not
        // exist yet or may still be another one with a different text.
        return waitFor([this, message] { return run->dialog() && run->dialog()->message() == message; });
    }
    // The account reached the lobby over the game server's link; the
    // welcome screen is gone once the lobby has slid in.
    bool arrivedInLobby(const QString &uid)
    {
        // Both conditions are needed: the lobby can already be shown while the welcome screen is
        // still sliding out.
        if (!waitFor([this] { return WelcomeRun::lobbyShown() && !run->welcome(); }))
            return false;
        // The log is read once, without waiting, since the handshake has to be in before the lobby
        // can show. The uid is compared so that arriving as somebody else counts as a failure.
        for (const QJsonValue e : sandbox.log("kind=socket&dir=in&route=connector.entryHandler.handshake"))
            if (e["body"]["uid"].toString() == uid)
                return true;
        return false;
    }
    // A complete hello answer that leads on to the panel, with single fields changed by the
    // caller. The addresses point back at the sandbox, so the requests that follow end up in the
    // same log.
    QJsonObject helloWith(const QJsonObject &extra)
    {
        const QString w = sandbox.webUrl();
        QJsonObject body{{"s", 0},
                         {"message", ""},
                         {"apk", w + "/download"},
                         {"config", QJsonObject{{"show_fan_page", true}}},
                         {"auth", QJsonObject{{"signin", w + "/game/signin"}, {"signup", w + "/game/signup"}}},
                         {"facebook_login_url", w + "/fb/login"},
                         {"logout_url", QJsonArray{"Đăng xuất|" + w + "/fb/logout", "Thoát|" + w + "/fb/logout2"}}};
        // Fields are replaced whole, not merged: an extra `auth` holding just a signin address
        // would lose the signup one. A key that the standard body lacks, such as `force`, is
        // added.
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            if (it.value().isUndefined())
                body.remove(it.key());
            else
                body.insert(it.key(), it.value());
        }
        return body;
    }
    // Has to be called before the app starts, or the hello request has already been answered. Once
    // `times` is used up the sandbox gives its own answer again, which is what lets a retry
    // succeed in unavailableAnswers.
    void cannedHello(const QJsonObject &body, int times = 1)
    {
        QVERIFY(sandbox.answerWeb({{"path", "/game/request"}, {"service", "hello"}, {"body", body}, {"times", times}}));
    }

private slots:
    void initTestCase()
    {
        // A failure in initTestCase() makes Qt Test leave out the test functions, so an
        // unreachable sandbox is reported once and not as a series of timeouts.
        if (!sandbox.isValid())
            QFAIL(qPrintable(sandbox.error()));
        QString error;
        QVERIFY2(WelcomeSession::loadSandboxSettings(sandbox, &error), qPrintable(error));
    }
    void init()
    {
        // The exact request counts and the checks for an empty log need a sandbox without earlier
        // entries or answers; answersThatAreNotRecords, for one, sets its answer without a `times`
        // limit.
        QVERIFY(sandbox.reset());
        keychain = std::make_shared<FakeSecureStorage>();
        // The name is the function plus the row's tag, for example "storedRecordsusable". In a
        // test without rows the tag is a null pointer, which adds nothing to the string.
        WelcomeSession::reset(dir, QString::fromLatin1(QTest::currentTestFunction()) + QTest::currentDataTag(),
                              keychain);
        // Created last, when the sandbox and the stored session are already those of the new test.
        run = std::make_unique<WelcomeRun>();
    }
    // Qt Test calls this after a failed test as well, so the app is gone before init() renews the
    // storage under it.
    void cleanup() { run.reset(); }

    // A first start: splash, version check, the panel; guest play.
    void firstStartAndGuestPlay()
    {
        // Saved credentials alone must not sign the player in: the panel still has to appear. They
        // are also what the guest sign-up further down must leave untouched.
        SignInStore::saveLocalLogin("tester", "123456");
        run->start();
        QVERIFY(run->welcome());
        QCOMPARE(V::currentView, QStringLiteral("WelcomeView"));
        QTRY_VERIFY_WITH_TIMEOUT(run->panelShown(), WelcomeRun::WaitMs);
        QCOMPARE(run->panel()->state, WelcomeSigning::DISPATCH);
        QVERIFY(!run->welcome()->isIndicatorShowing());
        // The hello request and the bootstrap file before it.
        QVERIFY(!web("/vinaphone.png").isEmpty());
        const QJsonObject hello = lastWeb("/game/request");
        QCOMPARE(hello.value("method").toString(), QStringLiteral("GET"));
        const QJsonObject q = hello.value("query").toObject();
        QCOMPARE(q.value("version").toString(), Welcome::getAppVersion());
        QCOMPARE(q.value("name").toString(), "dovo_android_" + Welcome::getAppVersion());
        QCOMPARE(q.value("deviceId").toString(), CData::deviceId);
        // Without this check the comparison above would pass for an empty id too, because an
        // absent query field also reads as an empty string.
        QVERIFY(!CData::deviceId.isEmpty());
        // The answer's settings are in force; the fan page is offered.
        QVERIFY(Config::AUTH.toObject().contains("signin"));
        // A failed QVERIFY returns from the test, which keeps the next check from following a null
        // pointer.
        QVERIFY(run->welcome()->rootElement->contactText);
        QCOMPARE(run->welcome()->rootElement->contactText->label->text(),
                 QStringLiteral("Hỗ trợ FB: Keldora Sandbox"));
        run->shot("welcome-dispatch");

        run->click(run->panel()->guestButton);
        QVERIFY(dialogShows(QStringLiteral("Chúc quý khách chơi trò chơi vui vẻ!")));
        // The panel goes; the splash shows the status text while the server link starts.
        QVERIFY(!run->panelShown());
        // The same indicator was off while the panel was up, so it has been switched on again by
        // the guest sign-up.
        QVERIFY(run->welcome()->isIndicatorShowing());
        const QJsonObject signup = lastWeb("/game/signup");
        QCOMPARE(signup.value("method").toString(), QStringLiteral("POST"));
        const QJsonObject form = signup.value("form").toObject();
        QCOMPARE(form.value("token").toString(), digestOf(Config::CLIENT_TOKEN));
        QCOMPARE(form.value("deviceId").toString(), CData::deviceId);
        // What sets a guest's sign-up apart from signUpThenSignIn's is the absent user name; the
        // request goes to the same address.
        QVERIFY(!form.contains("uname"));
        QVERIFY(!form.contains("imei"));

        const QJsonObject record = SignInStore::signedInData().toObject();
        QVERIFY(record.value("username").toString().startsWith("guest"));
        QCOMPARE(CData::userInfo.toObject(), record);
        // Guest play counts as a local login, although no credentials are typed.
        QVERIFY(SignInStore::useLocalLogin());
        QVERIFY(!SignInStore::useFaceBookLogin());
        // The saved own account is not overwritten by the guest's empty one.
        QCOMPARE(SignInStore::localLogin()->uname, QStringLiteral("tester"));
        QCOMPARE(SignInStore::localLogin()->pwd, QStringLiteral("123456"));
        // Waited for, because the server link starts after the greeting dialog has been shown.
        QTRY_COMPARE_WITH_TIMEOUT(run->hubStarts, 1, WelcomeRun::WaitMs);

        const QJsonObject push = lastWeb("/game/push_dovo").value("query").toObject();
        QCOMPARE(push.value("user_id").toString(), record.value("_id").toString());
        QCOMPARE(push.value("username").toString(), record.value("username").toString());
        QCOMPARE(push.value("device_id").toString(), CData::deviceId);
        QVERIFY(push.contains("games"));
        QVERIFY(arrivedInLobby(record.value("_id").toString()));
        QCOMPARE(CData::userHandshakeData.value("us").toBool(), true);
    }

    // An own account: sign-up with a password holding "+" and "&", the
    // sign-in that follows, and the next start that signs in by itself.
    void signUpThenSignIn()
    {
        QVERIFY(startToPanel());
        WelcomeSigning *p = run->panel();
        run->click(p->formButton);
        QCOMPARE(p->state, WelcomeSigning::SIGNIN);
        run->shot("welcome-signin");
        run->click(p->signUpButton);
        QCOMPARE(p->state, WelcomeSigning::SIGNUP);
        QVERIFY(p->txtPhone);
        run->type(p->txtUsername, "newplayer");
        // In a form body a bare "+" reads as a space and "&" ends the field. Sent unescaped, this
        // password would arrive as "a b" with a second field c, and the comparison below would
        // fail.
        run->type(p->txtPassword, "a+b&c=1");
        run->type(p->txtPhone, "0912345678");
        run->shot("welcome-signup");

        run->click(p->submitButton);
        // isObject() is the test for being signed in, as a signed-out store holds false. The
        // record comes from the sign-in that follows the sign-up, so both requests are in the log
        // by now.
        QTRY_VERIFY_WITH_TIMEOUT(SignInStore::signedInData().isObject(), WelcomeRun::WaitMs);
        const QJsonObject signup = lastWeb("/game/signup").value("form").toObject();
        QCOMPARE(signup.value("uname").toString(), QStringLiteral("newplayer"));
        QCOMPARE(signup.value("pwd").toString(), digestOf("a+b&c=1"));
        QCOMPARE(signup.value("phone").toString(), QStringLiteral("0912345678"));
        QCOMPARE(signup.value("token").toString(), digestOf(Config::CLIENT_TOKEN));
        // The sign-in after it carries the same fields.
        const QJsonObject signin = lastWeb("/game/signin").value("form").toObject();
        QCOMPARE(signin.value("uname").toString(), QStringLiteral("newplayer"));
        QCOMPARE(signin.value("pwd").toString(), digestOf("a+b&c=1"));
        QCOMPARE(signin.value("phone").toString(), QStringLiteral("0912345678"));
        QCOMPARE(SignInStore::signedInData().toObject().value("username").toString(), QStringLiteral("newplayer"));
        // The stored login gives the password back as typed, whereas the log entries are compared
        // with its digest.
        QCOMPARE(SignInStore::localLogin()->pwd, QStringLiteral("a+b&c=1"));
        QVERIFY(SignInStore::useLocalLogin());
        QTRY_COMPARE_WITH_TIMEOUT(run->hubStarts, 1, WelcomeRun::WaitMs);
        QVERIFY(!run->panelShown());
        const QString uid = SignInStore::signedInData().toObject().value("_id").toString();
        QVERIFY(arrivedInLobby(uid));

        // The next start: the stored record skips the panel.
        run->stop();
        // Needed for two checks below: an old sign-in entry would break the one for an empty log,
        // and the first start's handshake has the same uid and would satisfy arrivedInLobby() by
        // itself.
        QVERIFY(sandbox.clearLog());
        run->start();
        QTRY_COMPARE_WITH_TIMEOUT(run->hubStarts, 2, WelcomeRun::WaitMs);
        // Stronger than panelShown() being false: the panel was not even created on this start.
        QVERIFY(!run->panel());
        QCOMPARE(lastWeb("/game/push_dovo").value("query").toObject().value("username").toString(),
                 QStringLiteral("newplayer"));
        QVERIFY(web("/game/signin").isEmpty());
        QVERIFY(arrivedInLobby(uid));
    }

    // The rules-and-policy page of the sign-up form, over frozen inputs.
    void policyPage()
    {
        QVERIFY(startToPanel());
        WelcomeSigning *p = run->panel();
        run->click(p->formButton);
        run->click(p->signUpButton);
        run->click(p->policyLabel);
        // The cast gives null when something other than the web page is on top, so the check after
        // it covers both the kind of pop-up and its place.
        auto *page = qobject_cast<WebDialog *>(CPopUp::topPopUp());
        QVERIFY(page);
        QCOMPARE(page->title(), QStringLiteral("Quy định và chính sách"));
        QCOMPARE(page->url(), Language::APP_DOMAIN_URL + "/html/quy-dinh.html");
        QVERIFY(p->txtUsername->isFrozen());
        QVERIFY(p->txtPhone->isFrozen());
        QVERIFY(waitFor([page] { return page->hasLoaded(); }));
        // The entry also shows that the page's domain leads to the sandbox in these runs.
        QVERIFY(!lastWeb("/html/quy-dinh.html").isEmpty());
        // The back key closes it and gives the inputs back.
        QTest::keyClick(run->app.get(), Qt::Key_Escape);
        // Checked without waiting: the key press closes the page at once. `page` is not used from
        // here on, since closing may delete it.
        QVERIFY(!CPopUp::hasPopUp());
        QVERIFY(!p->txtUsername->isFrozen());
        QVERIFY(!p->txtPhone->isFrozen());
        // The pop-up uses the key up; had it gone on to the welcome screen, an exit could have
        // been counted.
        QCOMPARE(run->exits->size(), 0);
    }

    void wrongPassword()
    {
        QVERIFY(startToPanel());
        WelcomeSigning *p = run->panel();
        run->click(p->formButton);
        run->type(p->txtUsername, "tester");
        run->type(p->txtPassword, "not+it&x");
        // Submits with the Return key in the password field, the road beside the submit button
        // that the other tests take.
        QTest::keyClick(p->txtPassword->lineEdit(), Qt::Key_Return);
        QVERIFY(dialogShows(SIGN_IN_FAILED));
        QCOMPARE(run->dialog()->title(), QString());
        QCOMPARE(lastWeb("/game/signin").value("form").toObject().value("pwd").toString(), digestOf("not+it&x"));
        // The inputs stay frozen for as long as the dialog is open, so the text cannot change
        // behind it.
        QVERIFY(p->txtUsername->isFrozen());
        QVERIFY(!SignInStore::signedInData().isObject());
        QVERIFY(!SignInStore::useLocalLogin());
        // Closing the dialog gives the inputs back, text in place.
        run->click(run->dialog()->closeButton);
        QVERIFY(!p->txtUsername->isFrozen());
        QCOMPARE(p->txtUsername->text(), QStringLiteral("tester"));
        QCOMPARE(run->hubStarts, 0);
    }

    void answersThatAreNotRecords_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::newRow("not JSON") << "<html>502 Bad Gateway</html>";
        // A true status is not enough for a sign-in: without access_token the record counts as
        // refused, and nothing is stored.
        QTest::newRow("success without a token") << R"({"status":true,"_id":"x1","username":"tester"})";
    }
    void answersThatAreNotRecords()
    {
        QFETCH(QString, raw);
        QVERIFY(sandbox.answerWeb({{"path", "/game/signin"}, {"raw", raw}}));
        QVERIFY(startToPanel());
        WelcomeSigning *p = run->panel();
        run->click(p->formButton);
        run->type(p->txtUsername, "tester");
        run->type(p->txtPassword, "123456");
        run->click(p->submitButton);
        QVERIFY(dialogShows(SIGN_IN_FAILED));
        // The waiting dialog has to go on the failure road too, or it would keep covering the
        // form.
        QVERIFY(!V::isLoadingDialogShowing);
        CPopUp::closeTopPopUp();
        QVERIFY(!p->txtPassword->isFrozen());
        QVERIFY(!SignInStore::signedInData().isObject());
        QCOMPARE(run->hubStarts, 0);
    }

    void storedRecords_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("panel");
        // The second column says whether the panel is expected, that is, whether the record was
        // turned down. Just the complete record leads straight to the lobby.
        QTest::newRow("usable") << "usable" << false;
        QTest::newRow("without token") << "no token" << true;
        QTest::newRow("without id") << "no id" << true;
        QTest::newRow("not an object") << "text" << true;
    }
    void storedRecords()
    {
        QFETCH(QString, kind);
        QFETCH(bool, panel);
        QJsonObject record = sandbox.signIn("tester");
        // Guards the "without token" row: if the sandbox sent no token, removing it would change
        // nothing and the row would prove nothing.
        QVERIFY(record.contains("access_token"));
        if (kind == "no token")
            record.remove("access_token");
        if (kind == "no id")
            record.remove("_id");
        // Written past saveSignedInData(), straight under its key, to have something in the store
        // that is not a record.
        if (kind == "text")
            PersistentStore::save(SignInStore::SIGNED_IN_DATA, QStringLiteral("tester"));
        else
            SignInStore::saveSignedInData(record);
        run->start();
        if (kind == "usable") {
            // Caught early, while the indicator is still up; once the server link has started the
            // splash gives way to the lobby.
            QVERIFY(waitFor([this] { return run->welcome() && run->welcome()->isIndicatorShowing(); }));
            run->shot("welcome-splash");
        }
        if (panel) {
            QTRY_VERIFY_WITH_TIMEOUT(run->panelShown(), WelcomeRun::WaitMs);
            QCOMPARE(run->hubStarts, 0);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(run->hubStarts, 1, WelcomeRun::WaitMs);
        QCOMPARE(CData::userInfo.toObject(), record);
        QVERIFY(!run->panel());
        const QJsonObject push = lastWeb("/game/push_dovo").value("query").toObject();
        QCOMPARE(push.value("user_id").toString(), record.value("_id").toString());
        QCOMPARE(push.value("username").toString(), QStringLiteral("tester"));
        QVERIFY(arrivedInLobby(record.value("_id").toString()));
    }

    // The hello answer's states and the dialogs they bring.
    void forcedUpdate()
    {
        // Carries no `config` or `auth`: a forced update stops the start before settings are used,
        // so none are needed.
        cannedHello({{"s", 1}, {"force", true}, {"message", "Phiên bản 2.0 đã có"}, {"apk", sandbox.webUrl() + "/download"}});
        run->start();
        QVERIFY(dialogShows(QStringLiteral("Phiên bản 2.0 đã có")));
        Dialog *d = run->dialog();
        QCOMPARE(d->currentState(), QStringLiteral("state_update"));
        QCOMPARE(d->title(), QStringLiteral("Đã có phiên bản mới!"));
        QCOMPARE(d->visibleButtons().size(), 1);
        QCOMPARE(d->visibleButtons().at(0)->label(), QStringLiteral("Cập nhật"));
        // The back key cannot pass it either.
        QTest::keyClick(run->app.get(), Qt::Key_Escape);
        // The back key has the effect of the single button: the download address is opened once
        // and the app ends.
        QTRY_COMPARE_WITH_TIMEOUT(run->exits->size(), 1, WelcomeRun::WaitMs);
        QCOMPARE(run->launcher.opened.size(), 1);
        QCOMPARE(run->launcher.opened.at(0).toString(), sandbox.webUrl() + "/download");
        QVERIFY(!run->panel());
    }

    void updatePutOff()
    {
        // Built on the full answer, because putting the update off goes on with the settings that
        // came with it.
        cannedHello(helloWith({{"s", 1}, {"force", false}, {"message", "Có bản mới"}}));
        run->start();
        QVERIFY(dialogShows(QStringLiteral("Có bản mới")));
        Dialog *d = run->dialog();
        QCOMPARE(d->currentState(), QStringLiteral("state_updatecancel"));
        QCOMPARE(d->cancelButton->label(), QStringLiteral("Để sau"));
        run->click(d->cancelButton);
        // The same answer's settings, as for s 0.
        QTRY_VERIFY_WITH_TIMEOUT(run->panelShown(), WelcomeRun::WaitMs);
        QCOMPARE(Config::AUTH.toObject().value("signin").toString(), sandbox.webUrl() + "/game/signin");
        QVERIFY(run->launcher.opened.isEmpty());
        QCOMPARE(run->exits->size(), 0);
    }

    // Put off, an answer without `config` has no settings to go on with.
    void updatePutOffWithoutSettings()
    {
        cannedHello(QJsonObject{{"s", 1}, {"force", false}, {"message", "Có bản mới"}});
        run->start();
        QVERIFY(dialogShows(QStringLiteral("Có bản mới")));
        run->click(run->dialog()->cancelButton);
        // The message of the update does not serve twice: the second dialog falls back to the
        // apology text.
        QVERIFY(dialogShows(APOLOGY));
        QCOMPARE(run->dialog()->title(), QStringLiteral("Hệ thống hiện đang bảo trì"));
        QVERIFY(!run->panel());
        QVERIFY(!Config::AUTH.isObject());
        QCOMPARE(run->exits->size(), 0);
    }

    void updateTaken()
    {
        cannedHello(helloWith({{"s", 1}, {"force", false}, {"message", "Có bản mới"}, {"apk", "javascript:alert(1)"}}));
        run->start();
        QVERIFY(dialogShows(QStringLiteral("Có bản mới")));
        run->click(run->dialog()->okButton);
        // The app ends even though nothing is opened. Waiting for the exit first gives a launch
        // time to be recorded before the list is checked for being empty.
        QTRY_COMPARE_WITH_TIMEOUT(run->exits->size(), 1, WelcomeRun::WaitMs);
        // Only web addresses go to the system's browser.
        QVERIFY(run->launcher.opened.isEmpty());
    }

    void unavailableAnswers_data()
    {
        // A string in this column is sent as the raw body, an object as JSON; unavailableAnswers()
        // chooses by the value's type.
        QTest::addColumn<QJsonValue>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("maintenance") << QJsonValue(QJsonObject{{"s", 2}, {"message", "Bảo trì đến 10 giờ"}})
                                     << "Bảo trì đến 10 giờ";
        QTest::newRow("s 7") << QJsonValue(QJsonObject{{"s", 7}}) << APOLOGY;
        // `auth` without `config` is not taken over in part: Config::AUTH has to stay unset as
        // well.
        QTest::newRow("s 0 without config") << QJsonValue(QJsonObject{{"s", 0}, {"auth", QJsonObject{}}}) << APOLOGY;
        QTest::newRow("not JSON") << QJsonValue("<html>oops") << APOLOGY;
    }
    void unavailableAnswers()
    {
        QFETCH(QJsonValue, answer);
        QFETCH(QString, message);
        if (answer.isString())
            QVERIFY(sandbox.answerWeb({{"path", "/game/request"}, {"service", "hello"}, {"raw", answer}, {"times", 1}}));
        else
            cannedHello(answer.toObject());
        run->start();
        QVERIFY(dialogShows(message));
        Dialog *d = run->dialog();
        QCOMPARE(d->title(), QStringLiteral("Hệ thống hiện đang bảo trì"));
        QCOMPARE(d->currentState(), QStringLiteral("state_retrycancel"));
        QVERIFY(!run->welcome()->isIndicatorShowing());
        QVERIFY(!Config::AUTH.isObject());
        // "Thử lại" asks again, the bootstrap file first; the sandbox's own answer lets the road on.
        const int bootstraps = int(web("/vinaphone.png").size());
        run->click(d->okButton);
        QTRY_VERIFY_WITH_TIMEOUT(run->panelShown(), WelcomeRun::WaitMs);
        QVERIFY(web("/vinaphone.png").size() > bootstraps);
        // The canned answer and the retry make two. A third request would mean that the app had
        // asked again by itself after an answer it could not use.
        QCOMPARE(web("/game/request").size(), 2);
    }

    void noAnswerEndsTheAppOnCancel()
    {
        // Three hellos are dropped, so the dialog has to come by the third at the latest; a fourth
        // would get the sandbox's own answer and lead on to the panel.
        QVERIFY(sandbox.answerWeb({{"path", "/game/request"}, {"service", "hello"}, {"drop", true}, {"times", 3}}));
        run->start();
        QVERIFY(dialogShows(QStringLiteral("Không thể kết nối đến hệ thống trò chơi\nQuý khách vui lòng kiểm tra lại kết nối mạng!")));
        QCOMPARE(run->dialog()->title(), QStringLiteral("Không kết nối được"));
        run->click(run->dialog()->cancelButton);
        QTRY_COMPARE_WITH_TIMEOUT(run->exits->size(), 1, WelcomeRun::WaitMs);
    }

    // The social network's web-view road against the sandbox's pages.
    void socialWebViewSignIn()
    {
        QVERIFY(startToPanel());
        WelcomeSigning *p = run->panel();
        run->click(p->formButton);
        run->click(p->socialButton);
        QTRY_VERIFY_WITH_TIMEOUT(SignInStore::signedInData().isObject(), WelcomeRun::WaitMs);
        const QJsonObject record = SignInStore::signedInData().toObject();
        QCOMPARE(record.value("username").toString(), QStringLiteral("fbplayer"));
        QVERIFY(record.value("fb_token").toString().startsWith("fb-"));
        // The record is kept under two keys, the common one and one for this kind of login, and
        // both hold the same fields.
        QCOMPARE(PersistentStore::get(SignInStore::FB_LOGIN_DATA).toObject(), record);
        // The two flags exclude each other; the sign-out later goes by them.
        QVERIFY(SignInStore::useFaceBookLogin());
        QVERIFY(!SignInStore::useLocalLogin());
        QTRY_COMPARE_WITH_TIMEOUT(run->hubStarts, 1, WelcomeRun::WaitMs);
        QVERIFY(!p->isWebViewShown());
        QVERIFY(!run->panelShown());
        QCOMPARE(lastWeb("/game/push_dovo").value("query").toObject().value("username").toString(),
                 QStringLiteral("fbplayer"));
        QVERIFY(arrivedInLobby(record.value("_id").toString()));
    }

    void socialWebViewRefused_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("fail page") << "fail";
        QTest::newRow("foreign host") << "foreign";
        QTest::newRow("refused record") << "refused";
    }
    void socialWebViewRefused()
    {
        QFETCH(QString, where);
        LoopbackHttpServer foreign;
        foreign.setDefaultAnswer(LoopbackHttpServer::Answer::ok("<html><body>ok</body></html>", "text/html"));
        // Complete in itself, with status, id and token, so the host it comes from is the one
        // thing that can get it refused.
        const QString record = R"({"status":true,"_id":"evil","username":"evil","access_token":"stolen"})";
        // Takes the text by value, because replace() changes the string in place. Braces and
        // quotes are the characters of these records that a URL must not hold bare.
        auto escaped = [](QString t) { return t.replace("{", "%7B").replace("}", "%7D").replace("\"", "%22"); };
        QString location;
        if (where == "fail")
            location = sandbox.webUrl() + "/mobile_fail_response?value=%7B%22error%22:1%7D";
        else if (where == "foreign")
            location = foreign.url("/mobile_success_response?value=" + escaped(record));
        else
            location = sandbox.webUrl() + "/mobile_success_response?value=" +
                       escaped(R"({"status":false,"_id":"x","access_token":"t"})");
        // Redirects the first load only. The retry at the end of the test gets the sandbox's own
        // login page, which leads to the success address.
        QVERIFY(sandbox.answerWeb({{"path", "/fb/login"}, {"location", location}, {"times", 1}}));

        QVERIFY(startToPanel());
        WelcomeSigning *p = run->panel();
        run->click(p->formButton);
        run->click(p->socialButton);
        QVERIFY(dialogShows(FB_FAILED));
        QCOMPARE(run->dialog()->currentState(), QStringLiteral("state_retrycancel"));
        QVERIFY(!p->isWebViewShown());
        QVERIFY(!SignInStore::signedInData().isObject());
        QCOMPARE(run->hubStarts, 0);
        // Only one dialog, though the location is reported before and after the change.
        QTest::qWait(300);
        // Counted over the whole pop-up list, since a second dialog would lie on the first and
        // dialogShows() would see just one of them.
        int dialogs = 0;
        for (const auto &d : CPopUp::childList)
            dialogs += qobject_cast<Dialog *>(d.data()) != nullptr;
        QCOMPARE(dialogs, 1);
        // "Thử lại" loads the login page again, which now succeeds.
        run->click(run->dialog()->okButton);
        QTRY_VERIFY_WITH_TIMEOUT(SignInStore::signedInData().isObject(), WelcomeRun::WaitMs);
        QCOMPARE(SignInStore::signedInData().toObject().value("username").toString(), QStringLiteral("fbplayer"));
    }

    // A login page the player must see shows the web view with its close
    // icon; the close icon and the back key bring the panel back.
    void socialLoginPageShownAndClosed()
    {
        // Answers with a page that leads nowhere, so the login stays open until the player does
        // something. That is the case in which the web view has to become visible.
        LoopbackHttpServer social;
        social.setDefaultAnswer(LoopbackHttpServer::Answer::ok("<html><body>Đăng nhập</body></html>", "text/html"));
        cannedHello(helloWith({{"facebook_login_url", social.url("/dialog/oauth?client_id=1")}}));
        QVERIFY(startToPanel());
        WelcomeSigning *p = run->panel();
        run->click(p->formButton);
        run->click(p->socialButton);
        QTRY_VERIFY_WITH_TIMEOUT(p->isWebViewShown(), WelcomeRun::WaitMs);
        QVERIFY(p->closeWebViewIcon->isVisible());
        QVERIFY(!run->panelShown());
        QCOMPARE(run->welcome()->indicatorText(), QStringLiteral("Đang đăng nhập qua tài khoản Facebook..."));
        // The back key closes the web view and ends nothing.
        QTest::keyClick(run->app.get(), Qt::Key_Escape);
        QVERIFY(!p->isWebViewShown());
        QVERIFY(run->panelShown());
        // Neither kind of login may be marked when the page is closed, or the next start would
        // take the player for signed in.
        QVERIFY(!SignInStore::useFaceBookLogin());
        QVERIFY(!SignInStore::useLocalLogin());
        QVERIFY(!run->welcome()->isIndicatorShowing());
        QVERIFY(!run->welcome()->exitLabel);
        // Again, closed by its icon this time.
        run->click(p->socialButton);
        QTRY_VERIFY_WITH_TIMEOUT(p->isWebViewShown(), WelcomeRun::WaitMs);
        run->click(p->closeWebViewIcon);
        QVERIFY(!p->isWebViewShown());
        QVERIFY(run->panelShown());
        QCOMPARE(run->exits->size(), 0);
    }

    // Sign-out of an own account, and the start after it.
    void signOutThenNextStart()
    {
        const QJsonObject record = sandbox.signIn("tester");
        // Builds the state of a signed-in player by hand, so the test needs no sign-in requests
        // before the part it is about.
        SignInStore::saveSignedInData(record);
        SignInStore::setUseLocalLogin(true);
        SignInStore::saveLocalLogin("tester", "123456");
        CData::userInfo = record;
        CData::pushToken = QStringLiteral("push+token");
        // Lets the screen come up without running its usual start. The flag is static, so it is
        // set back right after start(), before the next welcome screen and before other tests read
        // it.
        Welcome::startsRoad = false;
        run->start();
        Welcome::startsRoad = true;
        QVERIFY(sandbox.clearLog());
        V::navigator()->replaceView(viewClass<Welcome>(), {{"logout", true}}, QStringLiteral("right"));
        QTRY_VERIFY_WITH_TIMEOUT(run->panelShown(), WelcomeRun::WaitMs);
        QCOMPARE(run->panel()->state, WelcomeSigning::DISPATCH);
        // The record is replaced by false and not by an empty object, which is why isObject() can
        // serve as the signed-in check.
        QCOMPARE(SignInStore::signedInData(), QJsonValue(false));
        QVERIFY(!SignInStore::useLocalLogin());
        // The credentials stay; no hello on a sign-out.
        QCOMPARE(SignInStore::localLogin()->uname, QStringLiteral("tester"));
        const QJsonObject notice = lastWeb("/game/push_dovo").value("query").toObject();
        QCOMPARE(notice.value("type").toString(), QStringLiteral("signed_out"));
        QCOMPARE(notice.value("token").toString(), digestOf("push+token"));
        QVERIFY(web("/game/request").isEmpty());
        QVERIFY(web("/vinaphone.png").isEmpty());

        run->stop();
        CData::pushToken.clear();
        run->start();
        QTRY_VERIFY_WITH_TIMEOUT(run->panelShown(), WelcomeRun::WaitMs);
        // Time for an unwanted sign-in to show itself: the credentials are still stored, but after
        // a sign-out they must not be used without the player.
        QTest::qWait(200);
        QCOMPARE(run->hubStarts, 0);
        QVERIFY(web("/game/signin").isEmpty());
    }

    // Sign-out of a web-view account: two pages of the social network load
    // unseen, the second with the session's token, before the panel shows.
    void socialSignOut()
    {
        // The run's start brings the sign-out pages of its hello answer.
        QVERIFY(startToPanel());
        QJsonObject record = sandbox.signIn("tester");
        // "+" and "&" again, this time in a token that travels in a URL's query; a wrongly escaped
        // one would not match the digest below.
        record.insert("fb_token", "fb+tok&en=1");
        CData::userInfo = record;
        SignInStore::saveSignedInData(record);
        // This flag picks the sign-out through the web pages; signOutThenNextStart sets the local
        // one and expects no such pages.
        SignInStore::setUseFaceBookLogin(true);
        QVERIFY(sandbox.clearLog());
        V::navigator()->replaceView(viewClass<Welcome>(), {{"logout", true}}, QStringLiteral("right"));
        QTRY_VERIFY_WITH_TIMEOUT(run->panelShown(), WelcomeRun::WaitMs);
        QCOMPARE(SignInStore::signedInData(), QJsonValue(false));
        QVERIFY(!SignInStore::useFaceBookLogin());
        QVERIFY(!lastWeb("/fb/logout").isEmpty());
        // The second page takes two added parameters, the session's token and the address to go on
        // to, neither of which is in the address the hello answer gives.
        const QJsonObject second = lastWeb("/fb/logout2").value("query").toObject();
        QCOMPARE(second.value("access_token").toString(), digestOf("fb+tok&en=1"));
        QCOMPARE(second.value("next").toString(), Language::FB_MOBILE_SITE_URL);
        QVERIFY(!run->panel()->isWebViewShown());
        QVERIFY(!run->welcome()->isIndicatorShowing());
    }
};

int main(int argc, char *argv[])
{
    // Has to stand before the QApplication: Qt WebEngine needs attributes such as the shared
    // OpenGL context, which are read when the application object is made. That is also why
    // QTEST_MAIN is not used.
    WebEngineSetup::prepare();
    QApplication app(argc, argv);
    TestWelcomeSandbox test;
    // Returns the number of failed tests, so the process ends with 0 when all pass.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_welcome_sandbox.moc"
