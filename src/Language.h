#pragma once

#include <QJsonArray>
#include <QString>
#include <QStringList>

// Application constants and the addresses of the web services. The addresses
// and keys are settings: their built-in values below are the production ones,
// Settings overrides them from the settings file and the command line, and
// the start-up exchange replaces some of them at run time.
class Language
{
public:
    static inline const QString APP_NAME = QStringLiteral("Keldora - Tá lả");
    static inline const QString APP_ID = QStringLiteral("dovo");

    // The port of every game-server connector. A setting only so that a
    // loopback server can listen elsewhere; production keeps 8110.
    static inline int APP_PORT = 8110;

    // Product web domain: the default gate host.
    static inline QString APP_DOMAIN = QStringLiteral("keldora.vn");
    // Root of the web site, no trailing slash.
    static inline QString APP_DOMAIN_URL = QStringLiteral("https://keldora.vn");
    // Domain of the three content hosts of the bootstrap file.
    static inline QString CDN_DOMAIN = QStringLiteral("keldora.vn");
    // The three content hosts (host or host:port), tried in this order.
    static inline QStringList CDN_HOSTS = {QStringLiteral("cdn1.keldora.vn"), QStringLiteral("cdn2.keldora.vn"),
                                           QStringLiteral("cdn3.keldora.vn")};
    // Each code unit of a shifted bootstrap file was raised by this constant.
    static inline int CDN_SHIFT = 7;
    // Content host of the web domain (VIP pictures).
    static inline QString CONTENT_HOST = QStringLiteral("static.keldora.vn");

    // Web-service host: push, leaderboard, inbox, friends. No trailing slash.
    static inline QString PUSH_SERVER_URL = QStringLiteral("http://api.keldora.vn:3335");
    // Hello service; replaced by the bootstrap file's sx.
    static inline QString HELLO_SERVER_URL = QStringLiteral("http://api.keldora.vn:3336/game/request");
    // Error reports and feedback; replaced by the hello answer.
    static inline QString REPORT_ERROR_URL = QStringLiteral("https://keldora.vn/game/feedback2/image_upload");
    // Shared result pictures and avatars.
    static inline QString SHARE_URL = QStringLiteral("https://keldora.vn/game/share/image_upload");
    // Tournament web service.
    static inline QString TOURNAMENT_URL = QStringLiteral("http://tour.keldora.vn:860");

    // Default gate port when the sign-in record names none.
    static inline int GATE_PORT = 3314;

    // Fan page on the social network; id and name are replaced by the hello answer.
    static inline QString APP_FB_PAGE_URL = QStringLiteral("https://www.facebook.com/keldora.tala");
    static inline QString APP_FB_PAGE_ID = QStringLiteral("104857396521734");
    static inline QString APP_FB_PAGE_NAME = QStringLiteral("Keldora - Tá lả");
    // The social network's mobile site, the last stop of its sign-out.
    static inline QString FB_MOBILE_SITE_URL = QStringLiteral("https://m.facebook.com");

    // Web host of a sibling product and that product's third content host:
    // share pictures on that host are fetched from the content host instead.
    static inline QString SIBLING_DOMAIN_URL = QStringLiteral("https://tienlen.keldora.vn");
    static inline QString SIBLING_CDN_HOST = QStringLiteral("cdn3.tienlen.keldora.vn");

    // The store's RSA public key for purchases on Android (Base64 of an X.509
    // SubjectPublicKeyInfo, 392 characters).
    static inline QString ANDROID_IAB_LICENSE_KEY = QStringLiteral(
        "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAtUKfgtI5dxOyMxldpADuMq6tqDL5ZBvSsDQAEXMsZPu7Tu1KbNSV"
        "CnFRMUPcs9sO2AX6a5cG4eE573qlXNWvBsxowDr8q95gTPamma/iq+rk6mppJKU+RvnmvaKb6+nJo/lx6Nz6GqH0TBBhYwEu"
        "sCxxvIUXVtqrPygVXgrP9Ro7C7kaFQKH5hOUDcKlCcw13ABoB6meBMYtmVxLMr/YX9P+4KuoVW7zl9A9mBHq6YzkHrh8TsUZ"
        "cbQpYGZH9ee+QVsnBUW3+1IpQRHj6gomfHTRO345hrpkJvrQEqTPIZWAdDXol29WK0PTx6gIXw7iNWvEMjGgxr2/muoliEc4"
        "QwIDAQAB");

    // Connector addresses from the bootstrap file's sk: [{ip, port}], empty at start.
    static inline QJsonArray SOCKET_ADDRS;
};
