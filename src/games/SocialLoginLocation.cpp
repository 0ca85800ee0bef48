#include "games/SocialLoginLocation.h"

#include "games/SignInRecord.h"
#include "support/JsonTruth.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSocialLocation, "keldora.sociallogin")

namespace {
QString unbraced(QString text)
{
    text.replace(QLatin1String("%7B"), QLatin1String("{"), Qt::CaseInsensitive);
    text.replace(QLatin1String("%7D"), QLatin1String("}"), Qt::CaseInsensitive);
    return text;
}
} // namespace

SocialLoginLocation::Outcome SocialLoginLocation::read(const QUrl &location, const QUrl &loginService)
{
    const QString text = unbraced(location.toString(QUrl::FullyEncoded));
    if (text.contains(QLatin1String("/login.php")) || text.contains(QLatin1String("dialog/oauth")))
        return {Kind::LoginPage, {}};
    if (text.contains(SUCCESS_MARKER)) {
        if (!sameService(location, loginService)) {
            qCWarning(lcSocialLocation) << "success location on a foreign host refused:" << location.host();
            return {Kind::Failure, {}};
        }
        const auto record = SignInRecord::parse(recordText(text));
        if (!record) {
            qCWarning(lcSocialLocation) << "success location carries no readable record";
            return {Kind::Failure, {}};
        }
        if (!JsonTruth::isTruthy(record->value(QLatin1String("status")))) {
            qCWarning(lcSocialLocation) << "success location with a refused record";
            return {Kind::Failure, {}};
        }
        return {Kind::Success, *record};
    }
    if (text.contains(FAIL_MARKER))
        return {Kind::Failure, {}};
    return {Kind::Other, {}};
}

QString SocialLoginLocation::recordText(const QString &location)
{
    QString text = unbraced(location);
    const qsizetype open = text.indexOf(QLatin1Char('{'));
    if (open < 0)
        return QString();
    text = text.mid(open);
    text.replace(QLatin1String("%22"), QLatin1String("\""));
    const qsizetype close = text.lastIndexOf(QLatin1Char('}'));
    if (close < 0)
        return QString();
    return text.left(close + 1);
}

bool SocialLoginLocation::sameService(const QUrl &a, const QUrl &b)
{
    if (!a.isValid() || !b.isValid() || a.host().isEmpty())
        return false;
    const QString scheme = a.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return scheme == b.scheme().toLower() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort) == b.port(defaultPort);
}
