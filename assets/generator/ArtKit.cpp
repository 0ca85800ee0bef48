/*
 * Supplies the drawing helpers that the picture painters build on. They keep no state of their
 * own: the caller passes its painter, and helpers that change pen or brush wrap this in save and
 * restore, while the render hints from setup stay in force. Larger helpers lean on smaller ones:
 * glossyPanel uses shade and highlight, medallion uses shadow, and outlinedText and coin take
 * their glyph shapes from textPath.
 */
#include "ArtKit.h"

#include <QFontMetricsF>
#include <QtMath>

void ArtKit::setup(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont ArtKit::font(qreal pixelSize, int weight)
{
    QFont f(QStringLiteral("Open Sans"));
    // Qt rejects pixel sizes of zero or less, so a request of 0.4, which rounds to 0, becomes 1.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setWeight(QFont::Weight(weight));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// QColor::darker takes an inverse factor, so 80 becomes darker(125), which leaves 80 percent of
// the brightness. A percent of 0 or less counts as 1, which avoids dividing by zero and comes out
// almost black.
QColor ArtKit::shade(const QColor &c, int percent)
{
    return percent >= 100 ? c.lighter(percent) : c.darker(10000 / qMax(1, percent));
}

QLinearGradient ArtKit::vertical(const QRectF &r, const QColor &top, const QColor &bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

void ArtKit::shadow(QPainter &p, const QPainterPath &shape, qreal offset, qreal spread, int alpha)
{
    p.save();
    p.setPen(Qt::NoPen);
    const int steps = 6;
    // The copies shrink from the full spread to a sixth of it, so they overlap most under the
    // shape and fade outwards. With alpha 90 a copy gets 15, and six blend to about 78, not 90.
    // Integer division makes an alpha below 6 invisible.
    for (int i = steps; i >= 1; --i) {
        const qreal grow = spread * i / steps;
        QPainterPathStroker stroker;
        // A stroke straddles the outline, so it needs twice the growth to reach that far outside
        // the shape.
        stroker.setWidth(grow * 2);
        stroker.setJoinStyle(Qt::RoundJoin);
        QPainterPath blob = shape.united(stroker.createStroke(shape));
        p.setBrush(QColor(0, 0, 0, alpha / steps));
        p.drawPath(blob.translated(0, offset));
    }
    p.restore();
}

void ArtKit::highlight(QPainter &p, const QRectF &r, qreal radius, int alpha)
{
    QRectF h(r.left() + r.width() * 0.06, r.top() + r.height() * 0.05, r.width() * 0.88, r.height() * 0.45);
    QLinearGradient g(h.topLeft(), h.bottomLeft());
    g.setColorAt(0, QColor(255, 255, 255, alpha));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(h, radius * 0.8, radius * 0.8);
    p.restore();
}

void ArtKit::glossyPanel(QPainter &p, const QRectF &r, qreal radius, const QColor &base, const QColor &rim,
                         qreal rimWidth)
{
    QPainterPath body;
    body.addRoundedRect(r, radius, radius);
    p.save();
    QLinearGradient rimG(r.topLeft(), r.bottomLeft());
    rimG.setColorAt(0, shade(rim, 140));
    rimG.setColorAt(0.5, rim);
    rimG.setColorAt(1, shade(rim, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(rimG);
    p.drawPath(body);
    const QRectF in = r.adjusted(rimWidth, rimWidth, -rimWidth, -rimWidth);
    QLinearGradient g(in.topLeft(), in.bottomLeft());
    g.setColorAt(0, shade(base, 135));
    g.setColorAt(0.5, base);
    g.setColorAt(1, shade(base, 70));
    p.setBrush(g);
    // Covers the middle of the rim-coloured shape. Taking the rim width off the radius keeps the
    // rim even round the corners, and a rim wider than the radius gives square corners.
    p.drawRoundedRect(in, qMax(0.0, radius - rimWidth), qMax(0.0, radius - rimWidth));
    highlight(p, in, qMax(0.0, radius - rimWidth));
    p.restore();
}

void ArtKit::medallion(QPainter &p, const QRectF &r, const QColor &base)
{
    p.save();
    QPainterPath disc;
    // The larger bottom inset leaves room for the shadow: in a 100 by 100 box the disc ends at 94
    // and the shadow, 2.5 lower and 2 wider, at 98.5.
    disc.addEllipse(r.adjusted(r.width() * 0.04, r.height() * 0.04, -r.width() * 0.04, -r.height() * 0.06));
    shadow(p, disc, r.height() * 0.025, r.width() * 0.02, 120);
    // Gold rim.
    const QRectF rim = r.adjusted(r.width() * 0.04, r.height() * 0.04, -r.width() * 0.04, -r.height() * 0.06);
    QLinearGradient rg(rim.topLeft(), rim.bottomRight());
    rg.setColorAt(0, Palette::goldLight);
    rg.setColorAt(0.45, Palette::gold);
    rg.setColorAt(1, Palette::goldDark);
    p.setPen(Qt::NoPen);
    p.setBrush(rg);
    p.drawEllipse(rim);
    // Body with light from above.
    const qreal w = rim.width() * 0.07;
    const QRectF in = rim.adjusted(w, w, -w, -w);
    QRadialGradient g(in.center().x(), in.top() + in.height() * 0.3, in.width() * 0.75);
    g.setColorAt(0, shade(base, 150));
    g.setColorAt(0.6, base);
    g.setColorAt(1, shade(base, 55));
    p.setBrush(g);
    p.drawEllipse(in);
    // Gloss.
    QRectF gl(in.left() + in.width() * 0.16, in.top() + in.height() * 0.05, in.width() * 0.68, in.height() * 0.42);
    QLinearGradient hg(gl.topLeft(), gl.bottomLeft());
    hg.setColorAt(0, QColor(255, 255, 255, 120));
    hg.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(hg);
    p.drawEllipse(gl);
    p.restore();
}

// Text is neither clipped nor shrunk, so when centred and wider than r it overhangs equally on
// both sides.
QPainterPath ArtKit::textPath(const QRectF &r, const QString &text, const QFont &f, int flags)
{
    QFontMetricsF fm(f);
    const qreal w = fm.horizontalAdvance(text);
    const qreal ascent = fm.ascent() * 0.72; // cap height of Open Sans
    qreal x = r.left() + (r.width() - w) / 2;
    if (flags & Qt::AlignLeft)
        x = r.left();
    else if (flags & Qt::AlignRight)
        x = r.right() - w;
    // y is the baseline. With a height of 56 and a cap height of 40 it lies at 48, leaving 8 above
    // and 8 below.
    qreal y = r.top() + (r.height() + ascent) / 2;
    if (flags & Qt::AlignTop)
        y = r.top() + ascent;
    else if (flags & Qt::AlignBottom)
        y = r.bottom();
    QPainterPath path;
    path.addText(QPointF(x, y), f, text);
    return path;
}

void ArtKit::outlinedText(QPainter &p, const QRectF &r, const QString &text, const QFont &f, const QColor &fill,
                          const QColor &outline, qreal outlineWidth, int flags)
{
    const QPainterPath path = textPath(r, text, f, flags);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 90), outlineWidth * 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(0, outlineWidth * 0.9));
    // The inner half of this pen is covered by the fill drawn later, so outlineWidth is what stays
    // visible.
    p.setPen(QPen(outline, outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    const QRectF b = path.boundingRect();
    QLinearGradient g(b.topLeft(), b.bottomLeft());
    g.setColorAt(0, shade(fill, 125));
    g.setColorAt(1, shade(fill, 88));
    p.setBrush(g);
    p.drawPath(path);
    p.restore();
}

QPainterPath ArtKit::star(const QPointF &c, qreal outer, qreal inner, int points, qreal rotation)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate: 5 points give 10 corners, 36 degrees apart. A
        // rotation of -90 puts the first tip straight up, because y grows downwards.
        const qreal a = qDegreesToRadians(rotation + i * 180.0 / points);
        const qreal rr = (i % 2) ? inner : outer;
        const QPointF pt(c.x() + rr * qCos(a), c.y() + rr * qSin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

void ArtKit::coin(QPainter &p, const QPointF &c, qreal radius, const QString &mark)
{
    p.save();
    p.setPen(Qt::NoPen);
    // The face sits 0.08 of the radius below c and its dark edge another 0.12 lower, so the coin
    // reaches 1.2 radii below c but 0.92 above.
    const QRectF edge(c.x() - radius, c.y() - radius * 0.92, radius * 2, radius * 2);
    p.setBrush(Palette::goldDark);
    p.drawEllipse(edge.translated(0, radius * 0.12));
    QRadialGradient g(c.x() - radius * 0.3, c.y() - radius * 0.4, radius * 1.6);
    g.setColorAt(0, Palette::goldLight);
    g.setColorAt(0.5, Palette::gold);
    g.setColorAt(1, Palette::goldDark);
    p.setBrush(g);
    p.drawEllipse(edge);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xB9, 0x7A, 0x14), radius * 0.09));
    p.drawEllipse(edge.adjusted(radius * 0.18, radius * 0.18, -radius * 0.18, -radius * 0.18));
    if (!mark.isEmpty()) {
        const QPainterPath t = textPath(edge, mark, font(radius * 1.25, QFont::ExtraBold));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x9A, 0x5C, 0x0A));
        p.drawPath(t.translated(radius * 0.04, radius * 0.06));
        p.setBrush(QColor(0xFF, 0xE9, 0x8C));
        p.drawPath(t);
    }
    p.restore();
}
