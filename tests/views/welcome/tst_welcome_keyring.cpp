#include "KeyringControl.h"
#include "WelcomeFixture.h"

#include "components/BusyIndicator.h"
#include "components/WebEngineSetup.h"
#include "platform/KeychainStorage.h"

#include <QUuid>

// The start road against the sandbox with the real Secret Service of its
// own keyring: locked, its unlock prompt showing, unlocked later, and a
// sign-out whose clearing it refused.
class TestWelcomeKeyring : public QObject
{
    Q_OBJECT

    SandboxControl sandbox;
    KeyringControl keyring;
    QTemporaryDir dir;
    QString service;
    std::unique_ptr<WelcomeRun> run;

    // A restart of the app: the same store file, a new keychain client.
    void restart()
    {
        run.reset();
        run = std::make_unique<WelcomeRun>();
        WelcomeSession::reset(dir, QString::fromLatin1(QTest::currentTestFunction()),
                              std::make_shared<KeychainStorage>(service));
    }
    QJsonArray web(const QString &path)
    {
        return sandbox.log(QStringLiteral("kind=web&path=") + QString::fromLatin1(QUrl::toPercentEncoding(path)));
    }
    QByteArray keychainEntry(const QString &key)
    {
        KeychainStorage keychain(service);
        std::optional<QByteArray> entry;
        keychain.read(key, [&entry](const SecureStorage::ReadResult &r) { entry = r.data.value_or("none"); });
        return waitFor([&entry] { return entry.has_value(); }) ? *entry : QByteArray("no answer");
    }
    // Signed in as "tester" before: the record, the saved account and its flag.
    QJsonObject signedInBefore()
    {
        const QJsonObject record = sandbox.signIn("tester");
        SignInStore::saveSignedInData(record);
        SignInStore::saveLocalLogin("tester", "123456");
        SignInStore::setUseLocalLogin(true);
        if (!PersistentStore::finishPending(10000))
            return {};
        return record;
    }

private slots:
    void initTestCase()
    {
        if (!sandbox.isValid())
            QFAIL(qPrintable(sandbox.error()));
        if (!keyring.error().isEmpty())
            QFAIL(qPrintable(keyring.error()));
        QString error;
        QVERIFY2(WelcomeSession::loadSandboxSettings(sandbox, &error), qPrintable(error));
    }
    void init()
    {
        QVERIFY(sandbox.reset());
        service = "keldora-test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
        restart();
    }
    void cleanup()
    {
        run.reset();
        keyring.closePrompts();
        if (keyring.isLocked())
            QVERIFY(keyring.unlock());
    }

    // The keyring is locked and its unlock prompt shows at start: the splash
    // spins on while the keychain waits. Once the player unlocks it and the
    // prompt goes, the road goes on, and the keychain is asked again.
    void lockedKeyringUnlockedLater()
    {
        const QJsonObject record = signedInBefore();
        QVERIFY(record.contains("access_token"));
        restart();
        QVERIFY(keyring.lock());
        QVERIFY(keyring.holdPrompts());

        run->start();
        QVERIFY(waitFor([this] { return keyring.prompts() > 0; }));
        BusyIndicator *spinner = run->welcome()->rootElement->indicator;
        const int step = spinner->step();
        QTest::qWait(4 * BusyIndicator::STEP_MS);
        QVERIFY(spinner->isSpinning());
        QVERIFY(spinner->step() != step);
        QVERIFY(run->welcome()->isIndicatorShowing());
        QVERIFY(!run->panel());
        QCOMPARE(run->hubStarts, 0);

        // Unlocked while the prompt shows; the prompt closes. That read found
        // nothing, so the panel shows and signs the saved account in, which
        // the keychain now answers.
        QVERIFY(keyring.unlock());
        keyring.closePrompts();
        QTRY_COMPARE_WITH_TIMEOUT(run->hubStarts, 1, WelcomeRun::WaitMs);
        QCOMPARE(web("/game/signin").size(), 1);
        QVERIFY(waitFor([] { return WelcomeRun::lobbyShown(); }));

        // The next start signs in from the record the keychain kept.
        restart();
        run->start();
        QTRY_COMPARE_WITH_TIMEOUT(run->hubStarts, 1, WelcomeRun::WaitMs);
        QVERIFY(!run->panel());
        QCOMPARE(web("/game/signin").size(), 1);
    }

    // The keyring is locked when the player signs out, so its record cannot
    // be cleared; unlocked again, the next start still shows the panel.
    void signOutWithAFailingClearThenAStart()
    {
        const QJsonObject record = signedInBefore();
        QVERIFY(record.contains("access_token"));
        CData::userInfo = record;
        Welcome::startsRoad = false;
        run->start();
        Welcome::startsRoad = true;
        QVERIFY(keyring.lock());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot store the credential SignedInData"));
        V::navigator()->replaceView(viewClass<Welcome>(), {{"logout", true}}, QStringLiteral("right"));
        QTRY_VERIFY_WITH_TIMEOUT(run->panelShown(), WelcomeRun::WaitMs);
        QVERIFY(PersistentStore::finishPending(10000));
        QVERIFY(SignInStore::isSignedOut());

        restart();
        QVERIFY(keyring.unlock());
        QVERIFY(keychainEntry(SignInStore::SIGNED_IN_DATA).contains(record.value("_id").toString().toUtf8()));
        run->start();
        QTRY_VERIFY_WITH_TIMEOUT(run->panelShown(), WelcomeRun::WaitMs);
        QTest::qWait(500);
        QCOMPARE(run->hubStarts, 0);
        QVERIFY(web("/game/signin").isEmpty());
        // The start asked for the clearing again, and this time it held.
        QTRY_VERIFY_WITH_TIMEOUT(!SignInStore::isSignedOut(), WelcomeRun::WaitMs);
        QCOMPARE(keychainEntry(SignInStore::SIGNED_IN_DATA), QByteArray("[false]"));
    }
};

int main(int argc, char *argv[])
{
    WebEngineSetup::prepare();
    QApplication app(argc, argv);
    TestWelcomeKeyring test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_welcome_keyring.moc"
