// The online-gift clock: its labels, the count on the manual clock with
// "Nhận" one second after the last tick, a restart, negative counts.
#include "StageTest.h"

#include "components/CountDownTimer.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

#include <QtTest>

class TestCountDownTimer : public QObject
{
    Q_OBJECT
    std::unique_ptr<ManualTime> time;
    // Declared after the time so that it is also destroyed before it if cleanup did not run.
    std::unique_ptr<StageFixture> stage;
    // Made anew by init for each test and handed to the stage root; no test deletes it.
    CountDownTimer *clock = nullptr;

private slots:
    // The manual time comes first, so that the stage and the clock are created with it already in
    // force.
    void init()
    {
        time = std::make_unique<ManualTime>();
        stage = std::make_unique<StageFixture>(800, 480);
        clock = new CountDownTimer(70);
        stage->stage->appRoot()->addChild(clock);
    }
    void cleanup()
    {
        // The stage and the clock on it go while the manual time still exists, the reverse of
        // init.
        stage.reset();
        time.reset();
    }

    void labels_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("label");
        // 3605 s is 1 h, 0 min and 5 s. Minutes are kept at zero because hours stand before them,
        // while 5 s alone drops both fields and gives "05".
        QTest::newRow("one hour five seconds") << 3605 << "01:00:05";
        QTest::newRow("one minute five seconds") << 65 << "01:05";
        QTest::newRow("five seconds") << 5 << "05";
        QTest::newRow("ten hours") << 36000 << "10:00:00";
        QTest::newRow("zero") << 0 << "00";
        QTest::newRow("a minute") << 60 << "01:00";
        QTest::newRow("598 s") << 598 << "09:58";
        // Hours are padded to two digits but not cut to them: 360000 / 3600 = 100.
        QTest::newRow("a hundred hours") << 360000 << "100:00:00";
    }
    void labels()
    {
        QFETCH(int, seconds);
        QFETCH(QString, label);
        QCOMPARE(CountDownTimer::format(seconds), label);
        // The label must be right at once, before the clock has moved.
        clock->startCountDown(seconds);
        QCOMPARE(clock->timerLabel->text(), label);
        QVERIFY(clock->timerLabel->isVisible());
    }

    void counting_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("3") << 3 << QStringList{"03", "02", "01", "00", "Nhận"};
        QTest::newRow("0") << 0 << QStringList{"00", "Nhận"};
        // Going below a minute drops the minutes field, from "01:00" to "59". This row stops in
        // the middle of the run, so the check after the loop does not apply to it.
        QTest::newRow("61") << 61 << QStringList{"01:01", "01:00", "59"};
    }
    // A label a second; "Nhận" with the picture enabled one second after the last tick.
    void counting()
    {
        QFETCH(int, seconds);
        QFETCH(QStringList, shown);
        clock->startCountDown(seconds);
        // Entry 0 is read at the start without advancing; entry i is read i seconds later. For 3
        // the ready text is entry 4, so it is due at 4 s, not at 3 s.
        for (int i = 0; i < shown.size(); ++i) {
            if (i > 0)
                Clock::advance(1000);
            QCOMPARE(clock->timerLabel->text(), shown.at(i));
            QCOMPARE(clock->isImageEnabled(), shown.at(i) == CountDownTimer::READY_TEXT);
        }
        if (shown.last() == CountDownTimer::READY_TEXT) {
            QCOMPARE(clock->remainSeconds, 0);
            // The ready state lasts: five more seconds must not bring the count back or push it
            // below zero.
            Clock::advance(5000);
            QCOMPARE(clock->timerLabel->text(), CountDownTimer::READY_TEXT);
        }
    }

    // A second start stops the first; only the new one ticks.
    void restart()
    {
        clock->startCountDown(3);
        Clock::advance(1000);
        clock->startCountDown(10);
        QVERIFY(!clock->isImageEnabled());
        // 3.5 s after the restart three ticks have passed, so 10 - 3 = 7. Ticks left over from the
        // first run would make the count lower.
        Clock::advance(3500);
        QCOMPARE(clock->remainSeconds, 7);
        QCOMPARE(clock->timerLabel->text(), QString("07"));
        // 10.5 s after the restart the tenth tick has shown "00" and the ready text, due at 11 s,
        // is still to come. The next second passes that point.
        Clock::advance(7000);
        QCOMPARE(clock->timerLabel->text(), QString("00"));
        Clock::advance(1000);
        QVERIFY(clock->isImageEnabled());
    }

    // A negative count shows nothing new: the label keeps its text.
    void negative()
    {
        clock->startCountDown(4);
        // Written straight into the field, because startCountDown turns a negative count into 0,
        // as the -5 below shows.
        clock->remainSeconds = -3;
        clock->showTime();
        QCOMPARE(clock->timerLabel->text(), QString("04"));
        QCOMPARE(CountDownTimer::format(-1), QString());
        clock->startCountDown(-5);
        QCOMPARE(clock->remainSeconds, 0);
        QCOMPARE(clock->timerLabel->text(), QString("00"));
    }
};

QTEST_MAIN(TestCountDownTimer)
#include "tst_countdowntimer.moc"
