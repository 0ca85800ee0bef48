#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonValue>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class AudioSpriteSheet;
class QObject;
class Textures;

// The app's packaged pictures, its sound sprite and built-in data, the
// loaders that put remote pictures into display elements, and the player's
// list of blocked avatars.
class Assets
{
public:
    // The packaged picture of that name, or a null pixmap. The flag is unused.
    static QPixmap getTexture(const QString &name, bool flag = false);
    // A packaged full-screen background ("region_bg", "table_bg"), decoded on first use.
    static QPixmap getBackground(const QString &name);
    static Textures &getTextures();
    // Starts decoding the whole picture table, off the app's thread.
    static void initAllTextures();
    static const QJsonArray &getRegionsData();
    static AudioSpriteSheet *getAudioSpriteSheets(QObject *target);
    // Puts another sprite in the packaged one's place (tests hear the cues through it).
    static void setAudioSpriteSheets(AudioSpriteSheet *sheet);
    // "assets/<density>/<name>": the resource path (under ":/") of a picture
    // file of the screen's density class.
    static QString getSource(const QString &name);

    // Remote picture loaders. An element must implement PictureSink; one
    // that is deleted before its picture arrives is left alone.
    static void ImageLoaderWithUrl(const QString &url, QObject *image);
    static void ImageLoaderWithUrl1(const QString &url, QObject *image);
    static void ImageLoaderWithUrl2(const QString &url, QObject *image, std::function<void()> successCallBack = {});
    static void ImageLoaderWithUrl3(const QString &url, std::function<void(const QByteArray &)> callBack);
    static void ImageLoaderWithUrl4(const QString &url, std::function<void(const QByteArray &)> callBack);
    // callBack(failed, bytes): (false, bytes) for a non-empty download, else
    // (true, a null buffer).
    static void ImageLoaderURLCheck(const QString &url, std::function<void(bool, const QByteArray &)> callBack);

    static bool isAvatarBlocked(const QString &url);
    static void blockAvatar(const QString &url, std::function<void(bool)> callBack = {});
    static void unBlockAvatar(const QString &url, std::function<void(bool)> callBack = {});
    static std::optional<QStringList> loadBlockedAvatar();
    static void saveBlockedAvatar();

    // The download behind the loaders (Fetchkin unless replaced): calls
    // done(ok, bytes) once, ok false on a network or security error, and
    // never once target (when given) has been destroyed.
    using FetchDone = std::function<void(bool ok, const QByteArray &bytes)>;
    using Fetcher = std::function<void(const QString &url, QObject *target, FetchDone done)>;
    static void setFetcher(Fetcher fetcher);
    // Forgets the blocked list held in memory, so that it is read again.
    static void resetBlockedAvatars();

private:
    static void fetch(const QString &url, QObject *target, FetchDone done);
    static void putInto(QObject *image, const QString &url, std::function<void()> after);
    static QStringList &blockedList();
};
