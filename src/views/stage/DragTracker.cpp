/*
 * Turns left presses, moves and releases into a drag along one axis and reports it through the
 * owner's callbacks. Events arrive from the item's own mouse handlers or through the child filter;
 * both ways lead to pressAt, moveTo and release and share one state. A press records the starting
 * point and scroll position, and moves are measured from there, not from the last move.
 */
#include "views/stage/DragTracker.h"

#include <QGraphicsSceneMouseEvent>
#include <cmath>
#include <utility>

namespace {
// Where a child sees a press that has turned into a drag: far outside it, so
// that it lets go of its pressed look and its release is no click.
const QPointF kOutside(-1e7, -1e7);
} // namespace

DragTracker::DragTracker(Qt::Orientation axis, Reactions reactions) : m_axis(axis), m_reactions(std::move(reactions)) {}

void DragTracker::pressAt(QPointF scenePos)
{
    m_tracking = true;
    m_dragging = false;
    m_pressScenePos = scenePos;
    m_pressPosition = m_reactions.position();
}

bool DragTracker::moveTo(QPointF scenePos)
{
    if (!m_tracking)
        return false;
    const QPointF moved = scenePos - m_pressScenePos;
    const qreal distance = m_axis == Qt::Horizontal ? moved.x() : moved.y();
    // Exactly 8 is not yet a drag. While canDrag says no, later moves ask again; once dragging,
    // coming back near the press does not end it. With position 50, a move from 100 to 91 gives
    // distance -9 and asks for 59.
    if (!m_dragging && std::abs(distance) > DRAG_START && (!m_reactions.canDrag || m_reactions.canDrag()))
        m_dragging = true;
    if (m_dragging)
        m_reactions.dragTo(m_pressPosition - distance);
    return m_dragging;
}

void DragTracker::release()
{
    // Kept aside, since the state is cleared before the callback runs: isDragging() is already
    // false there.
    const bool dragged = m_dragging;
    m_tracking = false;
    m_dragging = false;
    if (m_reactions.released)
        m_reactions.released(dragged);
}

bool DragTracker::filterChildEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress: {
        auto *e = static_cast<QGraphicsSceneMouseEvent *>(event);
        if (e->button() == Qt::LeftButton)
            pressAt(e->scenePos());
        break;
    }
    case QEvent::GraphicsSceneMouseMove: {
        auto *e = static_cast<QGraphicsSceneMouseEvent *>(event);
        if (moveTo(e->scenePos()))
            e->setPos(kOutside);
        break;
    }
    case QEvent::GraphicsSceneMouseRelease: {
        auto *e = static_cast<QGraphicsSceneMouseEvent *>(event);
        if (e->button() == Qt::LeftButton) {
            // Must come before release(), which clears m_dragging.
            if (m_dragging)
                e->setPos(kOutside);
            release();
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void DragTracker::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    pressAt(event->scenePos());
}

void DragTracker::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    moveTo(event->scenePos());
}

void DragTracker::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    release();
}
