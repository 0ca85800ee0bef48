#include "views/stage/Picture.h"

#include "support/Clock.h"
#include "views/stage/ScaledPictures.h"
#include "views/stage/Stage.h"

#include <QFile>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kStripRows = 90;
// A copy stands in for a smaller size down to 1 / kStandInMost of its own;
// a new stand-in is made kStandInStep times the size it stands in for.
constexpr qreal kStandInMost = 1.5;
constexpr qreal kStandInStep = 1.25;

bool canStandIn(QSize have, QSize want)
{
    return have.width() >= want.width() && have.height() >= want.height() &&
           have.width() <= want.width() * kStandInMost && have.height() <= want.height() * kStandInMost;
}
} // namespace

Picture::Picture(const QPixmap &source) : m_source(source)
{
    invalidateSize();
}

void Picture::forgetCopy()
{
    m_scaled = QPixmap();
    m_approximate = false;
}

void Picture::sizeChanged()
{
    const qint64 now = Clock::nowMs();
    if (now != m_resizedAt) {
        m_resizedBefore = m_resizedAt;
        m_resizedAt = now;
    }
}

bool Picture::isTweened() const
{
    // Changes at two moments close together, the last one recent; the
    // width and height set one after the other are one change.
    return m_resizedAt - m_resizedBefore < SETTLE_MS && Clock::nowMs() - m_resizedAt < SETTLE_MS;
}

void Picture::setSource(const QPixmap &source)
{
    m_source = source;
    forgetCopy();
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
    if (smooth == m_smooth)
        return;
    m_smooth = smooth;
    forgetCopy();
    update();
}

QSizeF Picture::measure() const
{
    if (m_source.isNull())
        return {0, 0};
    return m_source.deviceIndependentSize();
}

QPixmap Picture::scaledCopy(QSize px) const
{
    if (px == m_source.size()) {
        const QImage::Format f = m_source.toImage().format();
        if (f == QImage::Format_ARGB32_Premultiplied || f == QImage::Format_RGB32)
            return m_source;
    }
    if (Stage *stage = Stage::of(this))
        return stage->scaledPictures().get(m_source, px, m_smooth);
    return ScaledPictures::scale(m_source, px, m_smooth);
}

void Picture::settleLater()
{
    if (m_settle && m_settle->isPending())
        return;
    const int wait = int(std::clamp<qint64>(m_resizedAt + SETTLE_MS - Clock::nowMs(), 1, SETTLE_MS));
    m_settle = Clock::callLater(this, wait, [this] {
        if (isTweened())
            settleLater();
        else if (m_approximate)
            update();
    });
}

void Picture::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_source.isNull() || width() <= 0 || height() <= 0)
        return;
    const QTransform t = painter->worldTransform();
    if (t.type() > QTransform::TxTranslate) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, m_smooth);
        painter->drawPixmap(QRectF(0, 0, width(), height()), m_source, QRectF(m_source.rect()));
        return;
    }
    // Pure moves blit a copy made at the exact size: no scaling per frame.
    const QSize px(int(std::lround(width())), int(std::lround(height())));
    if (px.isEmpty())
        return;
    m_approximate = m_scaled.size() != px && isTweened();
    if (m_approximate) {
        // While the size is tweened, a copy somewhat larger stands in, drawn
        // down to each new size, until the size rests.
        if (!canStandIn(m_scaled.size(), px))
            m_scaled = scaledCopy(QSize(int(std::ceil(px.width() * kStandInStep)),
                                        int(std::ceil(px.height() * kStandInStep))));
        settleLater();
    } else if (m_scaled.size() != px) {
        m_scaled = scaledCopy(px);
    }
    painter->save();
    // On whole pixels, as the exact copy is blitted.
    painter->setWorldTransform(QTransform::fromTranslate(std::round(t.dx()), std::round(t.dy())));
    if (m_approximate)
        painter->setRenderHint(QPainter::SmoothPixmapTransform, m_smooth);
    // Strips under 96 rows: the raster engine hands taller draws to its
    // thread pool, whose start-up costs more than a small copy.
    for (int y = 0; y < px.height(); y += kStripRows) {
        const int rows = std::min(kStripRows, px.height() - y);
        if (!m_approximate) {
            painter->drawPixmap(QPoint(0, y), m_scaled, QRect(0, y, px.width(), rows));
            continue;
        }
        painter->save();
        painter->setClipRect(QRect(0, y, px.width(), rows), Qt::IntersectClip);
        painter->drawPixmap(QRectF(QPointF(0, 0), QSizeF(px)), m_scaled, QRectF(m_scaled.rect()));
        painter->restore();
    }
    painter->restore();
}
