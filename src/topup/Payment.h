#pragma once

#include <QJsonObject>
#include <QString>

// Store purchases and the receipts the server has not answered yet: a
// receipt is kept in the player's check list from the store's answer until
// any reply of "game bank mobile", and sent again at each lobby start.
class Payment
{
public:
    static inline const QString FAILED = QStringLiteral("Thanh toán không thành công, vui lòng thử lại sau!");

    Payment();

    // Buys one pack (Android only).
    void purchase(const QString &productId);
    // Keeps the record in the player's check list.
    void saveToCheck(const QJsonObject &record);
    // Sends every kept record silently.
    void startupCheck();
    // Sends one record; a silent one tells nothing on failure and leaves
    // the wait dialog to its own request.
    static void send(const QJsonObject &record, bool silent);

    bool isIOS = false;
    bool isAndroid = false;
    bool isMobile = false;

private:
    static QString playerId();
    // A purchase result: kept, then sent.
    static void keepAndSend(const QString &result, bool silent);
};
