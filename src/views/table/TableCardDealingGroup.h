#pragma once

#include "views/base/BasicGroup.h"

class ImageButton;
class Picture;

// The dealing overlay of a table between hands, over the whole screen: the
// face-down pack at the centre and, for the host, "Chia bài" (deal), "Bốc
// chỗ" (draw for seats) and "Chia gà" (split the village pot) above it.
class TableCardDealingGroup : public BasicGroup
{
    Q_OBJECT
public:
    static constexpr qreal PACK_WIDTH = 44.28;
    static constexpr qreal PACK_HEIGHT = 60;
    static constexpr int PACK_LAYER = 10;
    static constexpr qreal BUTTON_WIDTH = 120;
    static constexpr qreal BUTTON_HEIGHT = 40;
    static constexpr qreal BUTTON_FONT = 20;
    static constexpr qreal BUTTON_GAP = 10;

    // Everything visible and enabled; "Chia gà" only when the current match
    // has a pot and the player is its host.
    TableCardDealingGroup();

    // "Chia bài", and "Bốc chỗ" with more than two players, shown and enabled.
    void showStartDealingButton(int players);
    void hideStartDealingButton();
    // "Chia gà", when there is one, shown while the match has a pot and the
    // player is the host, else hidden.
    void showSplitPotButton();
    void hideSplitPotButton();

    // The presses of the three buttons; "Chia bài" answers its first only.
    void startDealing_clickHandler();
    void swapSeat_clickHandler();
    void splitPot_clickHandler();
    // The deal animation, for that many players.
    void startDealingAction(int players);

    Picture *centerImage = nullptr;
    ImageButton *startDealingButton = nullptr;
    ImageButton *swapSeatButton = nullptr;
    // Null when the overlay was made without a pot or for another player.
    ImageButton *splitPotButton = nullptr;

private:
    static bool hostWithPot();
};
