#include "views/stage/Picture.h"

#include <QFile>
#include <QPainter>
#include <cmath>

Picture::Picture(const QPixmap &source) : m_source(source)
{
    invalidateSize();
}

void Picture::setSource(const QPixmap &source)
{
    m_source = source;
    m_scaled = QPixmap();
    invalidateSize();
    update();
}

bool Picture::setSourceData(const QByteArray &data)
{
    QPixmap p;
    if (data.isEmpty() || !p.loadFromData(data))
        return false;
    setSource(p);
    return true;
}

bool Picture::setSourcePath(const QString &path)
{
    QPixmap p;
    if (!p.load(path))
        return false;
    setSource(p);
    return true;
}

void Picture::clearSource()
{
    setSource(QPixmap());
}

void Picture::setSmooth(bool smooth)
{
    m_smooth = smooth;
    m_scaled = QPixmap();
    update();
}

QSizeF Picture::measure() const
{
    if (m_source.isNull())
        return {0, 0};
    return m_source.deviceIndependentSize();
}

namespace {
constexpr int kStripRows = 90;
} // namespace

void Picture::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_source.isNull() || width() <= 0 || height() <= 0)
        return;
    const QTransform t = painter->worldTransform();

    const QRectF target(0, 0, width(), height());
    // Pure moves draw a cached copy at the exact size: no scaling per frame.
    if (t.type() <= QTransform::TxTranslate) {
        const QSize px(int(std::lround(width())), int(std::lround(height())));
        if (px.isEmpty())
            return;
        if (m_scaled.size() != px) {
            const QPixmap sized = px == m_source.size() ? m_source
                                                        : m_source.scaled(px, Qt::IgnoreAspectRatio,
                                                                          m_smooth ? Qt::SmoothTransformation
                                                                                   : Qt::FastTransformation);
            // Premultiplied pixels blend without a conversion on every frame.
            m_scaled = QPixmap::fromImage(sized.toImage().convertToFormat(
                sized.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32));
        }
        // On whole pixels the copy is a plain blit, not a filtered draw.
        painter->save();
        painter->setWorldTransform(QTransform::fromTranslate(std::round(t.dx()), std::round(t.dy())));
        // Strips under 96 rows: the raster engine hands taller blits to its
        // thread pool, whose start-up costs more than a small copy.
        for (int y = 0; y < m_scaled.height(); y += kStripRows)
            painter->drawPixmap(QPoint(0, y), m_scaled,
                                QRect(0, y, m_scaled.width(), std::min(kStripRows, m_scaled.height() - y)));
        painter->restore();
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, m_smooth);
    painter->drawPixmap(target, m_source, QRectF(m_source.rect()));
}
