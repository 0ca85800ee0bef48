#pragma once

#include "views/stage/Group.h"

#include <QByteArray>
#include <QPointF>
#include <optional>

class CropVeil;
class Picture;
class QGestureEvent;

// The crop box of an avatar: a picture behind a dimmed veil with a clear
// square window of 200 × ratio pixels at (75, 75) × ratio. The player drags
// the picture, zooms it (pinch, or the mouse wheel on the desktop) and turns
// it by quarter turns; clipFromBitMapData gives what the window shows as PNG.
// The picture keeps its proportions and always covers the window on its
// shorter side; the zoom stops at MAX_ZOOM times that cover scale.
class GestureGroup : public Group
{
    Q_OBJECT
public:
    static constexpr qreal MAX_ZOOM = 8;

    // The veil's area in base units; the caller gives the group that size.
    GestureGroup(qreal areaWidth, qreal areaHeight);

    // Its source is the caller's: a decoded picture or encoded bytes.
    Picture *image = nullptr;

    // The scale at which the picture just covers the window; the position stays.
    void centerImage();
    void rotateRight();
    void rotateLeft();
    // One pinch step: the scale times factor, kept between the cover scale
    // and MAX_ZOOM times it. The position stays.
    void zoomBy(qreal factor);
    // PNG of the window's content; empty while no picture is decoded.
    QByteArray clipFromBitMapData() const;

    qreal imageScale() const;
    qreal windowSide() const { return m_side; }
    QPointF windowOrigin() const { return {m_offset, m_offset}; }
    // The picture's place relative to the window's corner (u, v).
    QPointF imageOffset() const;
    bool isDragging() const { return m_grab.has_value(); }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;
    bool sceneEvent(QEvent *event) override;

private:
    void turn(int degrees);
    void moveTo(QPointF proposed);
    qreal coverScale() const;
    bool hasPicture() const;
    void gesture(QGestureEvent *event);

    qreal m_side = 0;
    qreal m_offset = 0;
    CropVeil *m_veil = nullptr;
    // Pointer position minus picture position at the press.
    std::optional<QPointF> m_grab;
};
