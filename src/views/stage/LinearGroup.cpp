/*
 * Places children one after another in a row or column, in two ways. The full way is measure(),
 * which adds up the sizes along and takes the largest across, and layoutChildren(), which hands
 * out breadths and then positions. The short way is layoutJoined(), which places one child at the
 * end from the sums measure() left behind and returns false when the full way is needed. Those
 * sums must describe the children laid out before the new one.
 */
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
    // measure() does not read the alignments, so only the positions need redoing.
    m_hAlign = align;
    invalidateLayout();
}

void LinearGroup::setVerticalAlign(const QString &align)
{
    m_vAlign = align;
    invalidateLayout();
}

// Children left out here take neither room nor a gap, and layoutChildren() does not move them.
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
        // Along the group the current size counts, but across it the measured one: the current
        // breadth may have been given by this group and would then hold it at its old size.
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
    // Kept without gaps and paddings, so that layoutJoined() can add one more child. The highest z
    // starts from 0, so a joined child with a negative z takes the full layout.
    m_count = int(kids.size());
    m_along = along;
    m_across = across;
    m_topZ = topZ;
    m_shares = shares;
    // For an empty group the count less one is -1 and would take a gap off. Three children of 20
    // with gap 6 and paddings of 5 give 60 + 12 + 10 = 82.
    if (kids.size() > 1)
        along += m_gap * (kids.size() - 1);
    if (m_dir == Direction::Vertical)
        return {across + m_padL + m_padR, along + m_padT + m_padB};
    return {along + m_padL + m_padR, across + m_padT + m_padB};
}

bool LinearGroup::stretches(const DisplayObject *child) const
{
    // Only whether a breadth is given matters here, so the inner breadth of 0 has no effect.
    return givenBreadth(child, 0).has_value();
}

std::optional<qreal> LinearGroup::givenBreadth(const DisplayObject *child, qreal inner) const
{
    const bool vertical = m_dir == Direction::Vertical;
    // Justify wins over a child's own percentage. Otherwise 50 percent of an inner 200 gives 100.
    if ((vertical ? m_hAlign : m_vAlign) == QLatin1String("justify"))
        return inner;
    if (const std::optional<qreal> percent = vertical ? child->percentWidth() : child->percentHeight())
        return inner * *percent / 100.0;
    return std::nullopt;
}

qreal LinearGroup::acrossStart(const DisplayObject *child, qreal inner) const
{
    if (m_dir == Direction::Vertical) {
        if (m_hAlign == QLatin1String("center"))
            return m_padL + (inner - child->width()) / 2;
        if (m_hAlign == QLatin1String("right"))
            return m_padL + inner - child->width();
        // Left and justify both start at the padding.
        return m_padL;
    }
    if (m_vAlign == QLatin1String("middle"))
        return m_padT + (inner - child->height()) / 2;
    if (m_vAlign == QLatin1String("bottom"))
        return m_padT + inner - child->height();
    return m_padT;
}

// The child is sized before the last check, but the group's sums and content size change only
// after all checks have passed, so a false return leaves them as they were.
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
    if (vertical)
        sizeJoined(child, givenBreadth(child, innerW), std::nullopt);
    else
        sizeJoined(child, std::nullopt, givenBreadth(child, innerH));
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
    // Children at the left or top edge stay put when the breadth changes, unless one of them takes
    // a share of it.
    const bool alignedStart = vertical ? m_hAlign == QLatin1String("left") : m_vAlign == QLatin1String("top");
    if (acrossChanged && (!alignedStart || m_shares > 0))
        return false;
    // Taken before the sums are overwritten. Children of 20 and 30 with gap 6 put the new one at
    // 50 + 12 = 62 past the padding.
    const qreal start = m_count > 0 ? m_along + m_gap * m_count : 0;
    takeContent(content);
    m_count = count;
    m_along = along;
    m_across = across;
    m_topZ = child->zValue();
    m_shares += vertical ? child->percentWidth().has_value() : child->percentHeight().has_value();
    // The inner breadth is worked out again, since taking the new content may have changed the
    // group's size.
    if (vertical)
        child->setPos(acrossStart(child, std::max<qreal>(0, width() - m_padL - m_padR)), m_padT + start);
    else
        child->setPos(m_padL + start, acrossStart(child, std::max<qreal>(0, height() - m_padT - m_padB)));
    return true;
}

void LinearGroup::layoutChildren()
{
    const auto kids = laidOut();
    const qreal innerW = std::max<qreal>(0, width() - m_padL - m_padR);
    const qreal innerH = std::max<qreal>(0, height() - m_padT - m_padB);
    if (m_dir == Direction::Vertical) {
        // All sizes are set before any position is read, because a new breadth can change a
        // child's length, as with wrapped text.
        for (DisplayObject *d : kids) {
            setLayoutWidthOf(d, givenBreadth(d, innerW));
            setLayoutHeightOf(d, std::nullopt);
        }
        // A column starts at its top padding whatever the vertical alignment; only a row shifts as
        // a whole along its axis.
        qreal y = m_padT;
        for (DisplayObject *d : kids) {
            d->setPos(acrossStart(d, innerW), y);
            y += d->height() + m_gap;
        }
    } else {
        for (DisplayObject *d : kids) {
            setLayoutHeightOf(d, givenBreadth(d, innerH));
            setLayoutWidthOf(d, std::nullopt);
        }
        qreal total = 0;
        for (DisplayObject *d : kids)
            total += d->width();
        if (kids.size() > 1)
            total += m_gap * (kids.size() - 1);
        qreal x = m_padL;
        // With an inner width of 200, a total of 120 and a left padding of 10, the row starts at
        // 50 when centred and at 90 when right-aligned.
        if (m_hAlign == QLatin1String("center"))
            x = m_padL + (innerW - total) / 2;
        else if (m_hAlign == QLatin1String("right"))
            x = m_padL + innerW - total;
        for (DisplayObject *d : kids) {
            d->setPos(x, acrossStart(d, innerH));
            x += d->width() + m_gap;
        }
    }
}
