/*
 * Draws a rectangle with an optional gradient, outline and rounded corners, and chooses how Qt
 * caches it. The setters store a value and ask for a repaint; those that can turn a plain box into
 * a costly one, or back, also choose the cache mode again. paint() works from the stored values
 * alone.
 */
#include "views/stage/Box.h"

#include "views/stage/StageFonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

Box::Box() = default;

void Box::updateCaching()
{
    // Rounded, shaded or outlined boxes are dear to draw: keep them as
    // pictures. A plain fill is cheaper drawn than copied.
    const bool plain = m_rx == 0 && m_ry == 0 && !m_gradientTo && m_strokeWeight <= 0;
    setCacheMode(plain ? NoCache : DeviceCoordinateCache);
}

void Box::setFillColor(quint32 rgb)
{
    m_fill = rgb;
    // For a cached box this also discards the old picture, which would otherwise stay on screen.
    update();
}

void Box::setFillAlpha(qreal a)
{
    m_fillAlpha = a;
    update();
}

void Box::setFilled(bool filled)
{
    m_filled = filled;
    update();
}

void Box::setGradientTo(std::optional<quint32> rgb)
{
    m_gradientTo = rgb;
    updateCaching();
    update();
}

void Box::setStroke(quint32 rgb, qreal weight)
{
    m_stroke = rgb;
    // A negative weight becomes 0, which stands for no outline.
    m_strokeWeight = std::max<qreal>(0, weight);
    updateCaching();
    update();
}

void Box::setStrokeColor(quint32 rgb)
{
    m_stroke = rgb;
    update();
}

void Box::setStrokeWeight(qreal weight)
{
    m_strokeWeight = std::max<qreal>(0, weight);
    updateCaching();
    update();
}

void Box::setStrokeAlpha(qreal a)
{
    m_strokeAlpha = a;
    update();
}

void Box::setRadius(qreal rx, qreal ry)
{
    m_rx = std::max<qreal>(0, rx);
    m_ry = std::max<qreal>(0, ry);
    updateCaching();
    update();
}

void Box::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (width() <= 0 || height() <= 0)
        return;
    // Square boxes are drawn without smoothing, so their edges stay sharp.
    painter->setRenderHint(QPainter::Antialiasing, m_rx > 0 || m_ry > 0);
    // A pen draws centred on its path, so the path moves inwards by half the weight. With weight 4
    // and width 100 it runs from 2 to 98 and the outline covers 0 to 4 and 96 to 100. The radius
    // shrinks alike, 10 to 8, which keeps the outer corner at 10.
    const qreal half = m_strokeWeight / 2;
    const QRectF r = QRectF(0, 0, width(), height()).adjusted(half, half, -half, -half);
    const qreal rx = std::max<qreal>(0, m_rx - half), ry = std::max<qreal>(0, m_ry - half);
    if (m_filled && m_fillAlpha > 0) {
        if (m_gradientTo) {
            QLinearGradient g(0, 0, 0, height());
            g.setColorAt(0, StageFonts::color(m_fill, m_fillAlpha));
            g.setColorAt(1, StageFonts::color(*m_gradientTo, m_fillAlpha));
            painter->setBrush(g);
        } else {
            painter->setBrush(StageFonts::color(m_fill, m_fillAlpha));
        }
    } else {
        painter->setBrush(Qt::NoBrush);
    }
    if (m_strokeWeight > 0)
        painter->setPen(QPen(StageFonts::color(m_stroke, m_strokeAlpha), m_strokeWeight));
    else
        painter->setPen(Qt::NoPen);
    if (rx > 0 || ry > 0) {
        painter->drawRoundedRect(r, rx, ry);
    } else if (m_strokeWeight <= 0 && !m_gradientTo) {
        // Strips under 96 rows stay on this thread (see Picture).
        const QBrush brush = painter->brush();
        // A height of 200 is filled in strips of 90, 90 and 20.
        for (qreal y = 0; y < height(); y += 90)
            painter->fillRect(QRectF(0, y, width(), std::min<qreal>(90, height() - y)), brush);
    } else {
        painter->drawRect(r);
    }
}
