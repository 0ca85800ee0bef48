#pragma once

#include <QPointF>
#include <QtGlobal>
#include <functional>

class QEvent;
class QGraphicsSceneMouseEvent;

// The press-and-drag gesture of a scrolling item, along one axis. A left
// press on the item, or on a child seen through the item's child-event
// filter, starts tracking; a move of more than DRAG_START along the axis
// makes it a drag. Once it is a drag the children see the moves and the
// release far outside themselves, so they let go of their pressed look and
// click nothing. The owner forwards its mouse handlers and its
// sceneEventFilter here and keeps its own reactions.
class DragTracker
{
public:
    static constexpr qreal DRAG_START = 8;

    struct Reactions
    {
        // The owner's scroll position, taken at the press.
        std::function<qreal()> position;
        // Whether a press may become a drag now; unset: always.
        std::function<bool()> canDrag;
        // The position the drag asks for: the press's position less the
        // distance moved along the axis.
        std::function<void(qreal)> dragTo;
        // After every release; true when the press had become a drag.
        std::function<void(bool)> released;
    };

    DragTracker(Qt::Orientation axis, Reactions reactions);

    bool isDragging() const { return m_dragging; }

    // Never stops the event.
    bool filterChildEvent(QEvent *event);
    void mousePressEvent(QGraphicsSceneMouseEvent *event);
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event);
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event);

private:
    void pressAt(QPointF scenePos);
    // True once the press has become a drag.
    bool moveTo(QPointF scenePos);
    void release();

    Qt::Orientation m_axis;
    Reactions m_reactions;
    bool m_tracking = false;
    bool m_dragging = false;
    QPointF m_pressScenePos;
    qreal m_pressPosition = 0;
};
