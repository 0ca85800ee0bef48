/*
 * Draws playing card faces and backs on transparent images of WIDTH by HEIGHT. face() lays down
 * the blank card, then the ace, court or pip picture chosen by rank, and last the corner indexes;
 * back() draws a single back or a small pile, with drawBackDesign for the top card. The suit
 * shapes all come from pip(), which returns a path about one unit across, centred on the origin,
 * so callers move and scale the painter before filling it.
 */
#include "CardPainter.h"

#include "ArtKit.h"
#include "CourtPainter.h"

#include <QPainter>

namespace {
constexpr qreal RADIUS = 22;

// The box must be in the same coordinates as the shape to be filled: paintPip passes a unit box
// because it has already scaled the painter, while drawIndex passes the bounds of the text.
QBrush pipBrush(int suit, const QRectF &box)
{
    QLinearGradient g(box.topLeft(), box.bottomRight());
    if (CardPainter::isRed(suit)) {
        g.setColorAt(0, QColor(0xF2, 0x3A, 0x44));
        g.setColorAt(1, QColor(0xA4, 0x08, 0x14));
    } else {
        g.setColorAt(0, QColor(0x4A, 0x4E, 0x5C));
        g.setColorAt(1, QColor(0x0C, 0x0D, 0x12));
    }
    return g;
}

void paintPip(QPainter &p, int suit, const QPointF &c, qreal size, bool flipped)
{
    p.save();
    p.translate(c);
    // Turning the painter also turns the sheen, so a flipped pip is an exact half turn of an
    // upright one.
    if (flipped)
        p.rotate(180);
    // With a path one unit high, size is simply the height of the pip in the caller's units.
    p.scale(size, size);
    const QPainterPath path = CardPainter::pip(suit);
    p.setPen(Qt::NoPen);
    p.setBrush(pipBrush(suit, QRectF(-0.5, -0.5, 1, 1)));
    p.drawPath(path);
    // A small sheen on the upper left lobe.
    QRadialGradient sheen(-0.18, -0.2, 0.35);
    sheen.setColorAt(0, QColor(255, 255, 255, 70));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(sheen);
    p.drawPath(path);
    p.restore();
}
} // namespace

QString CardPainter::rankText(int rank)
{
    switch (rank) {
    case 1:
        return QStringLiteral("A");
    case 11:
        return QStringLiteral("J");
    case 12:
        return QStringLiteral("Q");
    case 13:
        return QStringLiteral("K");
    default:
        return QString::number(rank);
    }
}

// Suit 2 and any number not listed give the club, so a wrong suit still yields a shape instead of
// an empty path.
QPainterPath CardPainter::pip(int suit)
{
    QPainterPath path;
    // The club is built from overlapping pieces. Winding fill counts the overlaps as inside, where
    // the odd-even rule would punch holes in them.
    path.setFillRule(Qt::WindingFill);
    switch (suit) {
    case 4: // heart
        path.moveTo(0, 0.5);
        path.cubicTo(-0.12, 0.36, -0.5, 0.14, -0.5, -0.16);
        path.cubicTo(-0.5, -0.44, -0.16, -0.58, 0, -0.3);
        path.cubicTo(0.16, -0.58, 0.5, -0.44, 0.5, -0.16);
        path.cubicTo(0.5, 0.14, 0.12, 0.36, 0, 0.5);
        break;
    case 3: // diamond
        path.moveTo(0, -0.5);
        path.quadTo(0.16, -0.2, 0.4, 0);
        path.quadTo(0.16, 0.2, 0, 0.5);
        path.quadTo(-0.16, 0.2, -0.4, 0);
        path.quadTo(-0.16, -0.2, 0, -0.5);
        break;
    case 1: // spade
        path.moveTo(0, -0.5);
        path.cubicTo(0.12, -0.34, 0.5, -0.14, 0.5, 0.1);
        path.cubicTo(0.5, 0.34, 0.22, 0.42, 0.05, 0.24);
        path.quadTo(0.07, 0.42, 0.24, 0.5);
        path.lineTo(-0.24, 0.5);
        path.quadTo(-0.07, 0.42, -0.05, 0.24);
        path.cubicTo(-0.22, 0.42, -0.5, 0.34, -0.5, 0.1);
        path.cubicTo(-0.5, -0.14, -0.12, -0.34, 0, -0.5);
        break;
    default: { // club
        path.addEllipse(QPointF(0, -0.25), 0.22, 0.22);
        path.addEllipse(QPointF(-0.26, 0.08), 0.22, 0.22);
        path.addEllipse(QPointF(0.26, 0.08), 0.22, 0.22);
        // Closes the small gap between the three lobes.
        path.addEllipse(QPointF(0, 0.02), 0.14, 0.14);
        QPainterPath stem;
        stem.moveTo(-0.05, 0.05);
        stem.lineTo(0.05, 0.05);
        stem.quadTo(0.07, 0.4, 0.24, 0.5);
        stem.lineTo(-0.24, 0.5);
        stem.quadTo(-0.07, 0.4, -0.05, 0.05);
        path.addPath(stem);
        // Merges the circles and the stem into one outline.
        path = path.simplified();
        break;
    }
    }
    return path;
}

void CardPainter::drawBlank(QPainter &p, const QRectF &r)
{
    QPainterPath body;
    // The 2 wide pen is centred on this edge, so an inset of 1 keeps its outer half within r.
    body.addRoundedRect(r.adjusted(1, 1, -1, -1), RADIUS, RADIUS);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    g.setColorAt(0.6, QColor(0xFC, 0xFA, 0xF4));
    g.setColorAt(1, QColor(0xEE, 0xE9, 0xDD));
    p.setPen(QPen(QColor(0xB8, 0xB2, 0xA6), 2));
    p.setBrush(g);
    p.drawPath(body);
    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    p.setBrush(Qt::NoBrush);
    // This line lies 3 further in than the border, and taking 3 off the radius keeps the two
    // corners concentric.
    p.drawRoundedRect(r.adjusted(4, 4, -4, -4), RADIUS - 3, RADIUS - 3);
}

// Both corners run the same drawing code. For the second, the half turn maps a point (x, y) to
// (WIDTH - x, HEIGHT - y), which puts the index upside down in the opposite corner.
void CardPainter::drawIndex(QPainter &p, int rank, int suit)
{
    const QString text = rankText(rank);
    // Only a two-digit rank such as 10 has more than one character. textPath does not shrink text,
    // so the smaller font and the tighter letter spacing narrow it for its box, which is 60 wide.
    const QFont f = ArtKit::font(text.size() > 1 ? 52 : 60, QFont::Bold);
    for (int corner = 0; corner < 2; ++corner) {
        p.save();
        if (corner == 1) {
            p.translate(WIDTH, HEIGHT);
            p.rotate(180);
        }
        QFont ff = f;
        if (text.size() > 1)
            ff.setLetterSpacing(QFont::PercentageSpacing, 88);
        const QPainterPath t = ArtKit::textPath(QRectF(2, 12, 60, 56), text, ff);
        p.setPen(Qt::NoPen);
        p.setBrush(pipBrush(suit, t.boundingRect()));
        p.drawPath(t);
        // x 32 is the middle of the text box above, which runs from 2 to 62, so pip and rank line
        // up.
        paintPip(p, suit, QPointF(32, 94), 34, false);
        p.restore();
    }
}

// Places pips for ranks 2 to 10. The spots are fractions of the area, and the order in the lists
// does not matter because the pips are drawn one by one. Rank 10 is the default case, which a rank
// below 1 coming from face() also reaches.
void CardPainter::drawPips(QPainter &p, int rank, int suit)
{
    // Columns and rows of the classic layouts, in a unit box.
    struct Spot
    {
        qreal x, y;
    };
    const qreal l = 0, c = 0.5, r = 1;
    QVector<Spot> spots;
    switch (rank) {
    case 2:
        spots = {{c, 0}, {c, 1}};
        break;
    case 3:
        spots = {{c, 0}, {c, 0.5}, {c, 1}};
        break;
    case 4:
        spots = {{l, 0}, {r, 0}, {l, 1}, {r, 1}};
        break;
    case 5:
        spots = {{l, 0}, {r, 0}, {c, 0.5}, {l, 1}, {r, 1}};
        break;
    case 6:
        spots = {{l, 0}, {r, 0}, {l, 0.5}, {r, 0.5}, {l, 1}, {r, 1}};
        break;
    case 7:
        spots = {{l, 0}, {r, 0}, {c, 0.25}, {l, 0.5}, {r, 0.5}, {l, 1}, {r, 1}};
        break;
    case 8:
        spots = {{l, 0}, {r, 0}, {c, 0.25}, {l, 0.5}, {r, 0.5}, {c, 0.75}, {l, 1}, {r, 1}};
        break;
    case 9:
        spots = {{l, 0}, {r, 0}, {l, 1.0 / 3}, {r, 1.0 / 3}, {c, 0.5}, {l, 2.0 / 3}, {r, 2.0 / 3}, {l, 1}, {r, 1}};
        break;
    default:
        spots = {{l, 0},          {r, 0},          {c, 1.0 / 6},    {l, 1.0 / 3}, {r, 1.0 / 3},
                 {l, 2.0 / 3},    {r, 2.0 / 3},    {c, 5.0 / 6},    {l, 1},       {r, 1}};
        break;
    }
    // Fuller cards get smaller pips: 62 up to rank 6, 56 for 7 and 8, 50 from 9 on.
    const qreal size = rank >= 9 ? 50 : (rank >= 7 ? 56 : 62);
    // Clear of the corner indexes, which sit left of x 62 and right of x 228.
    const QRectF area(92, 70, 106, 260);
    for (const Spot &s : spots) {
        // The extra pip of the seven at (0.5, 0.25), for example, lands at x 92 + 53 = 145 and y
        // 70 + 65 = 135.
        const QPointF at(area.left() + s.x * area.width(), area.top() + s.y * area.height());
        // Pips below the middle stand on their heads. The tiny margin keeps the row at 0.5 upright
        // even if rounding lifts it slightly.
        paintPip(p, suit, at, size, s.y > 0.5 + 1e-6);
    }
}

void CardPainter::drawAce(QPainter &p, int suit)
{
    const QPointF centre(WIDTH / 2.0, HEIGHT / 2.0);
    // A engraved ring behind the big pip.
    p.save();
    p.setPen(QPen(QColor(0xD8, 0xC4, 0x8A), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 92, 92);
    p.setPen(QPen(QColor(0xE8, 0xDA, 0xB0), 1.5));
    p.drawEllipse(centre, 84, 84);
    // 24 beads at 15 degrees make a full circle. Each is drawn at the top of the ring, and the
    // turned painter carries it to its place.
    for (int i = 0; i < 24; ++i) {
        p.save();
        p.translate(centre);
        p.rotate(i * 15);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xD8, 0xC4, 0x8A));
        p.drawEllipse(QPointF(0, -92), 4, 4);
        p.restore();
    }
    p.restore();
    // The spade is larger than the other aces, yet at 140 it reaches about 78 from the centre and
    // stays inside the ring of radius 84.
    paintPip(p, suit, centre, suit == 1 ? 140 : 124, false);
}

QImage CardPainter::face(int rank, int suit)
{
    QImage img(WIDTH, HEIGHT, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    ArtKit::setup(p);
    drawBlank(p, QRectF(0, 0, WIDTH, HEIGHT));
    if (rank == 1)
        drawAce(p, suit);
    else if (rank >= 11)
        CourtPainter::draw(p, QRectF(66, 56, WIDTH - 132, HEIGHT - 112), rank, suit);
    else
        drawPips(p, rank, suit);
    // Comes last so that the corner indexes lie over the picture.
    drawIndex(p, rank, suit);
    return img;
}

// Measures everything from r, because back() passes a smaller rectangle when the card lies on a
// pile.
void CardPainter::drawBackDesign(QPainter &p, const QRectF &r, const QColor &base)
{
    QPainterPath body;
    body.addRoundedRect(r.adjusted(1, 1, -1, -1), RADIUS, RADIUS);
    p.save();
    p.setPen(QPen(QColor(0xB8, 0xB2, 0xA6), 2));
    p.setBrush(QColor(0xFD, 0xFB, 0xF6));
    p.drawPath(body);
    const QRectF in = r.adjusted(14, 14, -14, -14);
    QPainterPath inner;
    inner.addRoundedRect(in, 12, 12);
    QLinearGradient g(in.topLeft(), in.bottomRight());
    g.setColorAt(0, ArtKit::shade(base, 130));
    g.setColorAt(0.5, base);
    g.setColorAt(1, ArtKit::shade(base, 65));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(inner);
    // The lattice lines and diamonds below run past the panel, and this clip cuts them off at its
    // rounded edge.
    p.setClipPath(inner);
    // Lattice of fine diagonal lines.
    p.setPen(QPen(QColor(255, 255, 255, 46), 2));
    const qreal step = 18;
    for (qreal d = -in.height(); d < in.width() + in.height(); d += step) {
        p.drawLine(QPointF(in.left() + d, in.top()), QPointF(in.left() + d - in.height(), in.bottom()));
        p.drawLine(QPointF(in.left() + d - in.height(), in.top()), QPointF(in.left() + d, in.bottom()));
    }
    // Small diamonds at the crossings.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 160, 70));
    for (qreal y = in.top(); y < in.bottom() + step; y += step) {
        for (qreal x = in.left(); x < in.right() + step; x += step) {
            QPainterPath d;
            const qreal s = 3.2;
            d.moveTo(x, y - s);
            d.lineTo(x + s, y);
            d.lineTo(x, y + s);
            d.lineTo(x - s, y);
            d.closeSubpath();
            p.drawPath(d);
        }
    }
    // The frame and emblem need no clip; the restore at the end brings back the clip state the
    // caller had.
    p.setClipping(false);
    // Gold frame and central emblem.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Palette::gold, 4));
    p.drawRoundedRect(in.adjusted(8, 8, -8, -8), 8, 8);
    p.setPen(QPen(QColor(0xFF, 0xEB, 0xA8, 160), 1.5));
    p.drawRoundedRect(in.adjusted(14, 14, -14, -14), 6, 6);
    const QPointF c = in.center();
    QPainterPath lozenge;
    lozenge.moveTo(c.x(), c.y() - 78);
    lozenge.lineTo(c.x() + 58, c.y());
    lozenge.lineTo(c.x(), c.y() + 78);
    lozenge.lineTo(c.x() - 58, c.y());
    lozenge.closeSubpath();
    ArtKit::shadow(p, lozenge, 3, 3, 110);
    QLinearGradient lg(c.x(), c.y() - 78, c.x(), c.y() + 78);
    lg.setColorAt(0, Palette::goldLight);
    lg.setColorAt(0.5, Palette::gold);
    lg.setColorAt(1, Palette::goldDark);
    p.setPen(QPen(ArtKit::shade(base, 60), 2));
    p.setBrush(lg);
    p.drawPath(lozenge);
    // Insets of 12 sideways and 16 upwards keep the slopes nearly equal, 62/46 against 78/58, so
    // the gold band has an even width.
    QPainterPath inLoz;
    inLoz.moveTo(c.x(), c.y() - 62);
    inLoz.lineTo(c.x() + 46, c.y());
    inLoz.lineTo(c.x(), c.y() + 62);
    inLoz.lineTo(c.x() - 46, c.y());
    inLoz.closeSubpath();
    p.setBrush(ArtKit::vertical(inLoz.boundingRect(), ArtKit::shade(base, 120), ArtKit::shade(base, 75)));
    p.setPen(Qt::NoPen);
    p.drawPath(inLoz);
    // The four suits around the centre.
    const QPointF spots[4] = {{0, -32}, {22, 0}, {0, 32}, {-22, 0}};
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(c + spots[i]);
        p.scale(22, 22);
        p.setBrush(Palette::goldLight);
        p.drawPath(pip(i + 1));
        p.restore();
    }
    p.restore();
}

// Kind 1 is a single red back, kind 6 a red pile of five, and any other value a blue pile of
// three.
QImage CardPainter::back(int kind)
{
    QImage img(WIDTH, HEIGHT, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    ArtKit::setup(p);
    const QColor red(0xB0, 0x16, 0x22);
    const QColor blue(0x1D, 0x4E, 0xA8);
    if (kind == 1) {
        drawBackDesign(p, QRectF(0, 0, WIDTH, HEIGHT), red);
        return img;
    }
    // Piles: a few card edges under the top back.
    const int layers = kind == 6 ? 5 : 3;
    const qreal step = kind == 6 ? 5 : 6;
    // The top card shrinks by the total shift so that the pile fits the image: 5 * 4 = 20 for kind
    // 6, otherwise 6 * 2 = 12. The lowest edge then ends exactly at the bottom right corner.
    const QRectF top(0, 0, WIDTH - step * (layers - 1), HEIGHT - step * (layers - 1));
    // Works from the lowest card up, so that higher ones cover it. Lower edges are darker, down to
    // darker(116) for the fifth card, and layer 0 is left for the patterned back.
    for (int i = layers - 1; i >= 1; --i) {
        const QRectF r = top.translated(step * i, step * i);
        QPainterPath edge;
        edge.addRoundedRect(r.adjusted(1, 1, -1, -1), RADIUS, RADIUS);
        p.setPen(QPen(QColor(0xA8, 0xA2, 0x96), 1.5));
        p.setBrush(QColor(0xF4, 0xF0, 0xE6).darker(100 + i * 4));
        p.drawPath(edge);
    }
    drawBackDesign(p, top, kind == 6 ? red : blue);
    return img;
}
