/*
 * Checks how a device id is settled at start: a usable stored id wins, then the Android extension
 * is asked, and otherwise an id is generated from the time and a random tail. Each test arranges
 * the store, the manufacturer text and a fake platform, then calls settle(), which constructs a
 * DeviceId and compares the callback's value with the global and the stored copy. These are
 * process-wide, so init() resets them before each data row and cleanup() takes the fake platform
 * away again.
 */
#include "CData.h"
#include "Device.h"
#include "FakePlatform.h"
#include "FakeSecureStorage.h"
#include "base/DeviceId.h"
#include "base/PersistentStore.h"

#include <QTemporaryDir>
#include <QtTest>
#include <ctime>

class TestDeviceId : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::shared_ptr<FakePlatform> phone;

    // Runs a DeviceId; checks that the callback came once, inside the constructor.
    QString settle()
    {
        int calls = 0;
        QString got;
        // The callback writes to calls and got by reference, so both are declared before id and
        // outlive it.
        DeviceId id([&](const QString &v) {
            ++calls;
            got = v;
        });
        // QCOMPARE returns without a value on failure, which a function returning QString cannot
        // do. The lambdas give it a void function to leave; settle() itself goes on.
        [&] { QCOMPARE(calls, 1); }();
        [&] {
            QCOMPARE(CData::deviceId, got);
            QCOMPARE(PersistentStore::get("device_id").toString(), got);
        }();
        return got;
    }

private slots:
    void initTestCase()
    {
        // Viet Nam: UTC+7, no daylight saving.
        qputenv("TZ", "Asia/Ho_Chi_Minh");
        // Makes the C library take up the changed TZ, which otherwise might not be noticed once a
        // zone is loaded.
        tzset();
    }
    void init()
    {
        // The data tag is part of the file name, so no row finds an id stored by an earlier row.
        PersistentStore::setLocation(dir.filePath(
            QStringLiteral("%1 %2.json").arg(QTest::currentTestFunction(), QTest::currentDataTag())));
        PersistentStore::setSecureStorage(std::make_shared<FakeSecureStorage>());
        phone = FakePlatform::install();
        Device::setManufacturer(QStringLiteral("Android 13"));
        CData::deviceId.clear();
    }
    void cleanup()
    {
        Platform::setInstance(nullptr);
        Device::setManufacturer(QString());
    }

    // A stored text is taken as it is, spaces included, and the extension is not asked at all.
    void storedIdIsUsedUnchanged()
    {
        PersistentStore::save("device_id", " any form, even this ");
        phone->deviceInfoExtension.id = QStringLiteral("from-device");
        QCOMPARE(settle(), QStringLiteral(" any form, even this "));
        QCOMPARE(phone->deviceInfoExtension.idCalls, 0);
    }

    void missingIdIsSettled_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<bool>("extensionAnswers");
        QTest::addColumn<QString>("extensionId");
        QTest::addColumn<bool>("generated");
        QTest::addColumn<int>("asked");
        // A default QJsonValue is null, which the test takes as "save nothing", so these rows
        // start without an entry.
        const QJsonValue none;
        QTest::newRow("android extension") << none << "Android 13" << true << "a1b2c3" << false << 1;
        QTest::newRow("stored null text") << QJsonValue("null") << "Android 13" << true << "a1b2c3" << false << 1;
        QTest::newRow("stored empty") << QJsonValue("") << "Android 13" << true << "a1b2c3" << false << 1;
        QTest::newRow("stored number") << QJsonValue(12) << "Android 13" << true << "a1b2c3" << false << 1;
        QTest::newRow("android extension fails") << none << "Android 13" << false << "" << true << 1;
        QTest::newRow("android extension says null") << none << "Android 13" << true << "null" << true << 1;
        QTest::newRow("android extension empty") << none << "Android 13" << true << "" << true << 1;
        QTest::newRow("ios generates") << none << "iOS 17.1" << true << "a1b2c3" << true << 0;
        QTest::newRow("desktop generates") << QJsonValue("null") << "Debian GNU/Linux 12" << true << "x" << true << 0;
    }

    void missingIdIsSettled()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(QString, manufacturer);
        QFETCH(bool, extensionAnswers);
        QFETCH(QString, extensionId);
        QFETCH(bool, generated);
        QFETCH(int, asked);
        if (!stored.isNull())
            PersistentStore::save("device_id", stored);
        Device::setManufacturer(manufacturer);
        if (extensionAnswers)
            phone->deviceInfoExtension.id = extensionId;
        const QString id = settle();
        QCOMPARE(phone->deviceInfoExtension.idCalls, asked);
        if (generated) {
            QVERIFY(id.startsWith(QLatin1String("zq")));
            // The bounds follow from unpadded numbers: zq, a four-digit year, five parts of one or
            // two digits and 8 random characters give 2 + 4 + 5 + 8 = 19 up to 2 + 4 + 10 + 8 =
            // 24.
            QVERIFY(id.size() >= 19 && id.size() <= 24);
        } else {
            QCOMPARE(id, extensionId);
        }
        // The next start reuses it.
        PersistentStore::close();
        // A freshly generated id would have another random tail, so equality shows that the first
        // one came back from the file.
        QCOMPARE(settle(), id);
    }

    void androidWithoutExtensionGenerates()
    {
        // Android with no extension to ask falls back to a generated id.
        phone->hasDeviceInfo = false;
        QVERIFY(settle().startsWith(QLatin1String("zq")));
    }

    void generatedForm_data()
    {
        QTest::addColumn<QDateTime>("utc");
        QTest::addColumn<QString>("prefix");
        // Local time is UTC+7: only the hour is local.
        QTest::newRow("example") << QDateTime(QDate(2016, 3, 5), QTime(2, 7, 3), Qt::UTC) << "zq201635973";
        // 17:05:09 UTC is already 00:05:09 on 5 March locally, yet the day stays 4. The parts are
        // 2016, 3, 4, 0, 5 and 9, without padding.
        QTest::newRow("local hour 0") << QDateTime(QDate(2016, 3, 4), QTime(17, 5, 9), Qt::UTC) << "zq201634059";
        QTest::newRow("local hour 10") << QDateTime(QDate(2016, 12, 31), QTime(3, 0, 0), Qt::UTC) << "zq2016123110" "00";
        QTest::newRow("widest") << QDateTime(QDate(2025, 11, 30), QTime(16, 59, 59), Qt::UTC) << "zq20251130235959";
    }

    void generatedForm()
    {
        QFETCH(QDateTime, utc);
        QFETCH(QString, prefix);
        const QString a = DeviceId::generate(utc);
        const QString b = DeviceId::generate(utc);
        QCOMPARE(a.left(prefix.size()), prefix);
        QCOMPARE(a.size(), prefix.size() + 8);
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{8}$")).match(a.mid(prefix.size())).hasMatch());
        // Within one second two ids differ only in their random part.
        QCOMPARE(b.left(prefix.size()), prefix);
        // Both ids were made from the same moment, so the random tail is all that can tell them
        // apart.
        QVERIFY(a != b);
    }
};

QTEST_GUILESS_MAIN(TestDeviceId)
#include "tst_deviceid.moc"
