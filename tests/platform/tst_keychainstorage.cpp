#include "base/PersistentStore.h"
#include "platform/KeychainStorage.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

// Runs against the real Secret Service of the test session.
class TestKeychainStorage : public QObject
{
    Q_OBJECT

    // A fresh service name per run keeps entries of earlier runs out.
    const QString service = "keldora-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);

private slots:
    void readWriteOverwrite()
    {
        KeychainStorage keychain(service);
        auto absent = keychain.read("localLogin");
        QVERIFY2(absent.ok, qPrintable(absent.error));
        QVERIFY(!absent.data);

        QString error;
        const QByteArray first("[{\"uname\":\"an\",\"pwd\":\"mật khẩu\"}]");
        QVERIFY2(keychain.write("localLogin", first, &error), qPrintable(error));
        QCOMPARE(keychain.read("localLogin").data.value_or(QByteArray()), first);
        QVERIFY(keychain.write("localLogin", "[false]", &error));
        QCOMPARE(keychain.read("localLogin").data.value_or(QByteArray()), QByteArray("[false]"));
        // Another instance sees the same entry.
        KeychainStorage again(service);
        QCOMPARE(again.read("localLogin").data.value_or(QByteArray()), QByteArray("[false]"));
    }

    void unansweredKeychainIsNotAskedAgain()
    {
        // No keychain answers within 0 ms: the first call waits, later ones fail at once.
        KeychainStorage keychain(service, 0);
        const auto first = keychain.read("SignedInData");
        QVERIFY(!first.ok);
        QVERIFY(first.error.contains("did not answer"));
        QString error;
        QVERIFY(!keychain.write("SignedInData", "[1]", &error));
        QVERIFY(error.contains("did not answer"));
        QVERIFY(!keychain.read("SignedInData").ok);
    }

    void storeKeepsCredentialsInKeychain()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("store.json");
        PersistentStore::setLocation(path);
        PersistentStore::setSecureStorage(std::make_shared<KeychainStorage>(service));
        const QJsonObject record{{"_id", "u7"}, {"access_token", "tok en"}};
        PersistentStore::save("SignedInData", record);
        PersistentStore::save("useLocalLogin", true);

        // After a restart the record comes back from the keychain.
        PersistentStore::setSecureStorage(std::make_shared<KeychainStorage>(service));
        QCOMPARE(PersistentStore::get("SignedInData"), QJsonValue(record));
        QCOMPARE(PersistentStore::get("useLocalLogin"), QJsonValue(true));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("tok en"));
        PersistentStore::save("SignedInData", false);
        PersistentStore::close();
        QCOMPARE(PersistentStore::get("SignedInData"), QJsonValue(false));
    }
};

QTEST_GUILESS_MAIN(TestKeychainStorage)
#include "tst_keychainstorage.moc"
