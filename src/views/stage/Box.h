#pragma once

#include "views/stage/DisplayObject.h"

#include <optional>

// A filled rectangle with optional rounded corners and outline. The outline
// lies inside the box.
class Box : public DisplayObject
{
    Q_OBJECT
  public:
    Box();

    void setFillColor(quint32 rgb);
    quint32 fillColor() const { return m_fill; }
    void setFillAlpha(qreal a);
    qreal fillAlpha() const { return m_fillAlpha; }
    // No fill at all (the outline may still show).
    void setFilled(bool filled);
    bool isFilled() const { return m_filled; }
    // A vertical gradient from the fill colour to this one.
    void setGradientTo(std::optional<quint32> rgb);
    void setStroke(quint32 rgb, qreal weight);
    void setStrokeColor(quint32 rgb);
    void setStrokeWeight(qreal weight);
    void setStrokeAlpha(qreal a);
    quint32 strokeColor() const { return m_stroke; }
    qreal strokeWeight() const { return m_strokeWeight; }
    bool hasStroke() const { return m_strokeWeight > 0; }
    void setRadius(qreal rx, qreal ry);
    qreal radiusX() const { return m_rx; }
    qreal radiusY() const { return m_ry; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

  protected:
    bool drawsContent() const override { return true; }

  private:
    void updateCaching();

    quint32 m_fill = 0xFFFFFF;
    qreal m_fillAlpha = 1;
    bool m_filled = true;
    std::optional<quint32> m_gradientTo;
    quint32 m_stroke = 0x000000;
    qreal m_strokeWeight = 0;
    qreal m_strokeAlpha = 1;
    qreal m_rx = 0, m_ry = 0;
};
