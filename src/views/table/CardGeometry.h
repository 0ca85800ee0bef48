#pragma once

#include <QPointF>
#include <QString>
#include <array>

// Card names and sizes at the table, and where a card rests on the cloth:
// the arithmetic that needs no table screen.
class CardGeometry
{
public:
    static inline const QString CARD_PREFIX = QStringLiteral("card200_");
    static inline const QString REGISTRY_PREFIX = QStringLiteral("cardid_");
    // Every card flight on the cloth, in milliseconds.
    static constexpr int CARD_FLY_TIME = 800;
    // The newest discard shows this much larger.
    static constexpr qreal NEWEST_CARD_RATIO = 1.2;
    static constexpr qreal BASE_CARD_HEIGHT = 80;
    static constexpr qreal BASE_MY_CARD_HEIGHT = 100;
    // The anchors' distances, in base units.
    static constexpr qreal PILE_OFFSET = 150;
    static constexpr qreal LEFT_PILE_EXTRA = 80;

    // Whole pixels: each height cut from its base times r, each width cut
    // from the cut height.
    struct Sizes
    {
        int cardWidth = 0;
        int cardHeight = 0;
        int myCardWidth = 0;
        int myCardHeight = 0;
    };
    static Sizes sizesFor(qreal r);
    // The table's card sizes, written by each table screen's construction
    // before any card is made.
    static inline int CARD_WIDTH = 58;
    static inline int CARD_HEIGHT = 80;
    static inline int MY_CARD_WIDTH = 72;
    static inline int MY_CARD_HEIGHT = 100;
    static void setSizes(const Sizes &sizes);
    static Sizes sizes() { return {CARD_WIDTH, CARD_HEIGHT, MY_CARD_WIDTH, MY_CARD_HEIGHT}; }
    static int widthOf(int height) { return height * 145 / 200; }

    // The face picture of a card id, and its name on the cloth.
    static QString faceName(const QString &cardId) { return CARD_PREFIX + cardId; }
    static QString toOpenCardId(const QString &cardId) { return REGISTRY_PREFIX + cardId; }
    // The rank, the text before "_".
    static QString rankOf(const QString &cardId);

    // Where a seat's discards start their flight, its pile's first card and
    // its taken row's first card.
    struct SeatAnchors
    {
        QPointF leftStart;
        QPointF left;
        QPointF eat;
    };
    // Seats 0 bottom, 1 right, 2 top, 3 left, each by its top-left corner;
    // w and h are the screen's size, seatWidth the seats' width.
    static std::array<SeatAnchors, 4> seatAnchors(qreal w, qreal h, qreal r, const std::array<QPointF, 4> &seats,
                                                  qreal seatWidth, const Sizes &sizes);

    // Pile types: 1 the discard pile, 2 the taken row.
    static constexpr int PILE_LEFT = 1;
    static constexpr int PILE_EAT = 2;
    // The resting point of a place in a seat's pile or row: a third of a card
    // apart, piles and the top and bottom rows to the right, the side rows
    // downwards.
    static QPointF restingPoint(const SeatAnchors &anchors, int seat, int type, int index, int cardWidth);
};
