/*
 * Works out card sizes for a scale and the points where cards start and rest for the four seats.
 * sizesFor() and seatAnchors() compute from their arguments, and restingPoint() steps on from an
 * anchor by the card's index. The shared sizes change only through setSizes() here, so computing a
 * new set does not yet affect the table.
 */
#include "views/table/CardGeometry.h"

CardGeometry::Sizes CardGeometry::sizesFor(qreal r)
{
    Sizes s;
    // Fractions are cut, not rounded: r = 1.5 gives a height of 150 and a width of 150 * 145 / 200
    // = 108.
    s.myCardHeight = int(BASE_MY_CARD_HEIGHT * r);
    s.myCardWidth = widthOf(s.myCardHeight);
    s.cardHeight = int(BASE_CARD_HEIGHT * r);
    s.cardWidth = widthOf(s.cardHeight);
    return s;
}

void CardGeometry::setSizes(const Sizes &sizes)
{
    CARD_WIDTH = sizes.cardWidth;
    CARD_HEIGHT = sizes.cardHeight;
    MY_CARD_WIDTH = sizes.myCardWidth;
    MY_CARD_HEIGHT = sizes.myCardHeight;
}

QString CardGeometry::rankOf(const QString &cardId)
{
    // "12_3" gives "12"; an id without "_" comes back whole.
    return cardId.section(QLatin1Char('_'), 0, 0);
}

std::array<CardGeometry::SeatAnchors, 4> CardGeometry::seatAnchors(qreal w, qreal h, qreal r,
                                                                   const std::array<QPointF, 4> &seats, qreal seatWidth,
                                                                   const Sizes &sizes)
{
    const qreal cw = sizes.cardWidth, ch = sizes.cardHeight, mh = sizes.myCardHeight;
    const qreal sw = seatWidth;
    const qreal rightPileX = w / 2 + PILE_OFFSET * r;
    // The anchor is a card's left edge, so the card's width is taken off too. With w = 1000, r = 1
    // and cw = 58 the piles start at 650 and 212.
    const qreal leftPileX = w / 2 - PILE_OFFSET * r - cw - LEFT_PILE_EXTRA * r;
    // Leaves 3 * r between the pile and the player's own cards: h = 600, mh = 100, ch = 80 and r =
    // 1 give 417, so the pile ends at 497 and the hand begins at 500.
    const qreal lowerPileY = h - mh - ch - 3 * r;
    const qreal upperPileY = mh + 3 * r;
    std::array<SeatAnchors, 4> a;
    const QPointF s0 = seats[0], s1 = seats[1], s2 = seats[2], s3 = seats[3];
    // Seat 0's discards start from the middle of the hand's top line, the other seats' from the
    // seat's corner. Rows of seats 0 and 2 lie to the right of the seat, those of 1 and 3 start
    // above it.
    a[0] = {{w / 2, h - mh}, {rightPileX, lowerPileY}, {s0.x() + sw + 2 * r, s0.y() + (sw - ch) / 2}};
    a[1] = {s1, {rightPileX, upperPileY}, {s1.x() + (sw - cw) / 2, s1.y() - ch - 20 * r}};
    // The top seat's row is measured from the screen's top, the left seat's
    // from its left edge.
    a[2] = {s2, {leftPileX, upperPileY}, {s2.x() + sw + 2 * r, (sw - ch) / 2}};
    a[3] = {s3, {leftPileX, lowerPileY}, {(sw - cw) / 2, s3.y() - ch - 20 * r}};
    return a;
}

QPointF CardGeometry::restingPoint(const SeatAnchors &anchors, int seat, int type, int index, int cardWidth)
{
    // Divided as a real number, so steps do not drift: with a width of 58, index 3 lies exactly 58
    // from the anchor.
    const qreal step = cardWidth / 3.0;
    if (type == PILE_LEFT)
        return anchors.left + QPointF(index * step, 0);
    if (seat == 1 || seat == 3)
        return anchors.eat + QPointF(0, index * step);
    return anchors.eat + QPointF(index * step, 0);
}
