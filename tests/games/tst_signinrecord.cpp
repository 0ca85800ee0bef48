/*
 * Tests what makes a sign-in record valid and how SignInStore keeps it. Credentials go to the
 * secure storage, here a fake keychain, while flags and the mark of a sign-out go to the plain
 * JSON file of PersistentStore. The two can disagree when a keychain write fails or is late, so
 * the later tests use the fake's switches to fail, hold back and release writes, and then check
 * that the mark stops an old record from being used. Restarts are simulated by closing the store
 * and reading it again.
 */
#include "FakeSecureStorage.h"
#include "base/PersistentStore.h"
#include "games/SignInRecord.h"
#include "games/SignInStore.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class TestSignInRecord : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // The same object is given to the store, so tests can look at the stored bytes directly and
    // change how writes behave.
    std::shared_ptr<FakeSecureStorage> keychain;

private slots:
    void init()
    {
        // Named after the function only, so the rows of one data test share this file. The
        // keychain below is new for each row.
        PersistentStore::setLocation(dir.filePath(QStringLiteral("%1.json").arg(QTest::currentTestFunction())));
        keychain = std::make_shared<FakeSecureStorage>();
        PersistentStore::setSecureStorage(keychain);
    }

    // A usable record is an object with a non-empty access_token and a non-empty _id that is a
    // text or a number. The "text" row holds JSON inside a string, which must not be unpacked, and
    // false is what the store returns after a sign-out.
    void usable_data()
    {
        QTest::addColumn<QJsonValue>("record");
        QTest::addColumn<bool>("usable");
        QTest::newRow("complete") << QJsonValue(QJsonObject{{"_id", "u1"}, {"access_token", "t"}}) << true;
        QTest::newRow("numeric id") << QJsonValue(QJsonObject{{"_id", 12}, {"access_token", "t"}}) << true;
        QTest::newRow("no token") << QJsonValue(QJsonObject{{"_id", "u1"}}) << false;
        QTest::newRow("empty token") << QJsonValue(QJsonObject{{"_id", "u1"}, {"access_token", ""}}) << false;
        QTest::newRow("no id") << QJsonValue(QJsonObject{{"access_token", "t"}}) << false;
        QTest::newRow("empty id") << QJsonValue(QJsonObject{{"_id", ""}, {"access_token", "t"}}) << false;
        QTest::newRow("id object") << QJsonValue(QJsonObject{{"_id", QJsonObject{}}, {"access_token", "t"}}) << false;
        QTest::newRow("true") << QJsonValue(true) << false;
        QTest::newRow("text") << QJsonValue("{\"_id\":\"u1\"}") << false;
        QTest::newRow("list") << QJsonValue(QJsonArray{1}) << false;
        QTest::newRow("false") << QJsonValue(false) << false;
    }
    void usable()
    {
        QFETCH(QJsonValue, record);
        QFETCH(bool, usable);
        QCOMPARE(SignInRecord::isUsable(record), usable);
    }

    // parse yields nothing unless the text is a JSON object. A numeric id is turned into text, 7
    // becoming "7", and an answer without a status is not a success.
    void answers()
    {
        QVERIFY(!SignInRecord::parse("<html>"));
        QVERIFY(!SignInRecord::parse("[1]"));
        QVERIFY(!SignInRecord::parse(""));
        const auto ok = SignInRecord::parse(R"({"status":1,"_id":7})");
        QVERIFY(ok);
        QVERIFY(SignInRecord::isSuccess(*ok));
        QCOMPARE(SignInRecord::id(*ok), QStringLiteral("7"));
        QVERIFY(!SignInRecord::isSuccess(*SignInRecord::parse(R"({"status":0})")));
        QVERIFY(!SignInRecord::isSuccess(*SignInRecord::parse(R"({"error":"x"})")));
        QCOMPARE(SignInRecord::error(*SignInRecord::parse(R"({"error":"Tên đã có"})"), "f"), QStringLiteral("Tên đã có"));
        // An error that is not a text is not shown as such; the fallback given by the caller is
        // used instead.
        QCOMPARE(SignInRecord::error(*SignInRecord::parse(R"({"error":5})"), "f"), QStringLiteral("f"));
    }

    void storeKeepsCredentialsOutOfThePlainFile()
    {
        SignInStore::saveLocalLogin(QStringLiteral("tester"), QStringLiteral("a+b&c"));
        SignInStore::saveSignedInData(QJsonObject{{"_id", "u1"}, {"access_token", "secret-token"}});
        SignInStore::setUseLocalLogin(true);
        const auto saved = SignInStore::localLogin();
        QVERIFY(saved);
        QCOMPARE(saved->uname, QStringLiteral("tester"));
        QCOMPARE(saved->pwd, QStringLiteral("a+b&c"));
        QVERIFY(SignInStore::useLocalLogin());
        QVERIFY(!SignInStore::useFaceBookLogin());

        QFile plain(PersistentStore::location());
        QVERIFY(plain.open(QIODevice::ReadOnly));
        const QByteArray text = plain.readAll();
        // Proves that the plain file was really written; without it the two negative checks below
        // would also pass on an empty file.
        QVERIFY(text.contains("useLocalLogin"));
        QVERIFY(!text.contains("a+b&c"));
        QVERIFY(!text.contains("secret-token"));
        QVERIFY(keychain->entries.contains(SignInStore::LOCAL_LOGIN));

        SignInStore::clearSignedInData();
        // A cleared record reads as false, not as Undefined.
        QCOMPARE(SignInStore::signedInData(), QJsonValue(false));
    }

    // The record as the start road reads it, a restart between each step.
    static QJsonValue recordAtStart()
    {
        // Closing the store makes the read below start from what was stored and not from values
        // held in memory.
        PersistentStore::close();
        // Undefined differs from each expected result, so a callback that has not run by the
        // return makes the comparison fail.
        QJsonValue got(QJsonValue::Undefined);
        SignInStore::readSignedInData([&got](const QJsonValue &v) { got = v; });
        return got;
    }

    // A sign-out whose clearing does not reach the keychain leaves a mark in
    // the plain store: the old record is not signed in again while it stands.
    void signOutWithAFailingClear()
    {
        const QJsonObject record{{"_id", "u1"}, {"access_token", "t"}};
        SignInStore::saveSignedInData(record);
        // Switched on only after the save, so the keychain keeps the old record while the clearing
        // fails.
        keychain->failWrites = true;
        // Besides silencing the warning, this fails the test if the message never comes, so it
        // also proves that a write was attempted. It covers one message and has to be repeated for
        // each attempt.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot store the credential SignedInData"));
        SignInStore::clearSignedInData();
        QVERIFY(SignInStore::isSignedOut());
        QVERIFY(keychain->entries.value(SignInStore::SIGNED_IN_DATA).contains("u1"));

        // Each start asks for the clearing again until the keychain confirms it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot store the credential SignedInData"));
        QCOMPARE(recordAtStart(), QJsonValue(false));
        QVERIFY(SignInStore::isSignedOut());
        keychain->failWrites = false;
        // The first start with a working keychain still returns no record, but its clearing gets
        // through and lifts the mark. The start after that relies on the stored false alone.
        QCOMPARE(recordAtStart(), QJsonValue(false));
        QVERIFY(!SignInStore::isSignedOut());
        // The value is stored inside a one-element list.
        QCOMPARE(keychain->entries.value(SignInStore::SIGNED_IN_DATA), QByteArray("[false]"));
        QCOMPARE(recordAtStart(), QJsonValue(false));
    }

    // A new sign-in stored in the keychain ends the mark, but only once it
    // is the latest word on the record.
    void markEndsWithTheLatestStoredRecord()
    {
        const QJsonObject first{{"_id", "u1"}, {"access_token", "t"}};
        const QJsonObject second{{"_id", "u2"}, {"access_token", "s"}};
        SignInStore::saveSignedInData(first);
        // From here the writes wait in the fake, so the clearing and the second sign-in are both
        // unconfirmed and the mark must stand. Once released, the newest write is the sign-in, and
        // the mark ends.
        keychain->hold = true;
        SignInStore::clearSignedInData();
        SignInStore::saveSignedInData(second);
        QVERIFY(SignInStore::isSignedOut());
        keychain->release();
        QVERIFY(!SignInStore::isSignedOut());
        QCOMPARE(recordAtStart(), QJsonValue(second));

        // Signed in, then out: the sign-in's confirmation keeps the mark,
        // and so does the clearing's failure.
        keychain->hold = true;
        SignInStore::saveSignedInData(first);
        SignInStore::clearSignedInData();
        // Confirms only the sign-in of u1. The clearing came after it and is still waiting, so
        // lifting the mark now would bring back a user who has signed out.
        keychain->releaseOne();
        QVERIFY(SignInStore::isSignedOut());
        // Set before the release so that the waiting clearing fails when it is carried out. The
        // keychain then still holds u1, and only the mark keeps it from being used.
        keychain->failWrites = true;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot store the credential SignedInData"));
        keychain->release();
        QVERIFY(SignInStore::isSignedOut());
        keychain->failWrites = false;
        // With writes working again, the start finds the mark and returns false instead of the u1
        // record.
        QCOMPARE(recordAtStart(), QJsonValue(false));
    }

    // A saved login counts only if it is an object with both a name and a password. A name made of
    // a single space is treated as empty.
    void emptyCredentialsAreNone_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::newRow("never saved") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("empty name") << QJsonValue(QJsonObject{{"uname", " "}, {"pwd", "x"}});
        QTest::newRow("empty password") << QJsonValue(QJsonObject{{"uname", "a"}, {"pwd", ""}});
        QTest::newRow("missing") << QJsonValue(QJsonObject{});
        QTest::newRow("not an object") << QJsonValue("a:b");
    }
    void emptyCredentialsAreNone()
    {
        QFETCH(QJsonValue, stored);
        // Undefined marks the row in which nothing is stored at all.
        if (!stored.isUndefined())
            PersistentStore::save(SignInStore::LOCAL_LOGIN, stored);
        QVERIFY(!SignInStore::localLogin());
    }
};

QTEST_GUILESS_MAIN(TestSignInRecord)
#include "tst_signinrecord.moc"
