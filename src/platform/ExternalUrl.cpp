/*
 * Sorts addresses by their scheme. webAddress() and appAddress() take raw text through plainText()
 * and a strict parse before they look at the scheme, and give nullopt on a refusal. isSms() and
 * isWebPage() classify a QUrl that is already built and do not repeat the text checks.
 */
#include "platform/ExternalUrl.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Text that may be an address at all: printable, no blanks.
bool plainText(const QString &text)
{
    // Counted in UTF-16 units: 2048 still pass, 2049 do not.
    if (text.isEmpty() || text.size() > 2048)
        return false;
    // Up to 0x20 are the control characters, tab, line breaks and the blank; 0x7F is the delete
    // character.
    for (QChar c : text)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

std::optional<QUrl> parse(const QString &text)
{
    if (!plainText(text))
        return std::nullopt;
    // Strict mode refuses malformed text, where QUrl's default mode would try to repair it. A
    // relative address can be valid too, hence the separate check for a scheme.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace

std::optional<QUrl> ExternalUrl::webAddress(const QString &text)
{
    auto url = parse(text);
    if (!url)
        return std::nullopt;
    const QString scheme = url->scheme().toLower();
    // A name before an "@" is user info and leads to a refusal even when the host is fine.
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url->host().isEmpty() ||
        !url->userInfo().isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QUrl> ExternalUrl::appAddress(const QString &text)
{
    auto url = parse(text);
    if (!url)
        return std::nullopt;
    static const QRegularExpression plainScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*$"));
    static const QStringList notApps{QStringLiteral("file"),  QStringLiteral("http"), QStringLiteral("https"),
                                     QStringLiteral("ftp"),   QStringLiteral("data"), QStringLiteral("javascript"),
                                     QStringLiteral("about"), QStringLiteral("blob"), QStringLiteral("filesystem"),
                                     QStringLiteral("smb"),   QStringLiteral("qrc"),  QStringLiteral("jar")};
    const QString scheme = url->scheme();
    // The list is matched against the whole scheme: "https" is refused, while "sms" is not listed
    // and passes.
    if (!plainScheme.match(scheme).hasMatch() || notApps.contains(scheme.toLower()))
        return std::nullopt;
    return url;
}

bool ExternalUrl::isSms(const QUrl &url)
{
    return url.isValid() && url.scheme().compare(QLatin1String("sms"), Qt::CaseInsensitive) == 0;
}

bool ExternalUrl::isWebPage(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                             scheme == QLatin1String("about") || scheme == QLatin1String("data"));
}
