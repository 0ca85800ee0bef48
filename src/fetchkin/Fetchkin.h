#pragma once

#include "fetchkin/FetchkinEvent.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class DelayedCall;
class FetchkinCache;
class ImageHeaderReader;
class QNetworkReply;

// Loader of one remote picture. It streams the bytes, names the format from
// the first byte, reads width and height from the header as soon as it has
// arrived, and keeps finished downloads in a memory cache shared by all
// loaders. A cache hit completes inside load().
//
// Signals for a download: imageTypeIdentified (once, at the first byte),
// imageSizeIdentified (at most once), then loadComplete or one error.
class Fetchkin : public QObject
{
    Q_OBJECT
public:
    // A download that declares or reaches more bytes fails.
    static constexpr qint64 MAX_DOWNLOAD_BYTES = 16 * 1024 * 1024;
    // A picture whose header declares a larger size fails.
    static constexpr qint64 MAX_IMAGE_SIDE = 8192;
    static constexpr qint64 MAX_IMAGE_PIXELS = 16 * 1024 * 1024;
    // A download fails when no data arrives for this long, and when it has
    // not finished this long after it started.
    static constexpr int IDLE_TIMEOUT_MS = 10000;
    static constexpr int TOTAL_TIMEOUT_MS = 60000;
    static constexpr int CACHE_MAX_ENTRIES = 300;
    static constexpr qint64 CACHE_MAX_BYTES = 64 * 1024 * 1024;

    explicit Fetchkin(QObject *parent = nullptr);
    ~Fetchkin() override;

    // The object the picture is for. Once it is destroyed the download stops
    // and the loader reports nothing more.
    void setTarget(QObject *target);

    // Starts a download, or completes at once from the cache. Connect before.
    void load(const QString &url);
    // The network half of load(): downloads the prepared request.
    void loadRequest(const QNetworkRequest &request);

    QByteArray imageBytes() const { return m_data; }
    // Null until the first byte has arrived.
    QString imageType() const { return m_imageType; }
    // NaN until the header has been read.
    double imageWidth() const { return m_width; }
    double imageHeight() const { return m_height; }

    // The address load() fetches: relative addresses on the web site, share
    // pictures on the content hosts.
    static QString finalUrl(const QString &url);
    // Lower-case hexadecimal MD5 of the address's UTF-8 bytes.
    static QString hashOf(const QString &url);
    // The memory cache shared by all loaders.
    static FetchkinCache &cachedImage();

    // (error, bytes). On error the bytes are empty.
    using Done = std::function<void(bool error, const QByteArray &bytes)>;
    // One download that cleans up after itself. done runs exactly once,
    // inside this call on a cache hit, and never when target (if given) has
    // been destroyed by then.
    static void fetch(const QString &url, QObject *target, Done done);

signals:
    void imageTypeIdentified(const FetchkinEvent &event);
    void imageSizeIdentified(const FetchkinEvent &event);
    void loadComplete(const FetchkinEvent &event);
    // The download failed (network, HTTP status, too large, stalled).
    void ioError(const QString &message);
    // The download was refused (TLS failure, unsupported scheme).
    void securityError(const QString &message);

private:
    void start(const QNetworkRequest &request, const QString &hash);
    void onReadyRead();
    void onFinished();
    void identifyType();
    void runSizeParser();
    void sizeFound(quint32 width, quint32 height);
    void fail(const QString &message, bool security = false);
    void stopDownload();
    void targetGone();
    void rearmIdle();
    bool statusIsSuccess() const;
    FetchkinEvent event(const QString &type) const;

    QPointer<QObject> m_target;
    bool m_hasTarget = false;
    bool m_silent = false;
    QNetworkRequest m_request;
    QPointer<QNetworkReply> m_reply;
    QPointer<DelayedCall> m_idle;
    QPointer<DelayedCall> m_deadline;
    QString m_url;
    QString m_hash;
    QString m_imageType;
    double m_width;
    double m_height;
    QByteArray m_data;
    // The header reader of the format; gone once the size is known or cannot be.
    std::unique_ptr<ImageHeaderReader> m_sizeReader;
};
