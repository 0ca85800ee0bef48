#pragma once

#include "views/stage/Group.h"

#include <QPointer>

class DelayedCall;

// A busy spinner: a ring of dots whose brightest dot moves on one place at a
// time, a turn a second, while it is shown. Its steps are delayed calls it
// owns, so they stop with it.
class BusyIndicator : public Group
{
    Q_OBJECT
public:
    static constexpr int DOTS = 12;
    static constexpr int STEP_MS = 1000 / DOTS;

    BusyIndicator();

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    bool isSpinning() const { return !m_steps.isNull(); }
    int step() const { return m_step; }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    bool drawsContent() const override { return true; }

private:
    void spin(bool on);

    QPointer<DelayedCall> m_steps;
    int m_step = 0;
};
