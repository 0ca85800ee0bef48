/*
 * Gets the bootstrap text from the content hosts and applies it to the settings in Language.
 * helloCDN walks the hosts through fetchFrom, which uses getPNG for each download; getPNG turns
 * the reply into plain text before anything parses it. Applying is a separate step: the caller
 * passes the text to applyReply, which checks each member before storing it.
 */
#include "CDN.h"

#include "Common.h"
#include "Language.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QUrl>
#include <cmath>
#include <memory>

Q_LOGGING_CATEGORY(lcCdn, "keldora.cdn")

namespace {

// Writes to out only on success, so the caller's object is untouched by bad text.
bool isJsonObject(const QString &text, QJsonObject *out = nullptr)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    if (out)
        *out = doc.object();
    return true;
}

// One connector address {ip, port}, or an empty object when it is not one.
QJsonObject socketAddress(const QJsonValue &v)
{
    // A value that is not an object becomes an empty one here and fails the ip test below.
    const QJsonObject o = v.toObject();
    const QJsonValue ip = o.value(QLatin1String("ip"));
    const QJsonValue port = o.value(QLatin1String("port"));
    if (!ip.isString() || ip.toString().trimmed().isEmpty() || !port.isDouble())
        return {};
    const double p = port.toDouble();
    // JSON numbers are doubles, so fractions and out-of-range values are refused before the cast:
    // 8080 passes, while 8080.5, 0 and 65536 do not.
    if (p != std::trunc(p) || p < 1 || p > 65535)
        return {};
    return QJsonObject{{QStringLiteral("ip"), ip.toString().trimmed()}, {QStringLiteral("port"), int(p)}};
}

// Each reply handler starts the next host itself, so requests never overlap. The hosts are copied
// into the handler because it may outlive this call, and the shared pointer carries one callback
// through all the steps.
void fetchFrom(const QStringList &hosts, int index, std::shared_ptr<CDN::TextCallback> callBack)
{
    // Reached after the last host has failed, or at once when the host list is empty.
    if (index >= hosts.size()) {
        qCWarning(lcCdn) << "no content host gave the bootstrap file";
        if (*callBack)
            (*callBack)(QString());
        return;
    }
    const QString url = QStringLiteral("http://") + hosts.at(index) + CDN::PATH;
    CDN::getPNG(url, [hosts, index, callBack](const QString &text) {
        if (!text.isEmpty() && isJsonObject(text)) {
            if (*callBack)
                (*callBack)(text);
            return;
        }
        if (!text.isEmpty())
            qCWarning(lcCdn) << "bootstrap file of" << hosts.at(index) << "is not a JSON object";
        fetchFrom(hosts, index + 1, callBack);
    });
}

} // namespace

void CDN::helloCDN(TextCallback callBack)
{
    fetchFrom(Language::CDN_HOSTS, 0, std::make_shared<TextCallback>(std::move(callBack)));
}

void CDN::getPNG(const QString &url, TextCallback callBack)
{
    Common::getHTML(url, [callBack = std::move(callBack)](bool error, const QString &text) {
        if (callBack)
            callBack(error ? QString() : unshift(text));
    });
}

QString CDN::unshift(const QString &text)
{
    if (text.startsWith(QLatin1Char('{')))
        return text;
    QString out;
    out.resize(text.size());
    const int shift = Language::CDN_SHIFT;
    // With a shift of 3, "~" (126) becomes "{" (123). The mask wraps values below zero: code unit
    // 1 would become 65534.
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(char16_t((text.at(i).unicode() - shift) & 0xFFFF));
    return out;
}

bool CDN::applyReply(const QString &text, Apply what)
{
    if (text.isEmpty())
        return false;
    QJsonObject reply;
    if (!isJsonObject(text, &reply)) {
        qCWarning(lcCdn) << "bootstrap reply is not a JSON object; settings kept";
        return false;
    }
    // Set when a value is stored, even if it equals the one before.
    bool changed = false;

    const QJsonValue sx = reply.value(QLatin1String("sx"));
    // sx and sk are judged separately, so a bad sx doesn't stop a good sk. An absent or empty sx
    // is passed over without a warning.
    if (what == Apply::HelloAndSockets && sx.isString() && !sx.toString().isEmpty()) {
        const QUrl url(sx.toString(), QUrl::StrictMode);
        if (url.isValid() && !url.host().isEmpty() &&
            (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))) {
            Language::HELLO_SERVER_URL = sx.toString();
            changed = true;
        } else {
            qCWarning(lcCdn) << "bootstrap sx is not a web address; hello address kept";
        }
    } else if (what == Apply::HelloAndSockets && !sx.isUndefined() && !sx.isString()) {
        qCWarning(lcCdn) << "bootstrap sx is not a text; hello address kept";
    }

    const QJsonValue sk = reply.value(QLatin1String("sk"));
    if (sk.isArray()) {
        const QJsonArray given = sk.toArray();
        QJsonArray addresses;
        for (const QJsonValue &v : given) {
            const QJsonObject a = socketAddress(v);
            if (a.isEmpty())
                qCWarning(lcCdn) << "bootstrap sk entry dropped:" << v;
            else
                addresses.append(a);
        }
        // A list of nothing but bad entries is a broken file, not an empty list.
        if (given.isEmpty() || !addresses.isEmpty()) {
            Language::SOCKET_ADDRS = addresses;
            changed = true;
        }
    } else if (!sk.isUndefined()) {
        qCWarning(lcCdn) << "bootstrap sk is not a list; connector addresses kept";
    }
    return changed;
}
