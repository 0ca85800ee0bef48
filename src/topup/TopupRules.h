#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

// What the top-up screen decides from its records, apart from its widgets:
// which tabs it offers, the bonus text, where provider pictures come from,
// the SMS links and the texts of a good top-up.
namespace TopupRules {

enum class Tab { Card, CardManual, Sms, Bank, Facebook, GiftCode };

struct TabEntry
{
    Tab tab;
    QString caption;
};

// The view state a tab enters ("stateCard", ...); empty for the social
// and gift-code tabs, which enter none.
QString stateOf(Tab tab);

// The tabs in strip order, from the payment record, the remote
// configuration and whether the device is Android.
QList<TabEntry> tabs(const QJsonObject &payment, const QJsonObject &remoteConfig, bool android);

// v × 100 rounded to two decimals, without a fraction when whole: 20, 12.5, 7.
QString percentText(double v);

// The bonus lines joined by "\n": the promotion of the bonus reply (when
// given and good), the player's VIP bonus and the VIP note.
QString bonusText(const QJsonValue &bonusReply, const QJsonObject &remoteConfig, const QJsonValue &vip);

// The state's note ("card_bonus" and the like) followed by "\n", or "".
QString stateNote(const QJsonObject &payment, const QString &state);

// What the bonus label shows in a state.
QString bonusLabel(const QJsonObject &payment, const QString &state, const QString &bonus);

// A provider picture reference names a picture address when it holds
// "http://" or "https://"; any other text names a built-in texture.
bool isPictureAddress(const QString &reference);

// The first "{account_code}" of the text replaced by the code.
QString withAccountCode(const QString &text, const QString &accountCode);

// Whether a number may be texted: digits, with an optional leading "+".
bool isTextableNumber(const QString &number);

// The messaging link: "sms:" + number, "?body=" (Android) or "&body=" (iOS)
// and the whole body percent-encoded; invalid for a number that is not
// textable.
QUrl smsLink(const QString &number, const QString &body, bool ios);

// The information dialog of a good "game bank" or "game bank mobile" reply.
QString cardSuccessText(const QJsonObject &replyData);
QString storeSuccessText(const QJsonObject &replyData);

// The manual card service's answer, read into the face the tab shows.
struct ManualFace
{
    enum Kind { Error, Pending, Form };
    Kind kind = Error;
    QString error;    // Error: the text shown
    QJsonObject card; // Pending: the first card {ncc, code, time}
    QString status;   // Pending: "Chờ nạp hộ" or "Đang nạp hộ"
};
ManualFace manualFace(bool httpFailed, const QString &answer);

inline const QString TRY_LATER = QStringLiteral("Không thành công\nQuý khách vui lòng thử lại sau!");

} // namespace TopupRules
