/*
 * Scales pictures through QImage and keeps the results in a cache whose cost is counted in
 * kilobytes.
 */
#include "views/stage/ScaledPictures.h"

#include <QImage>

ScaledPictures::ScaledPictures(int budgetKb) : m_copies(budgetKb) {}

QPixmap ScaledPictures::scale(const QPixmap &source, QSize size, bool smooth)
{
    QImage image = source.toImage();
    // Premultiplied pixels scale without a conversion and blend without one
    // on every frame.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
    return QPixmap::fromImage(std::move(image), Qt::NoOpaqueDetection);
}

QPixmap ScaledPictures::get(const QPixmap &source, QSize size, bool smooth)
{
    if (source.isNull() || size.isEmpty())
        return {};
    // The cache key of a pixmap changes with its pixels, so an altered source never finds an old
    // copy.
    const Key key{source.cacheKey(), size, smooth};
    if (const QPixmap *copy = m_copies.object(key))
        return *copy;
    QPixmap copy = scale(source, size, smooth);
    ++m_made;
    // In kilobytes, at least 1 so that every copy counts.
    const qint64 kb = std::max<qint64>(1, qint64(copy.width()) * copy.height() * copy.depth() / 8 / 1024);
    // QCache deletes an object at once if its cost exceeds the whole budget, so the local copy is
    // returned, not the cached one. A 200 x 100 copy at 32 bits costs 78.
    m_copies.insert(key, new QPixmap(copy), kb);
    return copy;
}

void ScaledPictures::clear()
{
    m_copies.clear();
}
