#include "topup/TopupRules.h"

#include "Common.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <cmath>

namespace TopupRules {

namespace {
QJsonObject objectAt(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toObject();
}

bool truthy(const QJsonObject &o, const char *key)
{
    return JsonTruth::isTruthy(o.value(QLatin1String(key)));
}
} // namespace

QString stateOf(Tab tab)
{
    switch (tab) {
    case Tab::Card:
        return QStringLiteral("stateCard");
    case Tab::CardManual:
        return QStringLiteral("stateCardManual");
    case Tab::Sms:
        return QStringLiteral("stateSMS");
    case Tab::Bank:
        return QStringLiteral("stateBank");
    case Tab::Facebook:
    case Tab::GiftCode:
        break;
    }
    return {};
}

QList<TabEntry> tabs(const QJsonObject &payment, const QJsonObject &remoteConfig, bool android)
{
    QList<TabEntry> out;
    const QJsonObject card = objectAt(payment, "card");
    const QJsonObject manual = objectAt(payment, "card_manual");
    if (truthy(card, "show"))
        out.append({Tab::Card, JsonRead::text(card.value(QLatin1String("title")))});
    if (truthy(manual, "show"))
        out.append({Tab::CardManual, JsonRead::text(manual.value(QLatin1String("title")))});
    if (truthy(payment, "sms"))
        out.append({Tab::Sms, QStringLiteral("Nhắn tin")});
    if (JsonRead::isPresent(payment.value(QLatin1String("ios"))) ||
        JsonRead::isPresent(payment.value(QLatin1String("android"))))
        out.append({Tab::Bank, QStringLiteral("Ngân hàng")});
    if (truthy(remoteConfig, "show_fan_page") || android)
        out.append({Tab::Facebook, QStringLiteral("Bạn Facebook")});
    out.append({Tab::GiftCode, QStringLiteral("Mã quà tặng")});
    return out;
}

QString percentText(double v)
{
    const double hundredths = std::round(v * 10000.0) / 100.0;
    QString text = QString::number(hundredths, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString bonusText(const QJsonValue &bonusReply, const QJsonObject &remoteConfig, const QJsonValue &vip)
{
    QStringList lines;
    const QJsonObject data = bonusReply.toObject().value(QLatin1String("data")).toObject();
    if (truthy(data, "s")) {
        const auto v = JsonRead::number(objectAt(data, "obj").value(QLatin1String("v")));
        if (v && *v > 0 && std::isfinite(*v))
            lines.append(QStringLiteral("Khuyến mãi: +") + percentText(*v) + QLatin1Char('%'));
    }
    if (truthy(remoteConfig, "vip_enable")) {
        if (JsonTruth::isTruthy(vip)) {
            const QJsonObject record = vip.toObject();
            lines.append(QStringLiteral("Quyền lợi ") + JsonRead::text(record.value(QLatin1String("c"))) +
                         QStringLiteral(": +") + JsonRead::text(record.value(QLatin1String("per"))) + QLatin1Char('%'));
        }
        lines.append(QStringLiteral("LƯU Ý: Nạp 1.000 Đ được thưởng 1 điểm VIP"));
    }
    return lines.join(QLatin1Char('\n'));
}

QString stateNote(const QJsonObject &payment, const QString &state)
{
    QString note;
    if (state == QLatin1String("stateCard"))
        note = JsonRead::text(objectAt(payment, "card").value(QLatin1String("card_bonus")));
    else if (state == QLatin1String("stateCardManual"))
        note = JsonRead::text(objectAt(payment, "card_manual").value(QLatin1String("card_bonus")));
    else if (state == QLatin1String("stateBank"))
        note = JsonRead::text(payment.value(QLatin1String("bank_bonus")));
    else if (state == QLatin1String("stateSMS"))
        note = JsonRead::text(payment.value(QLatin1String("sms_bonus")));
    return note.isEmpty() ? QString() : note + QLatin1Char('\n');
}

QString bonusLabel(const QJsonObject &payment, const QString &state, const QString &bonus)
{
    return stateNote(payment, state) + bonus;
}

bool isPictureAddress(const QString &reference)
{
    return reference.contains(QLatin1String("http://")) || reference.contains(QLatin1String("https://"));
}

QString withAccountCode(const QString &text, const QString &accountCode)
{
    static const QString placeholder = QStringLiteral("{account_code}");
    const qsizetype at = text.indexOf(placeholder);
    if (at < 0)
        return text;
    QString out = text;
    return out.replace(at, placeholder.size(), accountCode);
}

bool isTextableNumber(const QString &number)
{
    static const QRegularExpression digits(QStringLiteral("^\\+?[0-9]+$"));
    return digits.match(number).hasMatch();
}

QUrl smsLink(const QString &number, const QString &body, bool ios)
{
    if (!isTextableNumber(number))
        return {};
    const QByteArray encoded = body.toUtf8().toPercentEncoding();
    const QString link = QStringLiteral("sms:") + number + (ios ? QStringLiteral("&body=") : QStringLiteral("?body=")) +
                         QString::fromLatin1(encoded);
    return QUrl(link, QUrl::StrictMode);
}

namespace {
QString paidAndCredited(const QJsonObject &replyData)
{
    const QJsonObject inner = objectAt(replyData, "data");
    return QStringLiteral("Nạp bảo thành công!\nSố tiền nạp: ") +
           Common::formatVND(inner.value(QLatin1String("res_status"))) + QStringLiteral(" VNĐ\nTương đương ") +
           Common::formatVND(inner.value(QLatin1String("res_money")));
}
} // namespace

QString cardSuccessText(const QJsonObject &replyData)
{
    return paidAndCredited(replyData) + QStringLiteral(" bảo.");
}

QString storeSuccessText(const QJsonObject &replyData)
{
    return paidAndCredited(replyData) +
           QStringLiteral(" bảo\nVui lòng chờ trong giây lát\nhệ thống sẽ cộng tiền vào tài khoản của quý khách.");
}

ManualFace manualFace(bool httpFailed, const QString &answer)
{
    ManualFace face;
    if (httpFailed) {
        face.error = TRY_LATER;
        return face;
    }
    const QJsonObject reply = QJsonDocument::fromJson(answer.toUtf8()).object();
    const QJsonValue dataValue = reply.value(QLatin1String("data"));
    const QJsonObject data = dataValue.toObject();
    const QString message = JsonRead::text(data.value(QLatin1String("message")));
    if (!truthy(reply, "success")) {
        face.error = message;
        return face;
    }
    if (!dataValue.isObject()) {
        face.error = TRY_LATER;
        return face;
    }
    const auto lock = JsonRead::number(data.value(QLatin1String("status_lock")));
    if (!lock || *lock != 0) {
        face.error = message;
        return face;
    }
    const QJsonArray cards = data.value(QLatin1String("cards")).toArray();
    if (!cards.isEmpty()) {
        const QJsonObject first = cards.first().toObject();
        const auto status = JsonRead::integer(first.value(QLatin1String("status_card")));
        if (status == 1 || status == 2) {
            face.kind = ManualFace::Pending;
            face.card = first;
            face.status = *status == 1 ? QStringLiteral("Chờ nạp hộ") : QStringLiteral("Đang nạp hộ");
            return face;
        }
    }
    face.kind = ManualFace::Form;
    return face;
}

} // namespace TopupRules
