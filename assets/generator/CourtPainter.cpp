/*
 * Paints the figure panel of a court card as one half figure used twice, upright and turned by 180
 * degrees about the panel centre. draw lays down the background and sets a clip, has halfFigure
 * paint into the upper half under both transforms, then drops the clip and adds divider, borders
 * and suit symbols on top. halfFigure takes its cloth colours from robeFor and places its shapes
 * by fractions of the rectangle it is given. Later shapes cover earlier ones, so the order of the
 * drawing blocks decides what is in front. Pen and brush carry over from one step to the next, so
 * each step sets what it needs.
 */
#include "CourtPainter.h"

#include "ArtKit.h"
#include "CardPainter.h"

#include <QPainter>

namespace {
// The cloth colours of one figure: main fills the robe, second fills the front panel and the
// jack's cap.
struct Robe
{
    QColor main;
    QColor second;
};

// Slot 0 of both tables is an empty filler so that suits 1 to 4 index directly; a suit outside the
// tables would read past their end. King and jack share a colouring and the queen swaps it: for
// suit 1 the king wears a blue robe with a red panel, the queen a red robe with a blue panel.
Robe robeFor(int rank, int suit)
{
    // Each suit has its own cloth; the court rank picks the trim.
    const QColor mains[5] = {{}, {0x24, 0x4C, 0xB0}, {0x1F, 0x7A, 0x4A}, {0xE0, 0x8A, 0x12}, {0xC4, 0x1C, 0x2A}};
    const QColor seconds[5] = {{}, {0xC4, 0x1C, 0x2A}, {0xC4, 0x1C, 0x2A}, {0x24, 0x4C, 0xB0}, {0x24, 0x4C, 0xB0}};
    Robe r{mains[suit], seconds[suit]};
    if (rank == 12)
        std::swap(r.main, r.second);
    return r;
}

// Wraps the ellipse in a path because outlined accepts only paths.
QPainterPath ellipsePath(const QRectF &r)
{
    QPainterPath path;
    path.addEllipse(r);
    return path;
}

// Fills and strokes in one call, with the stroke centred on the edge, so half of width lies
// outside the path. The pen and brush stay set afterwards, so a caller that draws directly next
// has to choose its own.
void outlined(QPainter &p, const QPainterPath &path, const QBrush &fill, qreal width = 1.6)
{
    p.setPen(QPen(QColor(0x22, 0x18, 0x10), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}
} // namespace

// Paints back to front within r, whose lower edge is the middle line of the panel. It leaves pen
// and brush changed and relies on draw for the clip and for restoring the painter. A rank other
// than 12 or 13 falls through to the cap, while halberd and moustache need exactly 11.
void CourtPainter::halfFigure(QPainter &p, const QRectF &r, int rank, int suit)
{
    const qreal W = r.width();
    const qreal H = r.height();
    // X and Y turn fractions of r into painter coordinates: with left 20 and width 200, X(0.5) is
    // 120. Positions follow the panel size, but details given in plain units, such as the eye
    // radii, do not grow with it.
    auto X = [&](qreal f) { return r.left() + f * W; };
    auto Y = [&](qreal f) { return r.top() + f * H; };
    const Robe robe = robeFor(rank, suit);

    // Held item behind the shoulder.
    if (rank == 13) {
        // Sword, upright at the left.
        QPainterPath blade;
        blade.moveTo(X(0.16), Y(0.04));
        blade.lineTo(X(0.2), Y(0.12));
        blade.lineTo(X(0.2), Y(0.78));
        blade.lineTo(X(0.12), Y(0.78));
        blade.lineTo(X(0.12), Y(0.12));
        blade.closeSubpath();
        // Both ends of the gradient share the same y, so the shade changes only across the blade.
        // The coordinates are those of the painter, not relative to the path.
        QLinearGradient bg(X(0.12), 0, X(0.2), 0);
        bg.setColorAt(0, QColor(0xF4, 0xF6, 0xFA));
        bg.setColorAt(1, QColor(0x9A, 0xA2, 0xB0));
        outlined(p, blade, bg, 1.2);
        QPainterPath guard;
        guard.addRoundedRect(QRectF(X(0.05), Y(0.76), W * 0.22, H * 0.05), 3, 3);
        outlined(p, guard, Palette::gold, 1.2);
    } else if (rank == 11) {
        // Halberd, at the right.
        QPainterPath shaft;
        shaft.addRect(QRectF(X(0.84), Y(0.02), W * 0.035, H * 0.9));
        outlined(p, shaft, QColor(0x8A, 0x52, 0x24), 1.0);
        QPainterPath axe;
        axe.moveTo(X(0.86), Y(0.08));
        axe.quadTo(X(0.99), Y(0.1), X(0.98), Y(0.26));
        axe.lineTo(X(0.86), Y(0.22));
        axe.closeSubpath();
        // A second closed subpath, the spike, which gets the same fill and outline as the axe
        // head.
        axe.moveTo(X(0.855), Y(0.0));
        axe.lineTo(X(0.875), Y(0.06));
        axe.lineTo(X(0.835), Y(0.06));
        axe.closeSubpath();
        QLinearGradient ag(X(0.86), 0, X(0.99), 0);
        ag.setColorAt(0, QColor(0xE6, 0xEA, 0xF0));
        ag.setColorAt(1, QColor(0x8C, 0x94, 0xA2));
        outlined(p, axe, ag, 1.0);
    }

    // Robe and shoulders, cut at the middle line.
    QPainterPath body;
    // The robe's lower edge lies on the middle line, where the turned copy meets it and draw later
    // puts the divider.
    body.moveTo(X(0.02), Y(1.0));
    body.lineTo(X(0.04), Y(0.78));
    body.quadTo(X(0.08), Y(0.62), X(0.3), Y(0.6));
    body.lineTo(X(0.7), Y(0.6));
    body.quadTo(X(0.92), Y(0.62), X(0.96), Y(0.78));
    body.lineTo(X(0.98), Y(1.0));
    body.closeSubpath();
    QLinearGradient rg(r.topLeft(), r.bottomRight());
    rg.setColorAt(0, ArtKit::shade(robe.main, 130));
    rg.setColorAt(1, ArtKit::shade(robe.main, 75));
    outlined(p, body, rg);
    // Panels of the second colour with gold borders.
    QPainterPath front;
    // The panel widens from 0.28 of the width at the collar to 0.4 at the middle line. The two
    // gold lines below repeat the end points of its slanted sides, so they must be changed
    // together.
    front.moveTo(X(0.36), Y(0.62));
    front.lineTo(X(0.64), Y(0.62));
    front.lineTo(X(0.7), Y(1.0));
    front.lineTo(X(0.3), Y(1.0));
    front.closeSubpath();
    outlined(p, front, ArtKit::vertical(front.boundingRect(), ArtKit::shade(robe.second, 125), robe.second));
    p.setPen(QPen(Palette::gold, 3));
    p.drawLine(QPointF(X(0.36), Y(0.62)), QPointF(X(0.3), Y(1.0)));
    p.drawLine(QPointF(X(0.64), Y(0.62)), QPointF(X(0.7), Y(1.0)));
    // Embroidery: small gold diamonds down the front.
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::goldLight);
    for (int i = 0; i < 3; ++i) {
        const QPointF c(X(0.5), Y(0.7 + i * 0.1));
        QPainterPath d;
        d.moveTo(c.x(), c.y() - 4);
        d.lineTo(c.x() + 4, c.y());
        d.lineTo(c.x(), c.y() + 4);
        d.lineTo(c.x() - 4, c.y());
        d.closeSubpath();
        p.drawPath(d);
    }
    // Sleeve stripes.
    p.setPen(QPen(Palette::gold, 2.2));
    // The right stripes mirror the left ones, x becoming 1 - x: the tops start at 0.08, 0.13, 0.18
    // and at 0.92, 0.87, 0.82. Each stripe inwards starts a little lower, and they end at the
    // middle line.
    for (int i = 0; i < 3; ++i) {
        p.drawLine(QPointF(X(0.08 + i * 0.05), Y(0.76 + i * 0.02)), QPointF(X(0.12 + i * 0.05), Y(1.0)));
        p.drawLine(QPointF(X(0.92 - i * 0.05), Y(0.76 + i * 0.02)), QPointF(X(0.88 - i * 0.05), Y(1.0)));
    }
    // Collar: ermine for the king, lace for the queen, a plain band for the jack.
    QPainterPath collar;
    collar.moveTo(X(0.26), Y(0.6));
    collar.quadTo(X(0.5), Y(0.76), X(0.74), Y(0.6));
    collar.quadTo(X(0.5), Y(0.66), X(0.26), Y(0.6));
    QPainterPath collarBand;
    collarBand.addRoundedRect(QRectF(X(0.24), Y(0.56), W * 0.52, H * 0.1), 6, 6);
    // Both branches are wrapped in QBrush so that the conditional has a single type.
    outlined(p, collarBand, rank == 11 ? QBrush(Palette::gold) : QBrush(Qt::white));
    if (rank == 13) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x20, 0x20));
        // The spots run from 0.29 to 0.715 of the width, inside the band's 0.24 to 0.76.
        for (int i = 0; i < 6; ++i)
            p.drawEllipse(QPointF(X(0.29 + i * 0.085), Y(0.61)), 1.8, 2.6);
    } else if (rank == 12) {
        p.setPen(QPen(QColor(0xC8, 0xA8, 0x70), 1));
        p.setBrush(Qt::NoBrush);
        // Arc angles are in sixteenths of a degree from three o'clock, and a negative span runs
        // clockwise, so each arc is the lower half of its box. The step of 0.062 is just over the
        // box width of 0.06, which sets the scallops side by side.
        for (int i = 0; i < 8; ++i)
            p.drawArc(QRectF(X(0.25 + i * 0.062), Y(0.6), W * 0.06, H * 0.06), 0, -180 * 16);
    }

    // Neck and head.
    QPainterPath neck;
    // The neck reaches down to 0.58 and the head to 0.53, so the head drawn later covers the
    // neck's upper end.
    neck.addRect(QRectF(X(0.44), Y(0.46), W * 0.12, H * 0.12));
    outlined(p, neck, ArtKit::shade(Palette::skin, 92), 1.2);
    const QRectF head(X(0.33), Y(0.19), W * 0.34, H * 0.34);
    // Hair behind the head.
    if (rank == 12) {
        // Must come before the head, which then covers the middle and leaves the hair showing
        // around it.
        QPainterPath hair;
        hair.moveTo(X(0.3), Y(0.58));
        hair.quadTo(X(0.24), Y(0.3), X(0.36), Y(0.2));
        hair.lineTo(X(0.64), Y(0.2));
        hair.quadTo(X(0.76), Y(0.3), X(0.7), Y(0.58));
        hair.closeSubpath();
        outlined(p, hair, ArtKit::vertical(hair.boundingRect(), QColor(0xF0, 0xC0, 0x40), QColor(0xB0, 0x70, 0x10)));
    }
    // The gradient centre sits up and left of the head's centre, which puts the highlight there
    // and darkens the opposite side.
    QRadialGradient sk(head.center().x() - W * 0.04, head.center().y() - H * 0.05, head.width() * 0.7);
    sk.setColorAt(0, ArtKit::shade(Palette::skin, 108));
    sk.setColorAt(1, ArtKit::shade(Palette::skin, 85));
    outlined(p, ellipsePath(head), sk);
    // Face.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2A, 0x1E, 0x14));
    p.drawEllipse(QPointF(X(0.44), Y(0.34)), 2.4, 2.0);
    p.drawEllipse(QPointF(X(0.56), Y(0.34)), 2.4, 2.0);
    p.setPen(QPen(QColor(0x5A, 0x3A, 0x20), 1.4));
    p.drawLine(QPointF(X(0.41), Y(0.305)), QPointF(X(0.47), Y(0.3)));
    p.drawLine(QPointF(X(0.53), Y(0.3)), QPointF(X(0.59), Y(0.305)));
    p.setPen(QPen(QColor(0xA8, 0x6A, 0x48), 1.3));
    p.drawLine(QPointF(X(0.5), Y(0.35)), QPointF(X(0.49), Y(0.41)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF0, 0x90, 0x90, 120));
    p.drawEllipse(QPointF(X(0.41), Y(0.41)), 3.5, 2.5);
    p.drawEllipse(QPointF(X(0.59), Y(0.41)), 3.5, 2.5);
    if (rank == 13) {
        // Full beard.
        QPainterPath beard;
        // The upper edge dips to 0.44 in the middle, below the nose tip at 0.41, so the nose stays
        // free. The mouth at 0.45 falls inside the beard and therefore has to be drawn after it.
        beard.moveTo(X(0.35), Y(0.37));
        beard.quadTo(X(0.36), Y(0.6), X(0.5), Y(0.62));
        beard.quadTo(X(0.64), Y(0.6), X(0.65), Y(0.37));
        beard.quadTo(X(0.6), Y(0.47), X(0.5), Y(0.44));
        beard.quadTo(X(0.4), Y(0.47), X(0.35), Y(0.37));
        outlined(p, beard, ArtKit::vertical(beard.boundingRect(), QColor(0xB8, 0x84, 0x50), QColor(0x6A, 0x42, 0x20)));
        p.setPen(QPen(QColor(0x4A, 0x2C, 0x14, 140), 1));
        // The strands start 0.04 apart but end 0.035 apart, so they draw together towards the
        // chin.
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(X(0.42 + i * 0.04), Y(0.48)), QPointF(X(0.43 + i * 0.035), Y(0.58)));
        p.setPen(QPen(QColor(0xA0, 0x20, 0x20), 1.8));
        p.drawLine(QPointF(X(0.47), Y(0.45)), QPointF(X(0.53), Y(0.45)));
    } else {
        p.setPen(QPen(QColor(0xB8, 0x24, 0x30), 2.2, Qt::SolidLine, Qt::RoundCap));
        // From 200 degrees over 140 the arc passes through the bottom of its box, which gives a
        // smile.
        p.drawArc(QRectF(X(0.46), Y(0.41), W * 0.08, H * 0.05), 200 * 16, 140 * 16);
        if (rank == 11) {
            QPainterPath mous;
            mous.moveTo(X(0.43), Y(0.42));
            mous.quadTo(X(0.5), Y(0.38), X(0.57), Y(0.42));
            mous.quadTo(X(0.5), Y(0.405), X(0.43), Y(0.42));
            outlined(p, mous, QColor(0x6A, 0x42, 0x20), 0.8);
        }
    }

    // Headwear.
    if (rank == 13) {
        // Drawn after the head, so that the crown's lower part, down to 0.24, covers the top of
        // the head at 0.19.
        QPainterPath crown;
        crown.moveTo(X(0.32), Y(0.24));
        crown.lineTo(X(0.3), Y(0.06));
        crown.lineTo(X(0.4), Y(0.15));
        crown.lineTo(X(0.5), Y(0.01));
        crown.lineTo(X(0.6), Y(0.15));
        crown.lineTo(X(0.7), Y(0.06));
        crown.lineTo(X(0.68), Y(0.24));
        crown.closeSubpath();
        outlined(p, crown, ArtKit::vertical(crown.boundingRect(), Palette::goldLight, Palette::goldDark));
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::red);
        p.drawEllipse(QPointF(X(0.5), Y(0.18)), 3.5, 3.5);
        p.setBrush(Palette::blue);
        p.drawEllipse(QPointF(X(0.39), Y(0.2)), 2.6, 2.6);
        p.drawEllipse(QPointF(X(0.61), Y(0.2)), 2.6, 2.6);
    } else if (rank == 12) {
        QPainterPath tiara;
        // Two curves with the same end points make a crescent. A quadratic curve goes only halfway
        // to its control point: ends at 0.23 and control at 0.0 put the top at 0.115, which is why
        // the red jewel sits at 0.11.
        tiara.moveTo(X(0.35), Y(0.23));
        tiara.quadTo(X(0.5), Y(0.0), X(0.65), Y(0.23));
        tiara.quadTo(X(0.5), Y(0.17), X(0.35), Y(0.23));
        outlined(p, tiara, ArtKit::vertical(tiara.boundingRect(), Palette::goldLight, Palette::goldDark));
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::red);
        p.drawEllipse(QPointF(X(0.5), Y(0.11)), 3.2, 3.2);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(X(0.42), Y(0.16)), 2, 2);
        p.drawEllipse(QPointF(X(0.58), Y(0.16)), 2, 2);
    } else {
        QPainterPath cap;
        cap.moveTo(X(0.31), Y(0.27));
        cap.quadTo(X(0.3), Y(0.08), X(0.52), Y(0.08));
        cap.quadTo(X(0.72), Y(0.1), X(0.7), Y(0.27));
        cap.quadTo(X(0.5), Y(0.21), X(0.31), Y(0.27));
        outlined(p, cap, ArtKit::vertical(cap.boundingRect(), ArtKit::shade(robe.second, 130), robe.second));
        QPainterPath feather;
        // The control point at -0.02 lies above the panel, but the curve itself stays inside.
        feather.moveTo(X(0.62), Y(0.12));
        feather.quadTo(X(0.8), Y(-0.02), X(0.9), Y(0.04));
        feather.quadTo(X(0.78), Y(0.1), X(0.64), Y(0.16));
        feather.closeSubpath();
        outlined(p, feather, Qt::white, 1.0);
        p.setPen(QPen(Palette::gold, 2.4));
        p.drawLine(QPointF(X(0.32), Y(0.25)), QPointF(X(0.69), Y(0.25)));
    }
    if (rank == 12) {
        // A rose held up at the right.
        p.setPen(QPen(QColor(0x2E, 0x7A, 0x32), 2.2));
        p.drawLine(QPointF(X(0.8), Y(0.72)), QPointF(X(0.84), Y(0.36)));
        QPainterPath leaf;
        leaf.moveTo(X(0.82), Y(0.56));
        leaf.quadTo(X(0.94), Y(0.5), X(0.92), Y(0.44));
        leaf.quadTo(X(0.84), Y(0.48), X(0.82), Y(0.56));
        outlined(p, leaf, QColor(0x3C, 0x9A, 0x40), 0.8);
        // Each petal is drawn above the origin after a turn of 72 degrees, so five close the
        // circle. Without the restore the moves and turns would add up from petal to petal.
        for (int i = 0; i < 5; ++i) {
            p.save();
            p.translate(X(0.84), Y(0.33));
            p.rotate(i * 72);
            p.setPen(QPen(QColor(0x80, 0x10, 0x18), 0.8));
            p.setBrush(QColor(0xE0, 0x30, 0x48));
            p.drawEllipse(QPointF(0, -5), 4.5, 5.5);
            p.restore();
        }
        p.setBrush(QColor(0xFF, 0xD0, 0x40));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(X(0.84), Y(0.33)), 2.5, 2.5);
        // A hand holding it.
        p.setBrush(Palette::skin);
        p.setPen(QPen(QColor(0x22, 0x18, 0x10), 1));
        // Last, so that the hand covers the stem, which passes close to x 0.81 at this height.
        p.drawEllipse(QPointF(X(0.81), Y(0.66)), 6, 5);
    }
}

// The outer save and restore pairs give the caller its painter state back.
void CourtPainter::draw(QPainter &p, const QRectF &r, int rank, int suit)
{
    p.save();
    // Frame of the figure panel.
    QPainterPath frame;
    frame.addRoundedRect(r, 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(ArtKit::vertical(r, QColor(0xFD, 0xF6, 0xE2), QColor(0xF4, 0xE6, 0xC0)));
    p.drawPath(frame);
    // Keeps the lattice and both figures inside the rounded corners; the restore after the second
    // figure ends it.
    p.setClipPath(frame);
    // A faint lattice behind the figures.
    p.setPen(QPen(QColor(0xD8, 0xB8, 0x70, 70), 1));
    // Each line shifts sideways by the full height, so d has to run up to width plus height to
    // fill the lower right corner. In a 200 by 300 panel the last d is 498, whose first line
    // starts far right of the panel and meets the bottom edge at 198.
    for (qreal d = -r.height(); d < r.width() + r.height(); d += 14) {
        p.drawLine(QPointF(r.left() + d, r.top()), QPointF(r.left() + d - r.height(), r.bottom()));
        p.drawLine(QPointF(r.left() + d - r.height(), r.top()), QPointF(r.left() + d, r.bottom()));
    }
    const QRectF top(r.left(), r.top(), r.width(), r.height() / 2);
    halfFigure(p, top, rank, suit);
    // Read from the last call back: the centre moves to the origin, the turn happens there, and
    // the centre moves back. The same rectangle top thus lands on the lower half.
    p.translate(r.center());
    p.rotate(180);
    p.translate(-r.center());
    halfFigure(p, top, rank, suit);
    p.restore();

    p.save();
    // The border is stroked along the edge of r, so half of its width lies outside and a clip to r
    // would cut it. This also switches off a clip set by the caller, until the restore at the end.
    p.setClipping(false);
    // Divider and frame lines.
    p.setPen(QPen(Palette::goldDark, 2));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(CardPainter::isRed(suit) ? Palette::cardRed : Palette::cardBlack, 2.5));
    p.drawRoundedRect(r, 6, 6);
    p.setPen(QPen(Palette::gold, 1.5));
    p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 4, 4);
    // The suit beside each head, as on printed courts.
    for (int i = 0; i < 2; ++i) {
        p.save();
        if (i == 1) {
            p.translate(r.center());
            p.rotate(180);
            p.translate(-r.center());
        }
        // The king's sword stands at the left, so his suit goes right; halberd and rose are at the
        // right, so jack and queen have it left. The second pass uses the same position under the
        // half turn.
        p.translate(rank == 13 ? r.right() - 22 : r.left() + 22, r.top() + 24);
        // The symbol is one unit high, so this makes it 26 high, centred 24 below the panel's top.
        // The scale would enlarge a pen as well, hence the fill without outline.
        p.scale(26, 26);
        p.setPen(Qt::NoPen);
        p.setBrush(CardPainter::isRed(suit) ? Palette::cardRed : Palette::cardBlack);
        p.drawPath(CardPainter::pip(suit));
        p.restore();
    }
    p.restore();
}
