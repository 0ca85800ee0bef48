#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The store receipts the server has not answered yet, one list per player
// in the persisted store, in the order of purchase. Each change is written
// at once.
namespace PurchaseCheckList {

QString keyOf(const QString &playerId);
QJsonArray load(const QString &playerId);
void append(const QString &playerId, const QJsonObject &record);
// Drops the first record of that id.
void removeFirst(const QString &playerId, const QString &recordId);
// Whether a record holds that receipt data.
bool holdsReceipt(const QString &playerId, const QString &receiptData);

// A new record of a purchase result: a random id, the receipt and its
// signature as the store gave them.
QJsonObject recordOf(const QString &receiptData, const QString &signature);

} // namespace PurchaseCheckList
