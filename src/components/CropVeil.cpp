/*
 * Darkens the area around a clear window with one translucent fill, shaped by two overlapping
 * rectangles in a single path.
 */
#include "components/CropVeil.h"

#include <QPainter>
#include <QPainterPath>

CropVeil::CropVeil(const QSizeF &area, const QRectF &window) : m_window(window)
{
    setSize(area.width(), area.height());
}

void CropVeil::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    QPainterPath veil;
    // Points inside both rectangles count twice, so the odd-even rule leaves the window unpainted.
    veil.setFillRule(Qt::OddEvenFill);
    veil.addRect(boundingRect());
    veil.addRect(m_window);
    painter->fillPath(veil, QColor(0, 0, 0, 102));
}
