/*
 * Runs a store purchase as a chain of asynchronous billing steps: initialise, restore what is
 * held, buy, pass the receipt on, restore that product, consume it. A single instance, made by the
 * first purchase, receives each billing answer in onResult, which starts the next step. The
 * waiting product ids decide what a finished restore or consumption leads to. A pack the store
 * already holds is handed over and consumed first, then bought again.
 */
#include "android/AndroidPayment.h"

#include "Language.h"
#include "support/Clock.h"
#include "support/JsonRead.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <memory>

Q_LOGGING_CATEGORY(lcStoreBilling, "keldora.topup.store")

namespace {
std::unique_ptr<AndroidPayment> g_instance;

// A purchase result the server can check: a text receipt and signature.
bool isReceipt(const QJsonObject &o)
{
    // The receipt must not be empty; the signature only has to be a string.
    return o.value(QLatin1String("receipt")).isString() && o.value(QLatin1String("signature")).isString() &&
           !o.value(QLatin1String("receipt")).toString().isEmpty();
}
} // namespace

AndroidPayment *AndroidPayment::current()
{
    return g_instance.get();
}

void AndroidPayment::reset()
{
    // The handler captures the instance, so it is replaced before the instance is destroyed; a
    // later answer would otherwise reach a dead object.
    if (g_instance)
        g_instance->m_billing->setHandler({});
    g_instance.reset();
}

void AndroidPayment::purchase(const QString &productId, Callback callback)
{
    if (!g_instance)
        g_instance.reset(new AndroidPayment(StoreBilling::instance()));
    g_instance->start(productId, std::move(callback));
}

AndroidPayment::AndroidPayment(StoreBilling *billing) : m_billing(billing)
{
    m_billing->setHandler([this](StoreBilling::Result result, const QString &text) { onResult(result, text); });
}

void AndroidPayment::start(const QString &productId, Callback callback)
{
    // One purchase is tracked at a time: a later call replaces the waiting product and callback,
    // and a step already under way then serves the new one.
    m_callback = std::move(callback);
    m_awaitPurchase = productId;
    if (m_restored) {
        buy();
        return;
    }
    startBilling();
}

void AndroidPayment::startBilling()
{
    // A successful initialisation starts the first restore itself, so the lower half serves a
    // purchase made after a restore failed or timed out.
    if (!m_initialised) {
        if (m_initAsked)
            return;
        m_initAsked = true;
        armWait();
        m_billing->initialise(Language::ANDROID_IAB_LICENSE_KEY);
        return;
    }
    if (m_restoreAsked)
        return;
    m_restoreAsked = true;
    armWait();
    // An empty id list marks a full restore, whose answer replaces everything known as held.
    m_restoreIds.clear();
    m_billing->restore();
}

void AndroidPayment::armWait()
{
    // Only one timer runs, and re-arming gives initialisation and restore a full WAIT_MS each.
    if (m_wait)
        m_wait->cancel();
    m_wait = Clock::callLater(this, WAIT_MS, [this] {
        qCWarning(lcStoreBilling) << "the store's billing did not answer in time";
        // Clearing the asked flags lets the next purchase try again, and clearing the product
        // keeps a late answer from buying it.
        m_initAsked = false;
        m_restoreAsked = false;
        m_awaitPurchase.clear();
        fail();
    });
}

void AndroidPayment::buy()
{
    if (m_awaitPurchase.isEmpty())
        return;
    m_billing->purchase(m_awaitPurchase);
}

void AndroidPayment::fail(const QString &text)
{
    // The member is emptied before the call, so a callback that starts a new purchase does not
    // lose its own callback, and none runs twice.
    Callback callback = std::move(m_callback);
    m_callback = {};
    if (callback)
        callback(true, text);
}

void AndroidPayment::onResult(StoreBilling::Result result, const QString &text)
{
    using R = StoreBilling::Result;
    switch (result) {
    case R::InitSuccess:
        m_initialised = true;
        m_initAsked = false;
        m_restoreAsked = true;
        armWait();
        m_restoreIds.clear();
        m_billing->restore();
        break;
    case R::InitError:
        if (m_wait)
            m_wait->cancel();
        m_initAsked = false;
        qCWarning(lcStoreBilling) << "billing initialisation failed:" << text;
        fail(text);
        break;
    case R::RestoreSuccess:
        onRestored(text);
        break;
    case R::RestoreError:
        if (m_wait)
            m_wait->cancel();
        m_restored = false;
        m_restoreAsked = false;
        qCWarning(lcStoreBilling) << "restore failed:" << text;
        fail(text);
        break;
    case R::PurchaseSuccess:
        onPurchased(text);
        break;
    case R::PurchaseAlreadyOwned:
        onOwned();
        break;
    case R::PurchaseError:
        m_awaitPurchase.clear();
        fail(text);
        break;
    case R::ConsumeSuccess:
        m_awaitConsume.clear();
        // After a normal purchase no product waits and this does nothing; after consuming a held
        // pack the product still waits and is bought now.
        buy();
        break;
    case R::ConsumeError:
        qCWarning(lcStoreBilling) << "consumption failed:" << text;
        m_awaitConsume.clear();
        fail(text);
        break;
    }
}

void AndroidPayment::onRestored(const QString &text)
{
    if (m_wait)
        m_wait->cancel();
    m_restored = true;
    m_restoreAsked = false;
    // The answer lists what the store holds of the products asked about.
    if (m_restoreIds.isEmpty())
        m_owned.clear();
    // A limited restore drops only the ids it asked about: with a and b held, asking for a and
    // getting an empty list leaves b.
    for (const QString &id : std::exchange(m_restoreIds, {}))
        m_owned.remove(id);
    // Text that is not a JSON array yields no entries.
    for (const QJsonValue &v : QJsonDocument::fromJson(text.toUtf8()).array()) {
        const QJsonObject owned = v.toObject();
        const QString id = JsonRead::text(owned.value(QLatin1String("productId")));
        if (!id.isEmpty() && isReceipt(owned))
            m_owned.insert(id, QString::fromUtf8(QJsonDocument(owned).toJson(QJsonDocument::Compact)));
    }
    if (!m_ownedUnsent.isEmpty()) {
        // The held pack is consumed first; its consumption buys it again.
        const QString id = std::exchange(m_ownedUnsent, QString());
        // The hand-over comes first because consume forgets the stored receipt.
        handOver(id);
        consume(id);
        return;
    }
    if (!m_awaitPurchase.isEmpty()) {
        buy();
        return;
    }
    if (!m_awaitConsume.isEmpty())
        consume(m_awaitConsume);
}

void AndroidPayment::onPurchased(const QString &text)
{
    const QJsonObject result = QJsonDocument::fromJson(text.toUtf8()).object();
    if (!isReceipt(result)) {
        // Nothing to hand to the server: the pack stays in the store.
        qCWarning(lcStoreBilling) << "purchase result without receipt and signature";
        m_awaitPurchase.clear();
        fail();
        return;
    }
    m_owned.remove(m_awaitPurchase);
    Callback callback = std::move(m_callback);
    m_callback = {};
    if (callback)
        callback(false, text);
    if (m_awaitPurchase.isEmpty())
        return;
    // Moving the id from purchase to consumption makes onRestored consume the pack instead of
    // buying it again.
    m_awaitConsume = std::exchange(m_awaitPurchase, QString());
    restoreOnly({m_awaitConsume});
}

void AndroidPayment::onOwned()
{
    if (m_awaitPurchase.isEmpty())
        return;
    // The product stays in m_awaitPurchase here, which is what makes ConsumeSuccess buy it
    // afterwards.
    if (m_owned.contains(m_awaitPurchase)) {
        handOver(m_awaitPurchase);
        consume(m_awaitPurchase);
        return;
    }
    // Its receipt comes with a restore of that product.
    m_ownedUnsent = m_awaitPurchase;
    restoreOnly({m_awaitPurchase});
}

void AndroidPayment::restoreOnly(const QStringList &productIds)
{
    m_restoreIds = productIds;
    m_billing->restore(productIds);
}

void AndroidPayment::consume(const QString &productId)
{
    m_owned.remove(productId);
    m_billing->consume(productId);
}

void AndroidPayment::handOver(const QString &productId)
{
    // Taking the entry out means the same stored receipt is not handed over twice.
    const QString result = m_owned.take(productId);
    if (result.isEmpty()) {
        qCWarning(lcStoreBilling) << "a held pack without a receipt is consumed";
        return;
    }
    if (ownedReceipt)
        ownedReceipt(result);
}
