/*
 * Downloads one picture at a time per loader, reporting its type and size while the bytes arrive
 * and keeping finished ones in a cache shared by all loaders. load() answers from the cache or
 * goes through start(), whose reply drives onReadyRead() and onFinished(). Failures meet in
 * fail(), where m_silent lets one report through until the next start. Timers and reply are
 * released by stopDownload(). fetch() wraps a loader that deletes itself after one result.
 */
#include "fetchkin/Fetchkin.h"

#include "Common.h"
#include "Language.h"
#include "fetchkin/FetchkinCache.h"
#include "fetchkin/ImageHeaderReader.h"
#include "fetchkin/ImageType.h"
#include "support/Clock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <limits>
#include <memory>

Q_LOGGING_CATEGORY(lcFetchkin, "keldora.fetchkin")

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
const QString SHARE_FOLDER = QStringLiteral("/images/game/share/");

QString hostOf(const QString &siteUrl)
{
    return QUrl(siteUrl).host();
}

// Replaces the first "<scheme>://<webHost>/images/game/share/" by the same
// folder on contentHost, keeping the scheme.
bool rewriteShare(QString &url, const QString &webHost, const QString &contentHost)
{
    // An empty content host would leave the new address without a host.
    if (webHost.isEmpty() || contentHost.isEmpty())
        return false;
    qsizetype best = -1;
    QString bestPattern;
    QString bestScheme;
    for (const QString &scheme : {QStringLiteral("http://"), QStringLiteral("https://")}) {
        const QString pattern = scheme + webHost + SHARE_FOLDER;
        const qsizetype at = url.indexOf(pattern);
        // The earliest match of either scheme wins: with the https form at 0 and the http form at
        // 40, best ends at 0 and only that part is replaced.
        if (at >= 0 && (best < 0 || at < best)) {
            best = at;
            bestPattern = pattern;
            bestScheme = scheme;
        }
    }
    if (best < 0)
        return false;
    url.replace(best, bestPattern.size(), bestScheme + contentHost + SHARE_FOLDER);
    return true;
}

} // namespace

Fetchkin::Fetchkin(QObject *parent) : QObject(parent), m_width(NaN), m_height(NaN)
{
}

Fetchkin::~Fetchkin()
{
    // Set first, so that nothing is reported while the download is torn down.
    m_silent = true;
    stopDownload();
}

void Fetchkin::setTarget(QObject *target)
{
    if (m_target)
        disconnect(m_target, &QObject::destroyed, this, nullptr);
    m_target = target;
    // Tells a target that has died from one never set; the pointer is null in both cases, but only
    // the first forbids loading.
    m_hasTarget = target != nullptr;
    if (target)
        connect(target, &QObject::destroyed, this, &Fetchkin::targetGone);
}

// Makes a relative address absolute with exactly one slash at the joint: one of two is dropped, a
// missing one is added. Share pictures then move to a content host; the sibling site's pair is
// tried only when the first rewrite changed nothing.
QString Fetchkin::finalUrl(const QString &url)
{
    QString out = url;
    if (!out.startsWith(QLatin1String("http"))) {
        QString base = Language::APP_DOMAIN_URL;
        if (base.endsWith(QLatin1Char('/')) && out.startsWith(QLatin1Char('/')))
            base.chop(1);
        else if (!base.endsWith(QLatin1Char('/')) && !out.startsWith(QLatin1Char('/')))
            base += QLatin1Char('/');
        out = base + out;
    }
    const QString firstCdn = Language::CDN_HOSTS.value(0);
    if (!rewriteShare(out, hostOf(Language::APP_DOMAIN_URL), firstCdn))
        rewriteShare(out, hostOf(Language::SIBLING_DOMAIN_URL), Language::SIBLING_CDN_HOST);
    return out;
}

QString Fetchkin::hashOf(const QString &url)
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex());
}

// One cache for the process, made at the first call with its limits on entries and bytes.
FetchkinCache &Fetchkin::cachedImage()
{
    static FetchkinCache cache(CACHE_MAX_ENTRIES, CACHE_MAX_BYTES);
    return cache;
}

void Fetchkin::load(const QString &url)
{
    if (m_hasTarget && !m_target)
        return;
    const QString full = finalUrl(url);
    m_hash = hashOf(full);
    // A hit is reported inside this call, so listeners must be connected before load(). Type and
    // size are not worked out for cached bytes: the event carries a null type and NaN sides.
    if (auto bytes = cachedImage().find(m_hash)) {
        stopDownload();
        m_url = full;
        m_data = *bytes;
        m_imageType = QString();
        m_width = m_height = NaN;
        emit loadComplete(event(FetchkinEvent::LOAD_COMPLETE));
        return;
    }
    start(QNetworkRequest(QUrl(full)), m_hash);
}

// Takes the address as it is, without finalUrl(), and does not look in the cache, though the
// result is still stored there.
void Fetchkin::loadRequest(const QNetworkRequest &request)
{
    start(request, hashOf(request.url().toString()));
}

void Fetchkin::start(const QNetworkRequest &request, const QString &hash)
{
    // The old download must end before the fields below are reset, or its late bytes would land in
    // the new buffer.
    stopDownload();
    m_hash = hash;
    m_imageType = QString();
    m_width = m_height = NaN;
    m_request = request;
    m_url = request.url().toString();
    m_data = QByteArray();
    m_sizeReader.reset();
    // An earlier failure leaves this set, and then neither data nor a new failure would get
    // through.
    m_silent = false;

    const QUrl url = request.url();
    const QString scheme = url.scheme();
    // Reported after the caller's load() returns, like any network failure.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        QTimer::singleShot(0, this, [this] { fail(QStringLiteral("scheme not allowed"), true); });
        return;
    }
    if (!url.isValid() || url.host().isEmpty()) {
        QTimer::singleShot(0, this, [this] { fail(QStringLiteral("unusable address")); });
        return;
    }
    QNetworkAccessManager *nam = Common::network();
    if (!nam) {
        QTimer::singleShot(0, this, [this] { fail(QStringLiteral("no network")); });
        return;
    }
    QNetworkRequest r = request;
    // A redirect from https to http is refused and arrives in onFinished() as an insecure
    // redirect, reported as a security error.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = nam->get(r);
    m_reply->setParent(this);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        // Ends an oversized download before its body comes. A missing length reads as 0 and
        // passes; onReadyRead() counts the real bytes.
        const qint64 declared = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (statusIsSuccess() && declared > MAX_DOWNLOAD_BYTES)
            fail(QStringLiteral("download larger than allowed"));
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &Fetchkin::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &Fetchkin::onFinished);
    rearmIdle();
    // A server that trickles its bytes would otherwise hold the loader for ever.
    m_deadline = Clock::callLater(this, TOTAL_TIMEOUT_MS, [this] { fail(QStringLiteral("download took too long")); });
}

// Without an HTTP status the attribute reads as 0, which is no success.
bool Fetchkin::statusIsSuccess() const
{
    if (!m_reply)
        return false;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status <= 299;
}

// Restarted at each arrival of data, so it measures the gap between two arrivals; m_deadline is
// not moved and limits the whole download.
void Fetchkin::rearmIdle()
{
    if (m_idle)
        m_idle->cancel();
    m_idle = Clock::callLater(this, IDLE_TIMEOUT_MS, [this] { fail(QStringLiteral("no data for too long")); });
}

void Fetchkin::onReadyRead()
{
    if (!m_reply || m_silent)
        return;
    rearmIdle();
    if (!statusIsSuccess()) {
        // An error page is not a picture; onFinished reports the failure.
        m_reply->readAll();
        return;
    }
    // Checked before the bytes are taken, so m_data never grows beyond the limit.
    if (m_data.size() + m_reply->bytesAvailable() > MAX_DOWNLOAD_BYTES) {
        fail(QStringLiteral("download larger than allowed"));
        return;
    }
    m_data += m_reply->readAll();
    // The null string set by start() means the type has not been looked at yet.
    if (m_imageType.isNull()) {
        // A listener may drop the loader.
        QPointer<Fetchkin> self(this);
        identifyType();
        if (!self || m_silent)
            return;
    }
    runSizeParser();
}

// The first byte alone decides: 0x89 is taken for PNG, 0x42 for unknown. An unknown type gets no
// size reader, so no size is reported, but the download goes on and can complete.
void Fetchkin::identifyType()
{
    if (m_data.isEmpty())
        return;
    switch (quint8(m_data.at(0))) {
    case 0xFF:
        m_imageType = ImageType::JPEG;
        break;
    case 0x89:
        m_imageType = ImageType::PNG;
        break;
    case 0x47:
        m_imageType = ImageType::GIF;
        break;
    default:
        m_imageType = ImageType::UNKNOWN;
        break;
    }
    if (m_imageType != ImageType::UNKNOWN)
        m_sizeReader = std::make_unique<ImageHeaderReader>(m_imageType);
    emit imageTypeIdentified(event(FetchkinEvent::IMAGE_TYPE_IDENTIFIED));
}

void Fetchkin::runSizeParser()
{
    if (!m_sizeReader)
        return;
    // The reader is given all bytes so far, not just the new ones, and is asked again at each
    // arrival until it finds a size or gives up.
    switch (m_sizeReader->read(m_data)) {
    case ImageHeaderReader::State::NeedMore:
        return;
    case ImageHeaderReader::State::NoSize:
        m_sizeReader.reset();
        return;
    case ImageHeaderReader::State::Found:
        break;
    }
    // Copied out before the reader is dropped; dropping it keeps later data from reporting the
    // size again.
    const quint32 width = m_sizeReader->width();
    const quint32 height = m_sizeReader->height();
    m_sizeReader.reset();
    sizeFound(width, height);
}

void Fetchkin::sizeFound(quint32 width, quint32 height)
{
    // Multiplied in 64 bits, since in 32 bits 65536 x 65536 would wrap to 0 and pass the pixel
    // limit.
    if (width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE || qint64(width) * qint64(height) > MAX_IMAGE_PIXELS) {
        fail(QStringLiteral("picture larger than allowed: %1 x %2").arg(width).arg(height));
        return;
    }
    m_width = width;
    m_height = height;
    emit imageSizeIdentified(event(FetchkinEvent::IMAGE_SIZE_IDENTIFIED));
}

void Fetchkin::onFinished()
{
    if (!m_reply || m_silent)
        return;
    QNetworkReply *reply = m_reply;
    for (DelayedCall *timer : {m_idle.data(), m_deadline.data()})
        if (timer)
            timer->cancel();
    const QNetworkReply::NetworkError error = reply->error();
    if (error != QNetworkReply::NoError || !statusIsSuccess()) {
        const bool security = error == QNetworkReply::SslHandshakeFailedError ||
                              error == QNetworkReply::ProtocolUnknownError ||
                              error == QNetworkReply::InsecureRedirectError;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        fail(QStringLiteral("network error %1, HTTP status %2").arg(int(error)).arg(status), security);
        return;
    }
    // Bytes that came with the end.
    if (reply->bytesAvailable() > 0) {
        onReadyRead();
        if (m_silent || !m_reply)
            return;
    }
    // The reply is let go and the bytes are cached before the signal, so a listener that starts
    // another load from it finds no download left to stop.
    m_reply = nullptr;
    reply->deleteLater();
    cachedImage().insert(m_hash, m_data);
    emit loadComplete(event(FetchkinEvent::LOAD_COMPLETE));
}

void Fetchkin::fail(const QString &message, bool security)
{
    if (m_silent)
        return;
    // The query is cut from the logged address.
    qCWarning(lcFetchkin) << "picture not loaded:" << QUrl(m_url).toDisplayString(QUrl::RemoveQuery) << message;
    m_silent = true;
    stopDownload();
    if (security)
        emit securityError(message);
    else
        emit ioError(message);
}

// Does nothing when no download runs. The reply is disconnected before abort(), which emits
// finished() and would otherwise lead back into onFinished(). It is deleted later because this can
// run inside one of its own signals.
void Fetchkin::stopDownload()
{
    for (DelayedCall *timer : {m_idle.data(), m_deadline.data()})
        if (timer)
            timer->cancel();
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void Fetchkin::targetGone()
{
    m_silent = true;
    stopDownload();
}

FetchkinEvent Fetchkin::event(const QString &type) const
{
    FetchkinEvent e;
    e.type = type;
    e.url = m_url;
    e.imageType = m_imageType;
    e.imageWidth = m_width;
    e.imageHeight = m_height;
    return e;
}

void Fetchkin::fetch(const QString &url, QObject *target, Done done)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        // The first argument of done is true on failure; here it runs before fetch() returns.
        if (done)
            done(true, QByteArray());
        return;
    }
    auto *loader = new Fetchkin(app);
    loader->setTarget(target);
    // Shared, because the success and the failure handlers each hold the same callback.
    auto finish = std::make_shared<Done>(std::move(done));
    connect(loader, &Fetchkin::loadComplete, loader, [loader, finish](const FetchkinEvent &) {
        // The deletion waits for the event loop, so the bytes can still be read below.
        loader->deleteLater();
        if (*finish)
            (*finish)(false, loader->imageBytes());
    });
    auto failed = [loader, finish](const QString &) {
        loader->deleteLater();
        if (*finish)
            (*finish)(true, QByteArray());
    };
    connect(loader, &Fetchkin::ioError, loader, failed);
    connect(loader, &Fetchkin::securityError, loader, failed);
    // When the target dies the loader goes with it and done is not called any more.
    if (target)
        connect(target, &QObject::destroyed, loader, &QObject::deleteLater);
    // Last, because a cache hit runs done within this call and needs the connections above.
    loader->load(url);
}
