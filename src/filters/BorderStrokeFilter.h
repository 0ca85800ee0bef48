#pragma once

#include <QGraphicsEffect>
#include <QImage>

// The outline of texts and pictures: a drop shadow of the item's own shape at
// distance 0, drawn around it (not inside), the item itself drawn on top. The
// weight chooses the strength, blur and number of blur passes. It combines
// with the item's opacity.
class BorderStrokeFilter : public QGraphicsEffect
{
    Q_OBJECT
  public:
    explicit BorderStrokeFilter(QObject *parent = nullptr);

    void setColor(quint32 rgb);
    quint32 color() const { return m_color; }
    void setMultiplier(int m) { m_multiplier = m; }
    int multiplier() const { return m_multiplier; }
    void setWeight(qreal weight);
    qreal weight() const { return m_weight; }
    qreal strength() const { return m_strength; }
    qreal blur() const { return m_blur; }
    // Blur passes: 1 low, 2 medium, 3 high.
    int quality() const { return m_quality; }

    QRectF boundingRectFor(const QRectF &rect) const override;

  protected:
    void draw(QPainter *painter) override;

  private:
    QImage outlineOf(const QImage &source, qreal scale) const;

    quint32 m_color = 0xFFFFFF;
    int m_multiplier = 6;
    qreal m_weight = 1;
    qreal m_strength = 10;
    qreal m_blur = 1.1;
    int m_quality = 3;
    // The last outline, for a source that did not change.
    mutable qint64 m_cacheKey = 0;
    mutable QImage m_cache;
};
