/*
 * Sorts the answer to a join request into password needed, refused or still waiting. answered()
 * checks for the password first, then for a refusal, and otherwise leaves the wait dialog up.
 */
#include "views/rooms/TableJoin.h"

#include "V.h"
#include "views/Dialog.h"
#include "views/regions/LobbyLink.h"

#include <QJsonObject>
#include <cmath>
#include <optional>

namespace {
// Reads the status as a number, a numeric string or a bool: "0" gives 0 and true gives 1. Anything
// else gives no value, which equals neither 0 nor 1, so a missing status never asks for a
// password.
std::optional<double> statusOf(const QJsonValue &body)
{
    const QJsonValue s = body.toObject().value(QStringLiteral("s"));
    if (s.isDouble() && std::isfinite(s.toDouble()))
        return s.toDouble();
    if (s.isString()) {
        bool ok = false;
        const double d = s.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    if (s.isBool())
        return s.toBool() ? 1 : 0;
    return std::nullopt;
}
} // namespace

bool TableJoin::needsPassword(const QJsonValue &body)
{
    return statusOf(body) == 0.0;
}

QString TableJoin::refusal(const QJsonValue &body)
{
    const QJsonObject answer = body.toObject();
    const std::optional<double> s = statusOf(body);
    if (s == 1.0 || s == 0.0)
        return QString();
    QString message = answer.value(QStringLiteral("m")).toString();
    if (message.isEmpty())
        message = answer.value(QStringLiteral("msg")).toString();
    if (!message.isEmpty())
        return message;
    if (s && *s < 0)
        return REFUSED_TEXT;
    return QString();
}

void TableJoin::answered(const QJsonValue &body, const std::function<void()> &onPassword)
{
    if (needsPassword(body)) {
        V::hideLoadingDialog();
        if (onPassword)
            onPassword();
        return;
    }
    const QString why = refusal(body);
    // Null, not empty, marks "no refusal"; a status of 2 without a message ends there.
    if (!why.isNull()) {
        V::hideLoadingDialog();
        Dialog::showErrorDialog(nullptr, why);
        return;
    }
    if (V::isLoadingDialogShowing)
        LobbyLink::watchWaitDialog();
}
