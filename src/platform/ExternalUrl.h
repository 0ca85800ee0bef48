#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// Which addresses from outside input (the remote configuration, web pages)
// may be handed to the system.
class ExternalUrl
{
public:
    // A web page for the browser (a store page, a link of the inbox): a valid
    // http or https address with a host and no user info.
    static std::optional<QUrl> webAddress(const QString &text);
    // A game's own address: a valid address whose scheme is a plain custom
    // scheme (a letter, then letters, digits, "+", "-", "."), not one of the
    // web, file or script schemes.
    static std::optional<QUrl> appAddress(const QString &text);
    // An address that brings up the messaging app: the scheme "sms".
    static bool isSms(const QUrl &url);
    // Shown inside a web view: http, https, and the about: and data: forms
    // in which the view itself shows a text.
    static bool isWebPage(const QUrl &url);
};
