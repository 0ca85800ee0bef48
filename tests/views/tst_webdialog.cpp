/*
 * Puts a WebDialog on a test stage and checks what it shows, which links it stops and what it
 * reports when a load fails. A test shows the dialog through CPopUp, waits for loadFinished, then
 * reads the page with evaluate(). Addresses handed to the system end up in the FakeAppLauncher,
 * which init() makes anew for each data row, so its opened list holds that row's addresses alone.
 * The pages come from a web address in a fixture file; without it initTestCase() fails and no test
 * runs.
 */
#include "FakeAppLauncher.h"
#include "StageTest.h"

#include "CPopUp.h"
#include "components/MobileAutoSizeButton.h"
#include "components/MobileAutoSizeLabel.h"
#include "components/WebEngineSetup.h"
#include "components/WebPageView.h"
#include "views/Dialog.h"
#include "views/WebDialog.h"
#include "views/stage/Label.h"
#include "views/stage/StageEvent.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QtTest>
#include <memory>

namespace {

// Reads web.url from the JSON file named by KELDORA_SANDBOX_FILE. An unset variable, an unreadable
// file, broken JSON or an absent key all end in an empty string, because Qt's JSON classes give
// empty objects instead of failing. initTestCase() turns that into one clear failure.
QString sandboxWebUrl()
{
    QFile file(qEnvironmentVariable("KELDORA_SANDBOX_FILE"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object()["web"].toObject()["url"].toString();
}

// The result of a page script, waited for.
QVariant evaluate(WebDialog *d, const QString &script)
{
    QVariant out;
    bool done = false;
    d->lblMessage->runJavaScript(script, [&](const QVariant &v) {
        out = v;
        done = true;
    });
    QElapsedTimer t;
    t.start();
    // The script's answer arrives through the event loop, so the loop must run while waiting.
    // After 10 seconds an invalid QVariant is returned, whose toString() is empty, so a comparison
    // with real text fails.
    while (!done && t.elapsed() < 10000)
        QTest::qWait(10);
    return out;
}

// The spy starts listening here, so call this straight after showing the dialog, before events
// run; a load that has already finished would go unseen. False means either 20 seconds without the
// signal or a result other than ok.
bool waitLoaded(WebDialog *d, bool ok = true)
{
    QSignalSpy spy(d, &WebDialog::loadFinished);
    if (!spy.wait(20000))
        return false;
    return spy.last().at(0).toBool() == ok;
}

// A loopback port that nothing listens on.
quint16 closedPort()
{
    // Listening without a port number lets the system choose a free one. The server dies on
    // return, which closes the port, so a later connection to it is refused.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace

class TestWebDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_web = sandboxWebUrl();
        QVERIFY2(!m_web.isEmpty(), "the sandbox fixture wrote no address file");
    }
    void init() { m_launcher = std::make_unique<FakeAppLauncher>(); }
    void cleanup()
    {
        // The pop-ups go while the launcher still exists, since a closing dialog may yet reach it.
        // The short wait then runs the event loop so that pending work ends before the next row.
        CPopUp::removeAllPopUp();
        m_launcher.reset();
        QTest::qWait(10);
    }

    void guidePageShowsWhenLoaded()
    {
        StageFixture s(960, 540);
        auto *d = open(m_web + "/html/nhap_mon.html", QStringLiteral("Hướng dẫn"));
        QCOMPARE(d->size(), QSizeF(960, 540));
        // The native page stays hidden until the load has finished; no events have run yet, so it
        // must not be shown here.
        QVERIFY(!d->lblMessage->isNativeShown());
        QVERIFY(waitLoaded(d));
        QVERIFY(d->lblMessage->isNativeShown());
        QVERIFY(d->lblMessage->isNativeVisible());
        QVERIFY(!d->failureLabel->isVisible());
        QCOMPARE(evaluate(d, "document.title").toString(), QStringLiteral("Nhập môn"));
        QCOMPARE(d->titleLabel->text(), QStringLiteral("Hướng dẫn"));
        saveShot(s.stage.get(), "webdialog_guide");
    }

    void htmlTextWinsOverAddress()
    {
        StageFixture s;
        auto *d = new WebDialog;
        d->setUrl(m_web + "/html/nhap_mon.html");
        // Both sources are set before showing. The element "m" exists in the text alone, so if the
        // address had won, the script below would not find it.
        d->setMessage("<html><body><p id='m'>Xin chào</p></body></html>");
        CPopUp::addAndShowPopUp(d);
        QVERIFY(waitLoaded(d));
        QCOMPARE(evaluate(d, "document.getElementById('m').textContent").toString(), QStringLiteral("Xin chào"));
    }

    void failedLoadReportsFailure_data()
    {
        // With onSandbox the path is put behind m_web; otherwise it is used as the whole address.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("onSandbox");
        QTest::newRow("missing page") << "/html/khong_co.html" << true;
        QTest::newRow("refused connection") << QStringLiteral("http://127.0.0.1:%1/html/nhap_mon.html").arg(closedPort())
                                            << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("not an address") << "::::" << false;
    }
    void failedLoadReportsFailure()
    {
        QFETCH(QString, path);
        QFETCH(bool, onSandbox);
        StageFixture s;
        auto *d = new WebDialog;
        // The spy is attached before the dialog is shown, because an address refused without any
        // network traffic may report its failure at once, and waitLoaded() would then miss it.
        QSignalSpy finished(d, &WebDialog::loadFinished);
        d->setUrl(onSandbox ? m_web + path : path);
        CPopUp::addAndShowPopUp(d);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QVERIFY(d->hasFailed());
        QVERIFY(d->failureLabel->isVisible());
        QVERIFY(!d->lblMessage->isNativeVisible());
        if (QTest::currentDataTag() == QLatin1String("missing page"))
            saveShot(s.stage.get(), "webdialog_failed");
        // The close button still works.
        QPointer<WebDialog> guard(d);
        clickItem(s.stage.get(), d->closeButton);
        QVERIFY(!CPopUp::hasPopUp());
        QVERIFY(m_launcher->opened.isEmpty());
    }

    // Links of a real page: every address with "sms" in it is stopped and
    // only "sms:" leaves the app, once; other schemes go nowhere. The guide
    // page's own address may say "sms" too.
    void linksOfAPage_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("opened");  // handed to the system, or empty
        QTest::addColumn<QString>("shownAt"); // the page's path afterwards
        QTest::newRow("sms") << "sms" << "sms:8779?body=NAP%20DOVO%20tester" << "/html/nap_sms.html";
        // QUrl keeps the scheme in lower case, so the expected text begins with "sms:" however the
        // page spells it.
        QTest::newRow("sms upper case") << "sms2" << "sms:+84901234567" << "/html/nap_sms.html";
        QTest::newRow("web page named after sms") << "smspath" << "" << "/html/nap_sms.html";
        QTest::newRow("guide") << "guide" << "" << "/html/nhap_mon.html";
        QTest::newRow("tel") << "tel" << "" << "/html/nap_sms.html";
        QTest::newRow("mailto") << "mailto" << "" << "/html/nap_sms.html";
        QTest::newRow("file") << "file" << "" << "/html/nap_sms.html";
        QTest::newRow("intent") << "intent" << "" << "/html/nap_sms.html";
        QTest::newRow("smsto") << "smsto" << "" << "/html/nap_sms.html";
    }
    void linksOfAPage()
    {
        QFETCH(QString, id);
        QFETCH(QString, opened);
        QFETCH(QString, shownAt);
        StageFixture s;
        auto *d = open(m_web + "/html/nap_sms.html", QStringLiteral("Nạp SMS"));
        QVERIFY(waitLoaded(d));
        QSignalSpy changed(d->lblMessage, &WebPageView::locationChanged);
        evaluate(d, QStringLiteral("document.getElementById('%1').click(); true").arg(id));
        // A link that navigates can be waited for by its path. One that must go nowhere gives
        // nothing to wait for, so 600 ms are left in which a wrong navigation would show.
        if (shownAt != "/html/nap_sms.html")
            QTRY_COMPARE_WITH_TIMEOUT(d->lblMessage->location().path(), shownAt, 10000);
        else
            QTest::qWait(600);
        QCOMPARE(d->lblMessage->location().path(), shownAt);
        if (opened.isEmpty()) {
            QVERIFY(m_launcher->opened.isEmpty());
        } else {
            QCOMPARE(m_launcher->opened.size(), 1);
            // FullyEncoded keeps escapes such as %20, so the message body is compared exactly as
            // the link wrote it.
            QCOMPARE(m_launcher->opened[0].toString(QUrl::FullyEncoded), opened);
            QVERIFY(!d->isListeningToLocationChanged());
        }
        // No error dialog may lie on top: either nothing is up or the web dialog itself is.
        QVERIFY(!CPopUp::topPopUp() || CPopUp::topPopUp() == d);
        QVERIFY(!d->hasFailed());
        QVERIFY(d->lblMessage->isNativeShown());
    }

    void oneSmsInFiveSeconds()
    {
        // On the manual clock the five-second window passes without real waiting. guardLocation()
        // is called directly; false means the address is stopped, true that the page may go there.
        ManualTime time;
        StageFixture s;
        auto *d = open(QString(), QString());
        const QUrl sms("sms:8779?body=NAP");
        QVERIFY(!d->guardLocation(sms));
        QCOMPARE(m_launcher->opened.size(), 1);
        QVERIFY(!d->isListeningToLocationChanged());

        Clock::advance(4900);
        QVERIFY(!d->guardLocation(sms));
        QCOMPARE(m_launcher->opened.size(), 1);
        auto *error = qobject_cast<Dialog *>(CPopUp::topPopUp());
        QVERIFY(error);
        QCOMPARE(error->message(), QStringLiteral("Trong vòng 5 giây quý khách chỉ được nhắn 1 tin SMS dịch vụ!"));
        QCOMPARE(error->currentState(), QStringLiteral("state_error"));
        QVERIFY(d->lblMessage->isFrozen());
        error->close_clickHandler();
        QVERIFY(!d->lblMessage->isFrozen());

        // The window counts from the last SMS let through, not from the refused one.
        Clock::advance(200);
        // Now 4900 + 200 = 5100 ms have passed since the first SMS but only 200 ms since the
        // refused one. Had the refusal restarted the window, this SMS would be stopped too.
        QVERIFY(!d->guardLocation(sms));
        QCOMPARE(m_launcher->opened.size(), 2);
        CPopUp::removeAllPopUp();

        // A new dialog lets its first SMS through, whatever came before.
        auto *d2 = open(QString(), QString());
        QVERIFY(!d2->guardLocation(sms));
        QCOMPARE(m_launcher->opened.size(), 3);
        CPopUp::removeAllPopUp();

        // An address that merely says "sms" is stopped and counts as an SMS
        // link, but only an "sms:" address is handed to the system.
        auto *d3 = open(QString(), QString());
        QVERIFY(!d3->guardLocation(QUrl("https://h/html/sms.html")));
        QVERIFY(!d3->isListeningToLocationChanged());
        QVERIFY(!d3->guardLocation(sms));
        // The count stays at 3: the web address opened nothing, yet it started the window, so the
        // real SMS after it is refused with the error dialog.
        QCOMPARE(m_launcher->opened.size(), 3);
        QVERIFY(qobject_cast<Dialog *>(CPopUp::topPopUp()));
        QVERIFY(d3->guardLocation(QUrl("https://h/html/guide.html")));
    }

    void frozenUnderAPopUp()
    {
        StageFixture s(960, 540);
        auto *d = open(m_web + "/html/luat_choi.html", QStringLiteral("Hướng dẫn"));
        QVERIFY(waitLoaded(d));
        QVERIFY(d->lblMessage->isNativeVisible());
        Dialog::showInfoDialog(nullptr, QStringLiteral("Thông tin phía trên trang"));
        QVERIFY(d->lblMessage->isFrozen());
        QVERIFY(!d->lblMessage->isNativeVisible());
        saveShot(s.stage.get(), "webdialog_under_popup");
        // A touch where the page lies reaches the blocker, not the page.
        QVERIFY(!d->lblMessage->widget()->isVisible());
        QVERIFY(CPopUp::closeTopPopUp());
        QVERIFY(!d->lblMessage->isFrozen());
        QVERIFY(d->lblMessage->isNativeVisible());
    }

    void closeEvents_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<QStringList>("events");
        // The close button sends "close" and then "cancel"; the other two ways send "close" alone.
        // The log is compared whole, so a repeated or swapped event fails.
        QTest::newRow("close button") << 0 << QStringList{"close", "cancel"};
        QTest::newRow("back key") << 1 << QStringList{"close"};
        QTest::newRow("close all") << 2 << QStringList{"close"};
    }
    void closeEvents()
    {
        QFETCH(int, how);
        QFETCH(QStringList, events);
        StageFixture s;
        auto *d = open(QString(), QString());
        QStringList log;
        for (const char *ev : {"close", "cancel"})
            d->addEventListener(ev, [&log, ev](StageEvent &) { log << ev; });
        if (how == 0)
            clickItem(s.stage.get(), d->closeButton);
        else if (how == 1)
            QVERIFY(CPopUp::closeTopPopUp());
        else
            CPopUp::removeAllPopUp();
        QCOMPARE(log, events);
        QVERIFY(!CPopUp::hasPopUp());
    }

private:
    QString m_web;
    std::unique_ptr<FakeAppLauncher> m_launcher;

    // Shows a dialog and hands it to CPopUp, so callers don't delete it. An empty title is not set
    // at all, and an empty url serves tests that need no page.
    WebDialog *open(const QString &url, const QString &title)
    {
        auto *d = new WebDialog;
        d->setCurrentState(QStringLiteral("state_information"));
        if (!title.isEmpty())
            d->setTitle(title);
        d->setUrl(url);
        CPopUp::addAndShowPopUp(d);
        return d;
    }
};

int main(int argc, char *argv[])
{
    // This must run before the QApplication exists, as Qt takes some web engine settings, such as
    // shared OpenGL contexts, only until then. QTEST_MAIN would create the application first,
    // hence a main of its own.
    WebEngineSetup::prepare();
    QApplication app(argc, argv);
    TestWebDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webdialog.moc"
