/*
 * Edits a player's stored receipts by reading the whole list, changing the copy and saving it back
 * under the player's key. The append and removal paths both start from load, so entries it filters
 * out vanish from the store at the next save.
 */
#include "topup/PurchaseCheckList.h"

#include "Common.h"
#include "base/PersistentStore.h"

namespace PurchaseCheckList {

QString keyOf(const QString &playerId)
{
    return QStringLiteral("PURCHASE_CHECK_LIST_") + playerId;
}

QJsonArray load(const QString &playerId)
{
    QJsonArray out;
    // A missing or non-array value gives an empty list, and entries that are not objects are
    // skipped.
    for (const QJsonValue &v : PersistentStore::get(keyOf(playerId)).toArray())
        if (v.isObject())
            out.append(v);
    return out;
}

void append(const QString &playerId, const QJsonObject &record)
{
    QJsonArray list = load(playerId);
    list.append(record);
    PersistentStore::save(keyOf(playerId), list);
}

void removeFirst(const QString &playerId, const QString &recordId)
{
    QJsonArray list = load(playerId);
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Returning at the first match keeps the shifted indexes from mattering; with no match
        // nothing is written.
        if (list.at(i).toObject().value(QLatin1String("id")).toString() == recordId) {
            list.removeAt(i);
            PersistentStore::save(keyOf(playerId), list);
            return;
        }
    }
}

bool holdsReceipt(const QString &playerId, const QString &receiptData)
{
    // Compares the receipt text exactly, as ids are random and differ even for the same receipt.
    for (const QJsonValue &v : load(playerId))
        if (v.toObject().value(QLatin1String("receipt")).toObject().value(QLatin1String("data")).toString() ==
            receiptData)
            return true;
    return false;
}

QJsonObject recordOf(const QString &receiptData, const QString &signature)
{
    return {{QStringLiteral("id"), Common::randomString(16)},
            {QStringLiteral("kind"), QStringLiteral("mobile_payment")},
            {QStringLiteral("ncc"), QStringLiteral("ANDROID")},
            {QStringLiteral("receipt"),
             QJsonObject{{QStringLiteral("data"), receiptData}, {QStringLiteral("signature"), signature}}}};
}

} // namespace PurchaseCheckList
