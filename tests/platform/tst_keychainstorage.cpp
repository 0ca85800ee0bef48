#include "KeyringControl.h"

#include "base/PersistentStore.h"
#include "games/SignInStore.h"
#include "platform/KeychainStorage.h"

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QtTest>
#include <optional>

namespace {

struct Answer
{
    bool ok = false;
    std::optional<QByteArray> data;
    QString error;
};

// Starts a read; the answer lands in *out.
void startRead(SecureStorage &storage, const QString &key, std::optional<Answer> *out)
{
    storage.read(key, [out](const SecureStorage::ReadResult &r) { *out = Answer{r.ok, r.data, r.error}; });
}

std::optional<Answer> readNow(SecureStorage &storage, const QString &key)
{
    std::optional<Answer> answer;
    startRead(storage, key, &answer);
    (void)QTest::qWaitFor([&] { return answer.has_value(); }, 10000);
    return answer;
}

std::optional<std::pair<bool, QString>> writeNow(SecureStorage &storage, const QString &key, const QByteArray &data)
{
    std::optional<std::pair<bool, QString>> outcome;
    storage.write(key, data, [&outcome](bool ok, const QString &error) { outcome = {ok, error}; });
    (void)QTest::qWaitFor([&] { return outcome.has_value(); }, 10000);
    return outcome;
}

QJsonValue readStored(const QString &key)
{
    std::optional<QJsonValue> value;
    PersistentStore::read(key, [&value](const QJsonValue &v) { value = v; });
    (void)QTest::qWaitFor([&] { return value.has_value(); }, 10000);
    return value.value_or(QJsonValue(QJsonValue::Undefined));
}

// Child mode: a sign-out, a sign-in record saved, then the event loop ends
// at once, as the app ends right after signing in again.
int runQuickExit(const QString &service, const QString &path)
{
    PersistentStore::setLocation(path);
    PersistentStore::setSecureStorage(std::make_shared<KeychainStorage>(service));
    SignInStore::clearSignedInData();
    SignInStore::saveSignedInData(QJsonObject{{"_id", "u9"}, {"access_token", "quick"}});
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    return QCoreApplication::exec();
}

} // namespace

// Runs against a real Secret Service of its own (the test locks its keyring).
class TestKeychainStorage : public QObject
{
    Q_OBJECT

    // A fresh service name per run keeps entries of earlier runs out.
    const QString service = "keldora-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    KeyringControl keyring;
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        if (!keyring.error().isEmpty())
            QFAIL(qPrintable(keyring.error()));
    }
    void cleanup()
    {
        keyring.closePrompts();
        if (keyring.isLocked())
            QVERIFY(keyring.unlock());
    }

    void readWriteOverwrite()
    {
        KeychainStorage keychain(service);
        const auto absent = readNow(keychain, "localLogin");
        QVERIFY(absent);
        QVERIFY2(absent->ok, qPrintable(absent->error));
        QVERIFY(!absent->data);

        const QByteArray first("[{\"uname\":\"an\",\"pwd\":\"mật khẩu\"}]");
        const auto stored = writeNow(keychain, "localLogin", first);
        QVERIFY(stored && stored->first);
        QCOMPARE(readNow(keychain, "localLogin")->data.value_or(QByteArray()), first);
        QVERIFY(writeNow(keychain, "localLogin", "[false]")->first);
        QCOMPARE(readNow(keychain, "localLogin")->data.value_or(QByteArray()), QByteArray("[false]"));
        // Another instance sees the same entry.
        KeychainStorage again(service);
        QCOMPARE(readNow(again, "localLogin")->data.value_or(QByteArray()), QByteArray("[false]"));
    }

    // While the unlock prompt shows, the job waits and the app's own loop
    // goes on; when the prompt goes, the job answers.
    void promptShowingHoldsNothingUp()
    {
        KeychainStorage keychain(service);
        QVERIFY(writeNow(keychain, "SignedInData", "[1]")->first);
        QVERIFY(keyring.lock());
        QVERIFY(keyring.holdPrompts());

        std::optional<Answer> answer;
        startRead(keychain, "SignedInData", &answer);
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start(10);
        QVERIFY(QTest::qWaitFor([this] { return keyring.prompts() > 0; }, 10000));
        QTest::qWait(300);
        QVERIFY(!answer);
        QVERIFY(ticks >= 10);

        keyring.closePrompts();
        QVERIFY(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
        // Closed without unlocking: nothing found, no error.
        QVERIFY(answer->ok);
        QVERIFY(!answer->data);
    }

    // A locked keyring fails a write and finds nothing; once unlocked, the
    // next calls reach it again.
    void lockedThenUnlocked()
    {
        KeychainStorage keychain(service);
        QVERIFY(writeNow(keychain, "FBLoginData", "[2]")->first);
        QVERIFY(keyring.lock());
        const auto refused = writeNow(keychain, "FBLoginData", "[3]");
        QVERIFY(refused && !refused->first);
        QVERIFY(!refused->second.isEmpty());
        QVERIFY(!readNow(keychain, "FBLoginData")->data);

        QVERIFY(keyring.unlock());
        QCOMPARE(readNow(keychain, "FBLoginData")->data.value_or(QByteArray()), QByteArray("[2]"));
        QVERIFY(writeNow(keychain, "FBLoginData", "[4]")->first);
        QCOMPARE(readNow(keychain, "FBLoginData")->data.value_or(QByteArray()), QByteArray("[4]"));
    }

    // The store reads what it found in an earlier run; what a locked keyring
    // did not show is asked for again once it is unlocked.
    void storeKeepsCredentialsInKeychain()
    {
        const QString path = dir.filePath("store.json");
        PersistentStore::setLocation(path);
        PersistentStore::setSecureStorage(std::make_shared<KeychainStorage>(service));
        const QJsonObject record{{"_id", "u7"}, {"access_token", "tok en"}};
        PersistentStore::save("SignedInData", record);
        PersistentStore::save("useLocalLogin", true);
        QVERIFY(PersistentStore::finishPending(10000));

        // After a restart the record comes back from the keychain.
        PersistentStore::setSecureStorage(std::make_shared<KeychainStorage>(service));
        QVERIFY(PersistentStore::get("SignedInData").isNull());
        QCOMPARE(readStored("SignedInData"), QJsonValue(record));
        QCOMPARE(PersistentStore::get("SignedInData"), QJsonValue(record));
        QCOMPARE(PersistentStore::get("useLocalLogin"), QJsonValue(true));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("tok en"));

        PersistentStore::close();
        QVERIFY(keyring.lock());
        QCOMPARE(readStored("SignedInData"), QJsonValue(QJsonValue::Null));
        QVERIFY(keyring.unlock());
        QCOMPARE(readStored("SignedInData"), QJsonValue(record));
    }

    // A sign-in followed at once by the end of the app keeps its record, and
    // the keychain's answer, delivered at the exit, takes the sign-out's mark
    // away: the next start signs in.
    void quickExitKeepsTheRecord()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KELDORA_QUICK_EXIT_SERVICE", service + "-exit");
        env.insert("KELDORA_QUICK_EXIT_STORE", dir.filePath("exit.json"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);

        KeychainStorage keychain(service + "-exit");
        QCOMPARE(readNow(keychain, "SignedInData")->data.value_or(QByteArray()),
                 QByteArray(R"([{"_id":"u9","access_token":"quick"}])"));
        // The next start reads the record, not a sign-out.
        PersistentStore::setLocation(dir.filePath("exit.json"));
        PersistentStore::setSecureStorage(std::make_shared<KeychainStorage>(service + "-exit"));
        QVERIFY(!SignInStore::isSignedOut());
        std::optional<QJsonValue> record;
        SignInStore::readSignedInData([&record](const QJsonValue &v) { record = v; });
        QVERIFY(QTest::qWaitFor([&] { return record.has_value(); }, 10000));
        QCOMPARE(*record, QJsonValue(QJsonObject{{"_id", "u9"}, {"access_token", "quick"}}));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("KELDORA_QUICK_EXIT_SERVICE"))
        return runQuickExit(qEnvironmentVariable("KELDORA_QUICK_EXIT_SERVICE"),
                            qEnvironmentVariable("KELDORA_QUICK_EXIT_STORE"));
    TestKeychainStorage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keychainstorage.moc"
