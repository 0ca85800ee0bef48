// The pause between invitations on the manual clock, and the arithmetic of
// the paged lists' dots.

#include "CData.h"
#include "social/InviteCooldown.h"
#include "social/PageDots.h"
#include "support/Clock.h"

#include <QTest>

// Checks the wait between invitations and the mapping between list pages and their dots. The
// table-driven tests feed plain numbers to static functions, while the press test runs the whole
// check, which remembers the last allowed press in the shared CData::lastInviteTime. That value
// and the manual clock outlive a test, so init and cleanup set both back and a press in one test
// cannot hold up the next.
class TestInvitePause : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        Clock::setManual(true);
        CData::lastInviteTime.reset();
    }
    void cleanup()
    {
        CData::lastInviteTime.reset();
        Clock::setManual(false);
    }

    void remaining_data()
    {
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<int>("seconds");
        QTest::newRow("3.2 s") << qint64(3200) << 7;
        QTest::newRow("9.5 s, a half rounds up") << qint64(9500) << 1;
        // 10 s less 9.6 s leaves 0.4 s, which rounds to 0, so a press can pass slightly before the
        // full 10 s.
        QTest::newRow("9.6 s rounds to none") << qint64(9600) << 0;
        QTest::newRow("0 s") << qint64(0) << 10;
        QTest::newRow("10 s") << qint64(10000) << 0;
        // Plain subtraction would give 10.5 s; the expected 10 shows that the wait is capped when
        // the clock has gone back.
        QTest::newRow("a clock behind") << qint64(-500) << 10;
    }
    void remaining()
    {
        QFETCH(qint64, elapsed);
        QFETCH(int, seconds);
        QCOMPARE(InviteCooldown::remainingSeconds(elapsed), seconds);
    }

    // Allowed presses keep their time; refused ones do not; a remainder
    // that rounds to 0 is allowed and renews the time.
    void pressesOnTheClock()
    {
        QString message;
        QVERIFY(InviteCooldown::checkAllowInvite(&message));
        const qint64 first = *CData::lastInviteTime;
        Clock::advance(3200);
        QVERIFY(!InviteCooldown::checkAllowInvite(&message));
        QCOMPARE(message, QStringLiteral("Vui lòng mời chơi sau 7 giây nữa!"));
        QCOMPARE(*CData::lastInviteTime, first);
        Clock::advance(6300); // 9.5 s
        QVERIFY(!InviteCooldown::checkAllowInvite(&message));
        QCOMPARE(message, InviteCooldown::waitText(1));
        Clock::advance(100); // 9.6 s
        QVERIFY(InviteCooldown::checkAllowInvite(&message));
        // The next wait counts from this renewed time: 2 s later 8 s remain, although 11.6 s have
        // passed since the first press.
        QCOMPARE(*CData::lastInviteTime, first + 9600);
        Clock::advance(2000);
        QVERIFY(!InviteCooldown::checkAllowInvite(&message));
        QCOMPARE(message, InviteCooldown::waitText(8));
        Clock::advance(8000);
        QVERIFY(InviteCooldown::checkAllowInvite());
    }

    void dots_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("dotsShown");
        QTest::addColumn<int>("dot");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("viewPage");
        QTest::addColumn<int>("activeDot");
        // 14 pages: dot 7 → page 10; page 12 → dot 9; page 7 → dot 5.
        QTest::newRow("14 pages, dot 7") << 14 << 11 << 7 << 10 << 12 << 9;
        // The first dots match pages by number and the last ones run 3 ahead (14 - 11); page 7
        // falls between the two ranges, so the middle dot 5 stands for it.
        QTest::newRow("14 pages, page 7") << 14 << 11 << 2 << 2 << 7 << 5;
        QTest::newRow("14 pages, last") << 14 << 11 << 10 << 13 << 13 << 10;
        QTest::newRow("5 pages") << 5 << 5 << 3 << 3 << 4 << 4;
        // More pages than the dots kept: both stay within range.
        QTest::newRow("16 pages, 4 dots") << 16 << 4 << 3 << 3 << 15 << 3;
        // Dot 7 gives 16 - 11 + 7 = 12 although 8 dots show, because pageOfDot is not told how
        // many dots there are.
        QTest::newRow("16 pages, 8 dots, dot 7") << 16 << 8 << 7 << 12 << 2 << 2;
        QTest::newRow("no pages") << 0 << 0 << 3 << 0 << 2 << 0;
    }
    void dots()
    {
        QFETCH(int, pages);
        QFETCH(int, dotsShown);
        QFETCH(int, dot);
        QFETCH(int, page);
        QFETCH(int, viewPage);
        QFETCH(int, activeDot);
        QCOMPARE(PageDots::pageOfDot(dot, pages), page);
        QCOMPARE(PageDots::dotOfPage(viewPage, pages, dotsShown), activeDot);
    }

    void pagesAndPositions()
    {
        QCOMPARE(PageDots::pageCount(1450, 290), 5);
        QCOMPARE(PageDots::pageCount(1300, 290), 4); // 4.48
        QCOMPARE(PageDots::pageCount(0, 290), 0);
        QCOMPARE(PageDots::pageCount(100, 0), 0);
        QCOMPARE(PageDots::pageInView(440, 290), 2); // 1.52
        QCOMPARE(PageDots::pageInView(-20, 290), 0);
        // One step is the width plus the gap, and one more gap leads: 3 * 294 + 4 = 886.
        QCOMPARE(PageDots::scrollOfPage(3, 290, 4), 3 * 294.0 + 4);
    }
};

QTEST_GUILESS_MAIN(TestInvitePause)
#include "tst_invitepause.moc"
