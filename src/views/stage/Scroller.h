#pragma once

#include "views/stage/DragTracker.h"
#include "views/stage/Group.h"

class Box;

// A box that shows part of a taller content and scrolls it vertically: by
// dragging anywhere on it, by the wheel, or from code. A press that moves
// more than DRAG_START pixels becomes a drag and presses nothing. While the
// content is taller than the box, a thin bar at the right edge shows where
// the view stands.
class Scroller : public Group
{
    Q_OBJECT
public:
    static constexpr qreal DRAG_START = DragTracker::DRAG_START;
    // Pixels per notch of the wheel.
    static constexpr qreal WHEEL_STEP = 48;

    Scroller();

    // The scroller takes the content. Without a width of its own it is as
    // wide as the scroller.
    void setContent(DisplayObject *content);
    DisplayObject *content() const { return m_content; }

    qreal verticalScrollPosition() const { return m_position; }
    // Clamped to 0 .. maxVerticalScrollPosition().
    void setVerticalScrollPosition(qreal position);
    qreal maxVerticalScrollPosition() const;
    bool isScrollable() const { return maxVerticalScrollPosition() > 0; }
    // Rows of the content (its own children) wholly outside the box are
    // hidden, and shown again as they scroll in, so that a long list draws
    // only what shows. Only for contents whose rows nothing else hides.
    void setHidesRowsOutside(bool on);
    bool isDragging() const { return m_drag.isDragging(); }
    Box *scrollBar() const { return m_bar; }

    QSizeF measure() const override;

protected:
    void layoutChildren() override;
    bool layoutJoined(DisplayObject *) override { return false; }
    bool layoutLeft(DisplayObject *) override { return false; }
    bool sceneEventFilter(QGraphicsItem *watched, QEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    void placeContent();
    void showRowsInside();

    DisplayObject *m_content = nullptr;
    Box *m_bar = nullptr;
    qreal m_position = 0;
    bool m_hidesRowsOutside = false;
    DragTracker m_drag;
};
