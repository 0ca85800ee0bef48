/*
 * Drives MatchLagCheck on a hand-advanced clock and checks when it sends lag reports and what they
 * carry. Each test gets a new fake table, a MatchIntegrity built on that table and a lag check
 * built on both. Tests arm the check, move the clock, then read the events the fake table has
 * recorded.
 */
#include "FakeMatchTable.h"

#include "socket/EventVariants.h"
#include "socket/MatchIntegrity.h"
#include "socket/MatchLagCheck.h"
#include "support/Clock.h"

#include <QTest>
#include <memory>

class MatchLagCheckTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeMatchTable> table;
    std::unique_ptr<MatchIntegrity> mi;
    std::unique_ptr<MatchLagCheck> lag;

    // Counts are cumulative within a test, because nothing clears the table between steps.
    QList<QJsonObject> reports() const { return table->tableEvents(TABLE_EVENT::LAG_CHECK); }

private slots:
    void init()
    {
        // Manual time must be on before the objects exist, so that no timer starts on the real
        // clock.
        Clock::setManual(true);
        table = std::make_unique<FakeMatchTable>();
        mi = std::make_unique<MatchIntegrity>(*table);
        lag = std::make_unique<MatchLagCheck>(*table, *mi);
        // The match id and number set here come back in the reports as mid "X" and ida 10.
        mi->resetMatchIDA2(QString("X"), 1, 10, false);
    }
    void cleanup()
    {
        // Teardown runs against construction order, since the lag check was given references to
        // the other two.
        lag.reset();
        mi.reset();
        table.reset();
        Clock::setManual(false);
    }

    void reportsAfterThirteenThenEveryFive()
    {
        lag->startCheckLag(MatchLagCheck::ACTION_SECONDS);
        Clock::advance(12999);
        QVERIFY(reports().isEmpty());
        Clock::advance(1);
        QCOMPARE(reports().size(), 1);
        QCOMPARE(reports().first(),
                 (QJsonObject{{"type", 2},
                              {"params", QJsonObject{{"tid", "t7"}, {"mid", "X"}, {"ida", 10}, {"tour", false}}},
                              {"lox", "t7"}}));

        // The new action changes the number reported but does not restart the thirteen seconds:
        // the next reports come at 18000 and 23000 ms.
        mi->onMatchActionReceived(FakeMatchTable::action(11));
        Clock::advance(4999);
        QCOMPARE(reports().size(), 1);
        Clock::advance(1);
        QCOMPARE(reports().size(), 2);
        QCOMPARE(reports().last().value("params").toObject().value("ida").toInt(), 11);
        Clock::advance(5000);
        QCOMPARE(reports().size(), 3);
        QVERIFY(lag->isPending());
    }

    // 13 s means 13 s: a coarse timer could fire from 12.4 s to 13.7 s.
    void runsOnAPreciseTimer()
    {
        lag->startCheckLag(MatchLagCheck::ACTION_SECONDS);
        // This finds the timer only because it is a QObject descendant of the lag check.
        const auto calls = lag->findChildren<DelayedCall *>();
        QCOMPARE(calls.size(), 1);
        QVERIFY(calls.first()->isPrecise());
    }

    void rearmingRestartsTheThirteenSeconds()
    {
        lag->startCheckLag(MatchLagCheck::ACTION_SECONDS);
        Clock::advance(10000);
        lag->killCheckLag();
        lag->startCheckLag(MatchLagCheck::ACTION_SECONDS);
        // The clock now reads 22999 ms, well past the first start's deadline of 13000, so a report
        // here would mean the kill had failed.
        Clock::advance(12999);
        QVERIFY(reports().isEmpty());
        Clock::advance(1);
        QCOMPARE(reports().size(), 1);
        // A start while one is pending replaces it rather than adding one.
        lag->startCheckLag(MatchLagCheck::ACTION_SECONDS);
        lag->startCheckLag(MatchLagCheck::ACTION_SECONDS);
        // Only the last start may fire, at 36000 ms. The repeat due at 28000 or a surviving first
        // start would push the count above two.
        Clock::advance(13000);
        QCOMPARE(reports().size(), 2);
    }

    void killCancels()
    {
        lag->startCheckLag(MatchLagCheck::ACTION_SECONDS);
        lag->killCheckLag();
        QVERIFY(!lag->isPending());
        Clock::advance(60000);
        QVERIFY(table->sent.isEmpty());
        // Killing with nothing pending must be harmless.
        lag->killCheckLag();
    }

    void stopsWithoutMatchOrTable_data()
    {
        QTest::addColumn<bool>("hasMatch");
        QTest::addColumn<bool>("hasTable");
        QTest::newRow("no match id") << false << true;
        QTest::newRow("no table screen") << true << false;
    }
    void stopsWithoutMatchOrTable()
    {
        QFETCH(bool, hasMatch);
        QFETCH(bool, hasTable);
        if (!hasMatch)
            mi->match_id.reset();
        table->table = hasTable;
        lag->startCheckLag(MatchLagCheck::ACTION_SECONDS);
        Clock::advance(13000);
        QVERIFY(table->sent.isEmpty());
        QVERIFY(!lag->isPending());
        // Nothing more until an action arms it again.
        mi->match_id = QString("X");
        // Restoring both conditions does not revive the check; only the explicit start below does,
        // with a full thirteen-second wait.
        table->table = true;
        Clock::advance(60000);
        QVERIFY(table->sent.isEmpty());
        lag->startCheckLag(MatchLagCheck::ACTION_SECONDS);
        Clock::advance(13000);
        QCOMPARE(reports().size(), 1);
    }
};

QTEST_GUILESS_MAIN(MatchLagCheckTest)
#include "tst_matchlagcheck.moc"
