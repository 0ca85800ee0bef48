#include "views/stage/LinearGroup.h"

#include <algorithm>

LinearGroup::LinearGroup(Direction direction) : m_dir(direction) {}

void LinearGroup::setGap(qreal gap)
{
    m_gap = gap;
    invalidateSize();
    invalidateLayout();
}

void LinearGroup::setPadding(qreal all)
{
    m_padL = m_padR = m_padT = m_padB = all;
    invalidateSize();
    invalidateLayout();
}

void LinearGroup::setPaddingLeft(qreal v)
{
    m_padL = v;
    invalidateSize();
    invalidateLayout();
}

void LinearGroup::setPaddingRight(qreal v)
{
    m_padR = v;
    invalidateSize();
    invalidateLayout();
}

void LinearGroup::setPaddingTop(qreal v)
{
    m_padT = v;
    invalidateSize();
    invalidateLayout();
}

void LinearGroup::setPaddingBottom(qreal v)
{
    m_padB = v;
    invalidateSize();
    invalidateLayout();
}

void LinearGroup::setHorizontalAlign(const QString &align)
{
    m_hAlign = align;
    invalidateLayout();
}

void LinearGroup::setVerticalAlign(const QString &align)
{
    m_vAlign = align;
    invalidateLayout();
}

QList<DisplayObject *> LinearGroup::laidOut() const
{
    QList<DisplayObject *> out;
    for (DisplayObject *d : displayChildren())
        if (d->includeInLayout())
            out << d;
    return out;
}

QSizeF LinearGroup::measure() const
{
    const auto kids = laidOut();
    qreal along = 0, across = 0;
    for (DisplayObject *d : kids) {
        const QSizeF ms = measuredSizeOf(d);
        if (m_dir == Direction::Vertical) {
            along += d->height();
            across = std::max(across, ms.width());
        } else {
            along += d->width();
            across = std::max(across, ms.height());
        }
    }
    if (kids.size() > 1)
        along += m_gap * (kids.size() - 1);
    if (m_dir == Direction::Vertical)
        return {across + m_padL + m_padR, along + m_padT + m_padB};
    return {along + m_padL + m_padR, across + m_padT + m_padB};
}

void LinearGroup::layoutChildren()
{
    const auto kids = laidOut();
    const qreal innerW = std::max<qreal>(0, width() - m_padL - m_padR);
    const qreal innerH = std::max<qreal>(0, height() - m_padT - m_padB);
    if (m_dir == Direction::Vertical) {
        for (DisplayObject *d : kids) {
            if (m_hAlign == QLatin1String("justify"))
                setLayoutWidthOf(d, innerW);
            else if (d->percentWidth())
                setLayoutWidthOf(d, innerW * *d->percentWidth() / 100.0);
            else
                setLayoutWidthOf(d, std::nullopt);
            setLayoutHeightOf(d, std::nullopt);
        }
        qreal y = m_padT;
        for (DisplayObject *d : kids) {
            qreal x = m_padL;
            if (m_hAlign == QLatin1String("center"))
                x = m_padL + (innerW - d->width()) / 2;
            else if (m_hAlign == QLatin1String("right"))
                x = m_padL + innerW - d->width();
            d->setPos(x, y);
            y += d->height() + m_gap;
        }
    } else {
        for (DisplayObject *d : kids) {
            if (m_vAlign == QLatin1String("justify"))
                setLayoutHeightOf(d, innerH);
            else if (d->percentHeight())
                setLayoutHeightOf(d, innerH * *d->percentHeight() / 100.0);
            else
                setLayoutHeightOf(d, std::nullopt);
            setLayoutWidthOf(d, std::nullopt);
        }
        qreal total = 0;
        for (DisplayObject *d : kids)
            total += d->width();
        if (kids.size() > 1)
            total += m_gap * (kids.size() - 1);
        qreal x = m_padL;
        if (m_hAlign == QLatin1String("center"))
            x = m_padL + (innerW - total) / 2;
        else if (m_hAlign == QLatin1String("right"))
            x = m_padL + innerW - total;
        for (DisplayObject *d : kids) {
            qreal y = m_padT;
            if (m_vAlign == QLatin1String("middle"))
                y = m_padT + (innerH - d->height()) / 2;
            else if (m_vAlign == QLatin1String("bottom"))
                y = m_padT + innerH - d->height();
            d->setPos(x, y);
            x += d->width() + m_gap;
        }
    }
}
