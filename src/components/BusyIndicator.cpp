#include "components/BusyIndicator.h"

#include "views/stage/Tween.h"

#include <QAbstractAnimation>
#include <QPainter>
#include <cmath>

namespace {
constexpr int TURN_MS = 1000;
constexpr int DOTS = 12;
} // namespace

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
        const qreal a = i * 2 * M_PI / DOTS;
        QColor col(0xFF, 0xE0, 0x8A);
        col.setAlphaF(float(0.15 + 0.85 * i / (DOTS - 1)));
        p->setBrush(col);
        p->drawEllipse(c + QPointF(ring * std::cos(a), ring * std::sin(a)), dot, dot);
    }
}

bool BusyIndicator::isSpinning() const
{
    return m_turn && m_turn->state() == QAbstractAnimation::Running;
}

QVariant BusyIndicator::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemVisibleHasChanged)
        spin(value.toBool());
    return Group::itemChange(change, value);
}

void BusyIndicator::sizeChanged()
{
    setTransformOriginPoint(width() / 2, height() / 2);
}

void BusyIndicator::spin(bool on)
{
    if (!on) {
        Tween::stopAll(this);
        m_turn = nullptr;
        return;
    }
    if (isSpinning())
        return;
    setRotation(0);
    m_turn = Tween::to(this, {{QStringLiteral("rotation"), 360.0}}, TURN_MS, QEasingCurve::Linear);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QObject::destroyed, this, [this] { m_turn = nullptr; });
}
