/*
 * Draws a countdown ring from two clipped half-rings and a turning mask that is itself never
 * drawn. startClock sets three things going: the rotation of the mask, a repeating colour step and
 * a delayed end. Each change of rotation reaches sweepMoved, which repaints the rings and hands
 * the mask from the right half to the left at half a turn. haltRun undoes a run and comes first in
 * startClock and stopClock, so no timer of an old run reaches the new one.
 */
#include "components/UserWaitingSpinEclipse.h"

#include "CData.h"
#include "support/Clock.h"
#include "views/stage/Blink.h"
#include "views/stage/Group.h"

#include <QPainter>
#include <QPropertyAnimation>
#include <algorithm>
#include <cmath>

// An ellipse outline; while a mask is set only the part under the mask's
// half-disc is drawn.
class SpinRing : public DisplayObject
{
public:
    SpinRing(qreal across, qreal stroke) : m_stroke(stroke)
    {
        setSize(across, across);
        setMouseEnabled(false);
    }

    void setColor(quint32 rgb)
    {
        if (m_color == rgb)
            return;
        m_color = rgb;
        update();
    }
    quint32 color() const { return m_color; }
    void setMask(Group *mask)
    {
        // Null lifts the mask, and the whole outline is drawn again. The mask is held weakly, so a
        // deleted group also counts as no mask.
        m_mask = mask;
        update();
    }
    bool isMasked() const { return m_mask != nullptr; }

    QRectF boundingRect() const override
    {
        // The pen straddles the ellipse, half its width on each side: a ring 60 across with a
        // stroke of 10 covers -5 to 65. Smaller bounds would leave traces when it repaints.
        const qreal m = m_stroke / 2;
        return QRectF(0, 0, width(), height()).adjusted(-m, -m, m, m);
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (m_mask) {
            // The mask's half-disc, from its own place into this ring's.
            const qreal side = m_mask->width();
            // The right half of the mask's square, for a side of 80 the area from x 40 to 80. It
            // reaches at least 40 from the centre on its side, beyond the rings' outer radius of
            // 35, so a plain rectangle does for a half-disc at each angle.
            QPainterPath half;
            half.addRect(side / 2, 0, side / 2, side);
            // Maps from the mask to the scene first, then from the scene into this ring; the order
            // of the factors matters.
            const QTransform toHere = m_mask->sceneTransform() * sceneTransform().inverted();
            // Intersecting keeps the clip already set on the painter, which cuts the ring down to
            // its half.
            painter->setClipPath(toHere.map(half), Qt::IntersectClip);
        }
        painter->setPen(QPen(QColor::fromRgb(m_color), m_stroke, Qt::SolidLine, Qt::FlatCap));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(QRectF(0, 0, width(), height()));
        painter->restore();
    }

protected:
    bool drawsContent() const override { return true; }

private:
    qreal m_stroke;
    quint32 m_color = 0x008000;
    QPointer<Group> m_mask;
};

namespace {
// A square of side across, holding one half (its right or left) of a clipped
// ellipse outline centred in it.
Group *halfRing(qreal side, qreal across, qreal stroke, bool right, SpinRing **ring)
{
    auto *square = new Group;
    square->setSize(side, side);
    auto *half = new Group;
    half->setSize(side / 2, side);
    half->setX(right ? side / 2 : 0);
    half->setClipContent(true);
    *ring = new SpinRing(across, stroke);
    // Both halves must lie on one circle. With side 70 and across 60 the inset is 5; the right
    // half starts at x 35, so its ring sits at 5 - 35 = -30 inside it and again at 5 in the
    // square.
    const qreal inset = (side - across) / 2;
    (*ring)->setPos(right ? inset - side / 2 : inset, inset);
    half->addChild(*ring);
    square->addChild(half);
    square->setMouseEnabled(false);
    return square;
}
} // namespace

UserWaitingSpinEclipse::UserWaitingSpinEclipse()
{
    const qreal r = CData::ratio;
    const qreal side = BASE_SIZE * r;
    setSize(side, side);
    setClipContent(true);
    setMouseEnabled(false);

    timerMask = halfRing(80 * r, 60 * r, 20 * r, true, &timerMaskStroke);
    timerMask->setPos((side - 80 * r) / 2, (side - 80 * r) / 2);
    // Turns the mask about the middle of its 80-unit square, which is also the centre of the
    // rings; about the default corner origin it would swing away from them.
    timerMask->setTransformOriginPoint(40 * r, 40 * r);
    // A mask is never drawn; the rings read its place.
    timerMask->setVisible(false);
    addChild(timerMask);
    eclipse_right = halfRing(70 * r, 60 * r, 10 * r, true, &m_rightRing);
    eclipse_left = halfRing(70 * r, 60 * r, 10 * r, false, &m_leftRing);
    for (Group *g : {eclipse_right, eclipse_left}) {
        g->setPos((side - 70 * r) / 2, (side - 70 * r) / 2);
        addChild(g);
    }

    m_sweep = new QPropertyAnimation(timerMask, "rotation", this);
    m_sweep->setStartValue(0.0);
    m_sweep->setEndValue(360.0);
    m_sweep->setEasingCurve(QEasingCurve::Linear);
    connect(timerMask, &QGraphicsObject::rotationChanged, this, &UserWaitingSpinEclipse::sweepMoved);

    fader = new Blink(eclipse_left, 0.2, BLINK_FADE_MS);

    // Must follow the creation of the rings and the fader, which it uses.
    sdInit();
    setVisible(false);
}

quint32 UserWaitingSpinEclipse::gradientColor(int step)
{
    // Stops red, red, yellow, green over three equal spans of 0..100.
    static const QColor stops[] = {QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0x00, 0x00), QColor(0xFF, 0xFF, 0x00),
                                   QColor(0x00, 0x80, 0x00)};
    // In hundredths of a span, so that halves round the same way every time.
    const int at = std::clamp(step, 0, STEPS) * 3;
    // The cap keeps step 100 in the last span: at is 300, span 2 and f 100, which gives the final
    // green. Step 50 gives at 150, span 1 and f 50, so the green channel is (255 * 50 + 50) / 100
    // = 128 and the colour 0xFF8000.
    const int span = std::min(2, at / STEPS);
    const int f = at - span * STEPS;
    auto channel = [f](int a, int b) { return (a * STEPS + (b - a) * f + STEPS / 2) / STEPS; };
    const QColor &a = stops[span], &b = stops[span + 1];
    return quint32(channel(a.red(), b.red()) << 16 | channel(a.green(), b.green()) << 8 | channel(a.blue(), b.blue()));
}

void UserWaitingSpinEclipse::sdInit()
{
    m_callback = nullptr;
    m_gradient.clear();
    // Runs through STEPS itself, giving 101 entries, because startClock reads the one at index
    // STEPS.
    for (int s = 0; s <= STEPS; ++s)
        m_gradient << gradientColor(s);
    fader->stop();
    setHalfColours(m_gradient.at(STEPS));
    eclipse_right->setVisible(false);
    eclipse_left->setVisible(false);
    m_rightRing->setMask(nullptr);
    m_leftRing->setMask(nullptr);
}

void UserWaitingSpinEclipse::setHalfColours(quint32 rgb)
{
    fillColorRight = fillColorLeft = rgb;
    m_rightRing->setColor(rgb);
    m_leftRing->setColor(rgb);
}

bool UserWaitingSpinEclipse::isBlinking() const
{
    return fader->isRunning();
}

bool UserWaitingSpinEclipse::isSweeping() const
{
    return m_sweep->state() == QAbstractAnimation::Running;
}

qreal UserWaitingSpinEclipse::maskRotation() const
{
    // Folds the angle so that the second half of the turn reads negative: 180 stays 180, 270
    // becomes -90 and 360 becomes 0. sweepMoved relies on that sign.
    qreal a = std::fmod(timerMask->rotation(), 360.0);
    if (a > 180)
        a -= 360;
    else if (a <= -180)
        a += 360;
    return a;
}

bool UserWaitingSpinEclipse::isRightHalfShown() const
{
    return eclipse_right->isVisible();
}

bool UserWaitingSpinEclipse::isLeftHalfShown() const
{
    return eclipse_left->isVisible();
}

bool UserWaitingSpinEclipse::isRightHalfMasked() const
{
    return m_rightRing->isMasked();
}

bool UserWaitingSpinEclipse::isLeftHalfMasked() const
{
    return m_leftRing->isMasked();
}

void UserWaitingSpinEclipse::haltRun()
{
    m_sweep->stop();
    // Cancelled before the pointer is cleared, since clearing it alone would leave the call
    // pending.
    if (m_steps)
        m_steps->cancel();
    m_steps.clear();
    if (m_end)
        m_end->cancel();
    m_end.clear();
    // Emits rotationChanged if the mask had turned, but an angle of 0 does not trigger the
    // hand-over in sweepMoved.
    timerMask->setRotation(0);
    eclipse_right->setVisible(false);
    eclipse_left->setVisible(false);
    m_rightRing->setMask(nullptr);
    m_leftRing->setMask(nullptr);
}

void UserWaitingSpinEclipse::stopClock()
{
    // Dropped without being called; only a sweep that runs to its end calls it.
    m_callback = nullptr;
    haltRun();
    fader->stop();
    setVisible(false);
}

void UserWaitingSpinEclipse::startClock(int seconds, std::function<void()> callback)
{
    haltRun();
    fader->stop();
    setHalfColours(m_gradient.at(STEPS));
    m_callback = std::move(callback);
    setVisible(true);
    eclipse_right->setVisible(true);
    eclipse_left->setVisible(true);
    // Only the right half starts masked; the left stays whole until the mask has passed half a
    // turn.
    m_rightRing->setMask(timerMask);
    step = STEPS;
    duration = seconds;
    if (seconds <= 0)
        return;
    // For 10 seconds the sweep and the end take 12000 ms, while the colour steps come every 100 ms
    // and are through after 10 seconds.
    m_sweep->setDuration(seconds * 1000 + SWEEP_EXTRA_MS);
    m_sweep->start();
    // seconds / 100 apart: whole milliseconds for whole seconds.
    m_steps = Clock::every(this, seconds * 1000 / STEPS, [this] { colourStep(); }, Clock::Timing::Precise);
    m_end = Clock::callLater(this, seconds * 1000 + SWEEP_EXTRA_MS, [this] { endOfSweep(); }, Clock::Timing::Precise);
}

void UserWaitingSpinEclipse::colourStep()
{
    // Paints before counting down, so the first tick paints step 100 and the hundredth step 1. The
    // blink starts once step has dropped to 40, on tick 60, and stops on tick 90; in a 10 second
    // run that is at 6 and 9 seconds.
    setHalfColours(m_gradient.at(std::clamp(step, 0, STEPS)));
    --step;
    if (step == BLINK_FROM_STEP)
        fader->start();
    else if (step == BLINK_UNTIL_STEP)
        fader->stop();
    if (step <= 0 && m_steps) {
        m_steps->cancel();
        m_steps.clear();
    }
}

void UserWaitingSpinEclipse::sweepMoved()
{
    // The rings read the mask's place only while painting, so its turning has to ask for the
    // repaint.
    m_rightRing->update();
    m_leftRing->update();
    // Past half a turn the left half takes the mask.
    if (eclipse_right->isVisible() && m_rightRing->isMasked() && maskRotation() < 0) {
        eclipse_right->setVisible(false);
        m_rightRing->setMask(nullptr);
        eclipse_left->setVisible(true);
        // Just past 180 degrees the mask covers nearly the whole left half, so the change shows no
        // jump.
        m_leftRing->setMask(timerMask);
    }
}

void UserWaitingSpinEclipse::endOfSweep()
{
    m_end.clear();
    if (m_steps)
        m_steps->cancel();
    m_steps.clear();
    // Taken out of the member before the call, so a callback that calls startClock keeps the new
    // callback it sets.
    auto callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback)
        callback();
}
