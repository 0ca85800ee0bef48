#pragma once

#include "views/stage/Group.h"

class QAbstractAnimation;

// A busy spinner: a ring of dots turning once a second while it is shown.
// Its turn is a tween it owns, so it stops with it.
class BusyIndicator : public Group
{
    Q_OBJECT
public:
    BusyIndicator();

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    bool isSpinning() const;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void sizeChanged() override;
    bool drawsContent() const override { return true; }

private:
    void spin(bool on);

    QAbstractAnimation *m_turn = nullptr;
};
