/*
 * Paints the welcome screen's pictures in code at fixed pixel sizes. draw() picks one by name.
 * Both splashes come from one routine that lays wall, table, cards, coins, title and vignette over
 * each other around a shared horizontal centre, so its order of calls is the stacking order. The
 * sign-in panel is drawn on its own, with transparent corners. The helpers hold no state between
 * calls and derive their main shapes from the rectangle or size they are given.
 */
#include "WelcomePainter.h"

#include "ArtKit.h"
#include "CardPainter.h"

#include <QPainter>
#include <QtMath>

namespace {

constexpr int SPLASH_W = 1280;
constexpr int SPLASH_H = 720;

// The room: warm darkness around a lamp, with a faint lattice on the wall.
void room(QPainter &p, const QRectF &r, qreal lampX)
{
    QRadialGradient wall(lampX, r.height() * 0.28, r.width() * 0.75);
    wall.setColorAt(0, QColor(0x8E, 0x26, 0x14));
    wall.setColorAt(0.45, QColor(0x55, 0x12, 0x0A));
    wall.setColorAt(1, QColor(0x1C, 0x06, 0x04));
    p.fillRect(r, wall);

    p.save();
    p.setPen(QPen(QColor(0xFF, 0xC8, 0x60, 20), 1.5));
    // Each diagonal shifts sideways by the full height, so d has to run past the right edge by
    // that much. At 1280 by 720 the line starting at x 1980 on top reaches x 1260 at the bottom;
    // stopping at the width would leave gaps on the right.
    for (qreal d = -r.height(); d < r.width() + r.height(); d += 36) {
        p.drawLine(QPointF(d, 0), QPointF(d - r.height(), r.height()));
        p.drawLine(QPointF(d - r.height(), 0), QPointF(d, r.height()));
    }
    p.restore();

    // Rays of the lamp.
    p.save();
    p.setPen(Qt::NoPen);
    // The lamp sits above the picture, at y -108 for a height of 720, so the point where the rays
    // meet stays out of view.
    const QPointF lamp(lampX, -r.height() * 0.15);
    for (int i = -6; i <= 6; ++i) {
        // Ninety degrees points straight down because y grows downwards. The rays start 9 degrees
        // apart, from 36 to 144, and each is 3.2 degrees wide, which leaves dark gaps between
        // them.
        const qreal a = qDegreesToRadians(90.0 + i * 9.0);
        const qreal a2 = a + qDegreesToRadians(3.2);
        const qreal len = r.height() * 1.4;
        QPainterPath ray;
        ray.moveTo(lamp);
        ray.lineTo(lamp + QPointF(qCos(a) * len, qSin(a) * len));
        ray.lineTo(lamp + QPointF(qCos(a2) * len, qSin(a2) * len));
        ray.closeSubpath();
        QRadialGradient g(lamp, len);
        g.setColorAt(0, QColor(0xFF, 0xE0, 0x9A, 34));
        // Alpha reaches zero at the ray's full length, so its cut end shows no edge.
        g.setColorAt(1, QColor(0xFF, 0xE0, 0x9A, 0));
        p.setBrush(g);
        p.drawPath(ray);
    }
    p.restore();
}

// The card table: a wooden rim around green felt, seen from the side.
void table(QPainter &p, const QRectF &r, qreal centreX)
{
    // The ellipse is wider than the picture and runs below it: at 720 high it spans y 475 to 1037,
    // so only its upper arc is seen.
    const QRectF rim(centreX - r.width() * 0.62, r.height() * 0.66, r.width() * 1.24, r.height() * 0.78);
    QPainterPath rimPath;
    rimPath.addEllipse(rim);
    ArtKit::shadow(p, rimPath, -6, 18, 120);
    p.setPen(Qt::NoPen);
    QLinearGradient wood(rim.topLeft(), rim.bottomLeft());
    wood.setColorAt(0, QColor(0xB0, 0x62, 0x2A));
    wood.setColorAt(0.12, QColor(0x6A, 0x30, 0x12));
    wood.setColorAt(1, QColor(0x2A, 0x10, 0x06));
    p.setBrush(wood);
    p.drawPath(rimPath);
    // The inset leaves the wooden rim showing at the top and sides. The bottom needs none, as it
    // lies below the picture.
    const QRectF feltRect = rim.adjusted(r.width() * 0.03, r.height() * 0.035, -r.width() * 0.03, 0);
    QRadialGradient felt(centreX, feltRect.top() + feltRect.height() * 0.2, feltRect.width() * 0.5);
    felt.setColorAt(0, QColor(0x2E, 0x9A, 0x58));
    felt.setColorAt(0.6, Palette::felt);
    felt.setColorAt(1, Palette::feltDark);
    p.setBrush(felt);
    p.drawEllipse(feltRect);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xF6, 0xC4, 0x4F, 90), 3));
    p.drawEllipse(feltRect.adjusted(26, 18, -26, 0));
}

// A fan of cards: a set of sevens and a run of hearts, as a winning hand.
void cardFan(QPainter &p, const QPointF &pivot, qreal cardHeight)
{
    // Each pair is rank, then suit: three sevens of different suits, then 9, 10 and 11 sharing
    // suit 4.
    const QList<QPair<int, int>> hand{{7, 1}, {7, 3}, {7, 4}, {9, 4}, {10, 4}, {11, 4}};
    const qreal scale = cardHeight / CardPainter::HEIGHT;
    const qreal w = CardPainter::WIDTH * scale;
    const qreal spread = 11;
    for (int i = 0; i < hand.size(); ++i) {
        // Centres the fan on the upright. Six cards give -27.5, -16.5, -5.5, 5.5, 16.5 and 27.5
        // degrees; dividing by 2.0 keeps the half step that an integer division would drop.
        const qreal angle = (i - (hand.size() - 1) / 2.0) * spread;
        p.save();
        p.translate(pivot);
        p.rotate(angle);
        // The card stands just above the pivot, its lower edge 5% of its height away, so rotation
        // spreads the tops and keeps the bottoms together. The save and restore around each card
        // stop the angles from adding up.
        const QRectF card(-w / 2, -cardHeight * 1.05, w, cardHeight);
        QPainterPath shape;
        shape.addRoundedRect(card, 10 * scale * 3, 10 * scale * 3);
        ArtKit::shadow(p, shape, 6, 8, 110);
        p.drawImage(card, CardPainter::face(hand[i].first, hand[i].second));
        p.restore();
    }
}

// Builds the stack from the bottom up, so each coin covers part of the one beneath. Only the last,
// topmost coin gets the letter. With radius 32.4 and five coins the top one sits about 44 pixels
// above base; a count of zero draws nothing.
void coinStack(QPainter &p, const QPointF &base, qreal radius, int count)
{
    for (int i = 0; i < count; ++i)
        ArtKit::coin(p, base + QPointF(0, -i * radius * 0.34), radius, i == count - 1 ? QStringLiteral("B") : QString());
}

// The name of the game: KELDORA in gold over a red ribbon reading TÁ LẢ.
void title(QPainter &p, const QPointF &centre, qreal size)
{
    const QFont big = ArtKit::font(size, QFont::Black);
    const QRectF nameBox(centre.x() - size * 5, centre.y() - size * 0.75, size * 10, size * 1.3);
    ArtKit::outlinedText(p, nameBox, QStringLiteral("KELDORA"), big, Palette::gold, Palette::brown, size * 0.07);

    const qreal rw = size * 4.6, rh = size * 0.78;
    // Starts 0.62 of size below the centre, just under the name's box, which ends at 0.55.
    const QRectF ribbon(centre.x() - rw / 2, centre.y() + size * 0.62, rw, rh);
    QPainterPath band;
    // The outline runs clockwise from the upper left tail tip. The tips reach half the ribbon's
    // height beyond its rectangle and the notches cut back to a fifth, giving forked ends outside
    // the area used for the text.
    band.moveTo(ribbon.left() - rh * 0.5, ribbon.top() + rh * 0.15);
    band.lineTo(ribbon.left(), ribbon.top());
    band.lineTo(ribbon.right(), ribbon.top());
    band.lineTo(ribbon.right() + rh * 0.5, ribbon.top() + rh * 0.15);
    band.lineTo(ribbon.right() + rh * 0.2, ribbon.center().y() + rh * 0.1);
    band.lineTo(ribbon.right() + rh * 0.5, ribbon.bottom() + rh * 0.1);
    band.lineTo(ribbon.right(), ribbon.bottom());
    band.lineTo(ribbon.left(), ribbon.bottom());
    band.lineTo(ribbon.left() - rh * 0.5, ribbon.bottom() + rh * 0.1);
    band.lineTo(ribbon.left() - rh * 0.2, ribbon.center().y() + rh * 0.1);
    band.closeSubpath();
    ArtKit::shadow(p, band, 4, 4, 100);
    p.save();
    p.setPen(QPen(Palette::goldLight, size * 0.04));
    p.setBrush(ArtKit::vertical(ribbon, QColor(0xE0, 0x32, 0x3A), Palette::redDark));
    p.drawPath(band);
    p.restore();
    ArtKit::outlinedText(p, ribbon, QStringLiteral("TÁ LẢ  ·  PHỎM"), ArtKit::font(rh * 0.56, QFont::ExtraBold),
                         Palette::cream, Palette::redDark, rh * 0.05);
    // Sparkles round the name.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xF2, 0xC0, 220));
    // Offsets are in units of size, so the sparkles keep their places around the name when it is
    // scaled.
    for (const QPointF &s : {QPointF(-2.6, -0.7), QPointF(2.5, -0.55), QPointF(2.85, 0.2), QPointF(-2.95, 0.1)})
        p.drawPath(ArtKit::star(centre + s * size, size * 0.16, size * 0.04, 4, 0));
    p.restore();
}

} // namespace

// Each name here needs a matching branch in draw(); one without it would yield a null image.
QStringList WelcomePainter::names()
{
    return {QStringLiteral("splash"), QStringLiteral("splash_login"), QStringLiteral("login_form")};
}

QImage WelcomePainter::draw(const QString &name)
{
    if (name == QLatin1String("splash"))
        return splash(false);
    if (name == QLatin1String("splash_login"))
        return splash(true);
    if (name == QLatin1String("login_form"))
        return loginForm();
    return {};
}

QImage WelcomePainter::splash(bool forSignIn)
{
    // A new QImage holds uninitialised pixels. room() has to come first because its opaque wall
    // fills the whole picture.
    QImage img(SPLASH_W, SPLASH_H, QImage::Format_RGB32);
    QPainter p(&img);
    ArtKit::setup(p);
    const QRectF r(0, 0, SPLASH_W, SPLASH_H);
    // Behind the sign-in panel the scene stands on the left, clear of the
    // panel on the right.
    const qreal cx = forSignIn ? SPLASH_W * 0.33 : SPLASH_W * 0.5;
    room(p, r, cx);
    table(p, r, cx);
    cardFan(p, QPointF(cx, SPLASH_H * 0.80), SPLASH_H * 0.34);
    // The stacks stand beside the fan at distances taken from the height. In the sign-in version
    // cx is 422.4, so this one, 302.4 to the left, is still inside the picture at x 120.
    coinStack(p, QPointF(cx - SPLASH_H * 0.42, SPLASH_H * 0.80), SPLASH_H * 0.045, 5);
    coinStack(p, QPointF(cx + SPLASH_H * 0.43, SPLASH_H * 0.81), SPLASH_H * 0.045, 3);
    coinStack(p, QPointF(cx + SPLASH_H * 0.52, SPLASH_H * 0.84), SPLASH_H * 0.04, 2);
    title(p, QPointF(cx, SPLASH_H * 0.2), SPLASH_H * 0.12);
    // A soft vignette pulls the eye to the middle.
    QRadialGradient v(cx, SPLASH_H * 0.5, SPLASH_W * 0.7);
    // Clear out to 55% of the radius, about 493 pixels from the middle, then darkening outwards.
    // It is painted last so that it dims the whole scene evenly.
    v.setColorAt(0.55, QColor(0, 0, 0, 0));
    v.setColorAt(1, QColor(0, 0, 0, 150));
    p.fillRect(r, v);
    return img;
}

QImage WelcomePainter::loginForm()
{
    // Square, so that the panel's short and tall forms stretch it alike.
    const int side = 600;
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    // Clears the uninitialised pixels; the margin and the areas outside the rounded corners are
    // never painted and must stay transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    ArtKit::setup(p);
    const QRectF r(6, 6, side - 12, side - 12);
    QPainterPath body;
    body.addRoundedRect(r, 22, 22);
    p.setPen(Qt::NoPen);
    QLinearGradient rim(r.topLeft(), r.bottomLeft());
    rim.setColorAt(0, Palette::goldLight);
    rim.setColorAt(0.5, Palette::gold);
    rim.setColorAt(1, Palette::goldDark);
    p.setBrush(rim);
    p.drawPath(body);
    // The body was filled with gold as a whole, so this inset leaves a 7 pixel rim. The dark fill
    // is slightly translucent and lets a little of that gold through, and its smaller corner
    // radius keeps the rim's width nearly even round the corners.
    const QRectF in = r.adjusted(7, 7, -7, -7);
    QLinearGradient g(in.topLeft(), in.bottomLeft());
    g.setColorAt(0, QColor(0x5A, 0x24, 0x10, 236));
    g.setColorAt(1, QColor(0x24, 0x0C, 0x05, 236));
    p.setBrush(g);
    p.drawRoundedRect(in, 16, 16);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xF6, 0xC4, 0x4F, 110), 2));
    p.drawRoundedRect(in.adjusted(9, 9, -9, -9), 11, 11);
    ArtKit::highlight(p, in, 16, 40);
    return img;
}
