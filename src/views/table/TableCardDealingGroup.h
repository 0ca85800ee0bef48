#pragma once

#include "views/base/BasicGroup.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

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
    // The deal animation's face-down cards and their flights.
    static constexpr qreal DEAL_CARD_WIDTH = 43.5;
    static constexpr qreal DEAL_CARD_HEIGHT = 60;
    static constexpr int DEAL_CARD_LAYER = 9;
    static constexpr int PACK_DEALING_LAYER = 8;
    static constexpr int DEAL_FLIGHT_MS = 300;
    // How far the deal's cards stop from the screen's edge.
    static constexpr qreal DEAL_TARGET_INSET = 90;
    // The seat draw's face-up cards fly to their seats, then stay a while.
    static constexpr int SEAT_DRAW_FLIGHT_MS = 1000;
    static constexpr int SEAT_DRAW_STAY_MS = 1000;
    // The deal request leaves this much after the press.
    static constexpr int DEAL_REQUEST_DELAY_MS = 100;

    static inline const QString SWAP_SEAT_QUESTION = QStringLiteral("Quý khách có chắc chắn muốn BỐC CHỖ hay không?");
    static inline const QString SPLIT_POT_QUESTION = QStringLiteral("Quý khách có chắc chắn muốn CHIA GÀ hay không?");
    // The seat draw's cool-down, with the time left.
    static QString swapSeatWaitText(int seconds);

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

    // The deal request, from the first press of "Chia bài" or from the host's
    // deal clock; once per overlay.
    void startDealing_clickHandler();
    // The seat draw, asked at most once in 300 s of the whole run.
    void swapSeat_clickHandler();
    void splitPot_clickHandler();
    bool isDealRequested() const { return m_dealRequested; }

    // The deal animation for that many players: two passes from the last
    // winner's seat (else the host's) down the seats, 0.3 s a card.
    void startDealingAction(int players);
    // One face-down card from the pack to a screen seat, leaving after delayMs.
    Picture *dealCard(int seat, int delayMs);
    // The seat draw's cards {card_id, account_id}, each to its owner's seat.
    void swapSeats(const QJsonArray &cards);
    // Where a deal card of that size stops for a screen seat.
    static QPointF getTargetPoint(int seat, qreal width, qreal height);
    // The screen seats a deal visits, in flight order, for that many cards
    // from the start seat; seats without a player are passed over.
    static QList<int> dealOrder(int start, int cards);

    Picture *centerImage = nullptr;
    // Null once the deal has begun.
    ImageButton *startDealingButton = nullptr;
    ImageButton *swapSeatButton = nullptr;
    // Null when the overlay was made without a pot or for another player.
    ImageButton *splitPotButton = nullptr;
    // The deal's cards in the order they fly.
    QList<Picture *> cards;

private:
    static bool hostWithPot();
    void setButtonsEnabled(bool enabled);
    // One card of the seat draw.
    void swapSeat(const QJsonObject &card);

    bool m_dealRequested = false;
};
