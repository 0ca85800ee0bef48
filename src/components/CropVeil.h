#pragma once

#include "views/stage/DisplayObject.h"

// A dimming layer with a clear square window: black at alpha 0.4 over its
// whole box, except the window.
class CropVeil : public DisplayObject
{
    Q_OBJECT
public:
    CropVeil(const QSizeF &area, const QRectF &window);

    QRectF window() const { return m_window; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    bool drawsContent() const override { return true; }

private:
    QRectF m_window;
};
