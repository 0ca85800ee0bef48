/*
 * Turns the configured list of backgrounds into pictures in memory, with a folder of files as the
 * cache between starts. The constructor does the whole synchronous part: it walks the list, fills
 * bgs from the cache and hands the first missing entry to the image loader. The entry's color and
 * file name wait in the m_download members until downloadFinished() checks the bytes, adds them to
 * bgs, writes the cache file and emits backgroundAdded(). Whoever needs the downloaded picture
 * must listen to that signal, because the callback does not wait for it.
 */
#include "textures/AssetStorage2.h"

#include "Assets.h"
#include "CData.h"
#include "Config.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

Q_LOGGING_CATEGORY(lcBackgrounds, "keldora.backgrounds")

namespace {

QString &cacheDirOverride()
{
    // A function-local static is built on first use, so the override can be set at any moment of
    // startup. Empty means that the default folder applies.
    static QString path;
    return path;
}

// Longest name taken from an address; longer ones use the digest.
constexpr int kMaxNameLength = 120;

bool isNameCharacter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('_') ||
           c == QLatin1Char('-');
}

} // namespace

AssetStorage2::AssetStorage2(std::function<void()> callBack, QObject *parent)
    : QObject(parent), m_callBack(std::move(callBack))
{
    CData::assetStorage = this;

    const QJsonValue list = Config::REMOTE_CONFIG.value(QStringLiteral("table_bgs"));
    if (!list.isArray()) {
        // A missing or null list is normal and stays silent; only a value of another type is
        // logged. The callback still has to run on this path.
        if (!list.isUndefined() && !list.isNull())
            qCWarning(lcBackgrounds) << "table_bgs is not a list; no backgrounds";
        callBackOnce();
        return;
    }

    const QDir dir(cacheDirectory());
    for (const QJsonValue &entry : list.toArray()) {
        const QJsonObject e = entry.toObject();
        const QString url = e.value(QStringLiteral("url")).toString();
        if (url.isEmpty()) {
            qCWarning(lcBackgrounds) << "background entry without an address dropped";
            // An entry without an address is skipped and does not end the walk.
            continue;
        }
        const QJsonValue color = e.value(QStringLiteral("color"));
        const QString name = cacheFileName(url);
        // A corrupt file reads as none, just like a missing one, so it is downloaded again and
        // replaced.
        if (const auto bytes = readCacheFile(dir.filePath(name))) {
            bgs.append({color, *bytes});
            continue;
        }
        startDownload(url, color, name);
        // One download per start. With entries 1 and 2 cached and 3 missing, bgs holds 1 and 2,
        // entry 3 is fetched, and entry 4 is not looked at in this start even if its file exists.
        break;
    }
    callBackOnce();
}

AssetStorage2::~AssetStorage2()
{
    // A later instance may have taken the global pointer; it must not be cleared by the end of an
    // older one.
    if (CData::assetStorage == this)
        CData::assetStorage = nullptr;
}

void AssetStorage2::callBackOnce()
{
    // The member is emptied before the call, so even a callback that leads back here cannot run
    // twice.
    auto cb = std::move(m_callBack);
    m_callBack = nullptr;
    if (cb)
        cb();
}

std::optional<AssetStorage2::Background> AssetStorage2::getBG() const
{
    if (bgs.isEmpty())
        return std::nullopt;
    // bounded() excludes its upper limit, so the index runs from 0 to size - 1. The empty list has
    // to be handled first.
    return bgs.at(int(QRandomGenerator::global()->bounded(qsizetype(bgs.size()))));
}

void AssetStorage2::startDownload(const QString &url, const QJsonValue &color, const QString &fileName)
{
    m_downloadStarted = true;
    m_downloadColor = color;
    m_downloadFileName = fileName;
    // The loader may answer after this object has been destroyed; the guarded pointer then drops
    // the bytes.
    QPointer<AssetStorage2> self(this);
    Assets::ImageLoaderWithUrl4(url, [self](const QByteArray &bytes) {
        if (self)
            self->downloadFinished(bytes);
    });
}

void AssetStorage2::downloadFinished(const QByteArray &bytes)
{
    // Set before the checks, so that isDownloading() turns false after a failure too.
    m_downloadDone = true;
    if (bytes.isEmpty()) {
        qCInfo(lcBackgrounds) << "background download failed; the next start tries again";
        return;
    }
    // An error page or a cut download is no background.
    if (QImage picture; !picture.loadFromData(bytes)) {
        qCWarning(lcBackgrounds) << "background download is not a picture; the next start tries again";
        return;
    }
    // The picture joins the list before it is cached: if the write fails, it still serves this run
    // and only the next start has to download it again.
    bgs.append({m_downloadColor, bytes});
    if (!writeCacheFile(QDir(cacheDirectory()).filePath(m_downloadFileName), bytes))
        qCWarning(lcBackgrounds) << "background not cached:" << m_downloadFileName;
    emit backgroundAdded();
}

QString AssetStorage2::cacheFileName(const QString &url)
{
    // The last segment is cut from the encoded path, so that an encoded
    // separator stays inside the segment and is replaced below.
    const QUrl parsed(url);
    const QString encodedPath = parsed.path(QUrl::FullyEncoded);
    // With the path "/a/b%2Fc.png" the segment is "b%2Fc.png"; it decodes to "b/c.png" and ends as
    // "b_c.png". Decoding the whole path first would have cut it down to "c.png".
    const QString segment = encodedPath.section(QLatin1Char('/'), -1);
    QString name = QUrl::fromPercentEncoding(segment.toUtf8());
    for (QChar &c : name)
        if (!isNameCharacter(c))
            c = QLatin1Char('_');
    const bool onlyDots = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c == QLatin1Char('.'); });
    // "." and ".." would name folders, and an address ending in "/" has an empty segment. The
    // digest is taken from the whole address and is always 32 hex digits.
    if (name.isEmpty() || onlyDots || name.size() > kMaxNameLength)
        return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex());
    return name;
}

void AssetStorage2::setCacheDirectory(const QString &path)
{
    cacheDirOverride() = path;
}

QString AssetStorage2::cacheDirectory()
{
    if (!cacheDirOverride().isEmpty())
        return cacheDirOverride();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("table_bgs"));
}

std::optional<QByteArray> AssetStorage2::readCacheFile(const QString &path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    // Too short for the three header numbers.
    if (size < HEADER_BYTES)
        return std::nullopt;
    QDataStream in(&file);
    in.setByteOrder(QDataStream::BigEndian);
    qint32 width = 0, height = 0, length = 0;
    in >> width >> height >> length;
    // The length comes from the file, so it is checked before any memory is reserved for it. A
    // file of 112 bytes has room for 100 picture bytes: a length of 101 is rejected, while a
    // smaller one is accepted and the rest ignored. Width and height are read only to reach the
    // length.
    if (in.status() != QDataStream::Ok || length <= 0 || length > MAX_PICTURE_BYTES ||
        length > size - HEADER_BYTES) {
        qCInfo(lcBackgrounds) << "corrupt background file ignored:" << QFileInfo(path).fileName();
        return std::nullopt;
    }
    QByteArray bytes = file.read(length);
    if (bytes.size() != length)
        return std::nullopt;
    return bytes;
}

bool AssetStorage2::writeCacheFile(const QString &path, const QByteArray &bytes)
{
    // The same limit as in readCacheFile(), so nothing is written that the reader would refuse. It
    // also keeps the size within the 32 bits of the header field.
    if (bytes.isEmpty() || bytes.size() > MAX_PICTURE_BYTES)
        return false;
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // Written beside and renamed over the old file: a start never finds half a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::BigEndian);
    // The field order must match readCacheFile(). Width and height are the fixed constants, not
    // measured from the picture.
    out << FILE_WIDTH << FILE_HEIGHT << qint32(bytes.size());
    out.writeRawData(bytes.constData(), int(bytes.size()));
    if (out.status() != QDataStream::Ok) {
        file.cancelWriting();
        return false;
    }
    // Only commit() puts the new file in place; on every earlier return the old one stays
    // untouched.
    return file.commit();
}
