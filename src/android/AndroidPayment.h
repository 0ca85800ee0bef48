#pragma once

#include "platform/StoreBilling.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class DelayedCall;

// The one link to the store's billing for the run, made by the first
// purchase. A purchase waits for the billing's initialisation and restore;
// a pack the store still holds is consumed, then bought. After a failed
// initialisation or restore the next purchase starts the billing again, and
// either left unanswered for WAIT_MS ends the purchase as failed.
class AndroidPayment : public QObject
{
    Q_OBJECT
public:
    static constexpr int WAIT_MS = 30000;

    // error false: text is the purchase result; error true: the store's text.
    using Callback = std::function<void(bool error, const QString &text)>;
    // A purchase result ({receipt, signature}) of a pack the store holds.
    using OwnedReceipt = std::function<void(const QString &result)>;

    // Buys the product; the callback replaces one still waiting.
    static void purchase(const QString &productId, Callback callback);
    // Hands over, before it is consumed, the receipt of a pack the store
    // still holds from an earlier purchase.
    static inline OwnedReceipt ownedReceipt;

    // The run's instance, or null before the first purchase.
    static AndroidPayment *current();
    // Forgets the instance (tests).
    static void reset();

    bool restored() const { return m_restored; }
    QString awaitingPurchase() const { return m_awaitPurchase; }
    QString awaitingConsumption() const { return m_awaitConsume; }

private:
    explicit AndroidPayment(StoreBilling *billing);
    void start(const QString &productId, Callback callback);
    void startBilling();
    void onResult(StoreBilling::Result result, const QString &text);
    void onRestored(const QString &text);
    void onPurchased(const QString &text);
    void onOwned();
    void handOver(const QString &productId);
    void restoreOnly(const QStringList &productIds);
    void consume(const QString &productId);
    void buy();
    void armWait();
    void fail(const QString &text = {});

    StoreBilling *m_billing;
    bool m_initialised = false;
    bool m_initAsked = false;
    bool m_restored = false;
    bool m_restoreAsked = false;
    QString m_awaitPurchase;
    QString m_awaitConsume;
    QString m_ownedUnsent;
    QHash<QString, QString> m_owned;
    QStringList m_restoreIds;
    Callback m_callback;
    QPointer<DelayedCall> m_wait;
};
