/*
 * Paints the app's pictures that are neither cards, badges, emoticons nor plain icons, each from
 * vector shapes on a transparent canvas. Control enters at draw(), which picks a family by name;
 * the family method then picks the picture, sets up its own canvas and painter, and returns the
 * image. Shapes used by several families, such as coin piles, die faces and tabs, are free helpers
 * that draw with the painter they are given and may leave its pen and brush changed. Later strokes
 * cover earlier ones, so the order of the drawing calls is part of each picture. No state is kept
 * between calls apart from constant tables, and some families answer an unknown name with a null
 * image.
 */
#include "ScenePainter.h"

#include "ArtKit.h"
#include "CardPainter.h"
#include "IconPainter.h"

#include <QPainter>
#include <QtMath>

namespace {
QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without this fill the parts left unpainted would
    // show garbage instead of being transparent.
    img.fill(Qt::transparent);
    return img;
}

QPainterPath roundedPath(const QRectF &r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A pile of coins, the symbol of Bảo.
void coinPile(QPainter &p, const QPointF &base, qreal r, int columns, int height)
{
    // base is the centre of the lowest coins. Columns stand 1.7 r apart and are centred on
    // base.x(); coins are 2 r wide, so neighbours overlap a little. Three columns sit at -1.7 r, 0
    // and 1.7 r.
    for (int c = 0; c < columns; ++c) {
        const qreal x = base.x() + (c - (columns - 1) / 2.0) * r * 1.7;
        // The pile falls by one coin for each column away from columns / 2, an integer division.
        // Five columns of height 4 give 2, 3, 4, 3, 2; four columns give 2, 3, 4, 3, with the peak
        // right of the middle. A column whose count drops to zero or below draws nothing.
        const int h = height - qAbs(c - columns / 2);
        // Coins go from the bottom up. Each is 0.6 r high but only 0.32 r above the last, so it
        // covers part of the one below and the top coin shows whole.
        for (int i = 0; i < h; ++i) {
            p.save();
            p.setPen(QPen(Palette::goldDark, r * 0.06));
            p.setBrush(ArtKit::vertical(QRectF(x - r, 0, 2 * r, r * 0.6), Palette::goldLight, Palette::gold));
            p.drawEllipse(QRectF(x - r, base.y() - i * r * 0.32 - r * 0.3, 2 * r, r * 0.6));
            p.restore();
        }
    }
}

// Draws a tied bag with a coin on its belly. Its measures are fractions of r, so it fits a box of
// another shape, but the curves' control points lie slightly outside r at the sides.
void moneyBag(QPainter &p, const QRectF &r, const QColor &cloth)
{
    QPainterPath bag;
    const qreal w = r.width(), h = r.height();
    bag.moveTo(r.left() + w * 0.38, r.top() + h * 0.24);
    bag.cubicTo(r.left() - w * 0.05, r.top() + h * 0.5, r.left() + w * 0.02, r.bottom(), r.left() + w * 0.5, r.bottom());
    bag.cubicTo(r.right() - w * 0.02, r.bottom(), r.right() + w * 0.05, r.top() + h * 0.5, r.left() + w * 0.62,
                r.top() + h * 0.24);
    bag.closeSubpath();
    QPainterPath neck;
    // The neck starts at 0.26 of the height and the bag at 0.24, so the two overlap and leave no
    // gap between them.
    neck.moveTo(r.left() + w * 0.36, r.top() + h * 0.26);
    neck.lineTo(r.left() + w * 0.3, r.top() + h * 0.04);
    neck.quadTo(r.left() + w * 0.5, r.top() + h * 0.14, r.left() + w * 0.7, r.top() + h * 0.04);
    neck.lineTo(r.left() + w * 0.64, r.top() + h * 0.26);
    neck.closeSubpath();
    ArtKit::shadow(p, bag, h * 0.03, w * 0.02);
    QRadialGradient g(r.left() + w * 0.4, r.top() + h * 0.45, w * 0.7);
    g.setColorAt(0, cloth.lighter(140));
    g.setColorAt(1, cloth.darker(150));
    p.setPen(QPen(cloth.darker(200), w * 0.015));
    p.setBrush(g);
    // The neck is painted over the bag, and the gold cord at 0.25 of the height then hides the
    // seam.
    p.drawPath(bag);
    p.drawPath(neck);
    p.setPen(QPen(Palette::gold, w * 0.04));
    p.drawLine(QPointF(r.left() + w * 0.34, r.top() + h * 0.25), QPointF(r.left() + w * 0.66, r.top() + h * 0.25));
    ArtKit::coin(p, QPointF(r.left() + w * 0.5, r.top() + h * 0.62), w * 0.2);
}

// The outline grows with the text, at 9% of its size, so a caption of size 40 gets an outline of
// 3.6.
void captionText(QPainter &p, const QRectF &r, const QString &text, qreal size, const QColor &fill = Qt::white,
                 const QColor &outline = Palette::brown)
{
    ArtKit::outlinedText(p, r, text, ArtKit::font(size, QFont::ExtraBold), fill, outline, size * 0.09);
}

// Draws one die face inside r. The value must be 1 to 6, as it picks a row of the spot table; r is
// expected to be square, since the spot radius follows the width alone.
void dieFace(QPainter &p, const QRectF &r, int value)
{
    QPainterPath body = roundedPath(r, r.width() * 0.2);
    ArtKit::shadow(p, body, r.height() * 0.04, r.width() * 0.03, 110);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    g.setColorAt(1, QColor(0xD8, 0xD4, 0xCC));
    p.setPen(QPen(QColor(0x9A, 0x94, 0x88), r.width() * 0.02));
    p.setBrush(g);
    p.drawPath(body);
    ArtKit::highlight(p, r.adjusted(r.width() * 0.06, r.height() * 0.04, -r.width() * 0.06, 0), r.width() * 0.16, 90);
    // Row value - 1 holds the spot centres for that value as fractions of the die's box. The table
    // is built once and shared by later calls.
    static const QVector<QVector<QPointF>> spots = {
        {{0.5, 0.5}},
        {{0.28, 0.28}, {0.72, 0.72}},
        {{0.26, 0.26}, {0.5, 0.5}, {0.74, 0.74}},
        {{0.28, 0.28}, {0.72, 0.28}, {0.28, 0.72}, {0.72, 0.72}},
        {{0.26, 0.26}, {0.74, 0.26}, {0.5, 0.5}, {0.26, 0.74}, {0.74, 0.74}},
        {{0.28, 0.24}, {0.72, 0.24}, {0.28, 0.5}, {0.72, 0.5}, {0.28, 0.76}, {0.72, 0.76}},
    };
    // One and four have red spots, as is usual on East Asian dice.
    const bool red = value == 1 || value == 4;
    // The single spot is larger than the others: on a die 104 wide its radius is about 13.5,
    // against 8.8 for the rest.
    const qreal rad = r.width() * (value == 1 ? 0.13 : 0.085);
    for (const QPointF &s : spots[value - 1]) {
        const QPointF c(r.left() + s.x() * r.width(), r.top() + s.y() * r.height());
        // The gradient's centre is moved up and left by 0.3 of the radius, which puts the lighter
        // part of each spot on the same side as the die's own light corner.
        QRadialGradient dg(c - QPointF(rad * 0.3, rad * 0.3), rad * 1.3);
        dg.setColorAt(0, red ? QColor(0xF0, 0x40, 0x48) : QColor(0x40, 0x44, 0x50));
        dg.setColorAt(1, red ? QColor(0x90, 0x08, 0x10) : QColor(0x08, 0x08, 0x0C));
        p.setPen(Qt::NoPen);
        p.setBrush(dg);
        p.drawEllipse(c, rad, rad);
    }
}

// Draws a tab with rounded top corners and a square foot, so that it can stand on a panel. The
// colour counts only when active is true; an inactive tab is brown whatever is passed in.
void tab(QPainter &p, const QRectF &r, bool active, const QColor &colour)
{
    QPainterPath shape;
    // The corner size follows the height, so a tab 100 high has corners of 28 and one 76 high has
    // about 21.
    const qreal rad = r.height() * 0.28;
    shape.moveTo(r.left(), r.bottom());
    shape.lineTo(r.left(), r.top() + rad);
    shape.quadTo(r.left(), r.top(), r.left() + rad, r.top());
    shape.lineTo(r.right() - rad, r.top());
    shape.quadTo(r.right(), r.top(), r.right(), r.top() + rad);
    shape.lineTo(r.right(), r.bottom());
    shape.closeSubpath();
    const QColor base = active ? colour : QColor(0x6A, 0x4A, 0x34);
    p.setPen(QPen(active ? Palette::gold : QColor(0x4A, 0x30, 0x20), r.height() * 0.05));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, base.lighter(active ? 135 : 120));
    g.setColorAt(1, base.darker(120));
    p.setBrush(g);
    p.drawPath(shape);
    ArtKit::highlight(p, r.adjusted(2, 2, -2, 0), rad, active ? 110 : 50);
}
} // namespace

// Draws a head and shoulders on a rounded tile. The name chooses the colours and the blocked sign,
// while size alone sets the pixels; draw() is what ties "avatar300" to 300.
QImage ScenePainter::avatar(const QString &name, int size)
{
    QImage img = canvas(size, size);
    QPainter p(&img);
    ArtKit::setup(p);
    // From here on the coordinates are in a box of 100 x 100, so the same numbers serve 200 and
    // 300 pixels.
    p.scale(size / 100.0, size / 100.0);
    const QRectF r(0, 0, 100, 100);
    QPainterPath frame = roundedPath(r.adjusted(1, 1, -1, -1), 14);
    const bool blocked = name == "avatar_blocked";
    const bool big = name == "avatar300";
    QLinearGradient bg(r.topLeft(), r.bottomLeft());
    bg.setColorAt(0, blocked ? QColor(0x9A, 0x9E, 0xA6) : (big ? QColor(0x7A, 0xB8, 0xF0) : QColor(0x5A, 0x9C, 0xE0)));
    bg.setColorAt(1, blocked ? QColor(0x4A, 0x4E, 0x56) : (big ? QColor(0x2A, 0x5C, 0xB0) : QColor(0x1E, 0x4A, 0x98)));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawPath(frame);
    // The clip is needed because the shirt is an ellipse from y 66 to 126, which runs past the
    // bottom of the tile and would otherwise spill over its rounded corners.
    p.setClipPath(frame);
    // Silhouette.
    const QColor body = blocked ? QColor(0x6A, 0x6E, 0x76) : QColor(0xF4, 0xE4, 0xD0);
    // The shirt is the only thing that sets "avatar_default" apart from "avatar": red instead of
    // the felt colour.
    const QColor shirt = blocked ? QColor(0x5A, 0x5E, 0x66) : (name == "avatar_default" ? Palette::red : Palette::felt);
    p.setBrush(ArtKit::vertical(QRectF(14, 66, 72, 40), shirt.lighter(130), shirt.darker(130)));
    p.drawEllipse(QRectF(14, 66, 72, 60));
    p.setBrush(body);
    // The neck is drawn between the shirt and the head, so the head covers its upper end, from y
    // 56 to 64.
    p.drawRect(QRectF(43, 56, 14, 14));
    QRadialGradient head(46, 36, 30);
    head.setColorAt(0, body.lighter(108));
    head.setColorAt(1, body.darker(118));
    p.setBrush(head);
    p.drawEllipse(QRectF(31, 20, 38, 44));
    // A blocked avatar stays a blank grey figure; hair, eyes and mouth are left out.
    if (!blocked) {
        p.setBrush(QColor(0x3A, 0x24, 0x14));
        QPainterPath hair;
        hair.moveTo(30, 40);
        hair.cubicTo(28, 14, 72, 10, 70, 40);
        hair.cubicTo(64, 28, 44, 24, 30, 40);
        p.drawPath(hair);
        p.setBrush(QColor(0x2A, 0x1A, 0x0A));
        p.drawEllipse(QPointF(43, 42), 2.4, 2.8);
        p.drawEllipse(QPointF(57, 42), 2.4, 2.8);
        p.setPen(QPen(QColor(0xA0, 0x50, 0x40), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at 200 and sweeping 140 degrees ends at 340, which is the lower part of the
        // ellipse, a smile.
        p.drawArc(QRectF(44, 46, 12, 8), 200 * 16, 140 * 16);
    }
    // The clip has to go before the rim is stroked, because the pen is centred on the frame and
    // its outer half would be cut off.
    p.setClipping(false);
    ArtKit::highlight(p, r.adjusted(3, 3, -3, 0), 12, 60);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Palette::gold, 3));
    p.drawPath(frame);
    // The sign goes on last, over face and rim. The bar's ends lie 21 units from the centre both
    // ways, about 29.7 in a straight line, so they meet the ring of radius 30.
    if (blocked) {
        p.setPen(QPen(QColor(0xE0, 0x20, 0x28), 7, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(50, 50), 30, 30);
        p.drawLine(QPointF(29, 29), QPointF(71, 71));
    }
    return img;
}

QImage ScenePainter::house(const QString &name)
{
    // Shown 224 x 268.44 with a yellow caption near the bottom: a portrait
    // tile whose lower part is a plaque for that caption.
    const int W = 448, H = 537;
    // The canvas is twice the shown size: 2 * 224 = 448 and 2 * 268.44 = 536.88, rounded up to
    // 537.
    QImage img = canvas(W, H);
    QPainter p(&img);
    ArtKit::setup(p);
    const QRectF tile(8, 8, W - 16, H - 20);
    QPainterPath frame = roundedPath(tile, 34);
    ArtKit::shadow(p, frame, 7, 5, 130);
    // These first colours are the sky of "nha_tranh"; the two other houses replace them below.
    QColor skyTop(0x7C, 0xC4, 0xF4), skyBottom(0xD8, 0xF0, 0xFF);
    if (name == "biet_thu")
        skyTop = QColor(0x3A, 0x2A, 0x7A), skyBottom = QColor(0xF0, 0x9A, 0x6A);
    else if (name == "nha_ngoi")
        skyTop = QColor(0x4A, 0x9A, 0xE0), skyBottom = QColor(0xFF, 0xE4, 0xB0);
    p.setPen(Qt::NoPen);
    p.setBrush(ArtKit::vertical(QRectF(0, 0, W, 360), skyTop, skyBottom));
    p.drawPath(frame);
    // This save covers both the clip and the scene's scaling. The matching restore comes after the
    // bushes, so the plaque and the rim are drawn in plain tile pixels again.
    p.save();
    p.setClipPath(frame);
    // The rectangle reaches below the image and is cut to the tile by the clip. It is filled
    // before the scaling, so its numbers are pixels.
    p.fillRect(QRectF(0, 300, W, H), ArtKit::vertical(QRectF(0, 300, W, 240), QColor(0x3A, 0x8A, 0x32),
                                                        QColor(0x1A, 0x4A, 0x1A)));
    // The scene is drawn in a 360 x 300 box scaled into the upper part.
    p.translate(-6, 36);
    // One scene unit becomes about 1.28 pixels. The 360 units then run from x -6 to 454, a little
    // wider than the canvas, so no bare strip is left at the sides.
    p.scale(460 / 360.0, 460 / 360.0);
    const QRectF r(6, 6, 348, 284);
    p.setBrush(QColor(255, 255, 255, 200));
    // Overlapping ellipses form two clouds, three on the left and two on the right. They have no
    // outline because the pen is still off from the sky.
    for (const QPointF &c : {QPointF(70, 30), QPointF(96, 22), QPointF(120, 32), QPointF(270, 14), QPointF(292, 20)})
        p.drawEllipse(c, 22, 12);
    // Only the villa, with its evening sky, gets a sun; it ends at y 72, just above the roof's
    // peak at 78.
    if (name == "biet_thu") {
        p.setBrush(QColor(0xFF, 0xF0, 0xB0));
        p.drawEllipse(QPointF(290, 50), 22, 22);
    }
    QPainterPath hill;
    hill.moveTo(r.left(), 220);
    hill.cubicTo(90, 190, 240, 200, r.right(), 214);
    // The hill is carried down to y 420, about 573 pixels, which is below the tile. The clip trims
    // it, so no edge shows.
    hill.lineTo(r.right(), 420);
    hill.lineTo(r.left(), 420);
    hill.closeSubpath();
    p.setBrush(ArtKit::vertical(QRectF(0, 190, 360, 230), QColor(0x6A, 0xC0, 0x4A), QColor(0x1E, 0x5A, 0x1E)));
    p.drawPath(hill);
    // Palm or bamboo at the side.
    p.setPen(QPen(QColor(0x6A, 0x4A, 0x20), 6, Qt::SolidLine, Qt::RoundCap));
    // The trunk ends at (58, 120), and the leaves below are turned about that same point. Move
    // both together.
    p.drawLine(QPointF(48, 230), QPointF(58, 120));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x8A, 0x3A));
    for (int i = 0; i < 6; ++i) {
        p.save();
        p.translate(58, 120);
        // Each leaf starts at the origin and points right, so turning it fans it out from the top
        // of the trunk. The six angles are -150, -100, -50, 0, 50 and 100 degrees.
        p.rotate(-150 + i * 50);
        p.drawEllipse(QRectF(0, -7, 46, 14));
        p.restore();
    }

    // The ground line of the scene. The walls take their height from it, and the doors end on it
    // by their own numbers, such as 180 + 52 = 232, so changing it means changing the doors too.
    const qreal baseY = 232;
    if (name == "nha_tranh") {
        // Thatched cottage: bamboo walls, straw roof.
        QRectF wall(120, 150, 150, baseY - 150);
        p.setBrush(ArtKit::vertical(wall, QColor(0xE8, 0xC8, 0x80), QColor(0xB0, 0x84, 0x40)));
        p.setPen(QPen(QColor(0x7A, 0x54, 0x20), 2));
        p.drawRect(wall);
        // Nine upright lines, 15 apart, divide the wall of 150 into ten bamboo poles.
        for (int i = 1; i < 10; ++i)
            p.drawLine(QPointF(wall.left() + i * 15, wall.top()), QPointF(wall.left() + i * 15, wall.bottom()));
        p.setBrush(QColor(0x5A, 0x3A, 0x18));
        p.drawRect(QRectF(180, 180, 32, 52));
        // The roof comes after the walls and is wider, 100 to 290 against 120 to 270, so it covers
        // the top of the wall and hangs over as eaves.
        QPainterPath roof;
        roof.moveTo(100, 160);
        roof.quadTo(150, 150, 195, 88);
        roof.quadTo(240, 150, 290, 160);
        roof.closeSubpath();
        p.setBrush(ArtKit::vertical(roof.boundingRect(), QColor(0xF4, 0xD8, 0x70), QColor(0xB8, 0x88, 0x28)));
        p.setPen(QPen(QColor(0x8A, 0x60, 0x18), 2));
        p.drawPath(roof);
        p.setPen(QPen(QColor(0xA8, 0x78, 0x20, 160), 1.5));
        // The straws fan out from one point under the ridge to sixteen places along the eaves,
        // from x 108 to 280.5.
        for (int i = 0; i < 16; ++i)
            p.drawLine(QPointF(195, 92), QPointF(108 + i * 11.5, 158));
    } else if (name == "nha_ngoi") {
        // Tiled house: white walls, red curved roof.
        QRectF wall(100, 150, 180, baseY - 150);
        p.setBrush(ArtKit::vertical(wall, QColor(0xFF, 0xF8, 0xEC), QColor(0xE0, 0xD4, 0xC0)));
        p.setPen(QPen(QColor(0x9A, 0x8A, 0x70), 2));
        p.drawRect(wall);
        p.setBrush(QColor(0x8A, 0x4A, 0x20));
        p.drawRect(QRectF(172, 176, 36, 56));
        p.setBrush(QColor(0x7A, 0xC0, 0xF0));
        p.drawRect(QRectF(118, 172, 34, 28));
        p.drawRect(QRectF(228, 172, 34, 28));
        QPainterPath roof;
        roof.moveTo(76, 158);
        roof.quadTo(110, 150, 130, 104);
        roof.lineTo(250, 104);
        roof.quadTo(270, 150, 304, 158);
        roof.closeSubpath();
        p.setBrush(ArtKit::vertical(roof.boundingRect(), QColor(0xE8, 0x5A, 0x30), QColor(0x9A, 0x22, 0x10)));
        p.setPen(QPen(QColor(0x6A, 0x14, 0x08), 2));
        p.drawPath(roof);
        p.setPen(QPen(QColor(0x6A, 0x14, 0x08, 140), 1.5));
        // Each row of tiles is 12 higher than the last and 4 shorter at both ends, following the
        // narrowing roof: y 150, 138, 126 and 114.
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(90 + i * 4, 150 - i * 12), QPointF(290 - i * 4, 150 - i * 12));
        p.setPen(QPen(QColor(0x6A, 0x14, 0x08), 5, Qt::SolidLine, Qt::RoundCap));
        // The ridge beam is a thick line along the roof's top edge, reaching 6 units past it on
        // both sides.
        p.drawLine(QPointF(124, 104), QPointF(256, 104));
    } else {
        // Villa: two storeys, columns, lit windows.
        QRectF wall(90, 120, 200, baseY - 120);
        p.setBrush(ArtKit::vertical(wall, QColor(0xFF, 0xF4, 0xE0), QColor(0xD8, 0xC4, 0xA8)));
        p.setPen(QPen(QColor(0x8A, 0x74, 0x5A), 2));
        p.drawRect(wall);
        p.setBrush(QColor(0xFF, 0xD8, 0x70));
        // Two rows of four windows, but the lower row leaves out its middle two, because the door
        // takes up x 166 to 214 there.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 4; ++col)
                if (!(row == 1 && (col == 1 || col == 2)))
                    p.drawRect(QRectF(104 + col * 46, 134 + row * 50, 26, 30));
        p.setBrush(QColor(0x6A, 0x3A, 0x18));
        p.drawRect(QRectF(166, 184, 48, 48));
        p.setBrush(QColor(0xF8, 0xF0, 0xE4));
        // The columns stand at x 150, 176, 202 and 228. They are drawn after the door, so the
        // middle two pass in front of it, and before the roof.
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(150 + i * 26, 176, 6, 56));
        QPainterPath roof;
        roof.moveTo(78, 124);
        roof.lineTo(190, 78);
        roof.lineTo(302, 124);
        roof.closeSubpath();
        p.setBrush(ArtKit::vertical(roof.boundingRect(), QColor(0x4A, 0x5A, 0x8A), QColor(0x22, 0x2A, 0x4A)));
        p.setPen(QPen(QColor(0x1A, 0x1E, 0x30), 2));
        p.drawPath(roof);
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::gold);
        p.drawPath(ArtKit::star(QPointF(190, 104), 10, 4));
    }
    // A path to the door and bushes along the front.
    const qreal doorX = name == "nha_tranh" ? 196 : 190;
    QPainterPath path;
    path.moveTo(doorX - 14, baseY);
    path.lineTo(doorX + 14, baseY);
    // The path widens from 28 units at the door to 80 at y 300, which gives it depth. That end
    // falls near pixel 419, under the plaque that starts at 412.
    path.lineTo(doorX + 40, 300);
    path.lineTo(doorX - 40, 300);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ArtKit::vertical(path.boundingRect(), QColor(0xE8, 0xD8, 0xB0), QColor(0xB8, 0x9A, 0x68)));
    p.drawPath(path);
    // The bushes are painted after the walls and the path, so they stand in front. Each has one
    // pink and one yellow flower at fixed offsets from its centre.
    for (const QPointF &b : {QPointF(112, 236), QPointF(136, 240), QPointF(268, 238), QPointF(292, 234)}) {
        QRadialGradient bg(b.x() - 4, b.y() - 6, 18);
        bg.setColorAt(0, QColor(0x7A, 0xD0, 0x5A));
        bg.setColorAt(1, QColor(0x2A, 0x7A, 0x2A));
        p.setBrush(bg);
        p.drawEllipse(b, 16, 12);
        p.setBrush(QColor(0xFF, 0x6A, 0x8A));
        p.drawEllipse(b + QPointF(-5, -4), 2.6, 2.6);
        p.setBrush(QColor(0xFF, 0xE0, 0x60));
        p.drawEllipse(b + QPointF(6, -2), 2.6, 2.6);
    }
    // Drops the clip and the scaling set up before the scene; without it the plaque would be
    // enlarged and shifted.
    p.restore();
    // Plaque for the caption.
    const QRectF plaque(34, 412, W - 68, 78);
    ArtKit::shadow(p, roundedPath(plaque, 18), 4, 3, 120);
    ArtKit::glossyPanel(p, plaque, 18, QColor(0x6A, 0x30, 0x12), Palette::gold, 5);
    p.setBrush(Qt::NoBrush);
    // The rim is stroked last, so the wide pen covers the edge where the scene was clipped.
    p.setPen(QPen(Palette::gold, 7));
    p.drawPath(frame);
    p.setPen(QPen(Palette::goldDark, 2));
    // The inner line lies 6 pixels inside the tile and its corners are 34 - 6 = 28, so it keeps an
    // even distance from the rim.
    p.drawRoundedRect(tile.adjusted(6, 6, -6, -6), 28, 28);
    return img;
}

// Draws a prize picture from the part of the name after "lucky_gift_item_": the lost turn has its
// own picture, and the amounts share one that grows richer with their place in the list.
QImage ScenePainter::prize(const QString &name)
{
    const int S = 160;
    QImage img = canvas(S, S);
    QPainter p(&img);
    ArtKit::setup(p);
    const QString what = name.mid(QStringLiteral("lucky_gift_item_").size());
    if (what == "lost") {
        // A broken clover: better luck next turn.
        p.setPen(Qt::NoPen);
        // Four heart leaves make the clover. Qt applies the last transform first: the heart is
        // moved out by half its size, enlarged to 46, turned to a diagonal and then put at (80,
        // 70).
        for (int i = 0; i < 4; ++i) {
            p.save();
            p.translate(80, 70);
            p.rotate(45 + i * 90);
            p.scale(46, 46);
            p.translate(0, -0.5);
            p.setBrush(ArtKit::vertical(QRectF(-0.5, -0.5, 1, 1), QColor(0xA8, 0xB0, 0xA0), QColor(0x5A, 0x64, 0x58)));
            p.drawPath(CardPainter::pip(4));
            p.restore();
        }
        // The stalk starts at the leaves and leans right, and the caption is written over its
        // lower end.
        p.setPen(QPen(QColor(0x5A, 0x64, 0x58), 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(80, 80), QPointF(96, 130));
        captionText(p, QRectF(0, 112, S, 44), QStringLiteral("MẤT LƯỢT"), 24, QColor(0xE8, 0xE8, 0xE8),
                    QColor(0x3A, 0x3E, 0x44));
        return img;
    }
    // The place in this list is the prize's rank, from 0 for "100k" to 4 for "2m". An amount that
    // is not listed gives -1.
    const int rankOf = QStringList({"100k", "200k", "500k", "1m", "2m"}).indexOf(what);
    const QColor cloth[5] = {QColor(0x2E, 0x9A, 0x3C), QColor(0x2B, 0x6C, 0xD8), QColor(0x7B, 0x3F, 0xC4),
                             QColor(0xC8, 0x1E, 0x2B), QColor(0xE0, 0x7A, 0x12)};
    // Glow behind bigger prizes.
    QRadialGradient glow(80, 70, 78);
    // The glow's opacity rises by 35 a rank, from 60 for the smallest prize to 200 for the
    // largest. A longer list has to stay within 255.
    glow.setColorAt(0, QColor(0xFF, 0xF0, 0xA0, 60 + rankOf * 35));
    glow.setColorAt(1, QColor(0xFF, 0xF0, 0xA0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(80, 70), 78, 78);
    // The pile grows with the rank, both in columns (3, 3, 4, 4, 5) and in the height of its peak
    // (2 to 6 coins). The bag is drawn afterwards and stands in front.
    coinPile(p, QPointF(80, 112), 14, 3 + rankOf / 2, 2 + rankOf);
    // qMax keeps the index in range when the rank is -1, so an unlisted amount gets the first
    // cloth. A new amount needs a new colour here as well.
    moneyBag(p, QRectF(38, 10, 84, 96), cloth[qMax(0, rankOf)]);
    captionText(p, QRectF(0, 110, S, 48), what.toUpper(), 36, Palette::goldLight, Palette::redDark);
    return img;
}

// Draws the pictures of the top-up screen. The bank packs share one lambda and a common canvas of
// 252 x 252, while the other names have their own branch and size.
QImage ScenePainter::topup(const QString &name)
{
    // kind is the pack's place in the packs list further down, 0 to 5, and it also strengthens the
    // glow, from an opacity of 90 to 215.
    auto packPicture = [&](int kind) {
        QImage img = canvas(252, 252);
        QPainter p(&img);
        ArtKit::setup(p);
        QRadialGradient glow(126, 130, 120);
        glow.setColorAt(0, QColor(0xFF, 0xE8, 0x90, 90 + kind * 25));
        glow.setColorAt(1, QColor(0xFF, 0xE8, 0x90, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(126, 130), 122, 122);
        switch (kind) {
        case 0: // tui: pouch
            moneyBag(p, QRectF(66, 40, 120, 150), QColor(0xC8, 0x1E, 0x2B));
            break;
        case 1: { // vi: wallet
            QRectF w(40, 84, 172, 112);
            ArtKit::glossyPanel(p, w, 18, QColor(0x8A, 0x4A, 0x20), QColor(0x5A, 0x2A, 0x10), 5);
            ArtKit::coin(p, QPointF(96, 80), 30);
            ArtKit::coin(p, QPointF(146, 72), 30);
            ArtKit::glossyPanel(p, QRectF(120, 118, 92, 50), 12, QColor(0xA8, 0x5A, 0x28), QColor(0x5A, 0x2A, 0x10), 4);
            p.setBrush(Palette::gold);
            p.drawEllipse(QPointF(146, 143), 9, 9);
            break;
        }
        case 2: // xau: string of coins
            p.setPen(QPen(QColor(0xC8, 0x1E, 0x2B), 5));
            p.drawLine(QPointF(126, 26), QPointF(126, 226));
            // The coins hang by turns 18 left and 18 right of the cord, 30 apart down the string,
            // from y 52 to 202.
            for (int i = 0; i < 6; ++i)
                ArtKit::coin(p, QPointF(126 + (i % 2 ? 18 : -18), 52 + i * 30), 28, "");
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xC8, 0x1E, 0x2B));
            p.drawEllipse(QPointF(126, 230), 12, 8);
            break;
        case 3: { // hop: a box overflowing with coins
            // The coins come before the box. Their lowest row is centred on the box's top edge at
            // y 110, so the front hides its lower half and the pile seems to rise from inside.
            coinPile(p, QPointF(126, 110), 22, 4, 4);
            QRectF box(50, 110, 152, 96);
            ArtKit::glossyPanel(p, box, 12, QColor(0xC8, 0x1E, 0x2B), Palette::goldDark, 6);
            p.setBrush(Palette::gold);
            p.drawRect(QRectF(116, 110, 20, 96));
            break;
        }
        case 4: { // ruong: treasure chest
            // As with the box, the pile goes first so that the chest's front covers its foot.
            coinPile(p, QPointF(126, 110), 22, 5, 4);
            QRectF chest(36, 104, 180, 110);
            ArtKit::glossyPanel(p, chest, 10, QColor(0x8A, 0x4A, 0x20), Palette::goldDark, 7);
            QPainterPath lid;
            lid.moveTo(36, 110);
            lid.quadTo(126, 40, 216, 110);
            lid.closeSubpath();
            p.setPen(QPen(Palette::goldDark, 5));
            p.setBrush(ArtKit::vertical(lid.boundingRect(), QColor(0xB0, 0x64, 0x30), QColor(0x6A, 0x34, 0x14)));
            p.save();
            // Moving the painter lifts the lid and its shading together by 16, to y 94. The chest
            // begins at 104, so coins show in the gap between them.
            p.translate(0, -16);
            p.drawPath(lid);
            p.restore();
            p.setPen(Qt::NoPen);
            p.setBrush(Palette::gold);
            p.drawRoundedRect(QRectF(110, 130, 32, 40), 6, 6);
            p.setBrush(Palette::brown);
            p.drawEllipse(QPointF(126, 146), 5, 5);
            break;
        }
        // The last pack is reached through default, so a seventh pack added to the list would be
        // drawn as this one until it gets its own case.
        default: { // ty: a mountain of gold with a crown of gems
            coinPile(p, QPointF(126, 200), 26, 5, 6);
            for (int i = 0; i < 3; ++i) {
                QPainterPath gem;
                // The three gems stand at x 86, 126 and 166. The middle one is 18 higher and red,
                // the outer two are blue.
                const QPointF c(86 + i * 40, 78 - (i == 1 ? 18 : 0));
                gem.moveTo(c.x(), c.y() - 22);
                gem.lineTo(c.x() + 18, c.y() - 4);
                gem.lineTo(c.x(), c.y() + 22);
                gem.lineTo(c.x() - 18, c.y() - 4);
                gem.closeSubpath();
                const QColor col = i == 1 ? QColor(0xE0, 0x20, 0x40) : QColor(0x20, 0x90, 0xE0);
                p.setPen(QPen(col.darker(160), 2));
                p.setBrush(ArtKit::vertical(gem.boundingRect(), col.lighter(160), col));
                p.drawPath(gem);
            }
            break;
        }
        }
        return img;
    };
    // The order must match the cases of the switch above, because the index found here is handed
    // over as kind: "topup_bank_xaubao" is at 2 and gives the string of coins.
    static const QStringList packs = {"topup_bank_tuibao", "topup_bank_vibao",    "topup_bank_xaubao",
                                      "topup_bank_hopbao", "topup_bank_ruongbao", "topup_bank_tybao"};
    if (packs.contains(name))
        return packPicture(packs.indexOf(name));

    if (name == "topup_bg") {
        QImage img = canvas(1000, 600);
        QPainter p(&img);
        ArtKit::setup(p);
        const QRectF r(4, 4, 992, 592);
        ArtKit::glossyPanel(p, r, 30, QColor(0x6A, 0x2A, 0x12), Palette::goldDark, 8);
        const QRectF in = r.adjusted(24, 24, -24, -24);
        p.setPen(Qt::NoPen);
        QRadialGradient g(in.center(), in.width() * 0.6);
        g.setColorAt(0, QColor(0x9A, 0x3A, 0x1C));
        g.setColorAt(1, QColor(0x4A, 0x16, 0x08));
        p.setBrush(g);
        p.drawRoundedRect(in, 18, 18);
        p.setPen(QPen(QColor(0xFF, 0xD8, 0x70, 26), 2));
        // The faint slanting lines run from y 28 to 572, the top and bottom of the inner panel,
        // and move 200 to the right on the way. Those that leave the canvas are cut off by it.
        for (int x = 0; x < 1000; x += 40)
            p.drawLine(QPointF(x, 28), QPointF(x + 200, 572));
        return img;
    }
    if (name == "topup_bank_item_bg") {
        QImage img = canvas(360, 368);
        QPainter p(&img);
        ArtKit::setup(p);
        const QRectF r(6, 6, 348, 352);
        ArtKit::shadow(p, roundedPath(r, 24), 5, 3);
        ArtKit::glossyPanel(p, r, 24, QColor(0xB0, 0x26, 0x20), Palette::gold, 7);
        p.setPen(QPen(QColor(0xFF, 0xE8, 0xA0, 120), 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(16, 16, -16, -16), 16, 16);
        return img;
    }
    if (name == "topup_btn_submit") {
        QImage img = canvas(320, 96);
        QPainter p(&img);
        ArtKit::setup(p);
        const QRectF r(4, 4, 312, 84);
        ArtKit::shadow(p, roundedPath(r, 42), 4, 3);
        // The corner radius of 42 is half the height of 84, which makes the ends full half
        // circles.
        ArtKit::glossyPanel(p, r, 42, QColor(0x3A, 0xB0, 0x44), QColor(0x1A, 0x6A, 0x20), 6);
        captionText(p, r, QStringLiteral("NẠP"), 40, Qt::white, QColor(0x14, 0x50, 0x18));
        return img;
    }
    // The two contact buttons differ only in panel colour, icon and caption.
    if (name == "topup_customer_care" || name == "topup_fanpage") {
        QImage img = canvas(300, 96);
        QPainter p(&img);
        ArtKit::setup(p);
        const bool care = name == "topup_customer_care";
        const QRectF r(4, 4, 292, 84);
        ArtKit::glossyPanel(p, r, 20, care ? Palette::teal : QColor(0x3A, 0x5A, 0xB8), Palette::goldDark, 5);
        const QImage icon = IconPainter::icon(care ? "icon_cskh" : "icon_friend", 76);
        // At y 8 the icon of 76 is centred on the panel, whose middle is at 46. The caption's box
        // begins at 84, about where the icon ends.
        p.drawImage(QPointF(10, 8), icon);
        captionText(p, QRectF(84, 4, 206, 84), care ? QStringLiteral("CSKH") : QStringLiteral("FANPAGE"), 32);
        return img;
    }
    if (name.startsWith("topup_logo_")) {
        QImage img = canvas(240, 166);
        QPainter p(&img);
        ArtKit::setup(p);
        const QRectF r(6, 6, 228, 150);
        ArtKit::shadow(p, roundedPath(r, 20), 4, 3);
        p.setPen(QPen(QColor(0xC8, 0xC0, 0xB0), 3));
        p.setBrush(ArtKit::vertical(r, Qt::white, QColor(0xEE, 0xEA, 0xE2)));
        p.drawRoundedRect(r, 20, 20);
        // "topup_logo_" has 11 characters, so this leaves the part that tells the logos apart,
        // such as "sms".
        const QString op = name.mid(11);
        QColor col = QColor(0x2B, 0x6C, 0xD8);
        QString word = op.toUpper();
        if (op == "viettel")
            col = QColor(0x00, 0x8C, 0x7A), word = QStringLiteral("Viettel");
        else if (op == "mobifone")
            col = QColor(0x1A, 0x4A, 0xB8), word = QStringLiteral("MobiFone");
        else if (op == "vinaphone")
            col = QColor(0x1E, 0x90, 0xE0), word = QStringLiteral("VinaPhone");
        else
            col = QColor(0xE0, 0x7A, 0x12), word = QStringLiteral("SMS");
        if (op == "sms") {
            // The bubble is 100 wide on a canvas of 240, so x 70 centres it.
            const QImage icon = IconPainter::chatBubble(100);
            p.drawImage(QPointF(70, 14), icon);
            captionText(p, QRectF(0, 110, 240, 44), word, 30, col.lighter(120), col.darker(200));
        } else {
            // The other logos share one mark, a ring with a small dot off its centre. Only the
            // colour and the word below tell them apart.
            p.setPen(Qt::NoPen);
            p.setBrush(col);
            p.drawEllipse(QPointF(120, 60), 34, 34);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(120, 60), 18, 18);
            p.setBrush(col);
            p.drawEllipse(QPointF(126, 54), 10, 10);
            // The word is filled as a path in the logo's colour, without the outline that
            // captionText() adds.
            const QPainterPath t = ArtKit::textPath(QRectF(0, 106, 240, 40), word, ArtKit::font(32, QFont::ExtraBold));
            p.setBrush(col);
            p.drawPath(t);
        }
        return img;
    }
    if (name == "topup_selected_indicator") {
        QImage img = canvas(60, 42);
        QPainter p(&img);
        ArtKit::setup(p);
        QPainterPath tri;
        tri.moveTo(30, 4);
        tri.lineTo(56, 38);
        tri.lineTo(4, 38);
        tri.closeSubpath();
        p.setPen(QPen(QColor(0x7A, 0x08, 0x04), 2));
        p.setBrush(ArtKit::vertical(tri.boundingRect(), QColor(0xFF, 0x50, 0x30), QColor(0xBE, 0x12, 0x00)));
        p.drawPath(tri);
        return img;
    }
    if (name == "topup_tab_active" || name == "topup_tab_normal") {
        QImage img = canvas(362, 108);
        QPainter p(&img);
        ArtKit::setup(p);
        // Only "topup_tab_active" ends in "active", so the normal tab takes the inactive look and
        // ignores the red.
        tab(p, QRectF(4, 6, 354, 100), name.endsWith("active"), QColor(0xD8, 0x3A, 0x1C));
        return img;
    }
    if (name == "topup_title_bank") {
        QImage img = canvas(480, 96);
        QPainter p(&img);
        ArtKit::setup(p);
        // Both ends of the ribbon are notched 20 inwards at half its height, y 48, like a cut
        // swallowtail.
        QPainterPath ribbon;
        ribbon.moveTo(10, 20);
        ribbon.lineTo(470, 20);
        ribbon.lineTo(450, 48);
        ribbon.lineTo(470, 76);
        ribbon.lineTo(10, 76);
        ribbon.lineTo(30, 48);
        ribbon.closeSubpath();
        ArtKit::shadow(p, ribbon, 4, 3);
        p.setPen(QPen(Palette::goldDark, 3));
        p.setBrush(ArtKit::vertical(ribbon.boundingRect(), QColor(0xE0, 0x3A, 0x2A), QColor(0x8A, 0x10, 0x10)));
        p.drawPath(ribbon);
        captionText(p, QRectF(0, 20, 480, 56), QStringLiteral("NẠP BẢO"), 36, Palette::goldLight, Palette::redDark);
        return img;
    }
    // A "topup_" name that matches no branch gives a null image, so a caller can find a misspelt
    // name with isNull().
    return {};
}

// Draws the pictures whose names begin with "bachthu_": dice, board, result chips, raise buttons
// and round buttons. A name that fits none of them gives a null image.
QImage ScenePainter::dice(const QString &name)
{
    // "bachthu_" has 8 characters, so a name of 9 with a digit at index 8 is a die: "bachthu_5"
    // shows five spots. Longer names such as "bachthu_bg" go on to the tests below.
    if (name.size() == 9 && name[8].isDigit()) {
        QImage img = canvas(120, 120);
        QPainter p(&img);
        ArtKit::setup(p);
        dieFace(p, QRectF(8, 6, 104, 104), name[8].digitValue());
        return img;
    }
    if (name == "bachthu_bg") {
        // The board: a light low side at the left (black titles), a dark
        // high side at the right (white titles), the dice plate in the
        // middle and a band for the recent results along the bottom.
        QImage img = canvas(862, 614);
        QPainter p(&img);
        ArtKit::setup(p);
        const QRectF r(6, 6, 850, 600);
        ArtKit::shadow(p, roundedPath(r, 44), 6, 4, 140);
        ArtKit::glossyPanel(p, r, 44, QColor(0x7A, 0x3E, 0x1B), Palette::goldDark, 12);
        // The felt is 790 x 540 and starts at (36, 36). The halves, the band and the plate are
        // worked out from it, so a change of the frame moves them along.
        const QRectF felt = r.adjusted(30, 30, -30, -30);
        const QPainterPath feltPath = roundedPath(felt, 28);
        p.save();
        // The halves are filled as plain rectangles. The clip rounds their outer corners and trims
        // the texture lines that run past the felt.
        p.setClipPath(feltPath);
        const QRectF low(felt.left(), felt.top(), felt.width() / 2, felt.height());
        const QRectF high(felt.center().x(), felt.top(), felt.width() / 2, felt.height());
        QRadialGradient lg(low.center(), low.width() * 0.8);
        lg.setColorAt(0, QColor(0xFF, 0xF0, 0xC8));
        lg.setColorAt(1, QColor(0xE0, 0xB8, 0x70));
        p.fillRect(low, lg);
        QRadialGradient hg(high.center(), high.width() * 0.8);
        hg.setColorAt(0, QColor(0xB0, 0x24, 0x20));
        hg.setColorAt(1, QColor(0x5A, 0x0C, 0x0C));
        p.fillRect(high, hg);
        // Woven texture.
        p.setPen(QPen(QColor(255, 255, 255, 22), 1.5));
        // Each line moves 540 sideways on its way down, so the loop has to go on to width plus
        // height, 790 + 540 = 1330. Stopping at the width would leave the right-hand corners
        // without texture.
        for (qreal d = -felt.height(); d < felt.width() + felt.height(); d += 16) {
            p.drawLine(QPointF(felt.left() + d, felt.top()), QPointF(felt.left() + d - felt.height(), felt.bottom()));
            p.drawLine(QPointF(felt.left() + d - felt.height(), felt.top()), QPointF(felt.left() + d, felt.bottom()));
        }
        // Faint suits on each side.
        for (int side = 0; side < 2; ++side) {
            const QRectF half = side ? high : low;
            p.save();
            // The suit is moved 70 away from the middle of its half towards the outer edge, to
            // stay clear of the dice plate painted later.
            p.translate(half.center().x() + (side ? 70 : -70), half.top() + 300);
            p.scale(130, 130);
            p.setPen(Qt::NoPen);
            p.setBrush(side ? QColor(255, 255, 255, 22) : QColor(0x9A, 0x60, 0x10, 36));
            p.drawPath(CardPainter::pip(side ? 4 : 1));
            p.restore();
        }
        // Results band.
        const QRectF band(felt.left(), felt.bottom() - 58, felt.width(), 58);
        p.fillRect(band, QColor(0, 0, 0, 110));
        p.setPen(QPen(Palette::gold, 2));
        p.drawLine(band.topLeft(), band.topRight());
        // Ends the clip before the felt's edge is stroked, so that the gold line keeps its full
        // width.
        p.restore();
        p.setPen(QPen(Palette::gold, 4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(feltPath);
        p.setPen(QPen(Palette::goldDark, 3));
        // The dividing line stops where the results band begins, and the plate then covers its
        // middle.
        p.drawLine(QPointF(felt.center().x(), felt.top()), QPointF(felt.center().x(), felt.bottom() - 58));
        // The dice plate.
        const QPointF c(felt.center().x(), felt.top() + (felt.height() - 58) / 2);
        // The plate is centred on the felt above the band: y is 36 + (540 - 58) / 2 = 277.
        QPainterPath plate;
        plate.addEllipse(c, 152, 108);
        ArtKit::shadow(p, plate, 6, 5, 150);
        QLinearGradient rim(c.x(), c.y() - 108, c.x(), c.y() + 108);
        rim.setColorAt(0, Palette::goldLight);
        rim.setColorAt(0.5, Palette::gold);
        rim.setColorAt(1, Palette::goldDark);
        p.setPen(Qt::NoPen);
        p.setBrush(rim);
        p.drawPath(plate);
        QRadialGradient dish(c.x(), c.y() - 30, 180);
        dish.setColorAt(0, QColor(0xFF, 0xFD, 0xF6));
        dish.setColorAt(1, QColor(0xD8, 0xCC, 0xB0));
        p.setBrush(dish);
        // The dish is smaller than the plate, 138 x 96 against 152 x 108, and what remains
        // uncovered is the golden rim, 14 wide at the sides and 12 at top and bottom.
        p.drawEllipse(c, 138, 96);
        p.setPen(QPen(QColor(0xC8, 0xA0, 0x50), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 126, 86);
        return img;
    }
    // These chips come in three states for each side: plain, "_thang" with a thick gold edge, and
    // "_thua" in grey. The letter stays the same, so a grey chip still shows its side.
    if (name.startsWith("bachthu_thap") || name.startsWith("bachthu_cao")) {
        QImage img = canvas(80, 80);
        QPainter p(&img);
        ArtKit::setup(p);
        const bool low = name.startsWith("bachthu_thap");
        QColor base = low ? QColor(0x2B, 0x6C, 0xD8) : QColor(0xC8, 0x1E, 0x2B);
        // Must come before the gradient and the pen are made, since both take their colours from
        // base.
        if (name.endsWith("_thua"))
            base = QColor(0x6A, 0x6E, 0x76);
        const QRectF r(4, 4, 72, 72);
        QPainterPath disc;
        disc.addEllipse(r);
        p.setPen(QPen(name.endsWith("_thang") ? Palette::gold : base.darker(160), name.endsWith("_thang") ? 5 : 2));
        QRadialGradient g(32, 28, 50);
        g.setColorAt(0, base.lighter(150));
        g.setColorAt(1, base.darker(130));
        p.setBrush(g);
        p.drawPath(disc);
        captionText(p, r, low ? QStringLiteral("T") : QStringLiteral("C"), 40);
        return img;
    }
    // Neither state has a caption in the picture; they differ in the colours of panel and edge.
    if (name == "bachthu_raise_normal" || name == "bachthu_raise_focus") {
        QImage img = canvas(268, 120);
        QPainter p(&img);
        ArtKit::setup(p);
        const QRectF r(4, 4, 260, 108);
        const bool focus = name.endsWith("focus");
        ArtKit::shadow(p, roundedPath(r, 30), 4, 3);
        ArtKit::glossyPanel(p, r, 30, focus ? QColor(0xC8, 0x1E, 0x2B) : QColor(0xFF, 0xD0, 0x60),
                            focus ? Palette::gold : Palette::goldDark, 6);
        return img;
    }
    if (name == "bachthu_icon") {
        QImage img = canvas(120, 120);
        QPainter p(&img);
        ArtKit::setup(p);
        ArtKit::medallion(p, QRectF(0, 0, 120, 120), QColor(0x1E, 0x7A, 0x45));
        p.save();
        // The painter is moved to the die's centre and the die is drawn around the origin, so it
        // tilts about its own middle. The second die overlaps the first and lies on top.
        p.translate(44, 58);
        p.rotate(-14);
        dieFace(p, QRectF(-24, -24, 48, 48), 5);
        p.restore();
        p.save();
        p.translate(76, 64);
        p.rotate(12);
        dieFace(p, QRectF(-22, -22, 44, 44), 3);
        p.restore();
        return img;
    }
    if (name == "bachthu_coin" || name == "bachthu_help" || name == "bachthu_history") {
        QImage img = canvas(100, 100);
        QPainter p(&img);
        ArtKit::setup(p);
        // The coin needs no medallion, so it returns before one is drawn.
        if (name == "bachthu_coin") {
            ArtKit::coin(p, QPointF(50, 50), 38);
            return img;
        }
        ArtKit::medallion(p, QRectF(0, 0, 100, 100), name == "bachthu_help" ? Palette::blue : Palette::purple);
        if (name == "bachthu_help") {
            // The box is 96 high on a canvas of 100, which lifts the question mark by 2 pixels.
            captionText(p, QRectF(0, 0, 100, 96), "?", 60);
        } else {
            // A clock face stands for the history: one hand points to twelve and the other to
            // about four.
            p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(50, 48), 24, 24);
            p.drawLine(QPointF(50, 48), QPointF(50, 32));
            p.drawLine(QPointF(50, 48), QPointF(62, 54));
        }
        return img;
    }
    return {};
}

// Draws the inbox tabs and the three round buttons beside the message field; any other name gives
// a null image.
QImage ScenePainter::inbox(const QString &name)
{
    if (name.startsWith("inbox_tab_")) {
        // Shown 62 x 44 in proportion, too small for words: one symbol each.
        QImage img = canvas(124, 88);
        QPainter p(&img);
        ArtKit::setup(p);
        const bool active = name.endsWith("_active");
        tab(p, QRectF(3, 4, 118, 84), active, QColor(0xC8, 0x3A, 0x1C));
        // "inbox_tab_" has 10 characters. For "inbox_tab_coin_active" this gives "coin_active",
        // and removing the suffix leaves "coin", so both states find the same icon.
        QString kind = name.mid(10);
        kind.remove("_active");
        // Any kind other than "all" and "coin" falls to the "icon_cskh" picture, so a new tab
        // needs its own case here.
        const QString iconName = kind == "all" ? "icon_notify" : kind == "coin" ? "icon_coin" : "icon_cskh";
        QImage icon = IconPainter::icon(iconName, 66);
        if (!active) {
            // This painter must end before the icon is drawn onto the tab, which the closing brace
            // of the block sees to.
            QPainter ip(&icon);
            // SourceAtop keeps the icon's own transparency, so the brown veil darkens only the
            // symbol. With the default mode the whole square around it would be tinted.
            ip.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            ip.fillRect(icon.rect(), QColor(0x40, 0x30, 0x28, 120));
        }
        // The icon of 66 is centred across the canvas: (124 - 66) / 2 = 29.
        p.drawImage(QPointF(29, 14), icon);
        return img;
    }
    if (name == "inbox_picker" || name == "inbox_camera" || name == "inbox_send_button") {
        QImage img = canvas(96, 96);
        QPainter p(&img);
        ArtKit::setup(p);
        // The three buttons are drawn in a box of 100 x 100 and shrunk to 96 pixels.
        p.scale(96 / 100.0, 96 / 100.0);
        ArtKit::medallion(p, QRectF(0, 0, 100, 100), name == "inbox_send_button" ? Palette::felt : Palette::blue);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        if (name == "inbox_send_button") {
            QPainterPath plane;
            plane.moveTo(22, 50);
            plane.lineTo(80, 26);
            plane.lineTo(62, 78);
            // This point lies inside the triangle of the other three and makes the notch in the
            // paper plane's tail.
            plane.lineTo(50, 56);
            plane.closeSubpath();
            p.drawPath(plane);
        } else if (name == "inbox_camera") {
            p.drawRoundedRect(QRectF(22, 34, 56, 38), 8, 8);
            p.drawRect(QRectF(38, 28, 24, 8));
            // The lens is a blue ring cut into the white body, with a white middle. Its blue
            // matches the medallion behind.
            p.setBrush(Palette::blue);
            p.drawEllipse(QPointF(50, 53), 12, 12);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(50, 53), 6, 6);
        } else {
            p.drawRoundedRect(QRectF(22, 28, 56, 44), 6, 6);
            p.setBrush(Palette::blue);
            // The blue sky leaves a white border of 5 units, and the hill stands on its lower edge
            // at y 67.
            p.drawRect(QRectF(27, 33, 46, 34));
            QPainterPath hill;
            hill.moveTo(27, 67);
            hill.lineTo(44, 46);
            hill.lineTo(56, 58);
            hill.lineTo(63, 50);
            hill.lineTo(73, 67);
            hill.closeSubpath();
            p.setBrush(QColor(0x9A, 0xE0, 0x8A));
            p.drawPath(hill);
            p.setBrush(QColor(0xFF, 0xE0, 0x60));
            p.drawEllipse(QPointF(64, 41), 4, 4);
        }
        return img;
    }
    return {};
}

// Draws the single pictures that belong to no family. It is the last stop for a name, so one that
// is unknown here ends as a null image.
QImage ScenePainter::other(const QString &name)
{
    if (name == "letter") {
        QImage img = canvas(200, 138);
        QPainter p(&img);
        ArtKit::setup(p);
        const QRectF r(6, 6, 188, 124);
        ArtKit::shadow(p, roundedPath(r, 10), 4, 3);
        p.setPen(QPen(QColor(0xB8, 0xA4, 0x80), 2));
        p.setBrush(ArtKit::vertical(r, QColor(0xFF, 0xFA, 0xEC), QColor(0xEC, 0xDC, 0xBC)));
        p.drawRoundedRect(r, 10, 10);
        QPainterPath flap;
        flap.moveTo(r.topLeft() + QPointF(4, 4));
        // The flap's tip at r.top() + 74 is also the centre of the seal and of its heart, so the
        // three must move together.
        flap.lineTo(r.center().x(), r.top() + 74);
        flap.lineTo(r.topRight() + QPointF(-4, 4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(flap);
        // The lower folds end at (82, 66) and (118, 66), which lie exactly on the flap's edges, so
        // the lines meet without crossing.
        p.drawLine(r.bottomLeft() + QPointF(6, -6), QPointF(r.left() + 76, r.top() + 60));
        p.drawLine(r.bottomRight() + QPointF(-6, -6), QPointF(r.right() - 76, r.top() + 60));
        // Wax seal with a heart.
        p.setPen(Qt::NoPen);
        p.setBrush(ArtKit::vertical(QRectF(80, 56, 40, 40), QColor(0xE8, 0x3A, 0x3A), QColor(0x9A, 0x10, 0x10)));
        p.drawEllipse(QPointF(r.center().x(), r.top() + 74), 20, 20);
        p.save();
        p.translate(r.center().x(), r.top() + 74);
        // The pip is drawn about the origin at unit size, so this scale makes the heart about 20
        // across, half the width of the seal.
        p.scale(20, 20);
        p.setBrush(QColor(0xFF, 0xC0, 0xC0));
        p.drawPath(CardPainter::pip(4));
        p.restore();
        return img;
    }
    if (name == "user_dropdown") {
        QImage img = canvas(64, 64);
        QPainter p(&img);
        ArtKit::setup(p);
        QPainterPath tri;
        tri.moveTo(14, 22);
        tri.lineTo(50, 22);
        tri.lineTo(32, 44);
        tri.closeSubpath();
        ArtKit::shadow(p, tri, 2, 1);
        p.setPen(QPen(Palette::goldDark, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(ArtKit::vertical(tri.boundingRect(), Palette::goldLight, Palette::gold));
        p.drawPath(tri);
        return img;
    }
    if (name == "timer_star") {
        // The turn clock's star: the seconds are written over its middle.
        QImage img = canvas(120, 120);
        QPainter p(&img);
        ArtKit::setup(p);
        const QPainterPath star = ArtKit::star(QPointF(60, 62), 56, 34, 8, -90);
        ArtKit::shadow(p, star, 3, 2);
        p.setPen(QPen(Palette::goldDark, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(ArtKit::vertical(star.boundingRect(), Palette::goldLight, Palette::orange));
        p.drawPath(star);
        p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 140), 3));
        p.setBrush(QColor(0x7A, 0x0E, 0x16, 200));
        // The dark disc, 60 across and slightly see-through, gives the seconds an even ground to
        // stand out against.
        p.drawEllipse(QPointF(60, 62), 30, 30);
        return img;
    }
    if (name == "setup_table_tab_bg") {
        QImage img = canvas(300, 80);
        QPainter p(&img);
        ArtKit::setup(p);
        // The tab is drawn as active on purpose of its colour: tab() would ignore the brown given
        // here for an inactive one.
        tab(p, QRectF(3, 4, 294, 76), true, QColor(0x8A, 0x4A, 0x22));
        return img;
    }
    if (name == "chieu_choi_action_button_bg" || name == "chieu_choi_action_button_bg_disable") {
        QImage img = canvas(260, 90);
        QPainter p(&img);
        ArtKit::setup(p);
        // The disabled button keeps the shape and size of the normal one and changes only to
        // greys, so one can replace the other without a shift.
        const bool off = name.endsWith("disable");
        const QRectF r(4, 4, 252, 78);
        ArtKit::shadow(p, roundedPath(r, 18), 4, 3);
        ArtKit::glossyPanel(p, r, 18, off ? QColor(0x8A, 0x8E, 0x96) : QColor(0xD8, 0x3A, 0x1C),
                            off ? QColor(0x5A, 0x5E, 0x66) : Palette::gold, 5);
        return img;
    }
    if (name == "chieu_choi_pot") {
        QImage img = canvas(180, 180);
        QPainter p(&img);
        ArtKit::setup(p);
        QRadialGradient glow(90, 96, 90);
        glow.setColorAt(0, QColor(0xFF, 0xE0, 0x80, 120));
        glow.setColorAt(1, QColor(0xFF, 0xE0, 0x80, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(90, 96), 90, 84);
        // The coins are drawn before the bowl, with their lowest row at its rim, y 92. The bowl
        // then hides the lower halves, and the columns of 1, 2, 3 and 2 coins seem to lie inside.
        coinPile(p, QPointF(90, 92), 18, 4, 3);
        QPainterPath bowl;
        bowl.moveTo(24, 92);
        bowl.lineTo(156, 92);
        bowl.cubicTo(156, 146, 128, 164, 90, 164);
        bowl.cubicTo(52, 164, 24, 146, 24, 92);
        ArtKit::shadow(p, bowl, 4, 3);
        p.setPen(QPen(QColor(0x6A, 0x14, 0x08), 3));
        p.setBrush(ArtKit::vertical(bowl.boundingRect(), QColor(0xE0, 0x3A, 0x2A), QColor(0x7A, 0x10, 0x0A)));
        p.drawPath(bowl);
        p.setPen(QPen(Palette::gold, 6));
        // The gold rim covers the upper edge of the bowl, where the coins disappear behind it.
        p.drawLine(QPointF(26, 96), QPointF(154, 96));
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::gold);
        p.drawPath(ArtKit::star(QPointF(90, 128), 16, 7));
        return img;
    }
    return {};
}

// The prefixes exclude one another, so the order of these tests does not matter. A new name under
// a known prefix has to be handled in that family's method, as it never gets to other().
QImage ScenePainter::draw(const QString &name)
{
    if (name == "avatar" || name == "avatar_blocked" || name == "avatar_default")
        return avatar(name, 200);
    // The large avatar is drawn anew at 300 pixels, not enlarged, and its name gives it a lighter
    // background as well.
    if (name == "avatar300")
        return avatar(name, 300);
    if (name == "nha_tranh" || name == "nha_ngoi" || name == "biet_thu")
        return house(name);
    if (name.startsWith("lucky_gift_item_"))
        return prize(name);
    if (name.startsWith("topup_"))
        return topup(name);
    if (name.startsWith("bachthu_"))
        return dice(name);
    if (name.startsWith("inbox_"))
        return inbox(name);
    return other(name);
}
