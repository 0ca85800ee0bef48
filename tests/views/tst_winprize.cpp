/*
 * Drives the chooser WinPrizeList and the panel WinPrizeResult on a 1280 by 720 stage. Taps on the
 * chooser change CData::models.match.cuocU and the look of its items; the button or the end of the
 * clock turns that choice into one recorded "match action". The panel's share posts a picture to a
 * loopback server and on phones goes on to a FakeSocialShare. Fixture fills the CData globals the
 * views read, and time stands still until a test calls its settle().
 */
#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "Device.h"
#include "DialogOnTop.h"
#include "FakeSocialShare.h"
#include "Language.h"
#include "LobbySends.h"
#include "LoopbackHttpServer.h"
#include "StageTest.h"
#include "V.h"
#include "components/CuocUItem.h"
#include "components/FindableGroup.h"
#include "components/UserWaitingTimer.h"
#include "filters/BorderStrokeFilter.h"
#include "views/Dialog.h"
#include "views/LoadingDialog.h"
#include "views/WinPrizeList.h"
#include "views/WinPrizeResult.h"
#include "views/base/ImageButton.h"
#include "views/stage/Label.h"

#include <QImage>
#include <QJsonDocument>
#include <QtTest>

namespace {

// Callers ask for a new one at each use instead of keeping a pointer to a dialog that may be gone
// after the next click.
DialogOnTop topDialog()
{
    return {};
}

// Doesn't wait: it tells whether the loading dialog is up at this moment. The flag and the pointer
// must agree, so a flag without a dialog counts as not shown.
bool waitShown()
{
    return V::isLoadingDialogShowing && V::loadingDialog;
}

} // namespace

class TestWinPrize : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // Members are built in this order and destroyed in reverse, so the clock is manual before
        // the stage and the recorder exist and stays so until both are gone.
        ManualTime time;
        StageFixture stage{1280, 720};
        LobbySends sends;

        Fixture()
        {
            // A fresh Match drops a choice left by an earlier test; discardedNeverSends(), for
            // one, ends with "-Chì;" still in it.
            CData::models.match = Match();
            CData::objTableInfo = {{"id", "t7"}, {"first", false}};
            CData::handShakeData = QJsonObject{{"table_id", "t7"}, {"tour", false}};
            CData::userHandshakeData = {{"uid", "u1"}, {"uname", "Lan"}};
            // The plus and ampersand have meaning in form data, so share() can tell by this token
            // whether the values are escaped properly.
            CData::userInfo = QJsonObject{{"_id", "u1"}, {"access_token", "tok+en&1"}};
        }
        ~Fixture()
        {
            V::hideLoadingDialog();
            CPopUp::removeAllPopUp();
            // With the dialogs removed, one more second lets their closing timers and deferred
            // deletions run while the stage still exists.
            settle(1000);
            Device::setManufacturer({});
        }
        // Moves the clock, which fires due timers, then runs posted events. Deferred deletions are
        // sent separately, because processEvents() leaves them for the event loop. Zero leaves the
        // clock alone.
        static void settle(int ms = 0)
        {
            if (ms > 0)
                Clock::advance(ms);
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The tests delete the item themselves at their end, before the fixture takes the stage
        // down.
        template <class T> T *add(T *item)
        {
            stage->appRoot()->addChild(item);
            settle();
            return item;
        }
        // Clicks through the stage instead of calling a handler, so the area must really be
        // reachable at its place.
        void tap(WinPrizeList *list, const QString &control)
        {
            clickItem(stage.stage.get(), list->categoryArea(control));
            settle();
        }
    };

    // The stroke must also be the effect in use: a chosen item may keep its stroke object while
    // the effect is taken off.
    static bool outlined(CuocUItem *item) { return item->stroke && item->graphicsEffect() == item->stroke; }

private slots:
    void initTestCase() { Assets::initAllTextures(); }

    // A colour left in the base colour never reaches the items: black with a white outline.
    void itemsStartBlack()
    {
        Fixture f;
        // baseColor is shared by all items. Yellow is put in first to prove that making a list
        // sets it back to 0.
        CuocUItem::baseColor = 0xFFFF00;
        auto *list = f.add(new WinPrizeList);
        QCOMPARE(CuocUItem::baseColor, 0.0);
        for (const QString control : {"cuoc_u_xuong", "cuoc_u_tom", "cuoc_u_nguongbatca"}) {
            CuocUItem *item = list->item(control);
            QVERIFY2(item, qPrintable(control));
            QCOMPARE(item->color(), quint32(0));
            QVERIFY(outlined(item));
            QCOMPARE(item->stroke->color(), quint32(0xFFFFFF));
            QCOMPARE(item->stroke->weight(), 4 * CData::ratio);
            QCOMPARE(item->fontSize(), 22 * CData::ratio);
            QVERIFY(!list->highlight(control)->isVisible());
        }
        QVERIFY(!list->xuongButton->isEnabled());
        QVERIFY(list->width() <= CData::screenWidth);
        delete list;
    }

    // A toggle on and off by taps; a counter up to its maximum and back.
    void tapsShowTheChoice()
    {
        Fixture f;
        auto *list = f.add(new WinPrizeList);
        f.tap(list, "cuoc_u_xuong");
        // One entry is a dash, the name and a semicolon, while the message line puts a space
        // before each name.
        QCOMPARE(CData::models.match.cuocU, QString("-Xuông;"));
        QVERIFY(list->highlight("cuoc_u_xuong")->isVisible());
        QCOMPARE(list->item("cuoc_u_xuong")->color(), CuocUItem::CHOSEN_COLOR);
        QVERIFY(!list->item("cuoc_u_xuong")->graphicsEffect());
        QCOMPARE(list->winPrizeSelectionMessage->text(), QString(" Xuông"));
        QVERIFY(list->xuongButton->isEnabled());
        f.tap(list, "cuoc_u_xuong");
        QCOMPARE(CData::models.match.cuocU, QString());
        QVERIFY(!list->highlight("cuoc_u_xuong")->isVisible());
        QVERIFY(outlined(list->item("cuoc_u_xuong")) && list->item("cuoc_u_xuong")->color() == 0);
        QCOMPARE(list->winPrizeSelectionMessage->text(), QString());
        QVERIFY(!list->xuongButton->isEnabled());

        CuocUItem *count = list->countLabel("cuoc_u_tom");
        // Entry i is the choice after tap i + 1. The first tap writes no number, the second gives
        // "-2 Tôm;", the fourth reaches the maximum and the fifth clears the entry. The count
        // label does show "1" after the first tap.
        const QStringList entries{"-Tôm;", "-2 Tôm;", "-3 Tôm;", "-4 Tôm;", ""};
        for (int i = 0; i < 5; ++i) {
            f.tap(list, "cuoc_u_tom");
            const bool chosen = i < 4;
            QCOMPARE(CData::models.match.cuocU, entries.at(i));
            QCOMPARE(count->isVisible(), chosen);
            QCOMPARE(list->highlight("cuoc_u_tom")->isVisible(), chosen);
            if (chosen)
                QCOMPARE(count->text(), QString::number(i + 1));
            for (CuocUItem *item : {list->item("cuoc_u_tom"), count}) {
                QCOMPARE(item->color(), chosen ? CuocUItem::CHOSEN_COLOR : quint32(0));
                QCOMPARE(outlined(item), !chosen);
            }
        }
        f.tap(list, "cuoc_u_thienu");
        f.tap(list, "cuoc_u_tom");
        f.tap(list, "cuoc_u_diau");
        // The taps came in the order thienu, tom, diau, but the message puts the two Ù wins first
        // and lets them share one "Ù", so it doesn't follow the order of taps.
        QCOMPARE(list->winPrizeSelectionMessage->text(), QString(" Thiên Địa Ù Tôm"));
        delete list;
    }

    // The clock ends with nothing chosen: nothing sent, the chooser stays;
    // the button sends later. With a choice the clock sends alike.
    void clockAndButton_data()
    {
        QTest::addColumn<bool>("choiceFirst");
        QTest::newRow("nothing chosen when the clock ends") << false;
        QTest::newRow("a choice when the clock ends") << true;
    }
    void clockAndButton()
    {
        QFETCH(bool, choiceFirst);
        Fixture f;
        auto *list = f.add(new WinPrizeList);
        list->waitingTimer->startClock(100, {}, true);
        if (choiceFirst) {
            f.tap(list, "cuoc_u_xuong");
            f.tap(list, "cuoc_u_tom");
        }
        // After the full 100 seconds nothing has been sent yet; the clock acts one second later,
        // at 101, which the next settle() reaches.
        f.settle(100 * 1000);
        QCOMPARE(f.sends.count("match action"), 0);
        f.settle(1000);
        QVERIFY(!list->waitingTimer->isVisible());
        if (!choiceFirst) {
            QCOMPARE(f.sends.count("match action"), 0);
            QVERIFY(list->isVisible());
            f.tap(list, "cuoc_u_xuong");
            f.tap(list, "cuoc_u_tom");
            clickItem(f.stage.stage.get(), list->xuongButton);
            f.settle();
        }
        QCOMPARE(f.sends.count("match action"), 1);
        // Exactly these fields: no lox, bc or r.
        QCOMPARE(f.sends.last("match action").body,
                 QJsonObject({{"a", 23}, {"m", " Xuông Tôm"}, {"cuocU", "-Xuông;-Tôm;"}, {"tour", false}}));
        QVERIFY(!list->isVisible());
        // Sending also clears the choice and its message, so a new round starts from nothing.
        QCOMPARE(CData::models.match.cuocU, QString());
        QCOMPARE(list->winPrizeSelectionMessage->text(), QString());
        // A later clock or tap sends nothing more.
        list->xuong_clickHandler();
        f.settle(200 * 1000);
        QCOMPARE(f.sends.count("match action"), 1);
        delete list;
    }

    // Taken away by the table mid-choice: nothing is sent, then or later.
    void discardedNeverSends()
    {
        Fixture f;
        auto *list = f.add(new WinPrizeList);
        list->waitingTimer->startClock(100, {}, true);
        f.tap(list, "cuoc_u_chi");
        list->discard();
        QVERIFY(!list->waitingTimer->isRunning());
        f.settle(200 * 1000);
        list->xuong_clickHandler();
        QCOMPARE(f.sends.count("match action"), 0);
        // discard() stops the clock and any sending but leaves the choice in the match, even after
        // a direct call of the button's handler.
        QCOMPARE(CData::models.match.cuocU, QString("-Chì;"));
        delete list;
    }

    // The result panel's share against a loopback upload service.
    void share_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("shared");
        const QByteArray good = R"({"success":true,"path":"/share/7.jpg"})";
        QTest::newRow("desktop") << ""
                                 << "Lan thắng Ù: Xuông" << 200 << good << true;
        QTest::newRow("Android") << "Android 13"
                                 << "Lan thắng Ù" << 200 << good << true;
        QTest::newRow("iOS, an empty panel") << "iOS 17"
                                             << "" << 200 << good << true;
        // The good answer is not used here: for a status other than 200 the server sends the bare
        // status.
        QTest::newRow("status 500") << "Android 13"
                                    << "x" << 500 << good << false;
        QTest::newRow("not JSON") << "Android 13"
                                  << "x" << 200 << QByteArray("<html>") << false;
        QTest::newRow("success false") << "Android 13"
                                       << "x" << 200 << QByteArray(R"({"success":false})") << false;
        // Success must be the JSON value true; a 1 is refused although a path comes with it.
        QTest::newRow("success not true") << "Android 13"
                                          << "x" << 200 << QByteArray(R"({"success":1,"path":"/a"})") << false;
    }
    void share()
    {
        QFETCH(QString, device);
        QFETCH(QString, text);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, shared);
        Fixture f;
        FakeSocialShare social;
        Device::setManufacturer(device);
        LoopbackHttpServer server;
        server.setAnswer("/game/share/image_upload", status == 200 ? LoopbackHttpServer::Answer::ok(answer)
                                                                   : LoopbackHttpServer::Answer::withStatus(status));
        // Both addresses are globals shared with other tests, so the old values are kept here and
        // put back at the end.
        const QString shareUrl = Language::SHARE_URL, domain = Language::APP_DOMAIN_URL;
        Language::SHARE_URL = server.url("/game/share/image_upload");
        Language::APP_DOMAIN_URL = "https://site.example";

        auto *panel = f.add(new WinPrizeResult);
        panel->setMessage(text);
        panel->setVisible(true);
        f.settle();
        clickItem(f.stage.stage.get(), panel->shareButton);
        QVERIFY(waitShown());
        // The loading dialog comes up at once, but the upload starts only after a delay, which the
        // 200 ms below cover.
        QCOMPARE(server.requestCount(), 0);
        f.settle(200);
        // The reply travels over a real socket, so from here the test waits in real time; the
        // manual clock can't hurry it.
        QVERIFY(server.waitForRequests(1));
        QTRY_VERIFY(!V::isLoadingDialogShowing);

        const LoopbackHttpServer::Request req = server.lastRequest();
        QCOMPARE(req.method, QByteArray("POST"));
        QCOMPARE(req.formValue("account_id"), QString("u1"));
        QCOMPARE(req.formValue("access_token"), QString("tok+en&1"));
        QCOMPARE(req.formValue("feedback_description"), text);
        QCOMPARE(req.formValue("image_type"), QString("jpg"));
        const QString image = req.formValue("base64_image");
        QVERIFY(image.startsWith(WinPrizeResult::IMAGE_PREFIX));
        // The first 22 characters are the prefix checked above; what follows is pure base64.
        const QImage picture = QImage::fromData(QByteArray::fromBase64(image.mid(22).toLatin1()), "JPEG");
        // The text area at its own size, whole pixels.
        const QSizeF area = panel->groupMessage->boundingRect().size();
        QCOMPARE(picture.size(), QSize(qCeil(area.width()), qCeil(area.height())));

        const bool phone = !device.isEmpty();
        if (shared) {
            QVERIFY(!CPopUp::hasPopUp());
            using Shares = QList<QPair<QString, QString>>;
            // A phone shares the page address with the site's domain put before the returned path.
            // On a desktop the upload alone counts as success, so no share is expected.
            const Shares expected =
                phone ? Shares{{Language::APP_FB_PAGE_URL, "https://site.example/share/7.jpg"}} : Shares{};
            QCOMPARE(social.shares, expected);
        } else {
            QCOMPARE(topDialog()->currentState(), QString("state_error"));
            QCOMPARE(topDialog()->message(), WinPrizeResult::SHARE_FAILED_TEXT);
            QVERIFY(social.shares.isEmpty());
            // A failed share keeps the panel's text, so the player can try again.
            QCOMPARE(panel->winPrizeMessage->text(), text);
        }
        Language::SHARE_URL = shareUrl;
        Language::APP_DOMAIN_URL = domain;
        delete panel;
    }

    // The hide button empties and hides the panel.
    void hide()
    {
        Fixture f;
        auto *panel = f.add(new WinPrizeResult);
        panel->setMessage("Lan thắng Ù");
        panel->setVisible(true);
        f.settle();
        clickItem(f.stage.stage.get(), panel->hideButton);
        f.settle();
        QVERIFY(!panel->isVisible());
        QCOMPARE(panel->winPrizeMessage->text(), QString());
        delete panel;
    }
};

QTEST_MAIN(TestWinPrize)
#include "tst_winprize.moc"
