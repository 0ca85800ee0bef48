/*
 * Fades an item with an endlessly looping group of two alpha animations, one down to the low value
 * and one back to 1.
 */
#include "views/stage/Blink.h"

#include "views/stage/DisplayObject.h"

#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

Blink::Blink(DisplayObject *target, qreal low, int fadeMs)
    : QObject(target), m_target(target), m_fades(new QSequentialAnimationGroup(this))
{
    // Without a start value each fade begins at the alpha it finds. With fadeMs 500 a full cycle
    // takes 1000 ms.
    for (qreal to : {low, 1.0}) {
        auto *fade = new QPropertyAnimation(target, "alpha", m_fades);
        fade->setDuration(fadeMs);
        fade->setEndValue(to);
        m_fades->addAnimation(fade);
    }
    m_fades->setLoopCount(-1);
}

void Blink::start()
{
    if (!isRunning())
        m_fades->start();
}

void Blink::stop()
{
    m_fades->stop();
    // Stopping leaves the alpha wherever the fade was, so it is put back.
    m_target->setAlpha(1);
}

bool Blink::isRunning() const
{
    return m_fades->state() == QAbstractAnimation::Running;
}

void Blink::setCurrentTime(int ms)
{
    m_fades->setCurrentTime(ms);
}
