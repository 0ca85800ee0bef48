#pragma once

#include <QString>
#include <functional>

// The bootstrap file: the hello address (sx) and the game-server connector
// addresses (sk), fetched from the content hosts. Nothing is kept between calls.
class CDN
{
public:
    using TextCallback = std::function<void(const QString &text)>;

    static inline const QString PATH = QStringLiteral("/vinaphone.png");

    // Fetches the file from each content host in turn, one at a time, until
    // one gives a JSON object; calls back once with its plain text, or with
    // "" when none did.
    static void helloCDN(TextCallback callBack);
    // One fetch; calls back once with the plain text, or "" on any failure.
    static void getPNG(const QString &url, TextCallback callBack);

    // The plain form of a reply: a text that starts with "{" is plain
    // already; any other text has each code unit lowered by the shift.
    static QString unshift(const QString &text);

    enum class Apply { HelloAndSockets, SocketsOnly };
    // Applies a reply to Language: a non-empty sx becomes HELLO_SERVER_URL
    // (start-up only), a present sk becomes SOCKET_ADDRS (an empty list
    // too). "" and text that is not a JSON object change nothing; members of
    // the wrong type are left out. Returns whether anything changed.
    static bool applyReply(const QString &text, Apply what);
};
