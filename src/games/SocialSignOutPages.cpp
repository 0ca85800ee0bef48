#include "games/SocialSignOutPages.h"

#include "Config.h"
#include "Language.h"

#include <QJsonArray>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSignOutPages, "keldora.signout")

namespace {

QString addressText(int index)
{
    const QJsonValue entry = Config::FACEBOOK_URL_LOGOUT.toArray().at(index);
    const QString text = entry.toString();
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return QString();
    return text.mid(bar + 1).trimmed();
}

std::optional<QUrl> webAddress(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (text.isEmpty() || !url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qCWarning(lcSignOutPages) << "social-network sign-out page is not a web address; skipped";
        return std::nullopt;
    }
    return url;
}

} // namespace

std::optional<QUrl> SocialSignOutPages::page(int index)
{
    return webAddress(addressText(index));
}

std::optional<QUrl> SocialSignOutPages::secondPage(const QString &fbToken)
{
    const QString base = addressText(1);
    if (base.isEmpty() || !webAddress(base))
        return std::nullopt;
    return webAddress(base + QStringLiteral("?access_token=") + QString::fromLatin1(QUrl::toPercentEncoding(fbToken)) +
                      QStringLiteral("&next=") + Language::FB_MOBILE_SITE_URL);
}
