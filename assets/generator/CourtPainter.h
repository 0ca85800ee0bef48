#pragma once

class QPainter;
class QRectF;

// The double-headed figures of the jack, queen and king.
class CourtPainter
{
public:
    // Draws the figure panel of a court card into r.
    static void draw(QPainter &p, const QRectF &r, int rank, int suit);

private:
    static void halfFigure(QPainter &p, const QRectF &r, int rank, int suit);
};
