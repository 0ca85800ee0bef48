/*
 * Keeps one button selected per group by searching the scene whenever a button becomes selected,
 * so no list of members has to be maintained.
 */
#include "views/stage/RadioButton.h"

#include <QGraphicsScene>
#include <QPainter>

RadioButton::RadioButton(const QString &caption) : ToggleButton(caption) {}

void RadioButton::selectionChanged()
{
    // A deselected button stops here, so clearing the others cannot start another round. Without a
    // group name nothing is excluded.
    if (!isSelected() || m_group.isEmpty() || !scene())
        return;
    for (QGraphicsItem *item : scene()->items()) {
        auto *other = qobject_cast<RadioButton *>(item->toGraphicsObject());
        if (other && other != this && other->m_group == m_group)
            other->setSelected(false);
    }
}

void RadioButton::paintIndicator(QPainter *painter, const QRectF &box) const
{
    painter->setPen(QPen(QColor(0x6B, 0x4A, 0x2A), 1.5));
    painter->setBrush(QColor(0xFF, 0xFF, 0xFF));
    painter->drawEllipse(box);
    if (isSelected()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0x2B, 0x72, 0x0D));
        painter->drawEllipse(box.adjusted(4, 4, -4, -4));
    }
}
