#pragma once

#include "views/base/BasicGroup.h"

class Label;

// The player strip: name and Bảo of the signed-in player.
class UserShortInformation : public BasicGroup
{
    Q_OBJECT
public:
    UserShortInformation();

    // Redraws the strip from the handshake data.
    void showInfo();

    Label *userName;
    Label *userCoin;
};
