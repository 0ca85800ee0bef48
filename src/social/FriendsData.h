#pragma once

#include "CData.h"

#include <QJsonArray>
#include <QString>
#include <cmath>

// What the core services (push registration) write of the friends service:
// the friends online and the player's social-network friends. The friends
// service derives from it; the constructor stores itself in CData.
class FriendsData
{
public:
    FriendsData() { CData::friendsData = this; }
    FriendsData(const FriendsData &) = delete;
    FriendsData &operator=(const FriendsData &) = delete;

    // Friends online, shown on the friends badges.
    double onlineCount = 0;
    // The player's social-network friends.
    QJsonArray facebookFriends;

    // The count as the badges show it: its whole part, "0" (no badge) for
    // none or less.
    QString onlineCountText() const
    {
        const double whole = std::trunc(onlineCount);
        return whole >= 1 ? QString::number(whole, 'f', 0) : QStringLiteral("0");
    }

    // The friends pop-ups' lists of the player who signed out or another one.
    static void clearCaches()
    {
        CData::friendsAndRequestsArray = {{"online", QJsonArray()}, {"request", QJsonArray()}};
        CData::friendsOnlineFirstArray = {{"online", QJsonArray()}};
    }

    // Sign-out: the count, the social-network friends and the caches go.
    void forgetPlayer()
    {
        onlineCount = 0;
        facebookFriends = QJsonArray();
        clearCaches();
    }

protected:
    ~FriendsData()
    {
        if (CData::friendsData == this)
            CData::friendsData = nullptr;
    }
};
