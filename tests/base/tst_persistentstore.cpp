/*
 * Tests a key-value store that keeps plain settings in a JSON file and credentials in secure
 * storage. Values are saved, the store is closed to imitate a restart, and they are read back
 * through get() or the callback of read(). A fake keychain can fail, hold back its answers and
 * count its reads, which lets the tests fix the order of saves, reads and late answers. For the
 * crash test the program starts itself again as a child that is killed in the middle of a save.
 * The store is static, so init() points it at a path and a new keychain before each test.
 */
#include "FakeSecureStorage.h"
#include "base/PersistentStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

namespace {

// Reads the file directly, past anything the store holds in memory, so tests see what really
// reached the disk. A file that cannot be opened or parsed gives an empty object.
QJsonObject readFileObject(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Child mode: one complete save, then a save killed before its rename.
int runKilledWriter(const QString &path)
{
    PersistentStore::setLocation(path);
    PersistentStore::setSecureStorage(std::make_shared<FakeSecureStorage>());
    // No hook is set yet, so this save completes and leaves 1 in the file for the parent to find.
    PersistentStore::save("max_pc", 1);
    // The hook runs once the temporary file is written and before it replaces the store. SIGKILL
    // cannot be caught, so no destructor or exit handler can tidy up, much as in a real kill.
    PersistentStore::beforeReplace = [] { std::raise(SIGKILL); };
    PersistentStore::save("max_pc", 2);
    return 0;
}

} // namespace

class TestPersistentStore : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Shared with the store, so a test can still change its failure flags and look into its
    // entries after handing it over.
    std::shared_ptr<FakeSecureStorage> keychain;
    QString path;

    // As after a restart of the app.
    void restart() { PersistentStore::close(); }
    // What a read hands over; undefined while it has not answered.
    static QJsonValue readValue(const QString &key)
    {
        // Undefined stands for "no answer yet", while null is a real answer. The callback writes
        // to this local variable, so use the helper where the read answers before it returns.
        QJsonValue got(QJsonValue::Undefined);
        PersistentStore::read(key, [&got](const QJsonValue &v) { got = v; });
        return got;
    }

private slots:
    void init()
    {
        // Data rows of one function share this path, and the file outlives the row. Only the
        // keychain is new each time, so a plain key used twice in roundTrip_data() would fail the
        // check that it starts out null.
        path = dir.filePath(QStringLiteral("%1/store.json").arg(QTest::currentTestFunction()));
        keychain = std::make_shared<FakeSecureStorage>();
        PersistentStore::setLocation(path);
        PersistentStore::setSecureStorage(keychain);
        // The hook is static too; clearing it keeps one from carrying over into the next test.
        PersistentStore::beforeReplace = nullptr;
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        const QJsonObject record{{"_id", "u1"}, {"username", "an"}, {"access_token", "t k"}, {"use_gate", true}};
        QTest::newRow("sound_mute") << "sound_mute" << QJsonValue(true);
        QTest::newRow("vibation_off") << "vibation_off" << QJsonValue(false);
        QTest::newRow("auto_move_card_off") << "auto_move_card_off" << QJsonValue(true);
        QTest::newRow("device_id") << "device_id" << QJsonValue("dovo_aB3dE5gH");
        QTest::newRow("fcm_push_token") << "fcm_push_token" << QJsonValue("tok:APA91b");
        QTest::newRow("app_version") << "app_version" << QJsonValue("1.0.0");
        QTest::newRow("blocked_avatars_string")
            << "blocked_avatars_string"
            << QJsonValue("0cc175b9c0f1b6a831c399e269772661\n92eb5ffee6ae2fec3ad71c777531578f");
        QTest::newRow("max_pc") << "max_pc" << QJsonValue(1234);
        QTest::newRow("SignedInData") << "SignedInData" << QJsonValue(record);
        // A saved false is a value of its own and must come back as false, not as the null of a
        // missing key.
        QTest::newRow("SignedInData signed out") << "SignedInData" << QJsonValue(false);
        QTest::newRow("FBLoginData") << "FBLoginData" << QJsonValue(record);
        QTest::newRow("useFaceBookLogin") << "useFaceBookLogin" << QJsonValue(false);
        QTest::newRow("useLocalLogin") << "useLocalLogin" << QJsonValue(true);
        QTest::newRow("localLogin") << "localLogin" << QJsonValue(QJsonObject{{"uname", "an"}, {"pwd", "mật khẩu"}});
        // Too large for a 32-bit int, so it is passed as a double, which still holds it exactly.
        QTest::newRow("EventListShownTime") << "EventListShownTime" << QJsonValue(double(1735200000123LL));
        QTest::newRow("ANNOUNCE_") << "ANNOUNCE_42" << QJsonValue(3);
        QTest::newRow("PURCHASE_CHECK_LIST")
            << "PURCHASE_CHECK_LIST_u1"
            << QJsonValue(QJsonArray{QJsonObject{{"id", "aB3dE5gH7jK9mN1p"},
                                                 {"kind", "mobile_payment"},
                                                 {"ncc", "ANDROID"},
                                                 {"receipt", QJsonObject{{"data", "{}"}, {"signature", "c2ln"}}}}});
        QTest::newRow("numShowGreeting") << "numShowGreeting" << QJsonValue(0);
        QTest::newRow("INBOX_ITEM_LIST")
            << "INBOX_ITEM_LIST_u1" << QJsonValue(QJsonArray{QJsonObject{{"id", 1}, {"m", "Xin chào"}}});
    }

    void roundTrip()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QVERIFY(PersistentStore::get(key).isNull());
        PersistentStore::save(key, value);
        // Answered before any restart, so this checks the value the store has at hand; the checks
        // after restart() cover what was stored.
        QCOMPARE(PersistentStore::get(key), value);
        restart();
        // The read goes first because a credential has to be fetched from the keychain; the get()
        // after it must then agree.
        QCOMPARE(readValue(key), value);
        QCOMPARE(PersistentStore::get(key), value);

        // Credentials go to the secure storage and never into the file.
        const bool credential = PersistentStore::isCredentialKey(key);
        QCOMPARE(readFileObject(path).contains(key), !credential);
        QCOMPARE(keychain->entries.contains(key), credential);
    }

    void credentialKeys()
    {
        for (const char *key : {"localLogin", "SignedInData", "FBLoginData"})
            QVERIFY(PersistentStore::isCredentialKey(key));
        // A key that merely resembles a credential is not one: the match covers the whole name and
        // its case.
        QVERIFY(!PersistentStore::isCredentialKey("useLocalLogin"));
        QVERIFY(!PersistentStore::isCredentialKey("signedindata"));
    }

    void overwriteAndRemove()
    {
        PersistentStore::save("max_pc", 3);
        PersistentStore::save("max_pc", 7);
        PersistentStore::save("device_id", "d");
        // Saving undefined removes the key, so after the restart it reads as null like one that
        // was never saved.
        PersistentStore::save("device_id", QJsonValue(QJsonValue::Undefined));
        restart();
        QCOMPARE(PersistentStore::get("max_pc"), QJsonValue(7));
        QVERIFY(PersistentStore::get("device_id").isNull());
        QVERIFY(!QFile::exists(path + ".tmp"));
    }

    void corruptFileReadsEmpty_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("truncated") << QByteArray("{\"max_pc\": 4, \"device_id\": \"ab");
        QTest::newRow("not an object") << QByteArray("[1,2]");
        // The length is given because the data begins with a zero byte, where measuring it as a C
        // string would stop at once. The 12 bytes include the closing zero of the literal.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe garbage", 12);
        // A file of no bytes counts as corrupt as well, unlike a file that does not exist.
        QTest::newRow("empty") << QByteArray();
    }

    void corruptFileReadsEmpty()
    {
        QFETCH(QByteArray, content);
        // QFile does not create folders, and init() only chose the path.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        restart();

        // Has to be set before the call that warns. It also demands the warning: the test fails if
        // none comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("corrupt"));
        QVERIFY(PersistentStore::get("max_pc").isNull());
        // The bad file is kept aside and the store works on.
        QVERIFY(QFile::exists(path + ".corrupt"));
        PersistentStore::save("max_pc", 5);
        restart();
        QCOMPARE(PersistentStore::get("max_pc"), QJsonValue(5));
    }

    void credentialsInOldPlainFileAreIgnored()
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"localLogin": {"uname": "an", "pwd": "x"}, "max_pc": 2})");
        f.close();
        restart();
        QVERIFY(PersistentStore::get("localLogin").isNull());
        // Saving another key rewrites the file, and the old credential must be gone from it
        // afterwards.
        PersistentStore::save("max_pc", 3);
        QVERIFY(!readFileObject(path).contains("localLogin"));
    }

    // The child first saves 1, then dies while saving 2. The temporary file must hold 2 and the
    // store still 1, which shows that the replacement is one step at the end.
    void killBeforeRenameKeepsOldStore()
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The variable both switches the child into writer mode in main() and carries the path it
        // writes to.
        env.insert("KELDORA_STORE_KILLED_WRITER", path);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        // Qt reports a process ended by a signal as a crash, so this fails if the child ran to its
        // end.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // The new content was fully written, but never replaced the store.
        QVERIFY(QFile::exists(path + ".tmp"));
        QCOMPARE(readFileObject(path + ".tmp").value("max_pc"), QJsonValue(2));

        restart();
        QCOMPARE(PersistentStore::get("max_pc"), QJsonValue(1));
        // The leftover temporary file must not block a later save, which writes over it and moves
        // it into place.
        PersistentStore::save("max_pc", 9);
        restart();
        QCOMPARE(PersistentStore::get("max_pc"), QJsonValue(9));
        QVERIFY(!QFile::exists(path + ".tmp"));
    }

    void failedWriteKeepsValueInMemory()
    {
        // The store's folder cannot be made: a file stands in its way.
        const QString blocker = dir.filePath("blocker");
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The parent of this path is a regular file, so neither the folder nor the store can be
        // created.
        PersistentStore::setLocation(blocker + "/store.json");

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot write the store"));
        PersistentStore::save("sound_mute", true);
        QCOMPARE(PersistentStore::get("sound_mute"), QJsonValue(true));
    }

    // After a failed keychain write the value lives in memory alone: get() and read() still give
    // it, a restart loses it, and the password must not turn up in the plain file.
    void failedCredentialWriteHasNoPlainFallback()
    {
        keychain->failWrites = true;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot store the credential localLogin"));
        const QJsonObject login{{"uname", "an"}, {"pwd", "secret-pass"}};
        PersistentStore::save("localLogin", login);
        QCOMPARE(PersistentStore::get("localLogin"), QJsonValue(login));
        QCOMPARE(readValue("localLogin"), QJsonValue(login));
        restart();
        QVERIFY(readValue("localLogin").isNull());
        QFile file(path);
        // With nothing else saved the file may not exist, which is fine too; if it does, it must
        // be readable and free of the password.
        QVERIFY(!file.exists() || (file.open(QIODevice::ReadOnly) && !file.readAll().contains("secret-pass")));
    }

    // A keychain that failed, or found nothing while locked, is asked again
    // by the next call; what it found is remembered.
    void keychainAskedAgainAfterFailures()
    {
        keychain->failReads = true;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot read the credential SignedInData"));
        QVERIFY(readValue("SignedInData").isNull());
        keychain->failReads = false;
        // The keychain works again but has no entry. This null must not be remembered, or the
        // entry inserted next would go unseen.
        QVERIFY(readValue("SignedInData").isNull());
        // An entry is the value wrapped in a one-element array, since a JSON document in Qt has an
        // array or object at its top and a bare false would not fit.
        keychain->entries.insert("SignedInData", R"([{"_id":"u1"}])");
        QCOMPARE(readValue("SignedInData").toObject().value("_id"), QJsonValue("u1"));
        const int reads = keychain->reads;
        QCOMPARE(readValue("SignedInData").toObject().value("_id"), QJsonValue("u1"));
        // An unchanged count shows that the second read was served from memory.
        QCOMPARE(keychain->reads, reads);

        keychain->failWrites = true;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot store the credential SignedInData"));
        PersistentStore::save("SignedInData", QJsonObject{{"_id", "u2"}});
        keychain->failWrites = false;
        // The failed save of u2 must not stop this one, and u3 is what the keychain ends up with.
        PersistentStore::save("SignedInData", QJsonObject{{"_id", "u3"}});
        QCOMPARE(keychain->entries.value("SignedInData"), QByteArray(R"([{"_id":"u3"}])"));
    }

    // While the keychain holds its answers (its unlock prompt showing), a
    // read sees every save made before it, and the keychain's later answer
    // does not undo a save.
    void readsSeeEarlierSavesWhileTheKeychainWaits()
    {
        keychain->entries.insert("localLogin", R"([{"uname":"old","pwd":"p"}])");
        keychain->hold = true;
        QJsonValue early(QJsonValue::Undefined);
        PersistentStore::read("localLogin", [&early](const QJsonValue &v) { early = v; });
        QVERIFY(early.isUndefined());
        const QJsonObject login{{"uname", "new"}, {"pwd", "q"}};
        PersistentStore::save("localLogin", login);
        QCOMPARE(readValue("localLogin"), QJsonValue(login));
        // The two held calls are the early read and the save. The second read added none, because
        // the saved value already answered it.
        QCOMPARE(keychain->held(), 2);

        keychain->release();
        // The keychain's own answer is the old login, but the waiting read gets the newer saved
        // one.
        QCOMPARE(early, QJsonValue(login));
        QCOMPARE(readValue("localLogin"), QJsonValue(login));
        // QJsonObject sorts its keys, which puts pwd before uname.
        QCOMPARE(keychain->entries.value("localLogin"), QByteArray(R"([{"pwd":"q","uname":"new"}])"));
    }

    // whenStored follows the latest save of a key onto storage, and only it.
    void whenStoredAfterTheKeychainConfirms()
    {
        keychain->hold = true;
        QStringList stored;
        PersistentStore::save("SignedInData", QJsonObject{{"_id", "a"}}, [&stored] { stored << "a"; });
        PersistentStore::save("SignedInData", false, [&stored] { stored << "false"; });
        PersistentStore::save("FBLoginData", QJsonObject{{"_id", "b"}}, [&stored] { stored << "b"; });
        QVERIFY(stored.isEmpty());
        keychain->release();
        // The callback for "a" is dropped because a later save of the same key replaced it. "b"
        // belongs to another key and is not affected.
        QCOMPARE(stored, (QStringList{"false", "b"}));

        keychain->failWrites = true;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot store the credential SignedInData"));
        PersistentStore::save("SignedInData", true, [&stored] { stored << "failed"; });
        // A write that fails does not call back, so the list stays as it was.
        QCOMPARE(stored, (QStringList{"false", "b"}));

        // A plain key does not depend on the keychain, so its callback runs within save() even
        // while keychain writes fail.
        PersistentStore::save("max_pc", 4, [&stored] { stored << "plain"; });
        QCOMPARE(stored, (QStringList{"false", "b", "plain"}));
    }

    // Answers asked for before a restart reach nothing after it.
    void answersAfterARestartAreDropped()
    {
        keychain->entries.insert("SignedInData", R"([{"_id":"u1"}])");
        keychain->hold = true;
        QJsonValue late(QJsonValue::Undefined);
        bool stored = false;
        PersistentStore::read("SignedInData", [&late](const QJsonValue &v) { late = v; });
        PersistentStore::save("FBLoginData", QJsonObject{}, [&stored] { stored = true; });
        restart();
        keychain->release();
        QVERIFY(late.isUndefined());
        QVERIFY(!stored);
        // The keychain still has u1, so null here shows that the late answer did not slip into the
        // restarted store's memory.
        QVERIFY(PersistentStore::get("SignedInData").isNull());
    }

    void corruptCredentialReadsNull()
    {
        // Unparsable keychain data gives a warning and null, the same result as a missing entry.
        keychain->entries.insert("FBLoginData", "not json");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("corrupt"));
        QVERIFY(readValue("FBLoginData").isNull());
    }
};

// Written out instead of using the QtTest macro, because the child must branch off before any test
// runs; otherwise it would start the whole suite, and further children, again.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("KELDORA_STORE_KILLED_WRITER")) {
        QCoreApplication app(argc, argv);
        return runKilledWriter(qEnvironmentVariable("KELDORA_STORE_KILLED_WRITER"));
    }
    QCoreApplication app(argc, argv);
    TestPersistentStore test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_persistentstore.moc"
