/*
 * Paints the lobby and card table backgrounds as layers on a fresh image, from the base colour up
 * to the trim. The order of the layers matters, because later ones cover or tint earlier ones: the
 * lobby's band and shelf go over the lattice, the scrolls and the vignette. Lengths are multiples
 * of a unit u taken from the height, which is 1 at the default size, while glows and right-hand
 * positions also depend on the width.
 */
#include "BackgroundPainter.h"

#include "ArtKit.h"
#include "CardPainter.h"

#include <QPainter>
#include <QtMath>

namespace {
// A cloud scroll of the old lacquer panels, in a box of 100 x 40.
QPainterPath cloud()
{
    QPainterPath path;
    path.moveTo(0, 34);
    path.cubicTo(0, 18, 18, 14, 26, 22);
    path.cubicTo(26, 4, 52, 0, 58, 16);
    path.cubicTo(66, 6, 90, 8, 88, 26);
    path.cubicTo(98, 26, 100, 34, 100, 36);
    path.moveTo(30, 30);
    path.cubicTo(30, 22, 42, 20, 44, 28);
    path.moveTo(62, 24);
    path.cubicTo(66, 16, 78, 18, 76, 26);
    return path;
}
} // namespace

QImage BackgroundPainter::regionBackground(int width, int height)
{
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    ArtKit::setup(p);
    const qreal u = height / 720.0;

    // Wine-red lacquer, lit from the middle where the houses stand.
    p.fillRect(img.rect(), ArtKit::vertical(img.rect(), QColor(0x5E, 0x12, 0x10), QColor(0x2E, 0x07, 0x08)));
    QRadialGradient glow(width / 2.0, height * 0.46, width * 0.55);
    glow.setColorAt(0, QColor(0xB8, 0x3A, 0x22, 190));
    glow.setColorAt(0.55, QColor(0x8A, 0x22, 0x18, 90));
    glow.setColorAt(1, QColor(0x40, 0x08, 0x08, 0));
    p.fillRect(img.rect(), glow);

    // A faint lattice of diamonds with the four suits at its crossings.
    p.save();
    p.setPen(QPen(QColor(0xF6, 0xC4, 0x4F, 22), 1.4 * u));
    const qreal step = 90 * u;
    // Starts a full height left of the image, because a falling diagonal that begins out there
    // still crosses the picture. At the default size d runs from -720 in steps of 90.
    for (qreal d = -height; d < width + height; d += step) {
        p.drawLine(QPointF(d, 0), QPointF(d + height, height));
        p.drawLine(QPointF(d, height), QPointF(d + height, 0));
    }
    p.setPen(Qt::NoPen);
    int k = 0;
    for (qreal y = 0; y <= height + step; y += step) {
        // Odd rows start half a step in, which staggers the suits: row 0 begins at x 0, row 1 at x
        // 45. k keeps counting across rows, and 1 + k % 4 stays within suits 1 to 4.
        for (qreal x = (int(y / step) % 2) * step / 2; x <= width + step; x += step, ++k) {
            p.save();
            p.translate(x, y);
            // The pip path is one unit high, so this scale makes it 9 units tall.
            p.scale(9 * u, 9 * u);
            p.setBrush(QColor(0xF6, 0xC4, 0x4F, 26));
            p.drawPath(CardPainter::pip(1 + k % 4));
            p.restore();
        }
    }
    p.restore();

    // Gold cloud scrolls at the sides.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xF6, 0xC4, 0x4F, 70), 3 * u, Qt::SolidLine, Qt::RoundCap));
    const QPainterPath c = cloud();
    for (const QPointF &at : {QPointF(20 * u, 150 * u), QPointF(width - 250 * u, 120 * u), QPointF(60 * u, 430 * u),
                              QPointF(width - 210 * u, 400 * u)}) {
        p.save();
        p.translate(at);
        p.scale(1.9 * u, 1.9 * u);
        p.drawPath(c);
        p.restore();
    }
    p.restore();

    // Vignette.
    QRadialGradient dark(width / 2.0, height / 2.0, width * 0.75);
    dark.setColorAt(0.6, QColor(0, 0, 0, 0));
    dark.setColorAt(1, QColor(0, 0, 0, 120));
    p.fillRect(img.rect(), dark);

    // The top band and its gold edge.
    const qreal bandH = 134 * u;
    p.fillRect(QRectF(0, 0, width, bandH),
               ArtKit::vertical(QRectF(0, 0, width, bandH), QColor(0x1E, 0x05, 0x05, 210), QColor(0x2A, 0x08, 0x06, 120)));
    // The colours vary along x alone, so the same brush also serves the shelf's edge further down.
    QLinearGradient edge(0, 0, width, 0);
    edge.setColorAt(0, QColor(0xA8, 0x6A, 0x12, 0));
    edge.setColorAt(0.2, Palette::gold);
    edge.setColorAt(0.5, Palette::goldLight);
    edge.setColorAt(0.8, Palette::gold);
    edge.setColorAt(1, QColor(0xA8, 0x6A, 0x12, 0));
    p.fillRect(QRectF(0, bandH, width, 3 * u), edge);

    // The wooden shelf of the buttons.
    const qreal shelfTop = height - 176 * u;
    const QRectF shelf(0, shelfTop, width, height - shelfTop);
    p.fillRect(shelf, ArtKit::vertical(shelf, QColor(0x6A, 0x34, 0x14), QColor(0x2A, 0x12, 0x06)));
    p.save();
    p.setPen(QPen(QColor(0, 0, 0, 40), 2 * u));
    for (qreal y = shelfTop + 22 * u; y < height; y += 26 * u) {
        QPainterPath grain;
        grain.moveTo(0, y);
        // Adding y to the phase shifts the wave from one grain line to the next, so the lines do
        // not run parallel.
        for (qreal x = 0; x <= width; x += 60 * u)
            grain.lineTo(x, y + 3 * u * qSin(x / (90 * u) + y));
        p.drawPath(grain);
    }
    p.restore();
    p.fillRect(QRectF(0, shelfTop - 3 * u, width, 5 * u), edge);
    p.fillRect(QRectF(0, shelfTop + 2 * u, width, 10 * u),
               ArtKit::vertical(QRectF(0, shelfTop, width, 10 * u), QColor(0, 0, 0, 90), QColor(0, 0, 0, 0)));
    p.end();
    return img;
}

QImage BackgroundPainter::tableBackground(int width, int height)
{
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    ArtKit::setup(p);
    const qreal u = height / 768.0;

    p.fillRect(img.rect(), Palette::feltDark);
    QRadialGradient light(width / 2.0, height * 0.48, width * 0.6);
    light.setColorAt(0, QColor(0x2E, 0x9A, 0x5A));
    light.setColorAt(0.55, Palette::felt);
    light.setColorAt(1, Palette::feltDark);
    p.fillRect(img.rect(), light);

    // The weave of the felt.
    p.save();
    p.setPen(QPen(QColor(0, 0, 0, 14), 1 * u));
    // The lines lean left as they fall, so d must run to width + height to reach the bottom right
    // corner.
    for (qreal d = 0; d < width + height; d += 6 * u)
        p.drawLine(QPointF(d, 0), QPointF(d - height, height));
    p.restore();

    // A thin gold oval where the deck and the piles lie.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xF6, 0xC4, 0x4F, 60), 3 * u));
    // Shares its centre with the light above; at 1280 by 768 the radii are about 422 and 200.
    p.drawEllipse(QPointF(width / 2.0, height * 0.48), width * 0.33, height * 0.26);
    p.restore();

    // The wooden rim and its shadow on the cloth.
    const qreal rim = 14 * u;
    QPainterPath frame;
    frame.addRect(img.rect());
    QPainterPath inner;
    inner.addRoundedRect(QRectF(rim, rim, width - 2 * rim, height - 2 * rim), 24 * u, 24 * u);
    // Only the ring outside the rounded opening is filled, which leaves the cloth untouched.
    p.fillPath(frame.subtracted(inner), ArtKit::vertical(img.rect(), Palette::wood, QColor(0x3A, 0x1A, 0x08)));
    // This wide dark stroke lies half on the wood and half on the cloth; the thin gold line must
    // follow it to stay visible.
    p.setPen(QPen(QColor(0, 0, 0, 90), 6 * u));
    p.setBrush(Qt::NoBrush);
    p.drawPath(inner);
    p.setPen(QPen(Palette::goldDark, 1.5 * u));
    p.drawPath(inner);
    p.end();
    return img;
}
