#pragma once

#include <QImage>
#include <QPainterPath>
#include <QString>

// Card faces and backs. Suits: 1 spades, 2 clubs, 3 diamonds, 4 hearts;
// ranks 1 (ace) to 13 (king).
class CardPainter
{
public:
    static constexpr int WIDTH = 290;
    static constexpr int HEIGHT = 400;

    static QImage face(int rank, int suit);
    // kind 1: a single back, 2: the draw pile, 6: the deck of the deal.
    static QImage back(int kind);

    // A suit symbol centred on the origin, one unit high.
    static QPainterPath pip(int suit);
    static bool isRed(int suit) { return suit == 3 || suit == 4; }
    static QString rankText(int rank);

private:
    static void drawBlank(class QPainter &p, const QRectF &r);
    static void drawIndex(QPainter &p, int rank, int suit);
    static void drawPips(QPainter &p, int rank, int suit);
    static void drawAce(QPainter &p, int suit);
    static void drawBackDesign(QPainter &p, const QRectF &r, const class QColor &base);
};
