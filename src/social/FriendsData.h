#pragma once

#include "CData.h"

#include <QJsonArray>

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
    int onlineCount = 0;
    // The player's social-network friends.
    QJsonArray facebookFriends;

protected:
    ~FriendsData()
    {
        if (CData::friendsData == this)
            CData::friendsData = nullptr;
    }
};
