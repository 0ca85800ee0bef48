#include "Common.h"

#include "Language.h"
#include "support/Clock.h"
#include "support/JsonRead.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonValue>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QUrl>
#include <cmath>
#include <memory>

Q_LOGGING_CATEGORY(lcCommon, "keldora.common")

namespace {

enum class Method { Get, Post };

QString fieldText(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double:
        return JsonRead::numberText(v.toDouble());
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    default:
        return QString();
    }
}

void appendField(QByteArray &out, const QString &key, const QJsonValue &value)
{
    if (!out.isEmpty())
        out += '&';
    out += QUrl::toPercentEncoding(key);
    out += '=';
    out += QUrl::toPercentEncoding(fieldText(value));
}

bool usableUrl(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

void send(Method method, const QString &address, const QJsonObject *data, Common::HttpCallback callBack)
{
    auto fail = [&callBack] {
        if (callBack)
            callBack(true, QString());
    };

    QUrl url(address);
    if (!usableUrl(url)) {
        qCWarning(lcCommon) << "request not made, unusable address" << address;
        fail();
        return;
    }
    QNetworkAccessManager *nam = Common::network();
    if (!nam) {
        qCWarning(lcCommon) << "request not made, no application object";
        fail();
        return;
    }

    QByteArray fields = data ? Common::encodeForm(*data) : QByteArray();
    if (method == Method::Get && !fields.isEmpty()) {
        QString query = url.query(QUrl::FullyEncoded);
        if (!query.isEmpty() && !query.endsWith(QLatin1Char('&')))
            query += QLatin1Char('&');
        query += QString::fromLatin1(fields);
        url.setQuery(query, QUrl::StrictMode);
        if (!usableUrl(url)) {
            fail();
            return;
        }
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = nullptr;
    int idleMs = Common::GET_IDLE_TIMEOUT_MS;
    if (method == Method::Get) {
        reply = nam->get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = nam->post(request, fields);
        idleMs = Common::POST_IDLE_TIMEOUT_MS;
    }
    if (!reply) {
        fail();
        return;
    }

    // The idle clock restarts whenever bytes move; when it runs out the reply
    // is aborted and finishes as a failure.
    auto idle = std::make_shared<QPointer<DelayedCall>>();
    auto rearm = [reply, idle, idleMs] {
        if (*idle)
            (*idle)->cancel();
        *idle = Clock::callLater(reply, idleMs, [reply] {
            qCWarning(lcCommon) << "request timed out" << reply->url().toDisplayString(QUrl::RemoveQuery);
            reply->abort();
        });
    };
    rearm();
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, rearm);
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, rearm);

    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, idle, callBack = std::move(callBack)] {
        if (*idle)
            (*idle)->cancel();
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool failed = reply->error() != QNetworkReply::NoError || status < 200 || status > 299;
        if (failed) {
            // The error text repeats the address with its query, which may hold tokens.
            qCWarning(lcCommon) << "request failed" << reply->url().toDisplayString(QUrl::RemoveQuery) << status
                                << reply->error();
            if (callBack)
                callBack(true, QString());
            return;
        }
        const QString text = QString::fromUtf8(reply->readAll());
        if (callBack)
            callBack(false, text);
    });
}

template <typename List>
List intersection(const List &first, const List &second)
{
    List out;
    for (const auto &v : first)
        if (second.contains(v))
            out.append(v);
    return out;
}

} // namespace

void Common::getHTML(const QString &url, const QJsonObject &data, HttpCallback successCallBack)
{
    send(Method::Get, url, &data, std::move(successCallBack));
}

void Common::getHTML(const QString &url, HttpCallback successCallBack)
{
    send(Method::Get, url, nullptr, std::move(successCallBack));
}

void Common::postHTML(const QString &url, const QJsonObject &data, HttpCallback successCallBack)
{
    send(Method::Post, url, &data, std::move(successCallBack));
}

QByteArray Common::encodeForm(const QJsonObject &data)
{
    QByteArray out;
    for (auto it = data.begin(); it != data.end(); ++it) {
        const QJsonValue value = it.value();
        if (value.isArray()) {
            for (const QJsonValue &element : value.toArray())
                appendField(out, it.key(), element);
        } else {
            appendField(out, it.key(), value);
        }
    }
    return out;
}

QNetworkAccessManager *Common::network()
{
    static QPointer<QNetworkAccessManager> nam;
    if (!nam) {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return nullptr;
        nam = new QNetworkAccessManager(app);
    }
    return nam;
}

QString Common::formatVND(const QString &text)
{
    auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? text : text.left(dot);
    QString out;
    out.reserve(whole.size() + whole.size() / 3);
    qsizetype i = 0;
    while (i < whole.size()) {
        if (!isDigit(whole.at(i))) {
            out += whole.at(i++);
            continue;
        }
        qsizetype end = i;
        while (end < whole.size() && isDigit(whole.at(end)))
            ++end;
        const qsizetype run = end - i;
        for (qsizetype k = 0; k < run; ++k) {
            if (k > 0 && (run - k) % 3 == 0)
                out += QLatin1Char('.');
            out += whole.at(i + k);
        }
        i = end;
    }
    return out;
}

QString Common::formatVND(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (std::isfinite(d) && std::fabs(d) < 9.0e15)
            return formatVND(QString::number(qint64(std::trunc(d))));
        return formatVND(QString::number(d, 'f', 0));
    }
    if (value.isString())
        return formatVND(value.toString());
    return QString();
}

bool Common::isHorizontal(const QJsonArray &meld)
{
    if (meld.size() < 2)
        return false;
    return isHorizontal(QStringList{meld.at(0).toString(), meld.at(1).toString()});
}

bool Common::isHorizontal(const QStringList &meld)
{
    if (meld.size() < 2)
        return false;
    return meld.at(0).section(QLatin1Char('_'), 0, 0) == meld.at(1).section(QLatin1Char('_'), 0, 0);
}

QJsonArray Common::arrayIntersec(const QJsonArray &first, const QJsonArray &second)
{
    return intersection(first, second);
}

QStringList Common::arrayIntersec(const QStringList &first, const QStringList &second)
{
    return intersection(first, second);
}

QString Common::secondsToMinuteAndSeconds(qint64 seconds)
{
    if (seconds <= 0)
        return QString();
    const qint64 m = seconds / 60;
    const qint64 s = seconds % 60;
    QString out;
    if (m > 0)
        out = QString::number(m) + QStringLiteral(" phút");
    if (s > 0) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += QString::number(s) + QStringLiteral(" giây");
    }
    return out;
}

QString Common::randomString(int count, const QString &prefix)
{
    static const QLatin1StringView chars("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString out = prefix;
    for (int i = 0; i < count; ++i)
        out += QLatin1Char(chars.at(QRandomGenerator::global()->bounded(int(chars.size()))));
    return out;
}

void Common::callFanPage()
{
    // The page id comes from the hello answer: keep it one path segment.
    const QUrl url(QStringLiteral("fb://messaging/") +
                       QString::fromLatin1(QUrl::toPercentEncoding(Language::APP_FB_PAGE_ID)),
                   QUrl::StrictMode);
    if (!QDesktopServices::openUrl(url))
        qCWarning(lcCommon) << "fan page link not opened";
}
