/*
 * Turns drags, pinches and wheel steps into changes of a picture's position and scale under a
 * fixed window. Those two values on image are the crop state, and the PNG clip is drawn from them.
 * Drags pass through moveTo and zooms through zoomBy, where the limits are applied; a turn makes a
 * new pixmap and goes back to the cover scale.
 */
#include "components/GestureGroup.h"

#include "CData.h"
#include "components/CropVeil.h"
#include "views/stage/Picture.h"

#include <QBuffer>
#include <QGestureEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QImage>
#include <QPainter>
#include <QPinchGesture>
#include <cmath>

GestureGroup::GestureGroup(qreal areaWidth, qreal areaHeight)
{
    const qreal r = CData::ratio;
    m_side = 200 * r;
    m_offset = 75 * r;
    setClipContent(true);
    grabGesture(Qt::PinchGesture);

    image = new Picture;
    image->setSmooth(true);
    image->setPos(m_offset, m_offset);
    addChild(image);

    m_veil = new CropVeil({areaWidth * r, areaHeight * r}, QRectF(m_offset, m_offset, m_side, m_side));
    addChild(m_veil);

    // Presses on the picture and on the veil are the group's.
    setMouseChildren(false);
}

bool GestureGroup::hasPicture() const
{
    return image->hasSource() && image->source().width() > 0 && image->source().height() > 0;
}

qreal GestureGroup::coverScale() const
{
    const QPixmap p = image->source();
    // The larger ratio makes the shorter side fill the window: for an 800 x 400 picture and a side
    // of 200 it is 0.5, not 0.25, and the picture shows at 400 x 200. Callers check hasPicture
    // first, which keeps both divisors above zero.
    return std::max(m_side / p.width(), m_side / p.height());
}

qreal GestureGroup::imageScale() const
{
    return image->scale();
}

QPointF GestureGroup::imageOffset() const
{
    return image->pos() - windowOrigin();
}

void GestureGroup::centerImage()
{
    if (!hasPicture())
        return;
    image->setScale(coverScale());
}

void GestureGroup::zoomBy(qreal factor)
{
    if (!hasPicture() || !std::isfinite(factor) || factor <= 0)
        return;
    const qreal least = coverScale();
    const qreal scale = std::clamp(image->scale() * factor, least, least * MAX_ZOOM);
    image->setScale(scale);
}

void GestureGroup::rotateRight()
{
    turn(90);
}

void GestureGroup::rotateLeft()
{
    turn(270);
}

void GestureGroup::turn(int degrees)
{
    if (!hasPicture())
        return;
    const QImage old = image->source().toImage();
    const qreal cx = old.width() / 2.0, cy = old.height() / 2.0;
    QImage turned(old.height(), old.width(), QImage::Format_RGB32);
    // The format has no alpha, so transparent parts of the picture come out white.
    turned.fill(Qt::white);
    {
        QPainter p(&turned);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // Turns about the centre: a 400 x 200 picture has its centre at (200, 100), which lands on
        // (100, 200), the centre of the 200 x 400 result. At 90 degrees the old top left corner
        // goes to the top right, (200, 0).
        p.translate(cy, cx);
        p.rotate(degrees);
        p.translate(-cx, -cy);
        p.drawImage(0, 0, old);
    }
    // The turned picture replaces the old one, which is released here.
    image->setSource(QPixmap::fromImage(std::move(turned)));
    centerImage();
}

QByteArray GestureGroup::clipFromBitMapData() const
{
    if (!hasPicture())
        return {};
    const int side = int(m_side);
    if (side <= 0)
        return {};
    const qreal s = image->scale();
    const QPixmap picture = image->source();
    // Only the window's square is drawn: the zoomed picture is never made whole.
    QImage out(side, side, QImage::Format_RGB32);
    out.fill(Qt::white);
    {
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const QPointF at = imageOffset();
        p.translate(at);
        // Set before the scaling, so the clip is in output pixels. Rounding down drops a partly
        // covered last row or column: a width of 250.6 is cut at 250.
        p.setClipRect(QRectF(0, 0, std::floor(picture.width() * s), std::floor(picture.height() * s)));
        p.scale(s, s);
        p.drawPixmap(0, 0, picture);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!out.save(&buffer, "PNG"))
        return {};
    return png;
}

void GestureGroup::moveTo(QPointF proposed)
{
    if (!hasPicture())
        return;
    const qreal s = image->scale();
    const qreal w = image->source().width() * s, h = image->source().height() * s;
    // Handles one axis, with u measured from the window's corner. For a side of 200 and a size of
    // 400, u = 30 would bare the near edge and becomes 0, u = -250 would bare the far edge and
    // becomes -200, and u = -120 stays.
    auto clampAxis = [this](qreal u, qreal size) {
        if (u > 0)
            return qreal(0);
        if (size + u < m_side)
            return size < m_side ? qreal(0) : m_side - size;
        return u;
    };
    const qreal u = clampAxis(proposed.x() - m_offset, w);
    const qreal v = clampAxis(proposed.y() - m_offset, h);
    image->setPos(u + m_offset, v + m_offset);
}

void GestureGroup::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    Group::mousePressEvent(event);
    // A press that the base class leaves unaccepted starts no drag.
    if (event->isAccepted())
        m_grab = event->pos() - image->pos();
}

void GestureGroup::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    Group::mouseMoveEvent(event);
    if (m_grab)
        moveTo(event->pos() - *m_grab);
}

void GestureGroup::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Cleared first, so isDragging is already false for whatever the base class does on release.
    m_grab.reset();
    Group::mouseReleaseEvent(event);
}

// A usual notch has a delta of 120, so +120 zooms by 1.1, -120 by 1 / 1.1 and a finer 60 by about
// 1.05. Opposite steps cancel out unless a zoom limit cuts one short.
void GestureGroup::wheelEvent(QGraphicsSceneWheelEvent *event)
{
    // One notch of the wheel is a small pinch.
    zoomBy(std::pow(1.1, event->delta() / 120.0));
    event->accept();
}

bool GestureGroup::sceneEvent(QEvent *event)
{
    if (event->type() == QEvent::Gesture) {
        gesture(static_cast<QGestureEvent *>(event));
        return true;
    }
    return Group::sceneEvent(event);
}

void GestureGroup::gesture(QGestureEvent *event)
{
    if (auto *pinch = static_cast<QPinchGesture *>(event->gesture(Qt::PinchGesture))) {
        // scaleFactor is the step since the last change, not the total, so it is applied only when
        // the pinch reports a new one.
        if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged)
            zoomBy(pinch->scaleFactor());
        event->accept(pinch);
    }
}
