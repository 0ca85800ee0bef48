/*
 * Scrolls by moving the content to a negative y inside a clipped box. Drags, the wheel and callers
 * all go through setVerticalScrollPosition, which clamps the position and hands over to
 * placeContent. That method also runs on layout and brings the content, the hidden rows and the
 * bar in line with m_position.
 */
#include "views/stage/Scroller.h"

#include "views/stage/Box.h"

#include <QGraphicsSceneWheelEvent>
#include <algorithm>
#include <cmath>

Scroller::Scroller()
    : m_drag(Qt::Vertical, {.position = [this] { return m_position; },
                            .canDrag = [this] { return isScrollable(); },
                            .dragTo = [this](qreal wanted) { setVerticalScrollPosition(wanted); },
                            .released = {}})
{
    setClipContent(true);
    setHitWholeBox(true);
    setFiltersChildEvents(true);
    m_bar = new Box;
    m_bar->setFillColor(0x000000);
    m_bar->setFillAlpha(0.35);
    m_bar->setIncludeInLayout(false);
    m_bar->setMouseEnabled(false);
    m_bar->setVisible(false);
    m_bar->setZValue(1);
    addChild(m_bar);
}

// The old content is removed and deleted later, so callers must not keep using it. Null leaves the
// scroller empty.
void Scroller::setContent(DisplayObject *content)
{
    if (m_content == content)
        return;
    if (m_content) {
        removeChild(m_content);
        m_content->deleteLater();
    }
    m_content = content;
    m_position = 0;
    if (m_content) {
        m_content->setIncludeInLayout(false);
        addChildAt(m_content, 0);
    }
    placeContent();
}

qreal Scroller::maxVerticalScrollPosition() const
{
    if (!m_content)
        return 0;
    // Less than half a pixel over is no reason to scroll.
    const qreal over = m_content->height() - height();
    // Content of 500 in a box of 300 can scroll by 200; content of 300.4 cannot scroll.
    return over > 0.5 ? over : 0;
}

void Scroller::setVerticalScrollPosition(qreal position)
{
    const qreal clamped = std::clamp<qreal>(position, 0, maxVerticalScrollPosition());
    if (std::abs(clamped - m_position) < 1e-6)
        return;
    m_position = clamped;
    placeContent();
}

void Scroller::setHidesRowsOutside(bool on)
{
    m_hidesRowsOutside = on;
    if (on)
        showRowsInside();
    else if (m_content)
        for (QGraphicsItem *row : m_content->childItems())
            row->setVisible(true);
}

void Scroller::showRowsInside()
{
    if (!m_content)
        return;
    // Drawing skips a hidden row with all it holds; a clip would still
    // draw every row below the box that is on the screen.
    const qreal top = m_position, bottom = m_position + height();
    // Rows that merely touch an edge count as outside. At position 100 a row from 60 to 100 is
    // hidden, one from 90 to 120 is shown.
    for (QGraphicsItem *row : m_content->childItems()) {
        const QRectF box = row->mapRectToParent(row->boundingRect());
        row->setVisible(box.bottom() > top && box.top() < bottom);
    }
}

QSizeF Scroller::measure() const
{
    if (!m_content)
        return {0, 0};
    return {m_content->width(), m_content->height()};
}

void Scroller::layoutChildren()
{
    placeContent();
}

// The order matters: the width comes first because the content's height may depend on it, then the
// position is clamped to the resulting range, and rows are judged by the clamped position.
void Scroller::placeContent()
{
    if (isDestroying())
        return;
    if (m_content) {
        if (!m_content->explicitWidth())
            setLayoutWidthOf(m_content, width());
        m_position = std::clamp<qreal>(m_position, 0, maxVerticalScrollPosition());
        m_content->setPos(0, -m_position);
        if (m_hidesRowsOutside)
            showRowsInside();
    }
    const qreal max = maxVerticalScrollPosition();
    m_bar->setVisible(max > 0);
    if (max <= 0)
        return;
    const qreal barWidth = std::max<qreal>(3, std::round(width() * 0.015));
    // The bar's share of the box is the box's share of the content: 300 of 600 gives 150. Very
    // long content stops at 20 so that the bar stays visible.
    const qreal barHeight = std::max<qreal>(20, height() * height() / m_content->height());
    m_bar->setRadius(barWidth / 2, barWidth / 2);
    m_bar->setSize(barWidth, barHeight);
    // The position is scaled to the free track: with that bar, position 150 of 300 puts it at 75,
    // halfway.
    m_bar->setPos(width() - barWidth - 2, (height() - barHeight) * m_position / max);
}

bool Scroller::sceneEventFilter(QGraphicsItem *, QEvent *event)
{
    return m_drag.filterChildEvent(event);
}

void Scroller::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_drag.mousePressEvent(event);
}

void Scroller::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    m_drag.mouseMoveEvent(event);
}

void Scroller::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_drag.mouseReleaseEvent(event);
}

void Scroller::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    if (!isScrollable() || event->orientation() != Qt::Vertical) {
        event->ignore();
        return;
    }
    const qreal before = m_position;
    // One notch is a delta of 120, positive when turned up, so it moves the view 48 pixels towards
    // the start. From position 30 it stops at 0.
    setVerticalScrollPosition(m_position - event->delta() / 120.0 * WHEEL_STEP);
    // At either end the wheel goes on to what lies behind.
    if (std::abs(before - m_position) < 1e-6)
        event->ignore();
    else
        event->accept();
}
