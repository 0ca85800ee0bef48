/*
 * Checks how CVRuntimeDPI::runtimeDPI() turns a screen's width, height and dpi into a density
 * class, where the rows expect 160, 240 or 320.
 */
#include "CVRuntimeDPI.h"

#include <QtTest>

class TestCVRuntimeDPI : public QObject
{
    Q_OBJECT
private slots:
    void densityClass_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("densityClass");
        QTest::newRow("large phone of rule 1") << 960 << 600 << 230.0 << 240;
        QTest::newRow("laptop 1440x900 skips rule 2") << 1440 << 900 << 160.0 << 160;
        QTest::newRow("phone 1080x1920 at 480") << 1080 << 1920 << 480.0 << 320;
        QTest::newRow("tablet 1280x800 at 213, rule 2") << 1280 << 800 << 213.0 << 240;
        QTest::newRow("low density") << 800 << 480 << 150.0 << 160;
        // The bound is inclusive: on the same 720x1280 screen 280 still gives 240, and 281 gives
        // 320.
        QTest::newRow("280 dpi is still 240") << 720 << 1280 << 280.0 << 240;
        QTest::newRow("above 280") << 720 << 1280 << 281.0 << 320;
        // A dpi of 0 means that none is known; it is no error and ends in the same class as a low
        // density, 160.
        QTest::newRow("no dpi known") << 800 << 480 << 0.0 << 160;
    }
    void densityClass()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, dpi);
        QFETCH(int, densityClass);
        QCOMPARE(CVRuntimeDPI::runtimeDPI(width, height, dpi), densityClass);
    }
};

QTEST_GUILESS_MAIN(TestCVRuntimeDPI)
#include "tst_cvruntimedpi.moc"
