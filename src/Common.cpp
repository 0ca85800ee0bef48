/*
 * Makes the app's web requests and holds small helpers for money, duration, list and random texts.
 * A request passes from send(), which checks the address and encodes the fields, to start(), which
 * issues it and arms an idle timer, and then to finish(), which reports the outcome or follows a
 * POST's redirect by calling start() again. The callback is moved along this chain, so whichever
 * step holds it last must call it. Requests share the manager from network(), which needs an
 * application object. The text and list helpers keep no state between calls.
 */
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
#include <cstring>
#include <memory>

Q_LOGGING_CATEGORY(lcCommon, "keldora.common")

namespace {

enum class Method { Get, Post };

// A null or undefined value gives an empty text, so its field is still sent as "key=".
// encodeForm() unpacks one level of array, so an array that arrives here was nested in another and
// goes out as compact JSON.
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
    // Key and value are encoded separately, before the separators are placed, so a "&" or "="
    // inside them cannot split the field: key "a b" with value "c&d" gives "a%20b=c%26d".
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

// The body of a POST, read once. Qt's HTTP layer sends a request again on
// its own when a connection closes before the answer, but only when it can
// rewind the body: this one cannot be rewound, so a form that may move money
// reaches the server at most once and a lost answer is a failed call.
class OnceBody : public QIODevice
{
public:
    explicit OnceBody(QByteArray data) : m_data(std::move(data)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    // The base class adds the bytes it has already taken from readData() into its own buffer but
    // not yet handed out.
    qint64 bytesAvailable() const override { return m_data.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        // At the end -1 is returned, not 0, so the reader sees the end of the data instead of
        // waiting for more. An empty body ends at the first read.
        if (m_read >= m_data.size())
            return -1;
        const qint64 n = std::min<qint64>(max, m_data.size() - m_read);
        std::memcpy(out, m_data.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_read = 0;
};

// Limits the redirects that finish() follows itself. Those of a GET are followed inside Qt and do
// not count here.
constexpr int MAX_POST_REDIRECTS = 10;

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Declared ahead because start() and finish() call each other.
void start(Method method, const QUrl &url, const QByteArray &body, int redirectsLeft, Common::HttpCallback callBack);

void finish(QNetworkReply *reply, Method method, const QByteArray &body, int redirectsLeft,
            Common::HttpCallback callBack)
{
    // Deletion is deferred because this runs inside the reply's own finished signal. The reply
    // stays readable for the rest of the function.
    reply->deleteLater();
    // Without an HTTP answer the attribute is unset and the status becomes 0, which the range test
    // below counts as a failure.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Qt gives up a 307 or 308 of a POST with ContentReSendError, as it
    // cannot rewind the body.
    const bool answered = reply->error() == QNetworkReply::NoError ||
                          (reply->error() == QNetworkReply::ContentReSendError && (status == 307 || status == 308));
    if (method == Method::Post && answered && isRedirect(status)) {
        const QUrl location = QUrl::fromEncoded(reply->rawHeader("Location"));
        const QUrl target = reply->url().resolved(location);
        // As for a GET: never from https to http; a 307 or 308 posts the
        // form again at the new address, the others fetch it.
        const bool lessSafe =
            reply->url().scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https");
        // A redirect that is refused here falls through, and its 3xx status is then reported as a
        // failure.
        if (redirectsLeft > 0 && !location.isEmpty() && usableUrl(target) && !lessSafe) {
            const bool keepsMethod = status == 307 || status == 308;
            start(keepsMethod ? Method::Post : Method::Get, target, keepsMethod ? body : QByteArray(),
                  redirectsLeft - 1, std::move(callBack));
            // The callback now belongs to the new request, so nothing below may run for this one.
            return;
        }
    }
    // Both tests are needed: an answer such as 304 can arrive without a network error and still
    // bring no usable text.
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
}

// Failures found before the request is issued call the callback at once, so a caller may get its
// answer before its own call returns. Later outcomes arrive through the reply's finished signal.
void start(Method method, const QUrl &url, const QByteArray &body, int redirectsLeft, Common::HttpCallback callBack)
{
    auto fail = [&callBack] {
        if (callBack)
            callBack(true, QString());
    };
    QNetworkAccessManager *nam = Common::network();
    if (!nam) {
        qCWarning(lcCommon) << "request not made, no application object";
        fail();
        return;
    }

    QNetworkRequest request(url);
    QNetworkReply *reply = nullptr;
    int idleMs = Common::GET_IDLE_TIMEOUT_MS;
    if (method == Method::Get) {
        // Qt follows the redirects of a GET but refuses one that leads from https to http.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        reply = nam->get(request);
    } else {
        // The redirects of a POST are followed in finish(), each with a body
        // of its own.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        // A sequential device cannot tell Qt its size, so the length has to be given when upload
        // buffering is off.
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        // With buffering on, Qt would first copy the body into memory, and that copy could be
        // rewound, which would defeat OnceBody.
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto *device = new OnceBody(body);
        reply = nam->post(request, device);
        // The reply reads the body while it is being sent, so the device must live as long as the
        // reply does.
        if (reply)
            device->setParent(reply);
        else
            delete device;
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
            // Aborting makes the reply emit finished, so a timeout ends in finish() like any other
            // failure and needs no callback here.
            reply->abort();
        });
    };
    // Armed before any byte moves, so a server that never answers is timed out as well. Progress
    // restarts the full wait: a GET that receives data every 9 seconds can run far beyond 10
    // seconds in total.
    rearm();
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, rearm);
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, rearm);

    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, idle, method, body, redirectsLeft, callBack = std::move(callBack)]() mutable {
                         if (*idle)
                             (*idle)->cancel();
                         finish(reply, method, body, redirectsLeft, std::move(callBack));
                     });
}

// A null data pointer means no fields. The pointer is used only before this function returns, so
// callers may pass the address of a temporary.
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

    QByteArray fields = data ? Common::encodeForm(*data) : QByteArray();
    if (method == Method::Get && !fields.isEmpty()) {
        QString query = url.query(QUrl::FullyEncoded);
        // The fields join an existing query: "?a=1" with b=2 becomes "?a=1&b=2". A query already
        // ending in "&" gets no second one.
        if (!query.isEmpty() && !query.endsWith(QLatin1Char('&')))
            query += QLatin1Char('&');
        query += QString::fromLatin1(fields);
        // The text is already percent-encoded, so it is parsed strictly. Strict parsing can leave
        // the address invalid, which is why it is tested again.
        url.setQuery(query, QUrl::StrictMode);
        if (!usableUrl(url)) {
            fail();
            return;
        }
        fields.clear();
    }
    start(method, url, fields, MAX_POST_REDIRECTS, std::move(callBack));
}

// Serves both list types. Duplicates in first are kept: {a, a, b} with {a} gives {a, a}. Each
// element costs a scan of second, which suits short lists.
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

// QJsonObject iterates in key order, so the fields come out sorted: {"b": "z", "a": ["x", "y"]}
// gives "a=x&a=y&b=z". An empty list adds no field at all.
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
    // The application owns the manager and deletes it on its way out. The QPointer then turns
    // null, so a later call makes a new manager or returns null instead of using a dangling
    // pointer.
    static QPointer<QNetworkAccessManager> nam;
    if (!nam) {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return nullptr;
        nam = new QNetworkAccessManager(app);
    }
    return nam;
}

// Groups each run of digits and copies other characters as they are, so "-1234567.89" gives
// "-1.234.567". Text that is already grouped must not be passed again, since "1.234" would be cut
// to "1".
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
            // A dot goes before a digit when the digits left, itself included, are a multiple of
            // three. For a run of 7 that is at k = 1 and k = 4.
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
        // Below this bound the whole part fits a qint64 exactly. It is cut, not rounded: 1999.9
        // gives "1.999". Larger values skip the integer conversion, which could overflow.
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
    // An element that is not a string becomes an empty text here.
    return isHorizontal(QStringList{meld.at(0).toString(), meld.at(1).toString()});
}

bool Common::isHorizontal(const QStringList &meld)
{
    if (meld.size() < 2)
        return false;
    // Compares what stands before the first "_": "7_1" and "7_3" match on "7". Elements after the
    // second are not looked at, and an id without "_" is compared whole.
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

// A part that is zero is left out: 250 gives both parts, 60 only minutes and 45 only seconds.
// There is no hour part, so 3600 gives 60 minutes.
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
    // bounded() excludes its upper limit, so the index stays within 0 to 61. A count of 0 or less
    // returns the prefix alone.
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
    // A link that cannot be opened is only logged, and the caller is not told.
    if (!QDesktopServices::openUrl(url))
        qCWarning(lcCommon) << "fan page link not opened";
}
