/*
 * Buys a store pack on Android and sends its receipt to the server. A result from purchase() or
 * from the ownedReceipt callback goes to keepAndSend, which parses it, writes a record to the
 * player's check list and only then calls send. The reply handler in send takes that record out
 * again by its id, and startupCheck sends whatever is still listed. Both callbacks capture
 * nothing, so they do not depend on the Payment that set them.
 */
#include "topup/Payment.h"

#include "CData.h"
#include "Device.h"
#include "V.h"
#include "android/AndroidPayment.h"
#include "socket/ServerLink.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "topup/PurchaseCheckList.h"
#include "topup/TopupRules.h"
#include "topup/TopupTabbedView.h"
#include "views/Dialog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPayment, "keldora.topup.payment")

Payment::Payment()
{
    const QString maker = Device::manufacturer();
    isIOS = maker.contains(QLatin1String("iOS"));
    isAndroid = maker.contains(QLatin1String("Android"));
    isMobile = isIOS || isAndroid;
    // A pack the store still holds is kept and sent before it is consumed.
    AndroidPayment::ownedReceipt = [](const QString &result) { keepAndSend(result, true); };
}

QString Payment::playerId()
{
    return JsonRead::id(CData::userHandshakeData.value(QLatin1String("uid")));
}

void Payment::purchase(const QString &productId)
{
    // A maker text holding both names sets both flags; iOS then wins and nothing is bought.
    if (!isAndroid || isIOS)
        return;
    V::showLoadingDialog();
    AndroidPayment::purchase(productId, [](bool error, const QString &text) {
        if (error) {
            V::hideLoadingDialog();
            Dialog::showErrorDialog(nullptr, FAILED);
            return;
        }
        keepAndSend(text, false);
    });
}

void Payment::keepAndSend(const QString &result, bool silent)
{
    // Text that is not a JSON object parses to an empty one, so it ends in the same branch as a
    // missing receipt or signature.
    const QJsonObject parsed = QJsonDocument::fromJson(result.toUtf8()).object();
    const QString data = parsed.value(QLatin1String("receipt")).toString();
    const QString signature = parsed.value(QLatin1String("signature")).toString();
    if (data.isEmpty() || signature.isEmpty()) {
        qCWarning(lcPayment) << "a purchase result without receipt and signature is dropped";
        if (!silent) {
            V::hideLoadingDialog();
            Dialog::showErrorDialog(nullptr, FAILED);
        }
        return;
    }
    const QString player = playerId();
    // The store may report a pack whose receipt is already listed; a second record would send it
    // twice.
    if (silent && PurchaseCheckList::holdsReceipt(player, data))
        return;
    const QJsonObject record = PurchaseCheckList::recordOf(data, signature);
    // Written before sending, so a reply that never comes leaves the record for startupCheck.
    PurchaseCheckList::append(player, record);
    send(record, silent);
}

void Payment::saveToCheck(const QJsonObject &record)
{
    PurchaseCheckList::append(playerId(), record);
}

void Payment::startupCheck()
{
    const QJsonArray records = PurchaseCheckList::load(playerId());
    for (const QJsonValue &record : records)
        send(record.toObject(), true);
}

void Payment::send(const QJsonObject &record, bool silent)
{
    // The player is fixed at sending time: a reply that comes after a change of account still
    // clears the list the record came from.
    const QString player = playerId();
    const QString id = record.value(QLatin1String("id")).toString();
    ServerLink::send(QStringLiteral("game bank mobile"), record, [player, id, silent](const QJsonValue &reply) {
        if (!silent)
            V::hideLoadingDialog();
        PurchaseCheckList::removeFirst(player, id);
        const QJsonObject data = reply.toObject().value(QLatin1String("data")).toObject();
        // Success is told and the coins refreshed even for a silent send; silent only mutes the
        // failure.
        if (JsonTruth::isTruthy(data.value(QLatin1String("success")))) {
            TopupTabbedView::refreshCoins(data);
            Dialog::showInfoDialog(nullptr, TopupRules::storeSuccessText(data));
        } else if (!silent) {
            Dialog::showErrorDialog(nullptr, FAILED);
        }
    });
}
