// The event list pop-up: one banner per event in list order, the packaged
// banners by plain file name only, remote ones loaded, the sizes on narrow
// screens, the height limit, and a tap showing the rules.
#include "StageTest.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "components/MobileAutoSizeLabel.h"
#include "views/Dialog.h"
#include "views/EventListDialog.h"
#include "views/stage/Picture.h"
#include "views/stage/Scroller.h"
#include "views/stage/VGroup.h"

#include <QJsonArray>
#include <QtTest>

namespace {
// The code doubles as the title, and the rules text has a default, so a test that never opens the
// rules can leave it out.
QJsonObject eventRecord(const QString &code, int type, const QString &url, const QString &info = QStringLiteral("Luật"))
{
    return {{"code", code}, {"title", code}, {"info", info}, {"image_type", type}, {"image_url", url}};
}
} // namespace

class TestEventList : public QObject
{
    Q_OBJECT
    std::unique_ptr<ManualTime> time;
    // cleanup() frees the stage before the manual clock, so the clock is there for as long as
    // items on the stage may use it.
    std::unique_ptr<StageFixture> stage;
    QStringList fetched;

    // The limit is set before the dialog is shown, because showing it is what lays out the list.
    // The default of 670 is the 720 high stage less 50.
    EventListDialog *open(qreal maxHeight = 670)
    {
        auto *dialog = new EventListDialog;
        dialog->setMaxHeight(maxHeight);
        CPopUp::addAndShowPopUp(dialog);
        return dialog;
    }

private slots:
    void initTestCase()
    {
        // Installed once for the whole run and answered within the call, so a banner has its
        // picture, or has failed, by the time open() returns. A failed fetch hands over a picture
        // as well, so only the flag can be what keeps the banner blank.
        Assets::setFetcher([this](const QString &url, QObject *, Assets::FetchDone done) {
            fetched << url;
            done(!url.contains("broken"), solidPng(Qt::darkCyan, 700, 143));
        });
    }
    void init()
    {
        time = std::make_unique<ManualTime>();
        stage = std::make_unique<StageFixture>(1280, 720);
        fetched.clear();
    }
    void cleanup()
    {
        CPopUp::removeAllPopUp();
        // The list is static and outlives the test; left filled, it would show up in the next
        // test's dialog.
        CData::eventList = {};
        stage.reset();
        time.reset();
        // Between tests no event loop is running to carry out deleteLater() calls, so they are
        // flushed here by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void sources_data()
    {
        QTest::addColumn<QJsonValue>("type");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("fetches");
        QTest::newRow("packaged invitation") << QJsonValue(0) << "event_invitefb.jpg" << true << false;
        QTest::newRow("packaged, type as text") << QJsonValue("0") << "event_topup.jpg" << true << false;
        QTest::newRow("not packaged") << QJsonValue(0) << "event_nope.jpg" << false << false;
        QTest::newRow("a folder") << QJsonValue(0) << "../textures/icon_close.png" << false << false;
        QTest::newRow("a sub folder") << QJsonValue(0) << "event/event_topup.jpg" << false << false;
        QTest::newRow("a backslash") << QJsonValue(0) << "..\\event_topup.jpg" << false << false;
        QTest::newRow("dots") << QJsonValue(0) << "..event_topup.jpg" << false << false;
        QTest::newRow("an address as file") << QJsonValue(0) << "http://x.test/b.png" << false << false;
        QTest::newRow("empty") << QJsonValue(0) << "" << false << false;
        QTest::newRow("remote") << QJsonValue(1) << "http://pictures.test/banner.png" << true << true;
        QTest::newRow("remote, fails") << QJsonValue(2) << "http://pictures.test/broken.png" << false << true;
        // A default QJsonValue is null, and sources() then leaves the image_type key out of the
        // record altogether.
        QTest::newRow("remote, no type") << QJsonValue() << "http://pictures.test/b2.png" << true << true;
    }
    void sources()
    {
        QFETCH(QJsonValue, type);
        QFETCH(QString, url);
        QFETCH(bool, picture);
        QFETCH(bool, fetches);
        QJsonObject e{{"code", "x"}, {"info", "Luật x"}, {"image_url", url}};
        // Only a real value is inserted, so the row without a type tests a missing key and not a
        // null one.
        if (!type.isUndefined() && !type.isNull())
            e.insert("image_type", type);
        CData::eventList = {e};
        EventListDialog *dialog = open();
        QCOMPARE(dialog->banners.size(), 1);
        QCOMPARE(dialog->banners.first()->hasSource(), picture);
        // Checked for the blank rows too: a name refused as a packaged file must not be tried as a
        // remote address instead.
        QCOMPARE(fetched, fetches ? QStringList{url} : QStringList{});
        // A blank banner still shows the rules.
        clickItem(stage->stage.get(), dialog->banners.first());
        auto *info = qobject_cast<Dialog *>(CPopUp::topPopUp());
        QVERIFY(info);
        QCOMPARE(info->message(), QString("Luật x"));
        QCOMPARE(info->lblMessage->textAlign(), QString("left"));
    }

    void packagedBannerIsTheGeneratorsPicture()
    {
        const QPixmap p = EventListDialog::packagedBanner("event_invitefb.jpg");
        QVERIFY(!p.isNull());
        // Multiplying crosswise compares the ratio 700 to 143 in whole numbers, so any scale
        // passes and no rounding is involved.
        QCOMPARE(p.width() * 143, p.height() * 700);
    }

    void sizes_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSizeF>("banner");
        QTest::addColumn<qreal>("dialogWidth");
        // At ratio 1.5 the banner is 700 * 1.5 = 1050 by 143 * 1.5 = 214.5, and the dialog is 710
        // * 1.5 = 1065 wide.
        QTest::newRow("fits") << 1280 << 1.5 << QSizeF(1050, 214.5) << 1065.0;
        QTest::newRow("phone scale") << 600 << 0.75 << QSizeF(525, 107.25) << 532.5;
        // 700 * 2 = 1400 does not fit into 1280, so the banner takes the screen width and its
        // height follows in proportion, about 261.5. The dialog stops at the same 1280.
        QTest::newRow("wider than the screen") << 1280 << 2.0 << QSizeF(1280, 1280 * 143.0 / 700) << 1280.0;
        // The banner fits exactly at 700, but the dialog's 710 does not and is cut to the screen.
        QTest::newRow("just the screen") << 700 << 1.0 << QSizeF(700, 143) << 700.0;
    }
    void sizes()
    {
        QFETCH(int, screenWidth);
        QFETCH(qreal, ratio);
        QFETCH(QSizeF, banner);
        QFETCH(qreal, dialogWidth);
        // Set after init() has built its stage and before the dialog exists, so the dialog
        // measures itself by these values while the stage stays 1280 by 720.
        CData::screenWidth = screenWidth;
        CData::ratio = ratio;
        CData::eventList = {eventRecord("a", 0, "event_invitefb.jpg"), eventRecord("b", 1, "http://p.test/b.png")};
        // A limit far above two banners keeps the height out of this test.
        EventListDialog *dialog = open(5000);
        QCOMPARE(dialog->width(), dialogWidth);
        for (Picture *b : dialog->banners) {
            QCOMPARE(b->size(), banner);
            QVERIFY(b->smooth());
        }
    }

    // In list order; taller than allowed, the list scrolls inside the limit;
    // the list is the one at the opening; an empty list opens empty.
    void orderAndHeight()
    {
        QJsonArray list;
        for (int i = 0; i < 30; ++i)
            list.append(eventRecord(QString("e%1").arg(i), i % 2,
                                    i % 2 ? QString("http://p.test/%1.png").arg(i) : QString("event_tournament.jpg"),
                                    QString("Luật %1").arg(i)));
        CData::eventList = list;
        auto *dialog = new EventListDialog;
        dialog->setMaxHeight(720 - 50);
        // Added after the dialog is constructed but before it is shown. The 31 banners below prove
        // that the list is read on showing and not in the constructor.
        CData::eventList.append(eventRecord("late", 0, "event_topup.jpg"));
        CPopUp::addAndShowPopUp(dialog);
        QCOMPARE(dialog->banners.size(), 31);
        for (int i = 0; i < 30; ++i)
            QCOMPARE(dialog->events.at(i).value("code").toString(), QString("e%1").arg(i));
        QCOMPARE(dialog->height(), 670.0);
        QVERIFY(dialog->scroller->isScrollable());
        // A short list takes only what it needs.
        CData::eventList = {eventRecord("one", 0, "event_invitefb.jpg")};
        // The tall dialog stays on the stack below this one; each opening reads the list afresh.
        EventListDialog *small = open();
        const qreal r = CData::ratio;
        // One banner of 143 and 55 for the dialog's own parts, all scaled; at a ratio of 1 that
        // would be 198, far below the limit of 670.
        QCOMPARE(small->height(), 50 * r + 143 * r + 5 * r);
        QVERIFY(!small->scroller->isScrollable());
        CData::eventList = {};
        EventListDialog *empty = open();
        QVERIFY(empty->banners.isEmpty());
        QVERIFY(CPopUp::isOnStack(empty));
        // Its close icon takes it off the stack.
        clickItem(stage->stage.get(), empty->imageCloseIcon);
        QVERIFY(!CPopUp::isOnStack(empty));
    }

    // Checks nothing by itself; it saves a picture with three packaged banners and a remote one
    // for looking at.
    void look()
    {
        CData::eventList = {eventRecord("invitefb", 0, "event_invitefb.jpg"),
                            eventRecord("topup", 0, "event_topup.jpg"), eventRecord("tour", 0, "event_tournament.jpg"),
                            eventRecord("remote", 1, "http://p.test/r.png")};
        open(720 - 50);
        saveShot(stage->stage.get(), "events-list-1280x720");
    }
};

QTEST_MAIN(TestEventList)
#include "tst_eventlist.moc"
