#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The phone store's in-app billing. Every operation answers later through
// the one result handler, with the result and its text: the purchase result
// (a JSON text with "receipt" and "signature") for PurchaseSuccess, the
// owned purchases (a JSON list of {productId, receipt, signature}) for
// RestoreSuccess, the store's message for the errors.
class StoreBilling
{
public:
    enum class Result {
        InitSuccess,
        InitError,
        RestoreSuccess,
        RestoreError,
        PurchaseSuccess,
        PurchaseAlreadyOwned,
        PurchaseError,
        ConsumeSuccess,
        ConsumeError,
    };
    using Handler = std::function<void(Result result, const QString &text)>;

    virtual ~StoreBilling() = default;

    // Replaces the handler of every result.
    virtual void setHandler(Handler handler) = 0;
    // With the app's public key (Base64 of the X.509 key).
    virtual void initialise(const QString &publicKey) = 0;
    // Brings the owned products up to date: all of them, or those listed.
    virtual void restore(const QStringList &productIds = {}) = 0;
    // Buys the product as a consumable in-app product.
    virtual void purchase(const QString &productId) = 0;
    // Makes the product purchasable again.
    virtual void consume(const QString &productId) = 0;

    // The platform's facility (the desktop one unless another is set).
    static StoreBilling *instance();
    // Not owned; nullptr restores the desktop one.
    static void setInstance(StoreBilling *billing);
};
