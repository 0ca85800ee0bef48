/*
 * Draws the ring afresh from m_step on each paint, while a repeating call started and cancelled by
 * visibility changes moves m_step on. m_step is kept while hidden, so the ring resumes where it
 * stopped.
 */
#include "components/BusyIndicator.h"

#include "support/Clock.h"

#include <QPainter>
#include <cmath>

BusyIndicator::BusyIndicator()
{
    setMouseEnabled(false);
}

void BusyIndicator::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *)
{
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    const QPointF c(width() / 2, height() / 2);
    const qreal ring = width() * 0.36, dot = width() * 0.075;
    for (int i = 0; i < DOTS; ++i) {
        // The dot of the current step is the brightest; the ones behind it fade.
        const int age = (m_step - i + DOTS) % DOTS;
        // Dot 0 sits at the top, and the dots run clockwise because y grows downwards.
        const qreal a = i * 2 * M_PI / DOTS - M_PI / 2;
        QColor col(0xFF, 0xE0, 0x8A);
        // Alpha falls from 1.0 at age 0 to 0.15 at age 11. At step 2, dot 1 has age 1 and dot 3,
        // next in turn, has age 11.
        col.setAlphaF(float(1.0 - 0.85 * age / (DOTS - 1)));
        p->setBrush(col);
        p->drawEllipse(c + QPointF(ring * std::cos(a), ring * std::sin(a)), dot, dot);
    }
}

QVariant BusyIndicator::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemVisibleHasChanged)
        spin(value.toBool());
    return Group::itemChange(change, value);
}

void BusyIndicator::spin(bool on)
{
    if (!on) {
        if (m_steps)
            m_steps->cancel();
        // Cleared at once, so isSpinning() turns false and the next spin(true) starts a new call.
        m_steps.clear();
        return;
    }
    if (m_steps)
        return;
    m_steps = Clock::every(this, STEP_MS, [this] {
        m_step = (m_step + 1) % DOTS;
        update();
    });
}
