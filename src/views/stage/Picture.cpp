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
        if (m_scaled.size() != px)
            m_scaled = px == m_source.size()
                           ? m_source
                           : m_source.scaled(px, Qt::IgnoreAspectRatio,
                                             m_smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
        painter->drawPixmap(QPointF(0, 0), m_scaled);
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, m_smooth);
    painter->drawPixmap(target, m_source, QRectF(m_source.rect()));
}
