#pragma once

#include "views/base/BasicGroup.h"

// The dice side-game pop-up.
class WhiteHand : public BasicGroup
{
    Q_OBJECT
public:
    WhiteHand();

    // Closes the pop-up; closing tells the dice game the player left.
    void buttonCancel_clickHandler(class StageEvent *event = nullptr);

private:
    void closeHandler();

    bool m_closed = false;
};
