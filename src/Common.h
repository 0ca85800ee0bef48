#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>

class QJsonValue;
class QNetworkAccessManager;
class QObject;

// Operations the whole app shares: the two web-request calls through which
// every web service is reached, money and duration texts, small list tests,
// random texts, captures of the screen and the fan-page link.
class Common
{
public:
    // (error, reply text). Called exactly once per request; on error the text is null.
    using HttpCallback = std::function<void(bool error, const QString &text)>;
    using BytesCallback = std::function<void(const QByteArray &bytes)>;

    // A GET fails when no data arrives for this long.
    static constexpr int GET_IDLE_TIMEOUT_MS = 10000;
    // A POST fails when nothing moves either way for this long. Uploads of
    // pictures keep it alive while they send.
    static constexpr int POST_IDLE_TIMEOUT_MS = 30000;

    // GET with the fields merged into the address's query; with no fields the
    // address is requested unchanged.
    static void getHTML(const QString &url, const QJsonObject &data, HttpCallback successCallBack);
    static void getHTML(const QString &url, HttpCallback successCallBack);
    // POST of the fields as a URL-encoded form body.
    static void postHTML(const QString &url, const QJsonObject &data, HttpCallback successCallBack);

    // Form encoding of the fields: every byte outside A-Z a-z 0-9 - . _ ~ is
    // percent-encoded ("+" included); a list value gives one field per element.
    static QByteArray encodeForm(const QJsonObject &data);

    // The one network access manager of the app; null when no application
    // object exists.
    static QNetworkAccessManager *network();

    // Money text: the part before the first "." with a "." between every
    // group of three digits. A number is taken as its whole part.
    static QString formatVND(const QString &text);
    static QString formatVND(const QJsonValue &value);

    // The meld is a set: its first two card ids share the rank.
    static bool isHorizontal(const QJsonArray &meld);
    static bool isHorizontal(const QStringList &meld);

    // The elements of first that second contains, in first's order.
    static QJsonArray arrayIntersec(const QJsonArray &first, const QJsonArray &second);
    static QStringList arrayIntersec(const QStringList &first, const QStringList &second);

    // "4 phút 10 giây"; "" for 0 or less.
    static QString secondsToMinuteAndSeconds(qint64 seconds);

    // prefix followed by count random letters and digits.
    static QString randomString(int count, const QString &prefix = QString());

    // JPEG bytes (quality 40) of the whole app scaled to 600 pixels wide,
    // taken 0.2 s later.
    static void screenCaptureToBytes(BytesCallback callBack);
    // JPEG bytes (quality 85) of one group (a widget or a graphics object) at
    // its own size, taken 0.2 s later; empty bytes when the group has gone.
    static void captureGroupToBytes(QObject *group, BytesCallback callBack);

    // Opens the fan page's conversation in the social network's app.
    static void callFanPage();
};
