/*
 * Checks which vibration extension a call reaches for a given platform name, user setting and
 * support flag. Each test installs a fake platform, sets the global device name and
 * CData::vibrate, makes the call and then reads the durations the fake recorded. The name and the
 * setting are process-wide, so cleanup puts them back between tests.
 */
#include "CData.h"
#include "Device.h"
#include "FakePlatform.h"
#include "base/IOSVibration.h"
#include "base/Vibration.h"

#include <QtTest>

class TestVibration : public QObject
{
    Q_OBJECT
private slots:
    // Runs after a failed test too: a failing QCOMPARE returns from its test early, so a reset at
    // the end of the test body would be skipped.
    void cleanup()
    {
        Platform::setInstance(nullptr);
        Device::setManufacturer(QString());
        CData::vibrate = false;
    }

    void vibrate_data()
    {
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<bool>("setting");
        QTest::addColumn<bool>("iosSupported");
        QTest::addColumn<QList<int>>("android");
        QTest::addColumn<QList<int>>("ios");
        const QList<int> none;
        // Android expects one entry of 1000 in the device info list and iOS one of 2000 in the
        // vibration list; the other list must stay empty, so a call sent to both extensions fails
        // the row.
        QTest::newRow("android") << "Android 13" << true << true << QList<int>{1000} << none;
        QTest::newRow("android, setting off") << "Android 13" << false << true << none << none;
        QTest::newRow("ios") << "iOS 17.1" << true << true << none << QList<int>{2000};
        QTest::newRow("ios, setting off") << "iOS 17.1" << false << true << none << none;
        QTest::newRow("ios unsupported") << "iOS 17.1" << true << false << none << none;
        QTest::newRow("desktop") << "Debian GNU/Linux 12" << true << true << none << none;
    }

    void vibrate()
    {
        QFETCH(QString, manufacturer);
        QFETCH(bool, setting);
        QFETCH(bool, iosSupported);
        QFETCH(QList<int>, android);
        QFETCH(QList<int>, ios);
        auto phone = FakePlatform::install();
        phone->vibrationExtension.supported = iosSupported;
        Device::setManufacturer(manufacturer);
        CData::vibrate = setting;
        // The fake, the name and the setting must be in place before this call, which takes no
        // arguments and reads them from global state.
        Vibration::vibrate();
        QCOMPARE(phone->deviceInfoExtension.vibrations, android);
        QCOMPARE(phone->vibrationExtension.vibrations, ios);
    }

    void iosVibrationAloneChecksItsPlatform()
    {
        auto phone = FakePlatform::install();
        CData::vibrate = true;
        Device::setManufacturer(QStringLiteral("Android 13"));
        // Called directly, past the choice made in Vibration::vibrate, so IOSVibration has to
        // refuse the Android name by itself.
        IOSVibration::vibrate();
        QVERIFY(phone->vibrationExtension.vibrations.isEmpty());
        Device::setManufacturer(QStringLiteral("iOS 16"));
        IOSVibration::vibrate();
        QCOMPARE(phone->vibrationExtension.vibrations, QList<int>{2000});
    }

    void noExtensionsDoNothing()
    {
        auto phone = FakePlatform::install();
        // With both extensions gone there is nothing to record; the test passes if the calls
        // return without crashing.
        phone->hasDeviceInfo = false;
        phone->hasVibration = false;
        CData::vibrate = true;
        for (const char *m : {"Android 13", "iOS 17"}) {
            Device::setManufacturer(QString::fromLatin1(m));
            Vibration::vibrate();
        }
        // The desktop platform has no extensions at all.
        Platform::setInstance(nullptr);
        Vibration::vibrate();
    }
};

// A QCoreApplication is enough here, since no test creates a widget or a pixmap.
QTEST_GUILESS_MAIN(TestVibration)
#include "tst_vibration.moc"
