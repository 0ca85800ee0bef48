/*
 * Checks that the manufacturer text decides which platform the device counts as, and which
 * application name and connector port VForward returns.
 */
#include "Device.h"
#include "VForward.h"

#include <QtTest>

class TestDevice : public QObject
{
    Q_OBJECT
private slots:
    // The manufacturer is static and would outlive its test, so it is cleared after each function
    // and data row; thisDesktopIsNeither() sets none itself and depends on that.
    void cleanup() { Device::setManufacturer(QString()); }

    void platform_data()
    {
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<bool>("android");
        QTest::addColumn<bool>("ios");
        QTest::addColumn<QString>("appName");
        QTest::newRow("android") << "Android 13" << true << false << "dovo_android_1.2.0";
        QTest::newRow("ios") << "iOS 17.1" << false << true << "dovo_ios_1.2.0";
        // A desktop is neither platform, yet its application name takes the Android form as the
        // fallback.
        QTest::newRow("desktop") << "Debian GNU/Linux 12 (bookworm)" << false << false << "dovo_android_1.2.0";
        QTest::newRow("case matters") << "android" << false << false << "dovo_android_1.2.0";
    }

    void platform()
    {
        QFETCH(QString, manufacturer);
        QFETCH(bool, android);
        QFETCH(bool, ios);
        QFETCH(QString, appName);
        Device::setManufacturer(manufacturer);
        QCOMPARE(Device::isAndroid(), android);
        QCOMPARE(Device::isIOS(), ios);
        QCOMPARE(VForward::getAppName("1.2.0"), appName);
    }

    void thisDesktopIsNeither()
    {
        QVERIFY(!Device::isAndroid());
        QVERIFY(!Device::isIOS());
        QVERIFY(VForward::getAppName("1.0.0").startsWith("dovo_android_"));
    }

    void connectorPortIsFixed()
    {
        // Neither argument affects the result: port 3314 and port 0 both give 8110.
        QCOMPARE(VForward::forwardConnectorPort("10.0.0.1", 3314), 8110);
        QCOMPARE(VForward::forwardConnectorPort("", 0), 8110);
    }
};

QTEST_GUILESS_MAIN(TestDevice)
#include "tst_device.moc"
