/*
 * Checks the static state and helper functions of CData that need no user interface: the density
 * folder, the scale factor, the time limit on seat swaps, the start values, and the seat lookup of
 * Match. CData is global, so what one test writes stays for the next. The tests before
 * initialState() change only the screen size and the swap time, which it does not read, and so it
 * can still see the start values.
 */
#include "CData.h"
#include "support/Clock.h"

#include <QtTest>

class TestCData : public QObject
{
    Q_OBJECT
private slots:
    // Each pair of rows sits on both sides of a limit: the lower limit belongs to the higher
    // density, so 539 is still "xmdpi" and 540 is already "hdpi". A height of 0, before the screen
    // is known, falls into the lowest class.
    void density_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("folder");
        QTest::newRow("unset") << 0 << "mdpi";
        QTest::newRow("449") << 449 << "mdpi";
        QTest::newRow("450") << 450 << "xmdpi";
        QTest::newRow("539") << 539 << "xmdpi";
        QTest::newRow("540") << 540 << "hdpi";
        QTest::newRow("719") << 719 << "hdpi";
        QTest::newRow("720") << 720 << "xhdpi";
        QTest::newRow("1079") << 1079 << "xhdpi";
        QTest::newRow("1080") << 1080 << "xxhdpi";
        QTest::newRow("1439") << 1439 << "xxhdpi";
        QTest::newRow("1440") << 1440 << "xxxhdpi";
    }

    void density()
    {
        QFETCH(int, height);
        QFETCH(QString, folder);
        CData::screenHeight = height;
        // Kept the same for all rows, so that only the height can change the answer.
        CData::screenWidth = 3000;
        QCOMPARE(CData::calculateDPI(), folder);
    }

    // The rows fit min(width / 600, height / 360) / 1.33. For 2960x1440 the height gives 4 and the
    // width about 4.93, so 4 wins; for 1200x1440 the width gives 2 and wins over 4.
    void scale_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("ratio");
        QTest::newRow("1280x720") << 1280 << 720 << 2 / 1.33;
        QTest::newRow("800x480") << 800 << 480 << (4.0 / 3.0) / 1.33;
        QTest::newRow("2960x1440 height-bound") << 2960 << 1440 << 4 / 1.33;
        QTest::newRow("1200x1440 width-bound") << 1200 << 1440 << 2 / 1.33;
        QTest::newRow("600x360") << 600 << 360 << 1 / 1.33;
    }

    void scale()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, ratio);
        CData::screenWidth = width;
        CData::screenHeight = height;
        QCOMPARE(CData::ratioDistance(), ratio);
        QCOMPARE(CData::width(), width);
    }

    // checkAllowSwapSeat() returns 0 when a swap is allowed, otherwise the whole seconds left of a
    // 300 s window that the first allowed check opens.
    void swapSeatWindow()
    {
        Clock::setManual(true);
        // With no earlier swap recorded, the first check is allowed and starts the window at time
        // 0.
        CData::lastSwapSeatTime.reset();
        QCOMPARE(CData::checkAllowSwapSeat(), 0);
        Clock::advance(120'000);
        QCOMPARE(CData::checkAllowSwapSeat(), 180);
        // A refused check does not restart the window.
        Clock::advance(179'400);
        // At 299.4 s there is 0.6 s left, which rounds to 1.
        QCOMPARE(CData::checkAllowSwapSeat(), 1);
        // The last half second rounds to 0 without a new window.
        Clock::advance(200);
        // At 299.6 s the remaining 0.4 s rounds to 0. Had this check opened a new window, the one
        // 399 ms later would report about 300 instead of 0.
        QCOMPARE(CData::checkAllowSwapSeat(), 0);
        Clock::advance(399);
        QCOMPARE(CData::checkAllowSwapSeat(), 0);
        // 300 s after the first check a new window starts.
        Clock::advance(1);
        QCOMPARE(CData::checkAllowSwapSeat(), 0);
        Clock::advance(1000);
        // One second into the window opened at 300 s. This shows that the check just before it
        // restarted the time, although it returned the same 0 as the two earlier ones.
        QCOMPARE(CData::checkAllowSwapSeat(), 299);
        Clock::setManual(false);
    }

    // The region index starts at -1, which no real list position can have, and data not yet
    // received is Undefined rather than null or an empty object, so callers can tell it apart.
    void initialState()
    {
        QCOMPARE(CData::regionsViewState.data.value("regionIndex").toInt(), -1);
        QVERIFY(CData::regionsViewState.data.value("online_time").isUndefined());
        QVERIFY(!CData::regionsViewState.isShowing);
        QVERIFY(!CData::regionsViewState.control);
        QCOMPARE(CData::roomsViewState.data.value("regionIndex").toInt(), -1);
        QVERIFY(CData::userInfo.isUndefined());
        QVERIFY(CData::handShakeData.isUndefined());
        QVERIFY(CData::objTableInfo.isEmpty());
        QVERIFY(CData::autoMoveCard);
        QVERIFY(!CData::mute);
        QVERIFY(CData::tournamentsArray.isEmpty());
        QCOMPARE(CData::chatData, QString::fromUtf8("Chúc quý khách may mắn"));
        QCOMPARE(CData::chatUser, QString::fromUtf8("Hệ thống"));

        const QJsonObject fb = CData::fbEvent;
        QCOMPARE(fb.value("id").toInt(), 2);
        QCOMPARE(fb.value("image_type").toInt(), 0);
        QCOMPARE(fb.value("image_url").toString(), QString("event_invitefb.jpg"));
        QCOMPARE(fb.value("title").toString(), QString::fromUtf8("Mời bạn cùng chơi nhận ngay triệu bảo"));
        const QString info = fb.value("info").toString();
        QCOMPARE(info.count(Language::APP_NAME), 2);
        for (const char *amount : {"200.000", "300.000", "10 triệu", "50"})
            QVERIFY2(info.contains(amount), amount);
    }

    // The control pointer does not own the screen; it must turn null by itself when the screen is
    // deleted elsewhere.
    void viewStateControlDoesNotDangle()
    {
        ViewState state;
        auto *screen = new QObject;
        state.control = screen;
        delete screen;
        QVERIFY(state.control.isNull());
    }

    // The position in the list is the seat index, and -1 means not found. An empty string marks a
    // free seat, so searching for an empty id finds the first free one, index 1 here; callers must
    // not take that for a player.
    void positionIndex_data()
    {
        QTest::addColumn<QStringList>("positions");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("index");
        const QStringList four{"a", "", "c", "d"};
        QTest::newRow("bottom") << four << "a" << 0;
        QTest::newRow("left") << four << "d" << 3;
        QTest::newRow("absent") << four << "x" << -1;
        QTest::newRow("empty id matches empty seat") << four << "" << 1;
        QTest::newRow("not laid out") << QStringList() << "a" << -1;
        QTest::newRow("exact match only") << four << "A" << -1;
    }

    void positionIndex()
    {
        QFETCH(QStringList, positions);
        QFETCH(QString, id);
        QFETCH(int, index);
        Match m;
        m.accountPositions = positions;
        QCOMPARE(m.getPositionIndexById(id), index);
    }
};

QTEST_GUILESS_MAIN(TestCData)
#include "tst_cdata.moc"
