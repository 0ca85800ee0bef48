#include "FakeSecureStorage.h"
#include "base/PersistentStore.h"
#include "social/Messages.h"

#include <QTemporaryDir>
#include <QtTest>

class TestMessages : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void init()
    {
        PersistentStore::setLocation(dir.filePath(QString(QTest::currentTestFunction()) + ".json"));
        PersistentStore::setSecureStorage(std::make_shared<FakeSecureStorage>());
    }

    void greetingCounterStartsAtZero()
    {
        Messages messages;
        QCOMPARE(messages.numShowGreeting, 0);
        QCOMPARE(messages.unreadCount, 0);
        QCOMPARE(PersistentStore::get("numShowGreeting"), QJsonValue(0));
    }

    void greetingCounterIsKept()
    {
        PersistentStore::save("numShowGreeting", 4);
        Messages messages;
        QCOMPARE(messages.numShowGreeting, 4);
        QCOMPARE(PersistentStore::get("numShowGreeting"), QJsonValue(4));
        QVERIFY(messages.locked.isEmpty());
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
