#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The table backgrounds of the remote configuration, cached one file per
// background in the app's private storage. Each start loads the cached files
// in list order up to the first one missing, downloads that one, and never
// holds up the start: the callback runs before the constructor returns.
//
// Cache file: width 1280, height 768 and the byte count N as 32-bit signed
// big-endian integers, then the N bytes of the picture as downloaded.
class AssetStorage2 : public QObject
{
    Q_OBJECT
public:
    struct Background
    {
        // The entry's `color`, handed on unchanged.
        QJsonValue color;
        // Encoded picture (JPEG, PNG or GIF).
        QByteArray bitmap;
    };

    static constexpr qint32 FILE_WIDTH = 1280;
    static constexpr qint32 FILE_HEIGHT = 768;
    static constexpr int HEADER_BYTES = 12;
    // A cache file that declares more picture bytes than a download may have is corrupt.
    static constexpr qint64 MAX_PICTURE_BYTES = 16 * 1024 * 1024;

    // Becomes CData::assetStorage, loads what is cached, starts at most one
    // download and calls callBack once, before returning.
    explicit AssetStorage2(std::function<void()> callBack, QObject *parent = nullptr);
    ~AssetStorage2() override;

    // A loaded background chosen at random, or none while none is loaded.
    std::optional<Background> getBG() const;
    const QList<Background> &backgrounds() const { return bgs; }
    bool isDownloading() const { return m_downloadStarted && !m_downloadDone; }

    // The cache file name of a background address: the last segment of its
    // path, decoded, with every character but letters, digits, ".", "_" and
    // "-" replaced by "_"; the address's digest when that leaves nothing
    // usable. Never empty, never "." or "..", never holds a separator.
    static QString cacheFileName(const QString &url);

    // The folder of the cache files (default: "table_bgs" in the app's data folder).
    static void setCacheDirectory(const QString &path);
    static QString cacheDirectory();

    // The picture bytes of a cache file, or none when it is missing or corrupt.
    static std::optional<QByteArray> readCacheFile(const QString &path);
    static bool writeCacheFile(const QString &path, const QByteArray &bytes);

signals:
    // A download finished and its background joined the list.
    void backgroundAdded();

private:
    void startDownload(const QString &url, const QJsonValue &color, const QString &fileName);
    void downloadFinished(const QByteArray &bytes);
    void callBackOnce();

    std::function<void()> m_callBack;
    QList<Background> bgs;
    bool m_downloadStarted = false;
    bool m_downloadDone = false;
    QJsonValue m_downloadColor;
    QString m_downloadFileName;
};
