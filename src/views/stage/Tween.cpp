/*
 * Runs property animations as children of the object they move, and finds them again through that
 * parent link. Each call of to() makes one parallel group tagged "keldoraTween", with one
 * animation for each property. A group that has to wait also carries "keldoraPending" until
 * startPending() or a stop clears it. Stopping, finishing and counting go through tweensOf(), so
 * both tags must be kept up to date.
 */
#include "views/stage/Tween.h"

#include "support/Clock.h"
#include "views/stage/AnimationClock.h"

#include <QCoreApplication>

#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSet>
#include <algorithm>

namespace {
QByteArray propertyName(const QString &key)
{
    // Qt's graphics objects call this property "opacity"; other keys are used as they are.
    if (key == QLatin1String("alpha"))
        return QByteArrayLiteral("opacity");
    return key.toLatin1();
}

QList<QAbstractAnimation *> tweensOf(QObject *target)
{
    QList<QAbstractAnimation *> out;
    // Takes direct children that are tagged and either not stopped or still waiting. A waiting
    // group counts as Stopped for Qt, hence the second test. The list is a copy, so callers may
    // stop its entries while going through it.
    for (QObject *c : target->children())
        if (auto *a = qobject_cast<QAbstractAnimation *>(c);
            a && a->property("keldoraTween").toBool() &&
            (a->state() != QAbstractAnimation::Stopped || a->property("keldoraPending").toBool()))
            out << a;
    return out;
}
} // namespace

QAbstractAnimation *Tween::to(QObject *target, const QVariantMap &values, int ms, const QEasingCurve &easing,
                              int delayMs)
{
    if (!target)
        return nullptr;
    // One move at a time: a new tween of a property stops the old one where it is.
    QSet<QByteArray> names;
    // Compared by Qt name, so a tween of "alpha" also replaces one of "opacity".
    for (auto it = values.begin(); it != values.end(); ++it)
        names.insert(propertyName(it.key()));
    for (QAbstractAnimation *old : tweensOf(target)) {
        const auto parts = old->findChildren<QPropertyAnimation *>();
        // One shared property stops the whole old group: a new tween of "x" also halts the "y" of
        // an older tween that moved both.
        if (std::any_of(parts.begin(), parts.end(),
                        [&names](QPropertyAnimation *p) { return names.contains(p->propertyName()); })) {
            // A waiting group was never started, so DeleteWhenStopped does not cover it and it
            // must be deleted by hand. Clearing the flag keeps a delayed call that still arrives
            // from starting it.
            if (old->property("keldoraPending").toBool())
                old->deleteLater();
            old->setProperty("keldoraPending", false);
            old->stop();
        }
    }
    auto *group = new QParallelAnimationGroup(target);
    for (auto it = values.begin(); it != values.end(); ++it) {
        auto *a = new QPropertyAnimation(target, propertyName(it.key()));
        a->setDuration(std::max(0, ms));
        // No start value is set, so Qt takes the property's value when the animation starts. A
        // delayed tween thus begins from where the target is after the wait.
        a->setEndValue(it.value());
        a->setEasingCurve(easing);
        group->addAnimation(a);
    }
    group->setProperty("keldoraTween", true);
    if (delayMs <= 0) {
        group->start(QAbstractAnimation::DeleteWhenStopped);
        registerNow();
        return group;
    }
    // The wait is a delayed call of the clock, so that tests can move it on.
    group->setProperty("keldoraPending", true);
    Clock::callLater(group, delayMs, [group] { startPending(group); });
    return group;
}

void Tween::startPending(QAbstractAnimation *a)
{
    // The flag is gone when the tween was stopped during its wait, or when finishAll() started it
    // early; the delayed call must then do nothing.
    if (!a->property("keldoraPending").toBool())
        return;
    a->setProperty("keldoraPending", false);
    a->start(QAbstractAnimation::DeleteWhenStopped);
    registerNow();
}

void Tween::registerNow()
{
    // Under the manual clock a tween starts counting at once, not at the next frame.
    if (AnimationClock::isManual())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void Tween::stopAll(QObject *target)
{
    if (!target)
        return;
    for (QAbstractAnimation *a : tweensOf(target)) {
        if (a->property("keldoraPending").toBool())
            a->deleteLater();
        a->setProperty("keldoraPending", false);
        a->stop();
    }
}

void Tween::finishAll(QObject *target)
{
    if (!target)
        return;
    QPointer<QObject> guard(target);
    // Ending one tween may start others; finish those too, a bounded number of times.
    for (int round = 0; round < 16 && guard; ++round) {
        const auto list = tweensOf(target);
        if (list.isEmpty())
            break;
        for (QAbstractAnimation *a : list) {
            // Reaching the end runs the finished handlers, which may delete the animation or the
            // target. Both are held by guarded pointers and checked again after each step.
            QPointer<QAbstractAnimation> p(a);
            // A waiting tween is started first, so that its end values are applied and its
            // handlers run as well.
            startPending(a);
            if (p && p->state() != QAbstractAnimation::Stopped)
                p->setCurrentTime(p->totalDuration());
            if (p && p->state() != QAbstractAnimation::Stopped)
                p->stop();
            if (!guard)
                return;
        }
    }
}

int Tween::runningCount(QObject *target)
{
    int n = 0;
    // Adds 1 for each match; a paused tween is not counted.
    if (target)
        for (QAbstractAnimation *a : tweensOf(target))
            n += a->state() == QAbstractAnimation::Running || a->property("keldoraPending").toBool();
    return n;
}
