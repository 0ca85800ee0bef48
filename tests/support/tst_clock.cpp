/*
 * Pins down the clock that delayed calls run on, in its manual and its real mode. QtTest runs init
 * and cleanup around each test, so a test starts on manual time, moves it with advance and leaves
 * real time behind. Order, cancelling, the owner's lifetime and rescheduling are checked without
 * waiting; only realTimers waits on actual timers.
 */
#include "support/Clock.h"

#include <QtTest>

class TestClock : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setManual(true); }
    void cleanup() { Clock::setManual(false); }

    void firesInTimeOrder()
    {
        QObject owner;
        QStringList order;
        Clock::callLater(&owner, 300, [&] { order << "b"; });
        Clock::callLater(&owner, 100, [&] { order << "a"; });
        auto *rep = Clock::every(&owner, 150, [&] { order << "r"; });
        Clock::advance(299);
        // By 299 ms a has fired at 100 and r at 150; b and r's second round are both due at 300.
        QCOMPARE(order, QStringList({"a", "r"}));
        Clock::advance(1);
        // Calls due at the same moment fire in the order they were made.
        QCOMPARE(order, QStringList({"a", "r", "b", "r"}));
        rep->cancel();
        Clock::advance(1000);
        QCOMPARE(order.size(), 4);
        // Manual time started at zero: 299 + 1 + 1000 = 1300.
        QCOMPARE(Clock::nowMs(), 1300);
    }

    void diesWithOwnerAndCancels()
    {
        int fired = 0;
        auto *owner = new QObject;
        Clock::callLater(owner, 10, [&] { ++fired; });
        auto *other = new QObject;
        auto *c = Clock::callLater(other, 10, [&] { ++fired; });
        // This call's owner outlives the advance, so only cancel can keep it from firing.
        c->cancel();
        delete owner;
        Clock::advance(100);
        QCOMPARE(fired, 0);
        delete other;
    }

    void callbackMaySchedule()
    {
        QObject owner;
        int n = 0;
        std::function<void()> tick = [&] {
            if (++n < 3)
                Clock::callLater(&owner, 50, tick);
        };
        Clock::callLater(&owner, 50, tick);
        // One advance also runs calls made on its way: tick fires at 50, 100 and 150, then stops
        // rescheduling.
        Clock::advance(1000);
        QCOMPARE(n, 3);
    }

    void realTimers()
    {
        Clock::setManual(false);
        QObject owner;
        bool fired = false;
        Clock::callLater(&owner, 10, [&] { fired = true; });
        QTRY_VERIFY_WITH_TIMEOUT(fired, 2000);
    }

    // Coarse timers unless asked for precise ones, in both modes.
    void timing()
    {
        for (const bool manual : {true, false}) {
            Clock::setManual(manual);
            QObject owner;
            const DelayedCall *coarse = Clock::callLater(&owner, 13000, [] {});
            const DelayedCall *precise = Clock::callLater(&owner, 13000, [] {}, Clock::Timing::Precise);
            const DelayedCall *repeat = Clock::every(&owner, 1000, [] {}, Clock::Timing::Precise);
            QVERIFY(!coarse->isPrecise());
            QVERIFY(precise->isPrecise());
            QVERIFY(repeat->isPrecise());
            if (!manual) {
                // The timer child is looked up in real mode only.
                QCOMPARE(coarse->findChild<QTimer *>()->timerType(), Qt::CoarseTimer);
                QCOMPARE(precise->findChild<QTimer *>()->timerType(), Qt::PreciseTimer);
                QCOMPARE(repeat->findChild<QTimer *>()->timerType(), Qt::PreciseTimer);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
