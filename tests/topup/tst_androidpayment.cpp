// The store link on a scripted store: a first purchase waits for the
// billing's initialisation and restore, a held pack is handed over before it
// is consumed and bought again, failures end the purchase and the next one
// starts the billing again, and a silent billing gives up after its wait.

#include "FakeStoreBilling.h"

#include "Language.h"
#include "android/AndroidPayment.h"
#include "support/Clock.h"

#include <QJsonDocument>
#include <QTest>

namespace {
struct Outcome
{
    int calls = 0;
    bool error = false;
    QString text;
};
} // namespace

class TestAndroidPayment : public QObject
{
    Q_OBJECT
    std::unique_ptr<FakeStoreBilling> store;
    Outcome outcome;
    QStringList handedOver;

    void buy(const QString &id)
    {
        AndroidPayment::purchase(id, [this](bool error, const QString &text) {
            ++outcome.calls;
            outcome.error = error;
            outcome.text = text;
        });
    }

private slots:
    void init()
    {
        Clock::setManual(true);
        store = std::make_unique<FakeStoreBilling>();
        outcome = {};
        handedOver.clear();
        AndroidPayment::ownedReceipt = [this](const QString &result) {
            // Handed over before the store is asked to consume it.
            QVERIFY(!store->calls.last().startsWith("consume"));
            handedOver << QJsonDocument::fromJson(result.toUtf8()).object().value("receipt").toString();
        };
    }
    void cleanup()
    {
        AndroidPayment::reset();
        AndroidPayment::ownedReceipt = {};
        store.reset();
        Clock::setManual(false);
    }

    // Step by step, as the store answers late: nothing is bought before the
    // restore; the bought pack is consumed after a restore of that product.
    void firstPurchaseWaitsForRestore()
    {
        buy("p1");
        QCOMPARE(store->calls, QStringList{"init"});
        QCOMPARE(store->lastKey, Language::ANDROID_IAB_LICENSE_KEY);
        store->answer(StoreBilling::Result::InitSuccess);
        QCOMPARE(store->calls.last(), QStringLiteral("restore"));
        store->answer(StoreBilling::Result::RestoreSuccess, "[]");
        QCOMPARE(store->calls.last(), QStringLiteral("purchase:p1"));
        const QJsonObject bought = store->receiptOf("p1");
        const QString result = QString::fromUtf8(QJsonDocument(bought).toJson(QJsonDocument::Compact));
        store->answer(StoreBilling::Result::PurchaseSuccess, result);
        QCOMPARE(outcome.calls, 1);
        QVERIFY(!outcome.error);
        QCOMPARE(outcome.text, result);
        QCOMPARE(store->calls.last(), QStringLiteral("restore:p1"));
        store->answer(StoreBilling::Result::RestoreSuccess, "[]");
        QCOMPARE(store->calls.last(), QStringLiteral("consume:p1"));
        store->answer(StoreBilling::Result::ConsumeSuccess);
        QVERIFY(handedOver.isEmpty());

        // Once restored, a purchase goes to the store at once.
        buy("p2");
        QCOMPARE(store->calls.last(), QStringLiteral("purchase:p2"));
        QCOMPARE(store->calls.count("init"), 1);
    }

    // A pack still held from an earlier run: its receipt is handed over,
    // then it is consumed and bought again, whether the first restore
    // listed it or a restore of that product is needed.
    void heldPackHandedOverThenBought_data()
    {
        QTest::addColumn<bool>("listedAtStart");
        QTest::newRow("listed by the first restore") << true;
        QTest::newRow("owned after the first restore") << false;
    }
    void heldPackHandedOverThenBought()
    {
        QFETCH(bool, listedAtStart);
        store->autoAnswer = true;
        const QJsonObject old = store->receiptOf("p1");
        if (listedAtStart) {
            store->owned.insert("p1", old);
            buy("p1");
        } else {
            buy("p0");
            store->owned.insert("p1", old);
            buy("p1");
        }
        QCOMPARE(handedOver, QStringList{old.value("receipt").toString()});
        QCOMPARE(outcome.calls, listedAtStart ? 1 : 2);
        QVERIFY(!outcome.error);
        QVERIFY(outcome.text.contains("p1"));
        QVERIFY(!outcome.text.contains(old.value("receipt").toString()));
        QVERIFY(store->calls.indexOf("consume:p1") < store->calls.lastIndexOf("purchase:p1"));
        // The new pack was consumed too.
        QVERIFY(!store->owned.contains("p1"));
    }

    // Each failure ends the purchase; the next one starts where it failed.
    void failuresEndThePurchase_data()
    {
        QTest::addColumn<int>("failAt");
        QTest::addColumn<QString>("nextCall");
        QTest::newRow("init") << 0 << "init";
        QTest::newRow("restore") << 1 << "restore";
        QTest::newRow("purchase") << 2 << "purchase:p";
    }
    void failuresEndThePurchase()
    {
        QFETCH(int, failAt);
        QFETCH(QString, nextCall);
        using R = StoreBilling::Result;
        buy("p");
        if (failAt == 0) {
            store->answer(R::InitError, "no");
        } else {
            store->answer(R::InitSuccess);
            if (failAt == 1) {
                store->answer(R::RestoreError, "no");
            } else {
                store->answer(R::RestoreSuccess, "[]");
                store->answer(R::PurchaseError, "cancelled");
            }
        }
        QCOMPARE(outcome.calls, 1);
        QVERIFY(outcome.error);
        store->calls.clear();
        buy("p");
        QCOMPARE(store->calls, QStringList{nextCall});
    }

    // A result the server could not check is a failure: nothing consumed.
    void resultWithoutReceipt()
    {
        store->autoAnswer = true;
        buy("p");
        store->autoAnswer = false;
        store->calls.clear();
        buy("p");
        store->answer(StoreBilling::Result::PurchaseSuccess, R"({"receipt":"x"})");
        QVERIFY(outcome.error);
        QVERIFY(store->calls.filter("consume").isEmpty());
        QVERIFY(store->calls.filter("restore").isEmpty());
    }

    // An initialisation or restore that never answers gives up after the
    // wait; a late answer then buys nothing, and the next purchase starts again.
    void silentBillingGivesUp_data()
    {
        QTest::addColumn<bool>("initAnswers");
        QTest::newRow("initialisation") << false;
        QTest::newRow("restore") << true;
    }
    void silentBillingGivesUp()
    {
        QFETCH(bool, initAnswers);
        buy("p");
        if (initAnswers)
            store->answer(StoreBilling::Result::InitSuccess);
        Clock::advance(AndroidPayment::WAIT_MS - 1);
        QCOMPARE(outcome.calls, 0);
        Clock::advance(1);
        QCOMPARE(outcome.calls, 1);
        QVERIFY(outcome.error);
        if (initAnswers) {
            store->answer(StoreBilling::Result::RestoreSuccess, "[]");
            QVERIFY(store->calls.filter("purchase").isEmpty());
        }
        store->calls.clear();
        buy("p");
        QCOMPARE(store->calls, QStringList{initAnswers ? QStringLiteral("purchase:p") : QStringLiteral("init")});
    }
};

QTEST_GUILESS_MAIN(TestAndroidPayment)
#include "tst_androidpayment.moc"
