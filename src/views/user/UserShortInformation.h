#pragma once

#include "views/base/BasicGroup.h"

class Box;
class Label;
class Picture;

// The player strip: the signed-in player's round avatar with the VIP mark,
// name and Bảo, drawn from the handshake data.
class UserShortInformation : public BasicGroup
{
    Q_OBJECT
public:
    UserShortInformation();

    // Redraws name, coins, avatar and VIP mark from the handshake data.
    void showInfo();
    // Lets go of the avatar picture; the strip is not used afterwards.
    void cleanup();

    Picture *userAvatar = nullptr;
    Label *userName = nullptr;
    Label *userCoin = nullptr;
    Label *vipMark() const { return m_vip; }

private:
    Box *m_band = nullptr;
    Label *m_vip = nullptr;
    QString m_avatarUrl;
};
