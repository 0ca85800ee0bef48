/*
 * Draws a square rank badge from a rank's name. The position of the name in ranks() drives
 * everything on the epaulette: first the cloth and trim colours, then the chevrons, bars, stripes
 * or stars laid over the board. The order's star is the exception, recognised by name and returned
 * before any board is drawn. Coordinates are in a box of 100 by 100 that the painter scales to the
 * requested size.
 */
#include "BadgePainter.h"

#include "ArtKit.h"

#include <QPainter>

// The order is a contract with badge(), whose colour limits and switch cases are positions in this
// list. Inserting or moving a name changes the look of the ranks after it unless those numbers
// move too.
QStringList BadgePainter::ranks()
{
    return {"du_bi_nhi",   "du_bi_nhat",  "binh_nhi",    "binh_nhat",    "binh_bet",    "ha_si",
            "trung_si",    "trung_si_nhat", "thuong_si", "chuan_uy",     "thieu_uy",    "trung_uy",
            "dai_uy",      "thieu_ta",    "trung_ta",    "dai_ta",       "chuan_tuong", "thieu_tuong",
            "trung_tuong", "dai_tuong",   "nguyen_soai", "bac_dau_boi_tinh"};
}

QImage BadgePainter::badge(const QString &rank, int size)
{
    // An unknown name gives -1. It falls through to the reserve cloth and the officers' branch,
    // where the star count is -9, so the board shows one stripe and no stars.
    const int index = ranks().indexOf(rank);
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    ArtKit::setup(p);
    p.scale(size / 100.0, size / 100.0);

    if (rank == "bac_dau_boi_tinh") {
        // The order: a five-armed enamel star on a ribbon.
        QPainterPath ribbon;
        ribbon.moveTo(34, 4);
        ribbon.lineTo(66, 4);
        ribbon.lineTo(58, 40);
        ribbon.lineTo(42, 40);
        ribbon.closeSubpath();
        QLinearGradient rg(34, 0, 66, 0);
        rg.setColorAt(0, QColor(0xC8, 0x1E, 0x2B));
        rg.setColorAt(0.5, QColor(0xF6, 0xC4, 0x4F));
        rg.setColorAt(1, QColor(0xC8, 0x1E, 0x2B));
        p.setPen(Qt::NoPen);
        p.setBrush(rg);
        p.drawPath(ribbon);
        const QPainterPath star = ArtKit::star(QPointF(50, 60), 38, 16);
        // shadow restores the painter, so the pen stays off for the shapes that follow.
        ArtKit::shadow(p, star, 2, 2);
        p.setBrush(ArtKit::vertical(star.boundingRect(), Palette::goldLight, Palette::goldDark));
        p.drawPath(star);
        // Same centre but smaller radii, which leaves a gold border round the red enamel.
        const QPainterPath inner = ArtKit::star(QPointF(50, 60), 28, 12);
        p.setBrush(ArtKit::vertical(inner.boundingRect(), QColor(0xF0, 0x4A, 0x50), QColor(0x9A, 0x0E, 0x18)));
        p.drawPath(inner);
        p.setBrush(Palette::goldLight);
        p.drawEllipse(QPointF(50, 60), 9, 9);
        p.setBrush(Palette::red);
        p.drawPath(ArtKit::star(QPointF(50, 60), 6, 2.6));
        return img;
    }

    // Epaulette: a rounded board with a pointed top and a button.
    QPainterPath board;
    board.moveTo(24, 92);
    board.lineTo(24, 26);
    board.lineTo(50, 6);
    board.lineTo(76, 26);
    board.lineTo(76, 92);
    board.quadTo(76, 96, 72, 96);
    board.lineTo(28, 96);
    board.quadTo(24, 96, 24, 92);
    board.closeSubpath();
    QColor cloth;
    QColor trim = Palette::gold;
    // The limits are tested in rising order, so a branch covers just the positions above the
    // previous limit: sergeants are 5 to 8, for example.
    if (index <= 1)
        cloth = QColor(0x6A, 0x7A, 0x5A); // reserve
    else if (index <= 4)
        cloth = QColor(0x3C, 0x7A, 0x3A); // soldiers
    else if (index <= 8)
        cloth = QColor(0x2B, 0x5C, 0xA8); // sergeants
    else if (index <= 12)
        cloth = QColor(0xB0, 0x1C, 0x28); // lieutenants and captain
    else if (index <= 15)
        cloth = QColor(0x8A, 0x10, 0x1E); // majors to colonel
    else
        cloth = QColor(0xE8, 0xB0, 0x30), trim = QColor(0xA0, 0x14, 0x20); // generals
    ArtKit::shadow(p, board, 2.5, 2.5, 120);
    p.setPen(QPen(ArtKit::shade(trim, 80), 2));
    QLinearGradient g(24, 0, 76, 0);
    g.setColorAt(0, ArtKit::shade(cloth, 75));
    g.setColorAt(0.4, ArtKit::shade(cloth, 125));
    g.setColorAt(1, ArtKit::shade(cloth, 70));
    p.setBrush(g);
    p.drawPath(board);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(trim, 4));
    QPainterPath edge;
    edge.moveTo(28, 92);
    edge.lineTo(28, 28);
    edge.lineTo(50, 11);
    edge.lineTo(72, 28);
    edge.lineTo(72, 92);
    p.drawPath(edge);
    // Button.
    p.setPen(Qt::NoPen);
    p.setBrush(ArtKit::vertical(QRectF(43, 17, 14, 14), Palette::goldLight, Palette::goldDark));
    p.drawEllipse(QPointF(50, 24), 6, 6);

    // Centres a row of stars on x 50, the middle of the board. Three stars of radius 10 would be
    // 23 apart, at 27, 50 and 73. The calls below pass a count of 1 and stack stars by changing y.
    auto drawStars = [&](int count, qreal y, qreal r) {
        const qreal gap = r * 2.3;
        const qreal x0 = 50 - gap * (count - 1) / 2.0;
        for (int i = 0; i < count; ++i) {
            const QPainterPath s = ArtKit::star(QPointF(x0 + i * gap, y), r, r * 0.42);
            p.setBrush(ArtKit::vertical(s.boundingRect(), QColor(0xFF, 0xF4, 0xB0), QColor(0xD8, 0x98, 0x20)));
            p.setPen(QPen(QColor(0x7A, 0x4A, 0x08), 0.8));
            p.drawPath(s);
        }
    };
    // Chevrons are added downwards, 12 apart. The third starts at y 76 and has its tip at 88,
    // still on the board, which ends at 96.
    auto chevrons = [&](int count) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Palette::gold, 5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        for (int i = 0; i < count; ++i) {
            QPainterPath v;
            const qreal y = 52 + i * 12;
            v.moveTo(32, y);
            v.lineTo(50, y + 12);
            v.lineTo(68, y);
            p.drawPath(v);
        }
    };
    // Bars are added upwards from y 78, 9 apart, so four of them reach up to y 51.
    auto bars = [&](int count) {
        p.setPen(Qt::NoPen);
        p.setBrush(ArtKit::vertical(QRectF(30, 0, 40, 8), Palette::goldLight, Palette::goldDark));
        for (int i = 0; i < count; ++i)
            p.drawRect(QRectF(30, 78 - i * 9, 40, 5));
    };

    switch (index) {
    case 0:
    case 1:
        chevrons(index + 1);
        break;
    case 2:
    case 3:
        // Positions 2 and 3 repeat the one and two chevrons of the reserve ranks, and the bar
        // tells them apart.
        chevrons(index - 1);
        bars(1);
        break;
    case 4:
        chevrons(3);
        break;
    case 5:
    case 6:
    case 7:
    case 8:
        // Position 5 has one bar and position 8 has four.
        bars(index - 4);
        drawStars(1, 46, 7);
        break;
    default:
        if (index <= 15) {
            // Officers: one stripe for lieutenants, two for field officers.
            const int stripes = index <= 12 ? 1 : 2;
            p.setPen(Qt::NoPen);
            p.setBrush(Palette::gold);
            // A single stripe sits near the middle at 47.5; a pair starts at 42 and 54. Stars come
            // afterwards so that they lie on top.
            for (int i = 0; i < stripes; ++i)
                p.drawRect(QRectF(stripes == 1 ? 47.5 : 42 + i * 12, 34, 4.5, 58));
            // The count starts again at one in the second group: positions 9 to 12 carry one to
            // four stars, 13 to 15 one to three.
            const int stars = index <= 12 ? index - 8 : index - 12;
            for (int i = 0; i < stars; ++i)
                drawStars(1, 44 + i * 13, 6);
        } else if (index <= 19) {
            // Positions 16 to 19 carry one to four stars, the last at y 84.
            const int stars = index - 15;
            for (int i = 0; i < stars; ++i)
                drawStars(1, 42 + i * 14, 7.5);
        } else {
            // Marshal: a large star in a laurel wreath.
            p.setPen(QPen(QColor(0x2E, 0x7A, 0x32), 2));
            p.setBrush(QColor(0x4A, 0xA8, 0x50));
            // side mirrors the leaves about x 50. They climb from y 78 to 46 while their tilt
            // grows from 30 to 62 degrees, so the two rows lean apart.
            for (int side = -1; side <= 1; side += 2)
                for (int i = 0; i < 5; ++i) {
                    p.save();
                    p.translate(50 + side * 15, 78 - i * 8);
                    p.rotate(side * (30 + i * 8));
                    p.drawEllipse(QPointF(0, 0), 3, 6);
                    p.restore();
                }
            drawStars(1, 60, 15);
        }
        break;
    }
    return img;
}
