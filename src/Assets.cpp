/*
 * Serves packaged pictures, sounds and JSON data, downloads remote pictures and keeps the list of
 * blocked avatars. Nearly everything cached sits in one static AssetState, filled piece by piece
 * at first use; backgrounds have a cache of their own. The ImageLoader calls all end in fetch,
 * which picks the installed fetcher or Fetchkin, and those that fill an element go through
 * putInto. Blocked-avatar checks and changes pass through withBlockedRead, so the stored list is
 * in memory before it is searched or edited.
 */
#include "Assets.h"

#include "AssetResources.h"
#include "CData.h"
#include "Textures.h"
#include "base/PersistentStore.h"
#include "fetchkin/Fetchkin.h"
#include "textures/AudioSpriteSheet.h"
#include "textures/MediaSoundEffect.h"
#include "textures/PictureSink.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>

#include <memory>

Q_LOGGING_CATEGORY(lcAssets, "keldora.assets")

namespace {
const QString BLOCKED_KEY = QStringLiteral("blocked_avatars_string");

// The optionals tell "not loaded yet" from "loaded and empty". The audio pointer turns null when
// the sheet is destroyed elsewhere, and the next getAudioSpriteSheets then builds a new one.
struct AssetState
{
    std::unique_ptr<Textures> textures;
    std::optional<QJsonArray> regions;
    QPointer<AudioSpriteSheet> audio;
    // Kept apart from the list because a read may find nothing stored; without the flag, each
    // check would then go to the store again.
    bool blockedRead = false;
    std::optional<QStringList> blocked;
    Assets::Fetcher fetcher;
};

AssetState &state()
{
    static AssetState s;
    return s;
}

QJsonObject readJson(const QString &path)
{
    // Must come before the open, since ":/" paths resolve only to registered resources.
    AssetResources::ensureRegistered();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcAssets) << "missing embedded file" << path;
        return {};
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    // Catches parse errors too, because a failed parse leaves a null document.
    if (!doc.isObject()) {
        qCWarning(lcAssets) << "bad embedded file" << path << error.errorString();
        return {};
    }
    return doc.object();
}

// Gives 32 hex digits, which can't contain the newline that separates stored entries. With another
// hash, entries already stored would no longer match their addresses.
QString digest(const QString &url)
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex());
}
} // namespace

Textures &Assets::getTextures()
{
    auto &s = state();
    if (!s.textures)
        s.textures = std::make_unique<Textures>();
    return *s.textures;
}

void Assets::initAllTextures()
{
    getTextures().decodeAll();
}

QPixmap Assets::getTexture(const QString &name, bool)
{
    return getTextures().get(name);
}

const QJsonArray &Assets::getRegionsData()
{
    auto &s = state();
    // A missing or bad file leaves an empty array, which is cached as well, so the read is not
    // tried again.
    if (!s.regions)
        s.regions = readJson(QStringLiteral(":/data/regions.json")).value(QStringLiteral("regions")).toArray();
    return *s.regions;
}

AudioSpriteSheet *Assets::getAudioSpriteSheets(QObject *target)
{
    auto &s = state();
    // The target counts only when a sheet is built; while one lives, a call with another target
    // gets that same sheet.
    if (!s.audio) {
        const QJsonObject sheet = readJson(QStringLiteral(":/sounds/sprite.json"));
        auto sound = std::make_unique<MediaSoundEffect>(QStringLiteral(":/sounds/sprite.mp3"));
        s.audio = new AudioSpriteSheet(std::move(sound), target, sheet.value(QStringLiteral("spritemap")).toObject());
    }
    return s.audio;
}

QPixmap Assets::getBackground(const QString &name)
{
    static QHash<QString, QPixmap> decoded;
    auto it = decoded.find(name);
    // A name without a file caches a null pixmap, so later calls for it don't touch the resources
    // again.
    if (it == decoded.end()) {
        getTextures();
        it = decoded.insert(name, QPixmap(QStringLiteral(":/backgrounds/") + name + QStringLiteral(".png")));
    }
    return it.value();
}

void Assets::setAudioSpriteSheets(AudioSpriteSheet *sheet)
{
    state().audio = sheet;
}

QString Assets::getSource(const QString &name)
{
    // Worked out anew on each call: a screen height of 1080 gives "assets/xxhdpi/<name>", and a
    // height still at 0 gives "assets/mdpi/<name>".
    return QStringLiteral("assets/") + CData::calculateDPI() + QLatin1Char('/') + name;
}

void Assets::setFetcher(Fetcher fetcher)
{
    state().fetcher = std::move(fetcher);
}

void Assets::fetch(const QString &url, QObject *target, FetchDone done)
{
    auto &s = state();
    // An empty function passed to setFetcher brings Fetchkin back.
    if (s.fetcher) {
        s.fetcher(url, target, std::move(done));
        return;
    }
    // Fetchkin reports an error flag while FetchDone expects a success flag, hence the negation.
    Fetchkin::fetch(url, target, [done = std::move(done)](bool error, const QByteArray &bytes) {
        done(!error, bytes);
    });
}

void Assets::putInto(QObject *image, const QString &url, std::function<void()> after)
{
    QPointer<QObject> target(image);
    fetch(url, image, [target, after = std::move(after)](bool ok, const QByteArray &bytes) {
        // A failed or empty download ends here without running the after step, so callers get no
        // sign of it. A null image also stops here, after its download.
        if (!ok || bytes.isEmpty() || !target)
            return;
        auto *sink = dynamic_cast<PictureSink *>(target.data());
        if (!sink) {
            qCWarning(lcAssets) << "picture target cannot show pictures:" << target->metaObject()->className();
            return;
        }
        sink->showPictureBytes(bytes);
        // Tells that the bytes were handed over, not that they could be decoded.
        if (after)
            after();
    });
}

void Assets::ImageLoaderWithUrl(const QString &url, QObject *image)
{
    putInto(image, url, {});
}

void Assets::ImageLoaderWithUrl1(const QString &url, QObject *image)
{
    putInto(image, url, {});
}

void Assets::ImageLoaderWithUrl2(const QString &url, QObject *image, std::function<void()> successCallBack)
{
    putInto(image, url, std::move(successCallBack));
}

void Assets::ImageLoaderWithUrl3(const QString &url, std::function<void(const QByteArray &)> callBack)
{
    // With no target, nothing ties the callback to an object's life, so its captures must stay
    // valid until the reply. A failure is dropped silently.
    fetch(url, nullptr, [callBack = std::move(callBack)](bool ok, const QByteArray &bytes) {
        if (ok && callBack)
            callBack(bytes);
    });
}

void Assets::ImageLoaderWithUrl4(const QString &url, std::function<void(const QByteArray &)> callBack)
{
    // Unlike ImageLoaderWithUrl3, a failure is reported too, as an empty array.
    fetch(url, nullptr, [callBack = std::move(callBack)](bool ok, const QByteArray &bytes) {
        if (callBack)
            callBack(ok ? bytes : QByteArray());
    });
}

void Assets::ImageLoaderURLCheck(const QString &url, std::function<void(bool, const QByteArray &)> callBack)
{
    fetch(url, nullptr, [callBack = std::move(callBack)](bool ok, const QByteArray &bytes) {
        if (!callBack)
            return;
        if (ok && !bytes.isEmpty())
            callBack(false, bytes);
        else
            callBack(true, QByteArray());
    });
}

void Assets::resetBlockedAvatars()
{
    auto &s = state();
    // Both fields must go together: with the flag left set, the emptied list would pass for one
    // already read.
    s.blockedRead = false;
    s.blocked.reset();
}

std::optional<QStringList> Assets::loadBlockedAvatar()
{
    const QJsonValue stored = PersistentStore::get(BLOCKED_KEY);
    if (!stored.isString())
        return std::nullopt;
    // Skipping empty parts makes an empty stored text an empty list instead of a list with one
    // empty entry.
    return stored.toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void Assets::saveBlockedAvatar()
{
    auto &s = state();
    // Does nothing while no list is held, so a stored list that was not yet read can't be
    // overwritten with an empty one.
    if (s.blocked)
        PersistentStore::save(BLOCKED_KEY, s.blocked->join(QLatin1Char('\n')));
}

// The blocked list is read from the store once, at its first use.
static AssetState &withBlockedRead()
{
    auto &s = state();
    if (!s.blockedRead) {
        s.blockedRead = true;
        s.blocked = Assets::loadBlockedAvatar();
    }
    return s;
}

QStringList &Assets::blockedList()
{
    auto &s = withBlockedRead();
    // Changes need a real list to work on, even when the store had none. The reference holds until
    // resetBlockedAvatars.
    if (!s.blocked)
        s.blocked = QStringList();
    return *s.blocked;
}

bool Assets::isAvatarBlocked(const QString &url)
{
    const auto &s = withBlockedRead();
    return s.blocked && s.blocked->contains(digest(url));
}

void Assets::blockAvatar(const QString &url, std::function<void(bool)> callBack)
{
    QStringList &list = blockedList();
    const QString d = digest(url);
    // Keeps digests unique, which lets unBlockAvatar remove just the first match, and skips a
    // needless save.
    if (!list.contains(d)) {
        list.append(d);
        saveBlockedAvatar();
    }
    if (callBack)
        callBack(true);
}

void Assets::unBlockAvatar(const QString &url, std::function<void(bool)> callBack)
{
    QStringList &list = blockedList();
    const int at = list.indexOf(digest(url));
    if (at >= 0) {
        list.removeAt(at);
        saveBlockedAvatar();
    }
    if (callBack)
        callBack(true);
}
