/*
 * Each reader checks the JSON type first and only then converts, so a wrong type gives an empty
 * text or an unset optional and never a made-up 0. numberText() is the one place where a double
 * becomes text, and id() and text() both end there.
 */
#include "support/JsonRead.h"

#include <QJsonValue>
#include <QLocale>
#include <cmath>

namespace {
// Beyond it a double no longer holds every whole number.
constexpr double LARGEST_EXACT = 9007199254740992.0; // 2^53
// Digits read of an integer text: more would overflow.
constexpr int INTEGER_DIGITS = 16;
} // namespace

bool JsonRead::isPresent(const QJsonValue &value)
{
    return !value.isUndefined() && !value.isNull();
}

QString JsonRead::numberText(double number)
{
    // The range test also guards the cast, since a double outside the range of qint64 has no
    // defined conversion. 5.0 gives "5" and 0.5 gives "0.5".
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) <= LARGEST_EXACT)
        return QString::number(qint64(number));
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

QString JsonRead::id(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return numberText(value.toDouble());
    return {};
}

QString JsonRead::text(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return id(value);
}

std::optional<double> JsonRead::number(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (!value.isString())
        return std::nullopt;
    bool ok = false;
    const double d = value.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<qint64> JsonRead::integer(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (!std::isfinite(d) || std::fabs(d) > LARGEST_EXACT)
            return std::nullopt;
        // Cuts toward zero: 2.9 becomes 2 and -2.9 becomes -2.
        return qint64(std::trunc(d));
    }
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    qint64 n = 0;
    const qsizetype start = i;
    // Stops at the first character that is no ASCII digit: "-12 con" leaves n at 12 and returns
    // -12. Sixteen digits stay far below the qint64 limit.
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128 && i - start < INTEGER_DIGITS)
        n = n * 10 + (text[i++].unicode() - '0');
    // No digit was read, as in "", "-" or "con".
    if (i == start)
        return std::nullopt;
    return negative ? -n : n;
}
