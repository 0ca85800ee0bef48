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
    qreal along = 0, across = 0, topZ = 0;
    int shares = 0;
    for (DisplayObject *d : kids) {
        const QSizeF ms = measuredSizeOf(d);
        if (m_dir == Direction::Vertical) {
            along += d->height();
            across = std::max(across, ms.width());
            shares += d->percentWidth().has_value();
        } else {
            along += d->width();
            across = std::max(across, ms.height());
            shares += d->percentHeight().has_value();
        }
        topZ = std::max(topZ, d->zValue());
    }
    m_count = int(kids.size());
    m_along = along;
    m_across = across;
    m_topZ = topZ;
    m_shares = shares;
    if (kids.size() > 1)
        along += m_gap * (kids.size() - 1);
    if (m_dir == Direction::Vertical)
        return {across + m_padL + m_padR, along + m_padT + m_padB};
    return {along + m_padL + m_padR, across + m_padT + m_padB};
}

bool LinearGroup::stretches(const DisplayObject *child) const
{
    if (m_dir == Direction::Vertical)
        return m_hAlign == QLatin1String("justify") || child->percentWidth();
    return m_vAlign == QLatin1String("justify") || child->percentHeight();
}

bool LinearGroup::layoutJoined(DisplayObject *child)
{
    if (!child->includeInLayout())
        return true;
    // The child goes last only above every child that is laid out.
    if (!lastContent() || child->zValue() < m_topZ)
        return false;
    const bool vertical = m_dir == Direction::Vertical;
    // A row starting anywhere but at its left edge moves as a whole.
    if (!vertical && m_hAlign != QLatin1String("left"))
        return false;
    // A stretched child takes the breadth, which must not follow it.
    if (stretches(child) && (vertical ? widthFollowsContent() : heightFollowsContent()))
        return false;
    const qreal innerW = std::max<qreal>(0, width() - m_padL - m_padR);
    const qreal innerH = std::max<qreal>(0, height() - m_padT - m_padB);
    if (vertical) {
        std::optional<qreal> w;
        if (m_hAlign == QLatin1String("justify"))
            w = innerW;
        else if (child->percentWidth())
            w = innerW * *child->percentWidth() / 100.0;
        sizeJoined(child, w, std::nullopt);
    } else {
        std::optional<qreal> h;
        if (m_vAlign == QLatin1String("justify"))
            h = innerH;
        else if (child->percentHeight())
            h = innerH * *child->percentHeight() / 100.0;
        sizeJoined(child, std::nullopt, h);
    }
    const QSizeF ms = measuredSizeOf(child);
    const qreal along = m_along + (vertical ? child->height() : child->width());
    const qreal across = std::max(m_across, vertical ? ms.width() : ms.height());
    const int count = m_count + 1;
    const qreal alongAll = along + m_gap * (count - 1);
    const QSizeF content = vertical ? QSizeF(across + m_padL + m_padR, alongAll + m_padT + m_padB)
                                    : QSizeF(alongAll + m_padL + m_padR, across + m_padT + m_padB);
    const QSizeF s = sizeForContent(content);
    // A new breadth moves what is aligned or stretched across it.
    const bool acrossChanged = vertical ? std::abs(s.width() - width()) > 1e-6 : std::abs(s.height() - height()) > 1e-6;
    const bool alignedStart = vertical ? m_hAlign == QLatin1String("left") : m_vAlign == QLatin1String("top");
    if (acrossChanged && (!alignedStart || m_shares > 0))
        return false;
    const qreal start = m_count > 0 ? m_along + m_gap * m_count : 0;
    takeContent(content);
    m_count = count;
    m_along = along;
    m_across = across;
    m_topZ = child->zValue();
    m_shares += vertical ? child->percentWidth().has_value() : child->percentHeight().has_value();
    if (vertical) {
        const qreal w = std::max<qreal>(0, width() - m_padL - m_padR);
        qreal x = m_padL;
        if (m_hAlign == QLatin1String("center"))
            x = m_padL + (w - child->width()) / 2;
        else if (m_hAlign == QLatin1String("right"))
            x = m_padL + w - child->width();
        child->setPos(x, m_padT + start);
    } else {
        const qreal h = std::max<qreal>(0, height() - m_padT - m_padB);
        qreal y = m_padT;
        if (m_vAlign == QLatin1String("middle"))
            y = m_padT + (h - child->height()) / 2;
        else if (m_vAlign == QLatin1String("bottom"))
            y = m_padT + h - child->height();
        child->setPos(m_padL + start, y);
    }
    return true;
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
