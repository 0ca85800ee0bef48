/*
 * Draws smileys into transparent square images. emoticon takes the number out of the code, picks
 * the two face colours from it, paints the shared disc and then lets a switch add the features for
 * that number. Everything is laid out on a grid of 100 by 100 units that is scaled to the
 * requested size. The helpers set their own pen and brush and leave them set, so code that draws
 * directly after a helper must choose its own. Features come after the disc, since it would paint
 * over them.
 */
#include "EmoticonPainter.h"

#include "ArtKit.h"
#include "CardPainter.h"

#include <QPainter>

namespace {
// Shared by the helpers for closed eyes, brows and mouths and by several cases, so a change here
// recolours them together.
const QColor line(0x5A, 0x30, 0x08);

// lookX and lookY run from -1 to 1, with positive values to the right and down. A full look moves
// the pupil 3.5 units sideways or 4.5 vertically, which brings its edge to the rim of the white;
// larger values would push it out. The glint is placed from the pupil, so it moves along.
void eye(QPainter &p, const QPointF &c, qreal lookX = 0, qreal lookY = 0, qreal scale = 1)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 8 * scale, 10 * scale);
    p.setBrush(QColor(0x2A, 0x1A, 0x0A));
    const QPointF pupil = c + QPointF(lookX * 3.5 * scale, lookY * 4.5 * scale);
    p.drawEllipse(pupil, 4.6 * scale, 5.6 * scale);
    p.setBrush(Qt::white);
    p.drawEllipse(pupil + QPointF(-1.6, -2) * scale, 1.6 * scale, 1.6 * scale);
}

// A happy eye uses 20 to 160 degrees, the top of the box, and arches upwards. Otherwise 200 to 340
// degrees gives the lower side, a lid that hangs down.
void closedEye(QPainter &p, const QPointF &c, bool happy)
{
    p.setPen(QPen(line, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QRectF box(c.x() - 8, c.y() - 5, 16, 10);
    if (happy)
        p.drawArc(box, 20 * 16, 140 * 16);
    else
        p.drawArc(box, 200 * 16, 140 * 16);
}

void brow(QPainter &p, const QPointF &a, const QPointF &b)
{
    p.setPen(QPen(line, 3.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
}

// Takes whole degrees, counterclockwise from three o'clock, and converts them to the sixteenths
// drawArc expects. A start of 200 with span 140 bends down into a smile; 30 with 120 follows the
// top of the box and gives a frown.
void mouthArc(QPainter &p, const QRectF &box, int start, int span, qreal width = 3.4)
{
    p.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(box, start * 16, span * 16);
}

// The upper edge sags slightly and both sides curve in to the middle of the bottom. Teeth and
// tongue are simple shapes cut to this outline by the clip, which the final restore removes.
void openMouth(QPainter &p, const QRectF &box, bool teeth, bool tongue)
{
    QPainterPath m;
    m.moveTo(box.left(), box.top());
    m.quadTo(box.center().x(), box.top() + box.height() * 0.12, box.right(), box.top());
    m.quadTo(box.right(), box.bottom(), box.center().x(), box.bottom());
    m.quadTo(box.left(), box.bottom(), box.left(), box.top());
    p.setPen(QPen(line, 2.4));
    p.setBrush(QColor(0x8A, 0x1A, 0x14));
    p.drawPath(m);
    p.save();
    p.setClipPath(m);
    p.setPen(Qt::NoPen);
    if (teeth) {
        p.setBrush(Qt::white);
        // Starts 2 units above the mouth to leave no gap at the upper edge. In a mouth 22 high the
        // strip is 7.48 high, so it reaches about 5.5 below the top of the box.
        p.drawRect(QRectF(box.left(), box.top() - 2, box.width(), box.height() * 0.34));
    }
    if (tongue) {
        p.setBrush(QColor(0xF0, 0x6A, 0x78));
        // Centred on the bottom edge, so only the upper half of the ellipse can show inside the
        // mouth.
        p.drawEllipse(QPointF(box.center().x(), box.bottom()), box.width() * 0.28, box.height() * 0.35);
    }
    p.restore();
}

// The tip lies 9 * s above c and the round end 7 * s below it, so c is not the middle of the
// height. A drop with s of 0.6 is 9.6 units tall.
void drop(QPainter &p, const QPointF &c, qreal s, const QColor &colour)
{
    QPainterPath d;
    d.moveTo(c.x(), c.y() - 9 * s);
    d.cubicTo(c.x() + 7 * s, c.y(), c.x() + 6 * s, c.y() + 7 * s, c.x(), c.y() + 7 * s);
    d.cubicTo(c.x() - 6 * s, c.y() + 7 * s, c.x() - 7 * s, c.y(), c.x(), c.y() - 9 * s);
    p.setPen(QPen(colour.darker(140), 1.2));
    p.setBrush(ArtKit::vertical(d.boundingRect(), colour.lighter(150), colour));
    p.drawPath(d);
}

// Paints the shadow first, then the disc over it, then a gloss that fades out downwards. The disc
// spans 8 to 92 on the grid, and the features are placed to fit that.
void face(QPainter &p, const QColor &top, const QColor &bottom)
{
    const QRectF r(8, 8, 84, 84);
    QPainterPath disc;
    disc.addEllipse(r);
    ArtKit::shadow(p, disc, 2.5, 2, 110);
    // The gradient starts up and left of the disc's centre at (50, 50). The farthest point of the
    // rim is about 60 units away from it, within the radius of 64, so the rim comes close to the
    // bottom colour without quite reaching it.
    QRadialGradient g(42, 34, 64);
    g.setColorAt(0, top.lighter(118));
    g.setColorAt(0.55, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(bottom.darker(150), 2));
    p.setBrush(g);
    p.drawEllipse(r);
    QRectF gl(24, 11, 50, 26);
    QLinearGradient hg(gl.topLeft(), gl.bottomLeft());
    hg.setColorAt(0, QColor(255, 255, 255, 140));
    hg.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(hg);
    p.drawEllipse(gl);
}

// The colour is translucent, so the blush tints whatever face colour lies below. The two spots
// mirror each other about x 50.
void cheeks(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0x70, 0x60, 90));
    p.drawEllipse(QPointF(25, 60), 7, 4.5);
    p.drawEllipse(QPointF(75, 60), 7, 4.5);
}
} // namespace

// These numbers are the same set as the case labels in emoticon. A new face needs an entry in both
// places, because a code without a case yields a disc with no features.
QStringList EmoticonPainter::codes()
{
    return {"smiley_01", "smiley_02", "smiley_03", "smiley_04", "smiley_07", "smiley_08", "smiley_09",
            "smiley_10", "smiley_13", "smiley_14", "smiley_15", "smiley_18", "smiley_19", "smiley_20",
            "smiley_22", "smiley_30", "smiley_31", "smiley_32", "smiley_33"};
}

QImage EmoticonPainter::emoticon(const QString &code, int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before painting; the area around
    // the disc stays transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    ArtKit::setup(p);
    // From here on, coordinates are in hundredths of the image side: at size 50, one grid unit is
    // half a pixel.
    p.scale(size / 100.0, size / 100.0);
    // Skips the seven characters of the prefix, so "smiley_07" gives 7. If the rest is not a
    // number, toInt returns 0 and the result is a plain yellow disc.
    const int n = code.mid(7).toInt();
    const QColor yellow(0xFF, 0xD2, 0x3C), yellowDark(0xE8, 0x8A, 0x10);
    QColor top = yellow, bottom = yellowDark;
    // The comma joins both assignments into one statement, so both depend on the condition
    // although there are no braces.
    if (n == 4)
        top = QColor(0x8A, 0x80, 0x70), bottom = QColor(0x3A, 0x34, 0x30);
    else if (n == 7)
        top = QColor(0xCF, 0xE6, 0xF2), bottom = QColor(0x6A, 0x9C, 0xC8);
    else if (n == 20)
        top = QColor(0xFF, 0x80, 0x50), bottom = QColor(0xC0, 0x1A, 0x10);
    else if (n == 30)
        top = QColor(0xC0, 0x8A, 0xE8), bottom = QColor(0x6A, 0x30, 0xA8);

    if (n == 7) {
        // Trembling: echo outlines around the face.
        p.setPen(QPen(QColor(0x6A, 0x9C, 0xC8, 120), 2));
        p.setBrush(Qt::NoBrush);
        // The outlines sit 4 units left and right of the disc. They have to be drawn before the
        // face, which covers all but the slivers at its sides.
        p.drawEllipse(QRectF(4, 8, 84, 84));
        p.drawEllipse(QRectF(12, 8, 84, 84));
    }
    face(p, top, bottom);

    switch (n) {
    case 1: // laughing
        closedEye(p, QPointF(36, 42), true);
        closedEye(p, QPointF(64, 42), true);
        openMouth(p, QRectF(30, 56, 40, 22), true, true);
        cheeks(p);
        break;
    case 2: { // smoking
        closedEye(p, QPointF(36, 44), false);
        closedEye(p, QPointF(64, 44), false);
        mouthArc(p, QRectF(40, 58, 18, 10), 200, 140);
        p.setPen(QPen(QColor(0x9A, 0x9A, 0x9A), 1));
        p.setBrush(Qt::white);
        p.save();
        // The cigarette is drawn in its own coordinates, with the origin at the mouth end and the
        // tip along positive x. The negative angle lifts the tip.
        p.translate(56, 66);
        p.rotate(-14);
        p.drawRect(QRectF(0, -3, 26, 6));
        p.setBrush(QColor(0xE0, 0x8A, 0x30));
        p.drawRect(QRectF(0, -3, 7, 6));
        p.setBrush(QColor(0xFF, 0x50, 0x20));
        // Overlaps the paper by one unit so that no gap shows at the tip.
        p.drawRect(QRectF(25, -3, 3, 6));
        p.restore();
        p.setPen(QPen(QColor(0xB0, 0xB8, 0xC0, 200), 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath smoke;
        // Back in face coordinates after the restore: the turned tip ends near (83, 59), so the
        // smoke starts just above it. Moving or turning the cigarette means moving this point too.
        smoke.moveTo(84, 56);
        smoke.cubicTo(78, 46, 92, 40, 86, 30);
        smoke.cubicTo(82, 22, 92, 16, 90, 8);
        p.drawPath(smoke);
        break;
    }
    case 3: // sweating
        eye(p, QPointF(36, 44), 0, 0.2);
        eye(p, QPointF(64, 44), 0, 0.2);
        brow(p, QPointF(28, 30), QPointF(42, 34));
        brow(p, QPointF(58, 34), QPointF(72, 30));
        openMouth(p, QRectF(38, 60, 24, 12), true, false);
        drop(p, QPointF(78, 30), 1.2, QColor(0x6A, 0xC0, 0xF0));
        drop(p, QPointF(20, 40), 0.9, QColor(0x6A, 0xC0, 0xF0));
        break;
    case 4: // dark face
        p.setPen(QPen(QColor(0x20, 0x1C, 0x18, 150), 2.5));
        // Four translucent strokes down the forehead, at x 32, 44, 56 and 68.
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(32 + i * 12, 14), QPointF(32 + i * 12, 28));
        eye(p, QPointF(36, 48), 0, 0.3, 0.85);
        eye(p, QPointF(64, 48), 0, 0.3, 0.85);
        brow(p, QPointF(26, 38), QPointF(44, 38));
        brow(p, QPointF(56, 38), QPointF(74, 38));
        p.setPen(QPen(QColor(0x20, 0x1C, 0x18), 3.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(40, 68), QPointF(60, 68));
        break;
    case 7: // scared
        eye(p, QPointF(36, 42), 0, 0, 1.1);
        eye(p, QPointF(64, 42), 0, 0, 1.1);
        brow(p, QPointF(28, 28), QPointF(42, 24));
        brow(p, QPointF(58, 24), QPointF(72, 28));
        {
            QPainterPath w;
            w.moveTo(34, 68);
            // Each pass adds a bow 8 units wide, arching up for even i and down for odd i. The
            // ends at 42, 50, 58 and 66 return to y 68, which joins the bows into one wavy line.
            for (int i = 0; i < 4; ++i)
                w.quadTo(37 + i * 8, i % 2 ? 74 : 62, 42 + i * 8, 68);
            p.setPen(QPen(line, 3, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(w);
        }
        break;
    case 8: // sleeping
        closedEye(p, QPointF(36, 46), false);
        closedEye(p, QPointF(64, 46), false);
        p.setPen(QPen(line, 2.4));
        p.setBrush(QColor(0x8A, 0x1A, 0x14));
        p.drawEllipse(QPointF(50, 66), 5, 4);
        drop(p, QPointF(30, 58), 0.6, QColor(0x9A, 0xD0, 0xF8));
        ArtKit::outlinedText(p, QRectF(64, 4, 20, 20), "Z", ArtKit::font(20, QFont::ExtraBold), QColor(0x6A, 0x9C, 0xE8),
                             Qt::white, 1.5);
        ArtKit::outlinedText(p, QRectF(78, 18, 14, 14), "z", ArtKit::font(14, QFont::ExtraBold), QColor(0x6A, 0x9C, 0xE8),
                             Qt::white, 1.2);
        break;
    case 9: // wink
        eye(p, QPointF(36, 42));
        closedEye(p, QPointF(64, 42), true);
        brow(p, QPointF(56, 30), QPointF(72, 28));
        openMouth(p, QRectF(34, 58, 32, 16), false, true);
        cheeks(p);
        break;
    case 10: { // grin with teeth
        eye(p, QPointF(36, 40), 0, 0, 0.9);
        eye(p, QPointF(64, 40), 0, 0, 0.9);
        QRectF m(26, 56, 48, 18);
        p.setPen(QPen(line, 2.4));
        p.setBrush(Qt::white);
        p.drawRoundedRect(m, 8, 8);
        p.setPen(QPen(QColor(0xB0, 0xA0, 0x90), 1.4));
        p.drawLine(QPointF(m.left() + 2, m.center().y()), QPointF(m.right() - 2, m.center().y()));
        // Five lines at a spacing of 8 split the width of 48 into six teeth. They stop 1 unit
        // short of the edge to leave the outline intact.
        for (int i = 1; i < 6; ++i)
            p.drawLine(QPointF(m.left() + i * 8, m.top() + 1), QPointF(m.left() + i * 8, m.bottom() - 1));
        break;
    }
    case 13: // speechless
        p.setPen(QPen(line, 3.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(28, 44), QPointF(44, 44));
        p.drawLine(QPointF(56, 44), QPointF(72, 44));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2A, 0x1A, 0x0A));
        // The pupils hang from the lid lines: centred at 47 with radius 3, their tops touch y 44.
        p.drawEllipse(QPointF(36, 47), 3, 3);
        p.drawEllipse(QPointF(64, 47), 3, 3);
        // The pen has to be set again because the pupils were drawn without one.
        p.setPen(QPen(line, 3.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(42, 66), QPointF(58, 66));
        drop(p, QPointF(76, 28), 1.1, QColor(0x6A, 0xC0, 0xF0));
        break;
    case 14: // looking away
        eye(p, QPointF(36, 44), 1, -0.4);
        eye(p, QPointF(64, 44), 1, -0.4);
        brow(p, QPointF(28, 30), QPointF(42, 28));
        brow(p, QPointF(58, 28), QPointF(72, 30));
        p.setPen(QPen(line, 2.6));
        p.setBrush(QColor(0x8A, 0x1A, 0x14));
        // The small mouth is moved right of the middle, to the side the eyes look at, with two
        // short strokes beside it.
        p.drawEllipse(QPointF(62, 66), 4, 4);
        p.setPen(QPen(line, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(74, 60), QPointF(84, 56));
        p.drawLine(QPointF(75, 66), QPointF(86, 66));
        break;
    case 15: // smirk
        eye(p, QPointF(36, 44), 0.5, 0, 0.9);
        eye(p, QPointF(64, 44), 0.5, 0, 0.9);
        brow(p, QPointF(28, 32), QPointF(42, 34));
        brow(p, QPointF(58, 30), QPointF(72, 26));
        {
            QPainterPath m;
            m.moveTo(36, 66);
            // The right end lies 8 units higher than the left, which makes the smile lopsided.
            m.quadTo(54, 68, 68, 58);
            p.setPen(QPen(line, 3.4, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(m);
        }
        break;
    case 18: // looking down
        eye(p, QPointF(36, 46), 0, 1);
        eye(p, QPointF(64, 46), 0, 1);
        p.setPen(Qt::NoPen);
        // The lids take their colour from the face, so they follow a change of top. They must come
        // after the eyes: each covers the upper half of its box, down to y 45, while the lowered
        // pupils begin at about that height and stay visible.
        p.setBrush(top.darker(115));
        p.drawChord(QRectF(27, 35, 18, 20), 0, 180 * 16);
        p.drawChord(QRectF(55, 35, 18, 20), 0, 180 * 16);
        mouthArc(p, QRectF(42, 66, 16, 8), 20, 140, 3);
        break;
    case 19: // swollen right eye
        eye(p, QPointF(36, 44));
        p.setPen(Qt::NoPen);
        // The bruise is built in layers: a translucent patch, a darker core, then the closed eye
        // on top.
        p.setBrush(QColor(0x6A, 0x3A, 0x9A, 200));
        p.drawEllipse(QPointF(65, 44), 15, 13);
        p.setBrush(QColor(0x4A, 0x20, 0x70));
        p.drawEllipse(QPointF(65, 44), 10, 7);
        closedEye(p, QPointF(65, 45), false);
        mouthArc(p, QRectF(38, 62, 24, 12), 30, 120);
        p.setPen(QPen(QColor(0xF0, 0xF0, 0xF0), 3));
        p.drawLine(QPointF(30, 24), QPointF(40, 18));
        p.drawLine(QPointF(33, 18), QPointF(37, 24));
        break;
    case 20: { // angry
        eye(p, QPointF(36, 48), 0, 0, 0.85);
        eye(p, QPointF(64, 48), 0, 0, 0.85);
        // The inner ends of the brows are 8 units lower than the outer ones, which makes the
        // frown.
        brow(p, QPointF(26, 32), QPointF(44, 40));
        brow(p, QPointF(56, 40), QPointF(74, 32));
        mouthArc(p, QRectF(36, 64, 28, 14), 30, 120);
        p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 220), 3, Qt::SolidLine, Qt::RoundCap));
        // The three strokes are given relative to v, so the mark can be moved as a whole.
        const QPointF v(78, 20);
        p.drawLine(v + QPointF(-6, -2), v + QPointF(-2, 2));
        p.drawLine(v + QPointF(2, -6), v + QPointF(2, 0));
        p.drawLine(v + QPointF(6, -2), v + QPointF(4, 2));
        break;
    }
    case 22: // in love
        for (int i = 0; i < 2; ++i) {
            p.save();
            p.translate(36 + i * 28, 44);
            // The symbol is one unit high and centred on the origin, so translate sets the eye
            // position, x 36 and then 64, and scale makes it 22 units high.
            p.scale(22, 22);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xE8, 0x1E, 0x40));
            p.drawPath(CardPainter::pip(4));
            p.restore();
        }
        openMouth(p, QRectF(36, 60, 28, 14), false, true);
        cheeks(p);
        break;
    case 30: // purple, puffed
        closedEye(p, QPointF(36, 42), false);
        closedEye(p, QPointF(64, 42), false);
        p.setPen(Qt::NoPen);
        // Derived from the face colour, so the puffed cheeks stay a lighter tone of it.
        p.setBrush(top.lighter(120));
        p.drawEllipse(QPointF(28, 62), 10, 8);
        p.drawEllipse(QPointF(72, 62), 10, 8);
        p.setPen(QPen(line, 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(46, 64), QPointF(54, 64));
        break;
    case 31: // sad
        eye(p, QPointF(36, 46), 0, 0.5, 0.9);
        eye(p, QPointF(64, 46), 0, 0.5, 0.9);
        brow(p, QPointF(28, 34), QPointF(42, 30));
        brow(p, QPointF(58, 30), QPointF(72, 34));
        mouthArc(p, QRectF(38, 64, 24, 14), 30, 120);
        drop(p, QPointF(30, 62), 1.0, QColor(0x6A, 0xC0, 0xF0));
        break;
    case 32: { // goodbye
        closedEye(p, QPointF(36, 42), true);
        closedEye(p, QPointF(64, 42), true);
        openMouth(p, QRectF(38, 58, 24, 14), false, true);
        QPainterPath hand;
        hand.addRoundedRect(QRectF(66, 54, 22, 26), 8, 8);
        // The fingers are 5.4 wide at a step of 5.6, which leaves narrow gaps. The outer two start
        // 6 units lower than the middle ones, and all reach into the palm, which begins at y 54.
        for (int i = 0; i < 4; ++i)
            hand.addRoundedRect(QRectF(66 + i * 5.6, 40 + (i == 0 || i == 3 ? 6 : 0), 5.4, 22), 2.7, 2.7);
        hand.addRoundedRect(QRectF(58, 62, 14, 6), 3, 3);
        hand = hand.simplified();
        p.setPen(QPen(yellowDark.darker(130), 1.6));
        // The bounding box is taken once the hand is complete, so the shading runs from the
        // fingertips down to the end of the palm.
        p.setBrush(ArtKit::vertical(hand.boundingRect(), yellow.lighter(110), yellowDark));
        p.drawPath(hand);
        p.setPen(QPen(QColor(0xE8, 0x8A, 0x10, 160), 2.2, Qt::SolidLine, Qt::RoundCap));
        // Quarter arcs from three o'clock up to twelve, beside the fingertips, to suggest waving.
        p.drawArc(QRectF(80, 30, 16, 20), 0, 90 * 16);
        p.drawArc(QRectF(84, 26, 16, 24), 0, 90 * 16);
        break;
    }
    case 33: { // eating chicken
        closedEye(p, QPointF(36, 40), true);
        closedEye(p, QPointF(64, 40), true);
        openMouth(p, QRectF(30, 54, 34, 18), true, false);
        p.save();
        // The leg is drawn upright around the origin, meat above and bone below. The turn by -35
        // degrees swings the bone to the lower right and the meat towards the mouth.
        p.translate(70, 70);
        p.rotate(-35);
        QPainterPath leg;
        leg.addEllipse(QRectF(-10, -16, 22, 26));
        QLinearGradient lg(-10, -16, 12, 10);
        lg.setColorAt(0, QColor(0xE8, 0x9A, 0x40));
        lg.setColorAt(1, QColor(0x9A, 0x4A, 0x10));
        p.setPen(QPen(QColor(0x6A, 0x30, 0x08), 1.4));
        p.setBrush(lg);
        p.drawPath(leg);
        p.setBrush(QColor(0xFA, 0xF0, 0xE0));
        // The bone starts at y 8 while the meat ends at 10, so the two overlap and stay joined.
        p.drawRect(QRectF(-2.5, 8, 5, 14));
        p.drawEllipse(QPointF(-3, 23), 3.5, 3.5);
        p.drawEllipse(QPointF(3, 23), 3.5, 3.5);
        p.restore();
        cheeks(p);
        break;
    }
    default:
        break;
    }
    return img;
}
