// The house rules' helpers: the host test and the lock password, always four
// digits, drawn anew only while the table is unlocked.

#include "CData.h"
#include "views/table/HouseRules.h"
#include "views/table/LockPassword.h"

#include <QJsonObject>
#include <QTest>

// The helpers take no arguments and read CData's static objects, which outlive a test function. A
// test that depends on them therefore fills them itself before the call and trusts nothing left by
// an earlier row.
class TestHouseRules : public QObject
{
    Q_OBJECT
private slots:
    void hostIsIdentity_data()
    {
        QTest::addColumn<QJsonValue>("hostid");
        QTest::addColumn<QJsonValue>("uid");
        QTest::addColumn<bool>("match");
        QTest::addColumn<bool>("host");
        QTest::newRow("same text") << QJsonValue("u1") << QJsonValue("u1") << true << true;
        QTest::newRow("same number") << QJsonValue(7) << QJsonValue(7) << true << true;
        // Ids are compared with their JSON type: the number 7 and the text "7" do not make a host.
        QTest::newRow("number and text") << QJsonValue(7) << QJsonValue("7") << true << false;
        QTest::newRow("other player") << QJsonValue("u2") << QJsonValue("u1") << true << false;
        // Two undefined values compare equal in Qt, so plain equality would make everyone host
        // here; missing ids must give false.
        QTest::newRow("both missing") << QJsonValue(QJsonValue::Undefined) << QJsonValue(QJsonValue::Undefined) << true
                                      << false;
        QTest::newRow("no match") << QJsonValue("u1") << QJsonValue("u1") << false << false;
    }
    void hostIsIdentity()
    {
        QFETCH(QJsonValue, hostid);
        QFETCH(QJsonValue, uid);
        QFETCH(bool, match);
        QFETCH(bool, host);
        CData::userHandshakeData = uid.isUndefined() ? QJsonObject{} : QJsonObject{{"uid", uid}};
        // Reset first, so that the "no match" row really has an empty optional and not the match
        // of the row before.
        CData::models.match.currentMatchObj.reset();
        if (match)
            CData::models.match.currentMatchObj =
                hostid.isUndefined() ? QJsonObject{} : QJsonObject{{"hostid", hostid}};
        QCOMPARE(HouseRules::isHost(), host);
    }

    void drawsFourDigits()
    {
        // Both start beyond the far end of the range, so the first draw replaces them.
        int smallest = 10000;
        int largest = 0;
        for (int i = 0; i < 50000; ++i) {
            const QString password = LockPassword::draw();
            QCOMPARE(password.size(), 4);
            const int n = password.toInt();
            smallest = std::min(smallest, n);
            largest = std::max(largest, n);
        }
        // With the length check above, this rules out a leading zero: "0123" has four characters
        // but reads as 123.
        QVERIFY(smallest >= 1000);
        QVERIFY(largest <= 9999);
        // Both ends are reached: the draw spans the whole range.
        QVERIFY(smallest < 1010);
        QVERIFY(largest > 9989);
    }

    void renew_data()
    {
        QTest::addColumn<QJsonValue>("ls");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("unlocked 0") << QJsonValue(0) << true;
        QTest::newRow("unlocked missing") << QJsonValue(QJsonValue::Undefined) << true;
        // Being locked is not the same as being non-zero: 2 still counts as unlocked, while 1
        // locks as number or as text.
        QTest::newRow("unlocked 2") << QJsonValue(2) << true;
        QTest::newRow("locked 1") << QJsonValue(1) << false;
        QTest::newRow("locked text") << QJsonValue("1") << false;
    }
    void renew()
    {
        QFETCH(QJsonValue, ls);
        QFETCH(bool, drawn);
        // The old password has two digits, so it cannot be mistaken for a drawn one, which has
        // four.
        QJsonObject ti{{"cc", 1000}, {"lp", "12"}, {"kept", "x"}};
        if (!ls.isUndefined())
            ti.insert("ls", ls);
        CData::objTableInfo = QJsonObject{{"id", "t1"}, {"ti", ti}};
        QCOMPARE(LockPassword::isLocked(), !drawn);

        const QString first = LockPassword::renew();
        // Read again from CData, since ti above is a separate value that the renewal does not
        // touch.
        const QJsonObject after = CData::objTableInfo.value("ti").toObject();
        QCOMPARE(after.value("lp").toString(), first);
        QCOMPARE(LockPassword::current(), first);
        QCOMPARE(after.value("kept").toString(), QString("x"));
        QCOMPARE(after.value("cc").toInt(), 1000);
        QCOMPARE(CData::objTableInfo.value("id").toString(), QString("t1"));
        if (!drawn) {
            QCOMPARE(first, QString("12"));
            return;
        }
        QCOMPARE(first.size(), 4);
        // Every renewal draws again; a few in a row cannot all repeat.
        QStringList seen{first};
        for (int i = 0; i < 5; ++i)
            seen << LockPassword::renew();
        seen.removeDuplicates();
        QVERIFY(seen.size() > 1);
    }

    void renewWithoutRules()
    {
        // Without any "ti" object the table counts as unlocked, and the renewal has to create the
        // object to store the password.
        CData::objTableInfo = QJsonObject{};
        const QString password = LockPassword::renew();
        QCOMPARE(CData::objTableInfo.value("ti").toObject().value("lp").toString(), password);
        QCOMPARE(password.size(), 4);
    }
};

QTEST_GUILESS_MAIN(TestHouseRules)
#include "tst_houserules.moc"
