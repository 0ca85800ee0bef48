#pragma once

#include "views/stage/Group.h"

#include <QPointF>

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
    static constexpr qreal DRAG_START = 8;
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
    bool isDragging() const { return m_dragging; }
    Box *scrollBar() const { return m_bar; }

    QSizeF measure() const override;

protected:
    void layoutChildren() override;
    bool sceneEventFilter(QGraphicsItem *watched, QEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    void pressAt(QPointF scenePos);
    // True once the press has become a drag.
    bool moveTo(QPointF scenePos);
    void placeContent();

    DisplayObject *m_content = nullptr;
    Box *m_bar = nullptr;
    qreal m_position = 0;
    bool m_tracking = false;
    bool m_dragging = false;
    QPointF m_pressScenePos;
    qreal m_pressPosition = 0;
};
