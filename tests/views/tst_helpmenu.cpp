/*
 * Drives the help menu and the error report dialog on a real stage, with a loopback server taking
 * the place of the feedback service. Menu tests go through openMenu(), which records the menu's
 * events in a log, and move the manual clock past the fades. Report tests set the service address
 * before sending, then wait in real time for the answer and read the dialog that comes up on the
 * pop-up stack. The tests change static settings freely: initTestCase() keeps the original values
 * and cleanup() puts them back after each test.
 */
#include "DialogOnTop.h"
#include "FakeSecureStorage.h"
#include "LoopbackHttpServer.h"
#include "StageTest.h"

#include "CPopUp.h"
#include "Config.h"
#include "Language.h"
#include "base/PersistentStore.h"
#include "components/MenuItem.h"
#include "components/MobileAutoSizeButton.h"
#include "components/MobileAutoSizeLabel.h"
#include "components/MobileImageButton.h"
#include "components/TextArea.h"
#include "components/TextMenuItem.h"
#include "components/WebEngineSetup.h"
#include "social/Messages.h"
#include "views/Dialog.h"
#include "views/HelpMenu.h"
#include "views/ReportErrorDialog.h"
#include "views/WebDialog.h"
#include "views/stage/Box.h"
#include "views/stage/Group.h"
#include "views/stage/StageEvent.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

using Answer = LoopbackHttpServer::Answer;

namespace {

// A screen-sized group standing in for the screen that opens the menu.
Group *makeScreen(Stage *stage)
{
    // The background is anchored at zero on all four sides, so it takes the size of the screen
    // without being given one.
    auto *screen = new Group;
    screen->setSize(CData::screenWidth, CData::screenHeight);
    auto *bg = new Box;
    bg->setFillColor(0x1E5A32);
    bg->setLeft(0);
    bg->setRight(0);
    bg->setTop(0);
    bg->setBottom(0);
    screen->addChild(bg);
    stage->appRoot()->addChild(screen);
    return screen;
}

// The parent element is set before show(), as the report entry does nothing without one. The
// listeners are added before show() too, so no event is missed and the log keeps their order. The
// log is held by pointer and has to outlive the events.
HelpMenu *openMenu(Group *screen, QStringList *log)
{
    auto *m = new HelpMenu;
    m->parentElement = screen;
    for (const char *ev : {"hidden", "reportError"})
        m->addEventListener(ev, [log, ev](StageEvent &) { *log << ev; });
    screen->addChild(m);
    m->show();
    return m;
}

// Each call makes a new value, so a check that retries, such as QTRY_VERIFY, looks at the stack
// again every time and not at an old answer.
DialogOnTop topDialog()
{
    return {};
}

} // namespace

class TestHelpMenu : public QObject
{
    Q_OBJECT
private slots:
    // The store is moved to a temporary folder with a fake secure storage, so a run neither reads
    // nor changes the user's own data. The static settings are saved here once, before any test
    // has touched them.
    void initTestCase()
    {
        PersistentStore::setLocation(m_dir.filePath("store.json"));
        PersistentStore::setSecureStorage(std::make_shared<FakeSecureStorage>());
        m_savedConfig = Config::REMOTE_CONFIG;
        m_savedDomain = Language::APP_DOMAIN_URL;
        m_savedReport = Language::REPORT_ERROR_URL;
        m_savedKey = Config::FB_KEY;
    }
    void cleanup()
    {
        CPopUp::removeAllPopUp();
        Config::REMOTE_CONFIG = m_savedConfig;
        Language::APP_DOMAIN_URL = m_savedDomain;
        Language::REPORT_ERROR_URL = m_savedReport;
        Config::FB_KEY = m_savedKey;
        // Both hooks are lambdas holding values of the test that set them, one of them a reference
        // to a local, so they must not reach the next test.
        HelpMenu::announcementsDue = nullptr;
        HelpMenu::makeAnnouncements = nullptr;
        // One test points this at a Messages object in its own stack frame, which no later test
        // may use.
        CData::messageLogic = nullptr;
        // Runs the event loop for a moment, so that work queued by the closed pop-ups is done
        // before the next stage is built.
        QTest::qWait(5);
    }

    void entries_data()
    {
        QTest::addColumn<QJsonValue>("showFanPage");
        QTest::addColumn<int>("count");
        // Five guide pages, the announcements and the error report make 7; the fan page is the
        // optional eighth.
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << 7;
        QTest::newRow("false") << QJsonValue(false) << 7;
        QTest::newRow("true") << QJsonValue(true) << 8;
    }
    void entries()
    {
        QFETCH(QJsonValue, showFanPage);
        QFETCH(int, count);
        StageFixture s(960, 540);
        // Removed first, because the saved settings may hold the key and the "absent" row needs it
        // gone.
        Config::REMOTE_CONFIG.remove("show_fan_page");
        if (!showFanPage.isUndefined())
            Config::REMOTE_CONFIG["show_fan_page"] = showFanPage;
        QStringList log;
        HelpMenu *m = openMenu(makeScreen(s.stage.get()), &log);
        const auto entries = m->entries();
        QCOMPARE(entries.size(), count);
        // The guide entries are copied into a list of the base type, since QCOMPARE needs the same
        // type on both sides. The positions matter: guides first, then announcements, report and
        // fan page.
        QCOMPARE(entries.mid(0, 5), (QList<DisplayObject *>(m->guideItems.begin(), m->guideItems.end())));
        QCOMPARE(entries[5], m->menuAnnouncements);
        QCOMPARE(entries[6], m->menuReportError);
        // Half of the 960 wide stage.
        QCOMPARE(m->groupMenu->width(), 480.0);
        QCOMPARE(m->groupMenu->y(), 50 * CData::ratio);
        if (count == 8) {
            QCOMPARE(entries[7], m->menuFanPage);
            QCOMPARE(m->menuFanPage->title(), "Hỗ trợ FB: " + Language::APP_FB_PAGE_NAME);
            ManualTime t;
            // 250 ms is past the end of the opening fade, so the picture shows the finished menu.
            Clock::advance(250);
            saveShot(s.stage.get(), "helpmenu");
        } else {
            QVERIFY(!m->menuFanPage);
        }
    }

    void guidePagesOpenOverTheMenu_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("path");
        QTest::newRow("nhap mon") << 0 << "/html/nhap_mon.html";
        QTest::newRow("cach choi") << 1 << "/html/cach_choi.html";
        QTest::newRow("luat choi") << 2 << "/html/luat_choi.html";
        QTest::newRow("tinh diem") << 3 << "/html/tinh_diem.html";
        QTest::newRow("ga") << 4 << "/html/ga.html";
    }
    void guidePagesOpenOverTheMenu()
    {
        QFETCH(int, index);
        QFETCH(QString, path);
        ManualTime t;
        StageFixture s(960, 540);
        // A loopback address, so the page dialog never asks a host outside this machine. Only the
        // address it was given is checked, not the page.
        Language::APP_DOMAIN_URL = "http://127.0.0.1:9";
        QStringList log;
        Group *screen = makeScreen(s.stage.get());
        HelpMenu *m = openMenu(screen, &log);
        Clock::advance(250);
        // Tapped and not called directly, so the test also fails if something on the stage covers
        // the entry.
        clickItem(s.stage.get(), m->guideItems[index]);
        auto *web = qobject_cast<WebDialog *>(CPopUp::topPopUp());
        QVERIFY(web);
        QCOMPARE(web->title(), QStringLiteral("Hướng dẫn"));
        QCOMPARE(web->url(), "http://127.0.0.1:9" + path);
        // Closing the page must leave the menu as it was: still on the screen, not closing, and no
        // "hidden" sent.
        web->closeButton_clickHandler();
        QVERIFY(screen->containsChild(m));
        QVERIFY(!m->isClosing());
        QVERIFY(log.isEmpty());
    }

    void backdropClosesOnce()
    {
        ManualTime t;
        StageFixture s(960, 540);
        QStringList log;
        Group *screen = makeScreen(s.stage.get());
        // The menu may be deleted once it has faded out. The guarded pointer then turns null,
        // which the check after the fade accepts as gone.
        QPointer<HelpMenu> m = openMenu(screen, &log);
        Clock::advance(250);
        QCOMPARE(m->groupMenu->alpha(), 1.0);
        // Touches on the panel leave the menu open; outside it they close it.
        clickItem(s.stage.get(), m->groupMenu, {1.5, 1.5});
        QVERIFY(!m->isClosing());
        // Three requests to close, two taps and a direct call, must give a single fade and a
        // single "hidden".
        clickItem(s.stage.get(), m->backdrop, {20, 300});
        clickItem(s.stage.get(), m->backdrop, {20, 300});
        m->closeThis();
        // After 100 ms the menu is still fading and on the screen; after 250 ms in all it has to
        // be gone.
        Clock::advance(100);
        QVERIFY(screen->containsChild(m));
        Clock::advance(150);
        QVERIFY(!m || !screen->containsChild(m));
        QCOMPARE(log, QStringList{"hidden"});
        // The back key is not the menu's: nothing is on the pop-up stack.
        QVERIFY2(!CPopUp::hasPopUp(), qPrintable(CPopUp::topPopUp() ? CPopUp::topPopUp()->metaObject()->className() : ""));
    }

    // No clock is moved here: the menu must be off the screen when the handler returns, without a
    // fade. The order counts as well, "reportError" before "hidden".
    void errorReportLeavesAtOnce()
    {
        StageFixture s(960, 540);
        QStringList log;
        Group *screen = makeScreen(s.stage.get());
        HelpMenu *m = openMenu(screen, &log);
        m->reportError_clickHandler();
        QVERIFY(!screen->containsChild(m));
        // The inner parentheses are needed, because the preprocessor would take the comma inside
        // the braces as a separator between macro arguments.
        QCOMPARE(log, (QStringList{"reportError", "hidden"}));

        // Without a parent element the entry does nothing.
        auto *orphan = new HelpMenu;
        QStringList none;
        orphan->addEventListener("reportError", [&](StageEvent &) { none << "reportError"; });
        screen->addChild(orphan);
        orphan->reportError_clickHandler();
        QVERIFY(none.isEmpty());
        // The menu also stays where it is, so a refused report does not close it.
        QVERIFY(screen->containsChild(orphan));
    }

    void announcements_data()
    {
        QTest::addColumn<bool>("due");
        QTest::newRow("none due") << false;
        QTest::newRow("one due") << true;
    }
    void announcements()
    {
        QFETCH(bool, due);
        ManualTime t;
        StageFixture s(960, 540);
        QPointer<Box> made;
        HelpMenu::announcementsDue = [due] { return due; };
        // The return type is written out because made is a guarded pointer, and the hook has to
        // return a plain DisplayObject pointer.
        HelpMenu::makeAnnouncements = [&made]() -> DisplayObject * {
            made = new Box;
            made->setSize(300, 200);
            return made;
        };
        QStringList log;
        HelpMenu *m = openMenu(makeScreen(s.stage.get()), &log);
        Clock::advance(250);
        clickItem(s.stage.get(), m->menuAnnouncements);
        // The menu starts to close at the tap, whether or not there is something to announce.
        QVERIFY(m->isClosing());
        if (due) {
            QVERIFY(made);
            // The object from the hook goes on the pop-up stack itself, with no dialog around it.
            QCOMPARE(CPopUp::topPopUp(), made.data());
        } else {
            // With none due the hook that builds the announcements is not even called.
            QVERIFY(!made);
            QVERIFY(topDialog());
            QCOMPARE(topDialog()->message(),
                     QStringLiteral("Hiện không có thông báo nào, quý khách vui lòng thử lại sau"));
            QCOMPARE(topDialog()->currentState(), QStringLiteral("state_information"));
        }
        Clock::advance(250);
        QCOMPARE(log, QStringList{"hidden"});
    }

    // The report's form fields, as the service receives them.
    void reportFields_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        // Blanks and line breaks are cut at both ends, while those between the words stay.
        QTest::newRow("text") << "  Bàn treo khi bốc bài \n" << "Bàn treo khi bốc bài";
        QTest::newRow("empty") << "" << "Không nhập mô tả";
        // Nothing is left after trimming, so this counts as empty and the fixed text is sent in
        // its place.
        QTest::newRow("blanks only") << "  \n\t " << "Không nhập mô tả";
    }
    void reportFields()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        StageFixture s(960, 540);
        LoopbackHttpServer server;
        server.setAnswer("/game/feedback2/image_upload", Answer::ok(R"({"status":true})", "application/json"));
        Language::REPORT_ERROR_URL = server.url("/game/feedback2/image_upload");
        // The key holds characters that have a meaning in form data, so it arrives whole only if
        // the fields are encoded or separated properly.
        Config::FB_KEY = QStringLiteral("k3y;with=odd&chr");
        // The uid is a number here, and the form has to carry it as the text 4242.
        CData::userHandshakeData = QJsonObject{{"uid", 4242}};

        auto *d = new ReportErrorDialog;
        // Four raw bytes and the ten characters of the text make 14. The last hex escape ends at
        // the j, which is not a hex digit; a letter from a to f there would be read as part of it.
        d->captureImage = QByteArray("\xFF\xD8\xFF\xE0jpeg bytes", 14);
        CPopUp::addAndShowPopUp(d);
        d->textArea->setText(typed);
        clickItem(s.stage.get(), d->buttonSend);
        // The dialog leaves the stack at the tap and does not wait for the answer, which is why
        // the thanks further down need a retrying check.
        QVERIFY(!CPopUp::isOnStack(d));
        QVERIFY(server.waitForRequests(1));
        const auto req = server.lastRequest();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.formValue("key"), Config::FB_KEY);
        QCOMPARE(req.formValue("type"), QStringLiteral("0"));
        QCOMPARE(req.formValue("account_id"), QStringLiteral("4242"));
        QCOMPARE(req.formValue("feedback_description"), sent);
        QCOMPARE(req.formValue("base64_image"),
                 "data:image/jpg;base64," + QString::fromLatin1(QByteArray("\xFF\xD8\xFF\xE0jpeg bytes", 14).toBase64()));
        QTRY_VERIFY(topDialog());
        QCOMPARE(topDialog()->message(), ReportErrorDialog::thanksText());
    }

    // Thanks only for a report the service took.
    void reportOutcome_data()
    {
        QTest::addColumn<int>("mode"); // 0 answer, 1 dropped connection, 2 nothing listening
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("thanked");
        QTest::newRow("taken") << 0 << 200 << QByteArray(R"({"status":true})") << true;
        // A 200 answer that is not JSON still counts as taken; only a status of false in the
        // answer turns a 200 into a failure.
        QTest::newRow("plain answer") << 0 << 200 << QByteArray("OK") << true;
        QTest::newRow("wrong key") << 0 << 403 << QByteArray(R"({"status":false,"error":"wrong key"})") << false;
        QTest::newRow("server error") << 0 << 500 << QByteArray() << false;
        QTest::newRow("refused in the answer") << 0 << 200 << QByteArray(R"({"status":false})") << false;
        // The status of 0 in this row and the next is a filler, as reportOutcome() reads it in
        // mode 0 only.
        QTest::newRow("connection dropped") << 1 << 0 << QByteArray() << false;
        QTest::newRow("no service") << 2 << 0 << QByteArray() << false;
    }
    void reportOutcome()
    {
        QFETCH(int, mode);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, thanked);
        StageFixture s(960, 540);
        LoopbackHttpServer server;
        const QByteArray path = "/game/feedback2/image_upload";
        if (mode == 0) {
            Answer a = Answer::withStatus(status, body);
            a.contentType = "application/json";
            server.setAnswer(path, a);
        } else
            server.setAnswer(path, Answer::drop());
        Language::REPORT_ERROR_URL = server.url(QString::fromLatin1(path));
        // The address is taken while the server is still listening. Closing it afterwards leaves a
        // well-formed address that nobody answers.
        if (mode == 2)
            server.close();
        auto *d = new ReportErrorDialog;
        d->captureImage = "x";
        CPopUp::addAndShowPopUp(d);
        // Called directly, as the tap is already covered by reportFields().
        d->buttonSend_clickHandler();
        // Ten seconds, twice the usual wait of QTRY_VERIFY, for connections that take longer to
        // fail.
        QTRY_VERIFY_WITH_TIMEOUT(topDialog(), 10000);
        QCOMPARE(topDialog()->message(), thanked ? ReportErrorDialog::thanksText() : ReportErrorDialog::failureText());
        QCOMPARE(topDialog()->currentState(), thanked ? QStringLiteral("state_information") : QStringLiteral("state_error"));
        if (QTest::currentDataTag() == QLatin1String("wrong key"))
            saveShot(s.stage.get(), "reporterror_failed");
    }

    void lockedInboxDisablesSending()
    {
        StageFixture s(960, 540);
        Messages messages;
        messages.locked = QStringLiteral("Quý khách tạm thời không thể gửi tin đến bộ phận hỗ trợ");
        // Set before the dialog is made, so that the dialog finds the notice when it looks for
        // one.
        CData::messageLogic = &messages;
        LoopbackHttpServer server;
        Language::REPORT_ERROR_URL = server.url("/game/feedback2/image_upload");
        auto *d = new ReportErrorDialog;
        CPopUp::addAndShowPopUp(d);
        QVERIFY(!d->buttonSend->isEnabled());
        QCOMPARE(d->label->text(), messages.locked);
        saveShot(s.stage.get(), "reporterror_locked");
        clickItem(s.stage.get(), d->buttonSend);
        // The handler is called past the disabled button, so it has to refuse by itself as well.
        d->buttonSend_clickHandler();
        QVERIFY(CPopUp::isOnStack(d));
        // A request sent by mistake would need the event loop to reach the server; without this
        // wait the count of 0 would prove nothing.
        QTest::qWait(50);
        QCOMPARE(server.requestCount(), 0);
    }

    void closeIconSendsNothing()
    {
        StageFixture s(960, 540);
        LoopbackHttpServer server;
        Language::REPORT_ERROR_URL = server.url("/game/feedback2/image_upload");
        auto *d = new ReportErrorDialog;
        QStringList log;
        d->addEventListener("close", [&](StageEvent &) { log << "close"; });
        CPopUp::addAndShowPopUp(d);
        QCOMPARE(d->width(), 600 * CData::ratio);
        QCOMPARE(d->textArea->size(), QSizeF(500 * CData::ratio, 100 * CData::ratio));
        // With text typed in, the close icon must still throw the report away and not send it.
        d->textArea->setText("Không vào được bàn");
        saveShot(s.stage.get(), "reporterror");
        clickItem(s.stage.get(), d->closeIcon);
        QCOMPARE(log, QStringList{"close"});
        QVERIFY(!CPopUp::hasPopUp());
        QTest::qWait(50);
        QCOMPARE(server.requestCount(), 0);
    }

    // The text area has a native field besides its stage form. It is frozen and hidden while
    // another pop-up lies above its dialog, and comes back when that one closes.
    void textAreaGivesWayToAPopUpAbove()
    {
        StageFixture s(960, 540);
        auto *d = new ReportErrorDialog;
        CPopUp::addAndShowPopUp(d);
        QVERIFY(d->textArea->isNativeVisible());
        Dialog::showInfoDialog(nullptr, "Trên cùng");
        QVERIFY(d->textArea->isFrozen());
        QVERIFY(!d->textArea->isNativeVisible());
        QVERIFY(CPopUp::closeTopPopUp());
        QVERIFY(d->textArea->isNativeVisible());
    }

private:
    // The folder lives as long as the test object, so the store keeps a valid place through all
    // tests and is deleted at the end.
    QTemporaryDir m_dir;
    QJsonObject m_savedConfig;
    QString m_savedDomain, m_savedReport, m_savedKey;
};

// Written out in place of QTEST_MAIN, because the web engine is prepared before the QApplication
// exists and the macro leaves no room for that.
int main(int argc, char *argv[])
{
    WebEngineSetup::prepare();
    QApplication app(argc, argv);
    TestHelpMenu test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_helpmenu.moc"
