#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The social network's sign-out pages of the hello answer's `logout_url`:
// entries "label|address", of which the first two are loaded in turn.
class SocialSignOutPages
{
public:
    // The address part of entry index, when it is a web address.
    static std::optional<QUrl> page(int index);
    // Entry 1 with the session's social-network token (percent-encoded) and
    // the social network's mobile site as the page to go on to.
    static std::optional<QUrl> secondPage(const QString &fbToken);
};
