/*
 * Checks how CData::initialize() reads the stored switches and starts the hub after a sign-in. The
 * hub is reached only through two replaceable functions, which the tests swap for ones that count
 * their calls, so no connection is made. The first sign-in schedules the making of the hub about
 * 200 ms later, and sign-ins after that reconnect the existing one. Time is moved by hand, and
 * init() and cleanup() reset the global state around each test.
 */
#include "CData.h"
#include "FakeSecureStorage.h"
#include "base/PersistentStore.h"
#include "support/Clock.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// The hub is a UI-side object: here it is a token that is never dereferenced.
class TestCDataInitialize : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    int made = 0;
    int connects = 0;
    QStringList madeWith;
    char hubToken = 0;

    // Only the address is used, for comparing pointers; calling anything through it would be
    // undefined behaviour.
    SocketLogic *fakeHub() { return reinterpret_cast<SocketLogic *>(&hubToken); }

private slots:
    void init()
    {
        // One store file per test function, so stored switches do not leak between tests. Data
        // rows of the same function share a file, which is why readsSwitches() saves all three
        // keys in each row.
        PersistentStore::setLocation(dir.filePath(QString(QTest::currentTestFunction()) + ".json"));
        PersistentStore::setSecureStorage(std::make_shared<FakeSecureStorage>());
        Clock::setManual(true);
        made = connects = 0;
        madeWith.clear();
        CData::socketLogic = nullptr;
        CData::mute = false;
        // Set against the default, so that a test can see initialize() turn it on when nothing is
        // stored.
        CData::vibrate = false;
        CData::autoMoveCard = true;
        CData::makeSocketLogic = [this] {
            ++made;
            // Notes the user at the moment the hub is made, not at the moment initialize() was
            // called.
            madeWith << CData::userInfo.toObject().value("_id").toString();
            return fakeHub();
        };
        CData::connectSocketLogic = [this](SocketLogic *hub) {
            // On a mismatch QCOMPARE returns from this lambda only, so the connection is not
            // counted.
            QCOMPARE(hub, fakeHub());
            ++connects;
        };
    }

    void cleanup()
    {
        // Lets a hub that is still pending be made while the maker is set and the clock is manual.
        // After this the pointers can be cleared without a late call filling socketLogic again for
        // the next test.
        Clock::advance(1000);
        Clock::setManual(false);
        CData::socketLogic = nullptr;
        CData::makeSocketLogic = nullptr;
        CData::connectSocketLogic = nullptr;
    }

    // The hub is due between 150 and 200 ms after the first call. The second call at 150 ms
    // neither postpones it nor adds another, so at 200 ms there is one hub, made with the "second"
    // user.
    void makesHubOnceAfterDelay()
    {
        CData::userInfo = QJsonObject{{"_id", "first"}};
        CData::initialize();
        Clock::advance(150);
        QCOMPARE(made, 0);
        // A second sign-in before the hub exists makes no second hub; the
        // pending one takes the record of its own moment.
        CData::userInfo = QJsonObject{{"_id", "second"}};
        CData::initialize();
        Clock::advance(50);
        QCOMPARE(made, 1);
        QCOMPARE(madeWith, QStringList{"second"});
        QCOMPARE(CData::socketLogic, fakeHub());
        QCOMPARE(connects, 0);

        // Later sign-ins only reconnect.
        CData::initialize();
        Clock::advance(1000);
        QCOMPARE(made, 1);
        QCOMPARE(connects, 1);
    }

    // Two of the stored keys have the opposite sense of the fields: "vibation_off" true gives
    // vibrate false, and the same goes for "auto_move_card_off". An absent key counts as false, so
    // vibration and automatic card moves are on by default. The key spelling must stay as it is to
    // match stored data.
    void readsSwitches_data()
    {
        QTest::addColumn<QJsonValue>("soundMute");
        QTest::addColumn<QJsonValue>("vibationOff");
        QTest::addColumn<QJsonValue>("autoMoveCardOff");
        QTest::addColumn<bool>("mute");
        QTest::addColumn<bool>("vibrate");
        QTest::addColumn<bool>("autoMoveCard");
        const QJsonValue absent(QJsonValue::Undefined);
        QTest::newRow("all absent") << absent << absent << absent << false << true << true;
        QTest::newRow("all false") << QJsonValue(false) << QJsonValue(false) << QJsonValue(false) << false << true
                                   << true;
        QTest::newRow("all true") << QJsonValue(true) << QJsonValue(true) << QJsonValue(true) << true << false
                                  << false;
        QTest::newRow("mixed") << QJsonValue(true) << absent << QJsonValue(false) << true << true << true;
    }

    void readsSwitches()
    {
        QFETCH(QJsonValue, soundMute);
        QFETCH(QJsonValue, vibationOff);
        QFETCH(QJsonValue, autoMoveCardOff);
        PersistentStore::save("sound_mute", soundMute);
        PersistentStore::save("vibation_off", vibationOff);
        PersistentStore::save("auto_move_card_off", autoMoveCardOff);
        CData::initialize();
        QTEST(CData::mute, "mute");
        QTEST(CData::vibrate, "vibrate");
        QTEST(CData::autoMoveCard, "autoMoveCard");
    }

    void storedFalseDoesNotUnmute()
    {
        // A stored false never clears a mute set in this run.
        CData::mute = true;
        PersistentStore::save("sound_mute", false);
        CData::initialize();
        QVERIFY(CData::mute);
    }

    // The first call finds nothing stored and turns vibration on. With the hub made after 200 ms,
    // the second call only reconnects, so the switch saved in between is not picked up.
    void switchesAreReadOncePerRun()
    {
        CData::initialize();
        Clock::advance(200);
        PersistentStore::save("vibation_off", true);
        CData::initialize();
        QVERIFY(CData::vibrate);
        QCOMPARE(connects, 1);
    }

    // A missing maker must give a warning and leave the hub null instead of crashing.
    // ignoreMessage() also fails the test if the warning does not come.
    void withoutMakerNothingStarts()
    {
        CData::makeSocketLogic = nullptr;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be started"));
        CData::initialize();
        Clock::advance(1000);
        QVERIFY(!CData::socketLogic);
    }
};

QTEST_GUILESS_MAIN(TestCDataInitialize)
#include "tst_cdata_initialize.moc"
