#pragma once

#include "android/AndroidPayment.h"
#include "platform/StoreBilling.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QStringList>

// A scripted store: it records every call and answers only when the test
// says so (answer()), or at once for the calls named in autoAnswer. It
// keeps the products the player owns, each with its receipt.
class FakeStoreBilling : public StoreBilling
{
public:
    using R = StoreBilling::Result;

    FakeStoreBilling() { StoreBilling::setInstance(this); }
    ~FakeStoreBilling() override
    {
        // The run's store link goes with the store it holds.
        AndroidPayment::reset();
        StoreBilling::setInstance(nullptr);
    }

    QStringList calls;                // "init", "restore", "restore:p", "purchase:p", "consume:p"
    QMap<QString, QJsonObject> owned; // product id -> {receipt, signature}
    bool autoAnswer = false;          // answer each call at once, as a store would
    int receipts = 0;

    void setHandler(Handler handler) override { m_handler = std::move(handler); }
    void initialise(const QString &key) override
    {
        lastKey = key;
        calls << "init";
        if (autoAnswer)
            answer(R::InitSuccess);
    }
    void restore(const QStringList &ids) override
    {
        calls << (ids.isEmpty() ? QStringLiteral("restore") : "restore:" + ids.join(','));
        if (autoAnswer)
            answer(R::RestoreSuccess, ownedList());
    }
    void purchase(const QString &id) override
    {
        calls << "purchase:" + id;
        if (!autoAnswer)
            return;
        if (owned.contains(id)) {
            answer(R::PurchaseAlreadyOwned);
            return;
        }
        const QJsonObject bought = receiptOf(id);
        owned.insert(id, bought);
        answer(R::PurchaseSuccess, QString::fromUtf8(QJsonDocument(bought).toJson(QJsonDocument::Compact)));
    }
    void consume(const QString &id) override
    {
        calls << "consume:" + id;
        if (autoAnswer) {
            owned.remove(id);
            answer(R::ConsumeSuccess);
        }
    }

    void answer(R result, const QString &text = {})
    {
        if (m_handler)
            m_handler(result, text);
    }
    // A new receipt of the product.
    QJsonObject receiptOf(const QString &id)
    {
        ++receipts;
        return {{"receipt", QStringLiteral("{\"productId\":\"%1\",\"n\":%2}").arg(id).arg(receipts)},
                {"signature", QStringLiteral("sig%1").arg(receipts)}};
    }
    QString ownedList() const
    {
        QJsonArray list;
        for (auto it = owned.cbegin(); it != owned.cend(); ++it) {
            QJsonObject o = it.value();
            o.insert("productId", it.key());
            list.append(o);
        }
        return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
    }

    QString lastKey;

private:
    Handler m_handler;
};
