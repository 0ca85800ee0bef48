#include "filters/BorderStrokeFilter.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// One box blur pass over an 8-bit alpha plane, along rows then columns.
void boxBlur(std::vector<int> &a, int w, int h, int radius)
{
    if (radius <= 0)
        return;
    std::vector<int> tmp(a.size());
    const int span = 2 * radius + 1;
    for (int y = 0; y < h; ++y) {
        int sum = 0;
        for (int x = -radius; x <= radius; ++x)
            sum += a[y * w + std::clamp(x, 0, w - 1)];
        for (int x = 0; x < w; ++x) {
            tmp[y * w + x] = sum / span;
            sum += a[y * w + std::min(x + radius + 1, w - 1)] - a[y * w + std::max(x - radius, 0)];
        }
    }
    for (int x = 0; x < w; ++x) {
        int sum = 0;
        for (int y = -radius; y <= radius; ++y)
            sum += tmp[std::clamp(y, 0, h - 1) * w + x];
        for (int y = 0; y < h; ++y) {
            a[y * w + x] = sum / span;
            sum += tmp[std::min(y + radius + 1, h - 1) * w + x] - tmp[std::max(y - radius, 0) * w + x];
        }
    }
}
} // namespace

BorderStrokeFilter::BorderStrokeFilter(QObject *parent) : QGraphicsEffect(parent)
{
    setWeight(1);
    setColor(0xFFFFFF);
}

void BorderStrokeFilter::setColor(quint32 rgb)
{
    m_color = rgb & 0xFFFFFF;
    m_cacheKey = 0;
    update();
}

void BorderStrokeFilter::setWeight(qreal weight)
{
    m_weight = weight;
    struct Preset
    {
        qreal weight, strength, blur;
        int quality;
    };
    static constexpr Preset presets[] = {
        {1, 10, 1.1, 3}, {2, 20, 1.5, 3}, {3, 30, 3, 3}, {4, 44, 4.6, 2}, {5, 50, 4, 3}};
    bool found = false;
    for (const Preset &p : presets) {
        if (weight == p.weight) {
            m_strength = p.strength;
            m_blur = p.blur;
            m_quality = p.quality;
            found = true;
        }
    }
    if (!found) {
        m_strength = weight * m_multiplier;
        m_blur = weight;
        m_quality = 3;
    }
    m_cacheKey = 0;
    updateBoundingRect();
    update();
}

QRectF BorderStrokeFilter::boundingRectFor(const QRectF &rect) const
{
    const qreal pad = std::ceil(std::max<qreal>(0, m_blur) * m_quality / 2.0) + 2;
    return rect.adjusted(-pad, -pad, pad, pad);
}

QImage BorderStrokeFilter::outlineOf(const QImage &source, qreal scale) const
{
    const QImage src = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = src.width(), h = src.height();
    std::vector<int> alpha(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[size_t(y) * w + x] = qAlpha(line[x]);
    }
    const int radius = std::max(1, int(std::lround(m_blur * scale / 2)));
    for (int pass = 0; pass < m_quality; ++pass)
        boxBlur(alpha, w, h, radius);
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    const int r = (m_color >> 16) & 0xFF, g = (m_color >> 8) & 0xFF, b = m_color & 0xFF;
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = std::min(255, int(alpha[size_t(y) * w + x] * m_strength));
            line[x] = qRgba(r * a / 255, g * a / 255, b * a / 255, a);
        }
    }
    return out;
}

void BorderStrokeFilter::draw(QPainter *painter)
{
    if (m_strength <= 0) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap src =
        sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (src.isNull())
        return;
    const qreal scale = std::sqrt(std::abs(painter->worldTransform().determinant()));
    const qreal opacity = painter->opacity();
    const qint64 key =
        src.cacheKey() ^ qint64(std::lround(scale * 1000)) ^ (qint64(std::lround(opacity * 255)) << 40);
    if (key != m_cacheKey || m_cache.size() != src.size()) {
        // The source arrives already faded by the item's opacity, which the
        // painter applies once more: take it out, so that outline and item
        // fade as one picture and the outline never shows through the item.
        QImage item = src.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (opacity > 0.01 && opacity < 0.999) {
            for (int y = 0; y < item.height(); ++y) {
                QRgb *line = reinterpret_cast<QRgb *>(item.scanLine(y));
                for (int x = 0; x < item.width(); ++x) {
                    const QRgb c = line[x];
                    auto up = [opacity](int v) { return std::min(255, int(std::lround(v / opacity))); };
                    line[x] = qRgba(up(qRed(c)), up(qGreen(c)), up(qBlue(c)), up(qAlpha(c)));
                }
            }
        }
        m_cache = outlineOf(item, scale > 0 ? scale : 1);
        QPainter p(&m_cache);
        p.drawImage(0, 0, item);
        m_cacheKey = key;
    }
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, m_cache);
    painter->restore();
}
