/*
 * Draws the indicator of a check box: a white rounded square and, while selected, a green tick
 * over it.
 */
#include "views/stage/CheckBox.h"

#include <QPainter>
#include <QPainterPath>

CheckBox::CheckBox(const QString &caption) : ToggleButton(caption) {}

void CheckBox::paintIndicator(QPainter *painter, const QRectF &box) const
{
    painter->setPen(QPen(QColor(0x6B, 0x4A, 0x2A), 1.5));
    painter->setBrush(QColor(0xFF, 0xFF, 0xFF));
    painter->drawRoundedRect(box, 2, 2);
    if (!isSelected())
        return;
    // The points are fractions of the box, so the tick scales with it: in a 20 by 20 box it goes
    // from (4, 10.4) through (8.4, 15) to (16, 5).
    QPainterPath tick;
    tick.moveTo(box.left() + box.width() * 0.2, box.top() + box.height() * 0.52);
    tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.75);
    tick.lineTo(box.left() + box.width() * 0.8, box.top() + box.height() * 0.25);
    painter->setPen(QPen(QColor(0x2B, 0x72, 0x0D), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(tick);
}
