/*
 * Draws the game's icons from vector shapes and returns them as images with transparent
 * backgrounds. Small helpers build painter paths, ink() and cardGlyph() paint them, and glyph()
 * combines them by icon name on a 100 x 100 canvas. icon() sends the two chat names to chatTab()
 * and the rest to medallionIcon(), which handles a few special names itself, then scales the
 * painter, lays a coloured medallion where one is wanted and calls glyph() on top. Shapes overlap
 * in painting order, so moving a call changes which one is in front.
 */
#include "IconPainter.h"

#include "ArtKit.h"
#include "CardPainter.h"

#include <QHash>
#include <QPainter>
#include <QtMath>

namespace {
const QColor white(0xFF, 0xFF, 0xFF);

// Fills a glyph shape in white with a soft dark edge below it.
void ink(QPainter &p, const QPainterPath &path, const QColor &fill = white)
{
    p.save();
    p.setPen(Qt::NoPen);
    // The shadow offset is in the painter's current units: 2.5 hundredths of the icon under a
    // scaled painter, but 2.5 pixels in chatTab(), which paints unscaled.
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawPath(path.translated(0, 2.5));
    // The gradient spans the path's own bounds, so a small glyph gets the same full shading as a
    // large one. White ends in a bluish grey; other fills end in a darker tone of themselves.
    QLinearGradient g(0, path.boundingRect().top(), 0, path.boundingRect().bottom());
    g.setColorAt(0, fill.lighter(104));
    g.setColorAt(1, fill == white ? QColor(0xE4, 0xE8, 0xF0) : fill.darker(118));
    p.setBrush(g);
    p.drawPath(path);
    p.restore();
}

// Turns a centre line into an outline of the given total width. Lines can then be united with or
// cut from other shapes and filled by ink(), which draws without a pen. Round and square caps add
// half the width at each open end; a flat cap stops at the end point.
QPainterPath stroke(const QPainterPath &path, qreal width, Qt::PenCapStyle cap = Qt::RoundCap)
{
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(cap);
    s.setJoinStyle(Qt::RoundJoin);
    return s.createStroke(path);
}

QPainterPath rounded(const QRectF &r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QPainterPath circle(const QPointF &c, qreal radius)
{
    QPainterPath path;
    path.addEllipse(c, radius, radius);
    return path;
}

// Head and shoulders around c, reaching 25 * s above it, 24 * s below and 22 * s to each side.
// With s = 1 and c = (42, 54) the head covers y 29 to 51 and the body 53 to 78, so a gap of 2
// separates them and the union keeps two pieces.
QPainterPath person(const QPointF &c, qreal s)
{
    QPainterPath path;
    path.addEllipse(QPointF(c.x(), c.y() - 14 * s), 11 * s, 11 * s);
    QPainterPath body;
    body.moveTo(c.x() - 22 * s, c.y() + 24 * s);
    body.cubicTo(c.x() - 22 * s, c.y() + 2 * s, c.x() - 12 * s, c.y() - 1 * s, c.x(), c.y() - 1 * s);
    body.cubicTo(c.x() + 12 * s, c.y() - 1 * s, c.x() + 22 * s, c.y() + 2 * s, c.x() + 22 * s, c.y() + 24 * s);
    body.closeSubpath();
    return path.united(body);
}

// The angle follows the painter's axes, where y grows downwards: 0 points right, 90 down, -90 up.
// The base lies size behind the tip and is 1.4 * size wide: tip (82, 50), angle 0 and size 16 give
// base corners at x = 66, y = 38.8 and 61.2. A shaft should end near the base, or its blunt end
// would show beside the point.
QPainterPath arrowHead(const QPointF &tip, qreal angleDeg, qreal size)
{
    QPainterPath path;
    const qreal a = qDegreesToRadians(angleDeg);
    const QPointF dir(qCos(a), qSin(a));
    const QPointF n(-dir.y(), dir.x());
    path.moveTo(tip);
    path.lineTo(tip - dir * size + n * size * 0.7);
    path.lineTo(tip - dir * size - n * size * 0.7);
    path.closeSubpath();
    return path;
}

QPainterPath speaker()
{
    QPainterPath path;
    path.moveTo(24, 40);
    path.lineTo(36, 40);
    path.lineTo(52, 26);
    path.lineTo(52, 74);
    path.lineTo(36, 60);
    path.lineTo(24, 60);
    path.closeSubpath();
    return path;
}

// The 12 units below the screen hold the button. For r = (34, 18, 32, 64) the screen runs from y
// 27 to 70 and the button sits at y 76. The margins are fixed and do not scale with r, so a much
// smaller r would leave no room for a screen.
QPainterPath phone(const QRectF &r)
{
    QPainterPath path = rounded(r, 7);
    QPainterPath screen = rounded(r.adjusted(4, 9, -4, -12), 2);
    path = path.subtracted(screen);
    path.addEllipse(QPointF(r.center().x(), r.bottom() - 6), 2.6, 2.6);
    return path;
}

// Either shackle is an arch with two legs, stroked 8 wide and joined to the body. When open it is
// shifted to the right: one leg stays in the body at x 62, while the other, at x 88, ends at y 38,
// clear of the body's top at 46.
QPainterPath padlock(bool open)
{
    QPainterPath body = rounded(QRectF(28, 46, 44, 34), 6);
    QPainterPath shackle;
    if (open) {
        shackle.moveTo(62, 46);
        shackle.lineTo(62, 32);
        // Qt arc angles run counter-clockwise from 3 o'clock, so 180 with a sweep of -180 goes
        // from the left end over the top to the right end. The arc begins at (62, 32), where the
        // line before it stopped; a mismatch would add a joining line.
        shackle.arcTo(QRectF(62, 18, 26, 28), 180, -180);
        shackle.lineTo(88, 38);
    } else {
        shackle.moveTo(38, 46);
        shackle.lineTo(38, 34);
        shackle.arcTo(QRectF(38, 20, 24, 28), 180, -180);
        shackle.lineTo(62, 46);
    }
    QPainterPath path = body.united(stroke(shackle, 8));
    QPainterPath hole = circle(QPointF(50, 60), 4.5);
    hole.addRect(QRectF(48, 60, 4, 10));
    return path.subtracted(hole);
}

QPainterPath gear(const QPointF &c, qreal r)
{
    QPainterPath path;
    const int teeth = 8;
    // Walks round the rim in 16 steps of 22.5 degrees, alternating between radius r for a tooth
    // and 0.78 * r for a gap. A step adds an edge 16 degrees wide: step 0 covers -8 to 8 and step
    // 1 covers 14.5 to 30.5, so the slanted flank takes the 6.5 degrees between them.
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal a0 = qDegreesToRadians(i * 180.0 / teeth - 8);
        const qreal a1 = qDegreesToRadians(i * 180.0 / teeth + 8);
        const qreal rr = (i % 2) ? r * 0.78 : r;
        const QPointF p0(c.x() + rr * qCos(a0), c.y() + rr * qSin(a0));
        const QPointF p1(c.x() + rr * qCos(a1), c.y() + rr * qSin(a1));
        if (i == 0)
            path.moveTo(p0);
        else
            path.lineTo(p0);
        path.lineTo(p1);
    }
    path.closeSubpath();
    return path.subtracted(circle(c, r * 0.36));
}

// The position is an anchor, not the mark's corner: the line starts 16 * s to its left, turns 12 *
// s below it and ends 18 * s to the right and 14 * s above. The thickness grows with s too, unlike
// cross() and plus(), which take a separate width.
QPainterPath checkMark(const QPointF &at, qreal s)
{
    QPainterPath path;
    path.moveTo(at.x() - 16 * s, at.y());
    path.lineTo(at.x() - 4 * s, at.y() + 12 * s);
    path.lineTo(at.x() + 18 * s, at.y() - 14 * s);
    return stroke(path, 9 * s);
}

QPainterPath cross(const QPointF &c, qreal s, qreal width)
{
    QPainterPath path;
    path.moveTo(c.x() - s, c.y() - s);
    path.lineTo(c.x() + s, c.y() + s);
    path.moveTo(c.x() + s, c.y() - s);
    path.lineTo(c.x() - s, c.y() + s);
    return stroke(path, width);
}

// Square caps carry the arms half a width past s: s = 11 and width = 7 reach 14.5 from the centre.
QPainterPath plus(const QPointF &c, qreal s, qreal width)
{
    QPainterPath path;
    path.moveTo(c.x() - s, c.y());
    path.lineTo(c.x() + s, c.y());
    path.moveTo(c.x(), c.y() - s);
    path.lineTo(c.x(), c.y() + s);
    return stroke(path, width, Qt::SquareCap);
}

// Draws 250 degrees of a circle and puts the head at the arc's end. Clockwise goes from 200 down
// to -50 and ends at the lower right, about (66, 71); the other way goes from -20 up to 230 and
// ends at the mirrored point, about (34, 71).
QPainterPath circularArrow(bool clockwise)
{
    const QPointF c(50, 52);
    const qreal r = 25;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    const qreal start = clockwise ? 200 : -20;
    const qreal sweep = clockwise ? -250 : 250;
    QPainterPath arc;
    // Without this move a line would join the arc to the path's default start at (0, 0).
    arc.arcMoveTo(box, start);
    arc.arcTo(box, start, sweep);
    const qreal end = qDegreesToRadians(start + sweep);
    // Tangent of the arc at its end, in the direction of travel.
    const QPointF dir = clockwise ? QPointF(qSin(end), qCos(end)) : QPointF(-qSin(end), -qCos(end));
    // The tip lies 10 units past the arc's end in the direction of travel. The head is 16 long, so
    // its base falls about 6 units back over the arc and covers the flat cap.
    const QPointF tip = arc.currentPosition() + dir * 10;
    return stroke(arc, 9, Qt::FlatCap).united(arrowHead(tip, qRadiansToDegrees(qAtan2(dir.y(), dir.x())), 16));
}

// A small playing card with a border and a suit in its middle.
void cardGlyph(QPainter &p, const QRectF &r, qreal angle, int suit)
{
    // With the origin at the card's centre, the card turns about its own middle and r gives its
    // place before rotation. The shadow offset turns with it, because it is drawn after the
    // rotation.
    p.save();
    p.translate(r.center());
    p.rotate(angle);
    const QRectF local(-r.width() / 2, -r.height() / 2, r.width(), r.height());
    QPainterPath body;
    body.addRoundedRect(local, r.width() * 0.14, r.width() * 0.14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawPath(body.translated(1.5, 2.5));
    p.setPen(QPen(QColor(0x8A, 0x70, 0x50), 1.6));
    p.setBrush(ArtKit::vertical(local, QColor(0xFF, 0xFF, 0xFF), QColor(0xEC, 0xE4, 0xD4)));
    p.drawPath(body);
    // A suit of 0 or less leaves the face blank; the calls here pass 1 or 4. Both axes scale by
    // half the card's width, so the pip keeps its proportions on a tall card.
    if (suit > 0) {
        p.scale(r.width() * 0.5, r.width() * 0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(CardPainter::isRed(suit) ? Palette::cardRed : Palette::cardBlack);
        p.drawPath(CardPainter::pip(suit));
    }
    p.restore();
}

// Medallion colour by icon name. The table is built on the first call and kept. A name without an
// entry gets the dark red default, so a new icon can be drawn before it has a colour of its own.
QColor baseColour(const QString &name)
{
    static const QHash<QString, QColor> colours = {
        {"icon_close", QColor(0xC8, 0x1E, 0x2B)},        {"icon_not_allow", QColor(0xC8, 0x1E, 0x2B)},
        {"icon_logout", QColor(0xC8, 0x1E, 0x2B)},       {"icon_report_error", QColor(0xD8, 0x5A, 0x12)},
        {"icon_ok", QColor(0x2E, 0x9A, 0x3C)},           {"icon_choi_ngay", QColor(0x2E, 0x9A, 0x3C)},
        {"icon_play", QColor(0x2E, 0x9A, 0x3C)},         {"icon_standup_ok", QColor(0x2E, 0x9A, 0x3C)},
        {"icon_score_playing", QColor(0x2E, 0x9A, 0x3C)}, {"icon_friend", QColor(0x2B, 0x6C, 0xD8)},
        {"icon_invite", QColor(0x2B, 0x6C, 0xD8)},       {"icon_contact", QColor(0x2B, 0x6C, 0xD8)},
        {"icon_information", QColor(0x2B, 0x6C, 0xD8)},  {"icon_invite_grey", QColor(0x80, 0x86, 0x90)},
        {"icon_sound_mute", QColor(0x80, 0x86, 0x90)},   {"icon_vibration_off", QColor(0x80, 0x86, 0x90)},
        {"icon_cskh", QColor(0x17, 0x9C, 0x9A)},         {"icon_cskh_avatar", QColor(0x17, 0x9C, 0x9A)},
        {"icon_mobile", QColor(0x17, 0x9C, 0x9A)},       {"icon_notify", QColor(0xE0, 0x7A, 0x12)},
        {"icon_event", QColor(0xD4, 0x2E, 0x78)},        {"icon_lucky_gift", QColor(0xD4, 0x2E, 0x78)},
        {"icon_gift_code", QColor(0xD4, 0x2E, 0x78)},    {"icon_online_gift", QColor(0xD4, 0x2E, 0x78)},
        {"icon_vip", QColor(0x7B, 0x3F, 0xC4)},          {"icon_vip_exchange", QColor(0x7B, 0x3F, 0xC4)},
        {"icon_exp", QColor(0x7B, 0x3F, 0xC4)},          {"icon_hint", QColor(0xE0, 0x9A, 0x12)},
        {"icon_pot", QColor(0xB8, 0x3A, 0x14)},          {"icon_lock", QColor(0x9A, 0x5A, 0x22)},
        {"icon_lock_open", QColor(0x9A, 0x5A, 0x22)},    {"icon_password", QColor(0x9A, 0x5A, 0x22)},
        {"icon_username", QColor(0x9A, 0x5A, 0x22)},     {"icon_setting_table", QColor(0x4A, 0x5A, 0x78)},
        {"icon_pause", QColor(0xE0, 0x7A, 0x12)},        {"icon_chat_show", QColor(0x1E, 0x7A, 0x45)},
        {"icon_chat_hide", QColor(0x1E, 0x7A, 0x45)},    {"icon_amc", QColor(0x1E, 0x7A, 0x45)},
        {"icon_get_card", QColor(0x1E, 0x7A, 0x45)},     {"icon_view_card", QColor(0x1E, 0x7A, 0x45)},
        {"icon_standup", QColor(0xC8, 0x1E, 0x2B)},      {"icon_user_playing", QColor(0x2B, 0x6C, 0xD8)},
        {"icon_score", QColor(0x2B, 0x6C, 0xD8)},        {"icon_sound_on", QColor(0x2E, 0x9A, 0x3C)},
        {"icon_vibration_on", QColor(0x2E, 0x9A, 0x3C)}, {"icon_rotate_left", QColor(0x2B, 0x6C, 0xD8)},
        {"icon_rotate_right", QColor(0x2B, 0x6C, 0xD8)},
    };
    return colours.value(name, QColor(0xB0, 0x16, 0x22));
}
} // namespace

// A name added here also needs a branch in glyph(), medallionIcon() or icon(). medallionIcon()
// does not look at the result of glyph(), so an ordinary name without a branch comes out as an
// empty medallion.
QStringList IconPainter::names()
{
    return {"icon_amc",           "icon_back_no_circle", "icon_button_bg",       "icon_chat_hide",
            "icon_chat_show",     "icon_choi_ngay",      "icon_close",           "icon_coin",
            "icon_contact",       "icon_cskh",           "icon_cskh_avatar",     "icon_cskh_coin",
            "icon_event",         "icon_exp",            "icon_friend",          "icon_friend_no_circle",
            "icon_get_card",      "icon_gift_code",      "icon_help_no_circle",  "icon_hint",
            "icon_indicator",     "icon_indicator_active", "icon_information",   "icon_invite",
            "icon_invite_grey",   "icon_lock",           "icon_lock_open",       "icon_logout",
            "icon_lucky_gift",    "icon_menu_no_circle", "icon_mobile",          "icon_not_allow",
            "icon_notify",        "icon_ok",             "icon_online_gift",     "icon_password",
            "icon_pause",         "icon_play",           "icon_pot",             "icon_report_error",
            "icon_rotate_left",   "icon_rotate_right",   "icon_score",           "icon_score_playing",
            "icon_setting_table", "icon_sound_mute",     "icon_sound_on",        "icon_standup",
            "icon_standup_ok",    "icon_top_0",          "icon_top_1",           "icon_top_2",
            "icon_topup_coin",    "icon_user_playing",   "icon_username",        "icon_vibration_off",
            "icon_vibration_on",  "icon_view_card",      "icon_vip",             "icon_vip_exchange"};
}

QImage IconPainter::buttonBackground(int width, int height)
{
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    ArtKit::setup(p);
    // The plate keeps 4 pixels free at either side, 3 above and 7 below, which leaves room for the
    // shadow. These margins are in pixels and do not grow with the image.
    const QRectF r(4, 3, width - 8, height - 10);
    QPainterPath shape;
    shape.addRoundedRect(r, r.height() / 2, r.height() / 2);
    ArtKit::shadow(p, shape, 4, 3, 120);
    ArtKit::glossyPanel(p, r, r.height() / 2, QColor(0xFF, 0xCF, 0x5A), QColor(0xB0, 0x6A, 0x10), height * 0.07);
    p.setPen(QPen(QColor(255, 255, 255, 120), 1.5));
    p.setBrush(Qt::NoBrush);
    const qreal in = height * 0.12;
    p.drawRoundedRect(r.adjusted(in, in, -in, -in), (r.height() - 2 * in) / 2, (r.height() - 2 * in) / 2);
    return img;
}

QImage IconPainter::playNowBanner(int height)
{
    // The lobby shows it at 230 x 68.12 units.
    const int width = qRound(height * 230.0 / 68.12);
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    ArtKit::setup(p);
    const qreal u = height / 100.0;
    const QRectF body(4 * u, 5 * u, width - 8 * u, height - 14 * u);
    QPainterPath shape;
    shape.addRoundedRect(body, body.height() / 2, body.height() / 2);
    ArtKit::shadow(p, shape, 4 * u, 3 * u, 130);
    ArtKit::glossyPanel(p, body, body.height() / 2, QColor(0x2E, 0xA8, 0x3E), Palette::goldDark, 7 * u);
    p.setPen(QPen(QColor(255, 235, 170, 150), 2 * u));
    p.setBrush(Qt::NoBrush);
    const qreal in = 12 * u;
    p.drawRoundedRect(body.adjusted(in, in, -in, -in), (body.height() - 2 * in) / 2, (body.height() - 2 * in) / 2);
    // Two cards fanned at the left end.
    p.save();
    // Here cardGlyph() works on a canvas tied to the plate's height. At height 100 the plate is 86
    // high, so one card unit is about 0.76 pixels. The second card is painted over the right side
    // of the first.
    p.translate(body.left() + body.height() * 0.22, body.top() + body.height() * 0.06);
    p.scale(body.height() / 100.0 * 0.88, body.height() / 100.0 * 0.88);
    cardGlyph(p, QRectF(14, 14, 34, 50), -14, 1);
    cardGlyph(p, QRectF(38, 12, 34, 50), 12, 4);
    p.restore();
    // The text starts one plate height from the left edge to clear the cards and stops 0.2 of it
    // before the right edge. These are image pixels, so the cards' transform has to be restored
    // first.
    const QRectF text(body.left() + body.height() * 1.0, body.top(), body.width() - body.height() * 1.2,
                      body.height() * 0.96);
    ArtKit::outlinedText(p, text, QStringLiteral("CHƠI NGAY"), ArtKit::font(body.height() * 0.46, QFont::Black),
                         Palette::goldLight, Palette::brown, body.height() * 0.07);
    return img;
}

// Paints one icon's symbol on a 100 x 100 canvas; the caller must have scaled the painter to it.
// Returns false, with nothing painted, for names that have no symbol. Some branches set the pen
// and brush directly and leave them changed, so code that paints after a call must set its own.
bool IconPainter::glyph(QPainter &p, const QString &n)
{
    const QPointF c(50, 50);
    if (n == "icon_close") {
        ink(p, cross(c, 17, 11));
    } else if (n == "icon_ok") {
        ink(p, checkMark(QPointF(50, 52), 1.3));
    } else if (n == "icon_not_allow") {
        QPainterPath ring = stroke(circle(c, 24), 8);
        QPainterPath bar;
        // The bar's ends lie on the ring's centre line: 17 units both ways is a distance of 24.04
        // from the centre, against a ring radius of 24.
        bar.moveTo(33, 33);
        bar.lineTo(67, 67);
        ink(p, ring.united(stroke(bar, 8)));
    } else if (n == "icon_back_no_circle") {
        QPainterPath path;
        path.moveTo(62, 20);
        path.lineTo(32, 50);
        path.lineTo(62, 80);
        ink(p, stroke(path, 14));
    } else if (n == "icon_menu_no_circle") {
        QPainterPath path;
        for (int i = 0; i < 3; ++i)
            path.addRoundedRect(QRectF(20, 26 + i * 20, 60, 10), 5, 5);
        ink(p, path);
    } else if (n == "icon_help_no_circle") {
        ink(p, ArtKit::textPath(QRectF(0, 0, 100, 100), "?", ArtKit::font(78, QFont::ExtraBold)));
    } else if (n == "icon_information") {
        QPainterPath path = circle(QPointF(50, 28), 7);
        path.addRoundedRect(QRectF(43, 40, 14, 38), 4, 4);
        ink(p, path);
    } else if (n == "icon_friend" || n == "icon_friend_no_circle") {
        ink(p, person(QPointF(64, 50), 0.85), QColor(0xD8, 0xE4, 0xF8));
        ink(p, person(QPointF(42, 54), 1.0));
    } else if (n == "icon_invite" || n == "icon_invite_grey") {
        ink(p, person(QPointF(42, 52), 1.0));
        ink(p, plus(QPointF(71, 40), 11, 7), n == "icon_invite" ? QColor(0xFF, 0xE0, 0x60) : white);
    } else if (n == "icon_username") {
        ink(p, person(QPointF(50, 52), 1.15));
    } else if (n == "icon_user_playing") {
        ink(p, person(QPointF(50, 50), 1.15));
        cardGlyph(p, QRectF(58, 54, 22, 32), 14, 4);
    } else if (n == "icon_cskh" || n == "icon_cskh_avatar") {
        ink(p, person(QPointF(50, 56), n == "icon_cskh" ? 1.0 : 1.1));
        // The headset is fitted round the head: the band is the upper half of a circle of radius
        // 20 about (50, 40), and the ear cups are centred on its ends at x 30 and 70. The
        // microphone arm curves from the right cup in towards the middle.
        QPainterPath band;
        band.arcMoveTo(QRectF(30, 20, 40, 40), 180);
        band.arcTo(QRectF(30, 20, 40, 40), 180, -180);
        QPainterPath set = stroke(band, 6);
        set.addRoundedRect(QRectF(25, 36, 10, 18), 4, 4);
        set.addRoundedRect(QRectF(65, 36, 10, 18), 4, 4);
        QPainterPath mic;
        mic.moveTo(70, 52);
        mic.quadTo(70, 64, 56, 64);
        set = set.united(stroke(mic, 4));
        ink(p, set, QColor(0xFF, 0xE0, 0x60));
    } else if (n == "icon_coin" || n == "icon_cskh_coin") {
        ArtKit::coin(p, c, 34);
    } else if (n == "icon_topup_coin") {
        ArtKit::coin(p, QPointF(44, 54), 30);
        QPainterPath plusBadge = circle(QPointF(72, 30), 15);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2E, 0x9A, 0x3C));
        p.drawPath(plusBadge);
        ink(p, plus(QPointF(72, 30), 8, 5));
    } else if (n == "icon_lock" || n == "icon_lock_open") {
        ink(p, padlock(n == "icon_lock_open"));
    } else if (n == "icon_password") {
        QPainterPath key = circle(QPointF(34, 44), 16).subtracted(circle(QPointF(34, 44), 6));
        key.addRoundedRect(QRectF(44, 40, 36, 9), 3, 3);
        key.addRect(QRectF(66, 46, 7, 14));
        key.addRect(QRectF(56, 46, 6, 10));
        ink(p, key.simplified());
    } else if (n == "icon_logout") {
        QPainterPath door;
        door.moveTo(50, 24);
        door.lineTo(28, 24);
        door.lineTo(28, 76);
        door.lineTo(50, 76);
        QPainterPath path = stroke(door, 8);
        QPainterPath shaft;
        shaft.moveTo(42, 50);
        shaft.lineTo(68, 50);
        path = path.united(stroke(shaft, 9)).united(arrowHead(QPointF(82, 50), 0, 16));
        ink(p, path);
    } else if (n == "icon_mobile") {
        ink(p, phone(QRectF(34, 18, 32, 64)));
    } else if (n == "icon_contact") {
        QPainterPath book = rounded(QRectF(28, 20, 46, 60), 6);
        QPainterPath inner = person(QPointF(52, 50), 0.7);
        // Cutting the figure out lets the medallion's colour show through as the picture on the
        // cover.
        book = book.subtracted(inner);
        for (int i = 0; i < 3; ++i)
            book.addRoundedRect(QRectF(22, 30 + i * 15, 12, 5), 2, 2);
        ink(p, book);
    } else if (n == "icon_notify") {
        QPainterPath bell;
        bell.moveTo(50, 20);
        bell.cubicTo(34, 20, 30, 36, 30, 50);
        bell.lineTo(24, 68);
        bell.lineTo(76, 68);
        bell.lineTo(70, 50);
        bell.cubicTo(70, 36, 66, 20, 50, 20);
        bell.addEllipse(QPointF(50, 74), 7, 7);
        bell.addEllipse(QPointF(50, 18), 4, 4);
        ink(p, bell.simplified());
    } else if (n == "icon_event") {
        ink(p, ArtKit::star(QPointF(50, 52), 32, 14));
        ink(p, ArtKit::star(QPointF(50, 52), 14, 6), QColor(0xFF, 0xD8, 0x50));
    } else if (n == "icon_exp") {
        ink(p, ArtKit::star(QPointF(50, 40), 24, 11), QColor(0xFF, 0xD8, 0x50));
        ink(p, ArtKit::textPath(QRectF(0, 60, 100, 24), "EXP", ArtKit::font(24, QFont::ExtraBold)));
    } else if (n == "icon_lucky_gift") {
        // The lucky-gift wheel with its pointer.
        const QPointF w(50, 54);
        const QColor cells[4] = {QColor(0xFF, 0xD8, 0x50), QColor(0xF0, 0x4A, 0x50), QColor(0x4A, 0xA8, 0xF0),
                                 QColor(0x6A, 0xD0, 0x6A)};
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawEllipse(w + QPointF(0, 2.5), 30, 30);
        for (int i = 0; i < 8; ++i) {
            p.setBrush(cells[i % 4]);
            // drawPie() takes sixteenths of a degree, so a slice spans 45 * 16 = 720. Four colours
            // over eight slices give opposite slices the same colour.
            p.drawPie(QRectF(w.x() - 28, w.y() - 28, 56, 56), i * 45 * 16, 45 * 16);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 4));
        p.drawEllipse(w, 28, 28);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        for (int i = 0; i < 8; ++i) {
            // The extra 22.5 degrees put the dots at the middle of the slices instead of on their
            // borders.
            const qreal a = qDegreesToRadians(i * 45.0 + 22.5);
            p.drawEllipse(w + QPointF(28 * qCos(a), 28 * qSin(a)), 2.2, 2.2);
        }
        p.setBrush(ArtKit::vertical(QRectF(42, 46, 16, 16), Palette::goldLight, Palette::goldDark));
        p.drawEllipse(w, 7, 7);
        p.restore();
        QPainterPath pointer;
        pointer.moveTo(42, 14);
        pointer.lineTo(58, 14);
        // The tip reaches y 32, inside the wheel's top at 26, so the pointer has to be painted
        // after the wheel.
        pointer.lineTo(50, 32);
        pointer.closeSubpath();
        ink(p, pointer);
    } else if (n == "icon_gift_code" || n == "icon_online_gift") {
        QPainterPath box = rounded(QRectF(24, 44, 52, 36), 4);
        box.addRoundedRect(QRectF(20, 34, 60, 14), 4, 4);
        ink(p, box.simplified());
        QPainterPath ribbon;
        ribbon.addRect(QRectF(45, 34, 10, 46));
        ribbon.addRect(QRectF(20, 40, 60, 0.1));
        QPainterPath bow;
        bow.moveTo(50, 34);
        bow.cubicTo(36, 14, 22, 30, 50, 34);
        bow.moveTo(50, 34);
        bow.cubicTo(64, 14, 78, 30, 50, 34);
        ink(p, ribbon.united(stroke(bow, 6)), QColor(0xFF, 0xD8, 0x50));
        if (n == "icon_online_gift") {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x2B, 0x6C, 0xD8));
            p.drawEllipse(QPointF(72, 70), 16, 16);
            QPainterPath hands;
            hands.moveTo(72, 60);
            hands.lineTo(72, 70);
            hands.lineTo(79, 74);
            ink(p, stroke(hands, 4).united(stroke(circle(QPointF(72, 70), 13), 3)));
        } else if (n == "icon_gift_code") {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x2E, 0x9A, 0x3C));
            p.drawRoundedRect(QRectF(50, 62, 36, 22), 4, 4);
            ink(p, ArtKit::textPath(QRectF(50, 62, 36, 22), "CODE", ArtKit::font(11, QFont::ExtraBold)));
        }
    } else if (n == "icon_hint") {
        QPainterPath bulb = circle(QPointF(50, 42), 20);
        bulb.addRoundedRect(QRectF(41, 56, 18, 14), 3, 3);
        ink(p, bulb.simplified(), QColor(0xFF, 0xF2, 0x90));
        QPainterPath base;
        base.addRoundedRect(QRectF(41, 70, 18, 5), 2, 2);
        base.addRoundedRect(QRectF(43, 77, 14, 5), 2, 2);
        ink(p, base);
    } else if (n == "icon_pause") {
        QPainterPath path = rounded(QRectF(32, 26, 13, 48), 4);
        path.addRoundedRect(QRectF(55, 26, 13, 48), 4, 4);
        ink(p, path);
    } else if (n == "icon_play" || n == "icon_choi_ngay") {
        if (n == "icon_choi_ngay") {
            cardGlyph(p, QRectF(24, 20, 30, 44), -14, 1);
            cardGlyph(p, QRectF(44, 18, 30, 44), 12, 4);
        }
        QPainterPath tri;
        // The corners average to (50, 50), which centres the triangle by weight. Centring its
        // bounds instead would move it 6 units left and make it look off balance.
        if (n == "icon_play") {
            tri.moveTo(38, 26);
            tri.lineTo(74, 50);
            tri.lineTo(38, 74);
        } else {
            tri.moveTo(46, 54);
            tri.lineTo(72, 68);
            tri.lineTo(46, 82);
        }
        tri.closeSubpath();
        // Stroking the outline 5 wide and adding the inside grows the triangle by 2.5 and rounds
        // its corners.
        ink(p, stroke(tri, 5).united(tri), n == "icon_play" ? white : QColor(0xFF, 0xD8, 0x50));
    } else if (n == "icon_pot") {
        for (int i = 0; i < 3; ++i)
            ArtKit::coin(p, QPointF(38 + i * 12, 34 - (i % 2) * 6), 11, "");
        QPainterPath bowl;
        bowl.moveTo(20, 44);
        bowl.lineTo(80, 44);
        bowl.cubicTo(80, 70, 66, 80, 50, 80);
        bowl.cubicTo(34, 80, 20, 70, 20, 44);
        bowl.addRoundedRect(QRectF(16, 40, 68, 9), 4, 4);
        ink(p, bowl.simplified(), QColor(0xFF, 0xD8, 0x50));
    } else if (n == "icon_report_error") {
        QPainterPath tri;
        tri.moveTo(50, 20);
        tri.lineTo(82, 76);
        tri.lineTo(18, 76);
        tri.closeSubpath();
        QPainterPath t = stroke(tri, 8).united(tri);
        QPainterPath mark;
        mark.addRoundedRect(QRectF(46, 38, 8, 22), 3, 3);
        mark.addEllipse(QPointF(50, 67), 4.5, 4.5);
        ink(p, t.subtracted(mark));
    } else if (n == "icon_rotate_left" || n == "icon_rotate_right") {
        ink(p, circularArrow(n == "icon_rotate_right"));
    } else if (n == "icon_score" || n == "icon_score_playing") {
        QPainterPath board = rounded(QRectF(28, 22, 44, 58), 5);
        QPainterPath lines;
        for (int i = 0; i < 4; ++i)
            lines.addRect(QRectF(35, 38 + i * 10, 30, 4));
        board = board.subtracted(lines);
        board.addRoundedRect(QRectF(40, 16, 20, 10), 3, 3);
        ink(p, board.simplified());
        if (n == "icon_score_playing") {
            QPainterPath pencil;
            pencil.moveTo(64, 76);
            pencil.lineTo(84, 50);
            ink(p, stroke(pencil, 8, Qt::FlatCap), QColor(0xFF, 0xD8, 0x50));
        }
    } else if (n == "icon_setting_table") {
        ink(p, gear(QPointF(50, 50), 28));
    } else if (n == "icon_sound_on" || n == "icon_sound_mute") {
        QPainterPath path = speaker();
        if (n == "icon_sound_on") {
            QPainterPath waves;
            // Both arcs go from 50 degrees above the horizontal to 50 below, opening to the right.
            // The arcMoveTo() before the second one keeps the waves apart; without it a line would
            // join them.
            waves.arcMoveTo(QRectF(44, 36, 20, 28), 50);
            waves.arcTo(QRectF(44, 36, 20, 28), 50, -100);
            waves.arcMoveTo(QRectF(42, 26, 34, 48), 50);
            waves.arcTo(QRectF(42, 26, 34, 48), 50, -100);
            path = path.united(stroke(waves, 6));
        } else {
            path = path.united(cross(QPointF(68, 50), 9, 6));
        }
        ink(p, path);
    } else if (n == "icon_vibration_on" || n == "icon_vibration_off") {
        QPainterPath path = phone(QRectF(36, 22, 28, 56));
        if (n == "icon_vibration_on") {
            QPainterPath w;
            w.moveTo(28, 38);
            w.lineTo(22, 44);
            w.lineTo(28, 50);
            w.lineTo(22, 56);
            w.lineTo(28, 62);
            w.moveTo(72, 38);
            w.lineTo(78, 44);
            w.lineTo(72, 50);
            w.lineTo(78, 56);
            w.lineTo(72, 62);
            path = path.united(stroke(w, 4));
        } else {
            QPainterPath bar;
            bar.moveTo(24, 24);
            bar.lineTo(76, 76);
            // Cutting a band 12 wide and then laying a bar 6 wide in it leaves a gap of 3 on both
            // sides, which keeps the bar visible against a phone of the same colour.
            path = path.subtracted(stroke(bar, 12)).united(stroke(bar, 6));
        }
        ink(p, path);
    } else if (n == "icon_standup" || n == "icon_standup_ok") {
        ink(p, person(QPointF(44, 56), 0.95));
        QPainterPath shaft;
        shaft.moveTo(74, 74);
        shaft.lineTo(74, 36);
        ink(p, stroke(shaft, 8).united(arrowHead(QPointF(74, 22), -90, 14)), QColor(0xFF, 0xD8, 0x50));
        if (n == "icon_standup_ok")
            ink(p, checkMark(QPointF(46, 74), 0.55), QColor(0xB8, 0xFF, 0xB0));
    } else if (n == "icon_top_0" || n == "icon_top_1" || n == "icon_top_2") {
        // The name ends in a zero-based place. The condition above limits it to 0 to 2, which
        // keeps it a valid index into metal. The number painted is one more: icon_top_0 is gold
        // and shows a 1.
        const int place = n.back().digitValue();
        const QColor metal[3] = {QColor(0xF6, 0xC4, 0x4F), QColor(0xC8, 0xCE, 0xD8), QColor(0xD0, 0x84, 0x4A)};
        QPainterPath ribbon;
        ribbon.moveTo(34, 12);
        ribbon.lineTo(46, 44);
        ribbon.lineTo(54, 44);
        ribbon.lineTo(66, 12);
        ribbon.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(ArtKit::vertical(ribbon.boundingRect(), QColor(0xD8, 0x2E, 0x3A), QColor(0x2B, 0x4C, 0xB0)));
        p.drawPath(ribbon);
        QPainterPath medal = circle(QPointF(50, 60), 26);
        ArtKit::shadow(p, medal, 2, 2);
        QRadialGradient g(42, 50, 36);
        g.setColorAt(0, metal[place].lighter(140));
        g.setColorAt(0.6, metal[place]);
        g.setColorAt(1, metal[place].darker(150));
        p.setBrush(g);
        p.drawPath(medal);
        p.setPen(QPen(metal[place].darker(130), 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(50, 60), 20, 20);
        ArtKit::outlinedText(p, QRectF(30, 40, 40, 40), QString::number(place + 1), ArtKit::font(32, QFont::ExtraBold),
                             white, metal[place].darker(170), 2.5);
    } else if (n == "icon_vip" || n == "icon_vip_exchange") {
        QPainterPath crown;
        crown.moveTo(24, 62);
        crown.lineTo(20, 28);
        crown.lineTo(36, 44);
        crown.lineTo(50, 22);
        crown.lineTo(64, 44);
        crown.lineTo(80, 28);
        crown.lineTo(76, 62);
        crown.closeSubpath();
        crown.addRoundedRect(QRectF(24, 64, 52, 9), 3, 3);
        ink(p, crown.simplified(), QColor(0xFF, 0xD8, 0x50));
        // The letters use the purple that baseColour() gives these icons, so they look cut out of
        // the crown.
        ink(p, ArtKit::textPath(QRectF(24, 42, 52, 22), "VIP", ArtKit::font(18, QFont::ExtraBold)),
            QColor(0x7B, 0x3F, 0xC4));
        if (n == "icon_vip_exchange") {
            QPainterPath arrows;
            arrows.moveTo(22, 84);
            arrows.lineTo(70, 84);
            ink(p, stroke(arrows, 5).united(arrowHead(QPointF(80, 84), 0, 10)));
        }
    } else if (n == "icon_chat_show" || n == "icon_chat_hide") {
        QPainterPath bubble = rounded(QRectF(20, 22, 60, 42), 14);
        QPainterPath tail;
        tail.moveTo(32, 60);
        tail.lineTo(26, 78);
        tail.lineTo(46, 62);
        tail.closeSubpath();
        bubble = bubble.united(tail);
        QPainterPath dots;
        for (int i = 0; i < 3; ++i)
            dots.addEllipse(QPointF(36 + i * 14, 43), 4.5, 4.5);
        ink(p, bubble.subtracted(dots));
        QPainterPath chevron;
        // With y growing downwards, a middle point at 74 between ends at 84 points the chevron up;
        // the other branch swaps the heights to point it down.
        if (n == "icon_chat_show") {
            chevron.moveTo(62, 84);
            chevron.lineTo(72, 74);
            chevron.lineTo(82, 84);
        } else {
            chevron.moveTo(62, 74);
            chevron.lineTo(72, 84);
            chevron.lineTo(82, 74);
        }
        ink(p, stroke(chevron, 6), QColor(0xFF, 0xD8, 0x50));
    } else if (n == "icon_amc") {
        cardGlyph(p, QRectF(18, 30, 28, 40), -10, 4);
        QPainterPath shaft;
        shaft.moveTo(44, 50);
        shaft.lineTo(58, 50);
        ink(p, stroke(shaft, 7).united(arrowHead(QPointF(68, 50), 0, 12)), QColor(0xFF, 0xD8, 0x50));
        cardGlyph(p, QRectF(58, 28, 28, 40), 10, 4);
    } else if (n == "icon_get_card") {
        cardGlyph(p, QRectF(32, 14, 36, 52), 0, 1);
        QPainterPath shaft;
        shaft.moveTo(50, 58);
        shaft.lineTo(50, 72);
        ink(p, stroke(shaft, 7).united(arrowHead(QPointF(50, 88), 90, 12)), QColor(0xFF, 0xD8, 0x50));
    } else if (n == "icon_view_card") {
        cardGlyph(p, QRectF(24, 16, 30, 44), -14, 1);
        cardGlyph(p, QRectF(46, 16, 30, 44), 14, 4);
        QPainterPath eye;
        eye.moveTo(22, 70);
        eye.quadTo(50, 48, 78, 70);
        eye.quadTo(50, 92, 22, 70);
        // The eye's curves peak at y 59 and 81, halfway to their control points, so a hole of
        // radius 8 about y 70 stays inside it. The ellipse added afterwards fills the middle as
        // the pupil.
        eye = eye.subtracted(circle(QPointF(50, 70), 8));
        eye.addEllipse(QPointF(50, 70), 4, 4);
        ink(p, eye);
    } else if (n == "icon_indicator" || n == "icon_indicator_active") {
        // medallionIcon() paints both indicators itself, without a glyph.
        return false;
    } else {
        return false;
    }
    return true;
}

// For ordinary icons size is the side of a square. For the chat tabs and the play banner it is the
// height, and the width follows from it; icon_button_bg comes out size * 2 wide and size * 5 / 6
// high, in whole pixels.
QImage IconPainter::icon(const QString &name, int size)
{
    if (name == "icon_chat_hide" || name == "icon_chat_show")
        return chatTab(name == "icon_chat_show", size);
    return medallionIcon(name, size);
}

// Goes straight to medallionIcon(), because icon() would answer this name with the tab shape.
QImage IconPainter::chatBubble(int size)
{
    return medallionIcon("icon_chat_show", size);
}

QImage IconPainter::medallionIcon(const QString &name, int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    ArtKit::setup(p);
    if (name == "icon_button_bg")
        return buttonBackground(size * 2, size * 5 / 6);
    if (name == "icon_choi_ngay")
        return playNowBanner(size);
    if (name == "icon_indicator" || name == "icon_indicator_active") {
        const bool active = name.endsWith("active");
        // Still in image pixels, as the painter is scaled only further down: at size 100 the dot
        // is 76 wide with a margin of 12.
        const QRectF r(size * 0.12, size * 0.12, size * 0.76, size * 0.76);
        QRadialGradient g(r.center().x() - r.width() * 0.15, r.top() + r.height() * 0.3, r.width() * 0.7);
        g.setColorAt(0, active ? Palette::goldLight : QColor(0xF0, 0xF0, 0xF0));
        g.setColorAt(1, active ? Palette::goldDark : QColor(0x8A, 0x8F, 0x98));
        p.setPen(QPen(QColor(0, 0, 0, 90), size * 0.05));
        p.setBrush(g);
        p.drawEllipse(r);
        return img;
    }
    p.scale(size / 100.0, size / 100.0);
    // Bare icons get no medallion: the coins and place medals are round shapes of their own, and
    // the _no_circle names get a halo instead.
    const bool bare = name.endsWith("_no_circle") || name == "icon_coin" || name == "icon_cskh_coin" ||
                      name.startsWith("icon_top_") || name == "icon_topup_coin";
    if (!bare)
        ArtKit::medallion(p, QRectF(0, 0, 100, 100), baseColour(name));
    if (name.endsWith("_no_circle")) {
        // Bare glyphs sit on busy backgrounds: give them a dark outline.
        QImage layer(size, size, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        QPainter lp(&layer);
        ArtKit::setup(lp);
        lp.scale(size / 100.0, size / 100.0);
        // Enlarges the glyph by 15 percent about the canvas centre: x = 20 lands on 15.5 and 50
        // stays put.
        lp.translate(50, 50);
        lp.scale(1.15, 1.15);
        lp.translate(-50, -50);
        glyph(lp, name);
        lp.end();
        // The layer is already at full pixel size, so the 100 unit scale on p must go, or it would
        // be applied twice.
        p.resetTransform();
        QImage halo = layer;
        QPainter hp(&halo);
        // SourceIn keeps the layer's alpha and replaces its colours, which turns the copy into a
        // brown silhouette.
        hp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        hp.fillRect(halo.rect(), QColor(0x3B, 0x20, 0x07, 200));
        hp.end();
        // The halo is stamped at offsets -d, 0 and d both ways, nine copies in all; size 160 gives
        // d = 4. The lower limit of 1 matters below size 40, where the division gives 0 and a step
        // of 0 would never end the loops.
        const int d = qMax(1, size / 40);
        for (int dx = -d; dx <= d; dx += d)
            for (int dy = -d; dy <= d; dy += d)
                p.drawImage(dx, dy, halo);
        p.drawImage(0, 0, layer);
        return img;
    }
    glyph(p, name);
    return img;
}

// The flag follows the icon name, not the strip's state: true, for icon_chat_show, gives the wide
// tab with the bubble, and false, for icon_chat_hide, the narrow one. At height 120 they are 90
// and 62 pixels wide.
QImage IconPainter::chatTab(bool showing, int height)
{
    // Flush with the screen's left edge: narrow with a back chevron while
    // the strip shows, wider with a speech bubble and a forward chevron once
    // the strip has slid away.
    const qreal h = height;
    const qreal w = std::round(h * (showing ? 45.0 / 60.0 : 26.0 / 50.0));
    QImage img(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    ArtKit::setup(p);
    // The painter stays unscaled here, so sizes and offsets below carry this factor, a hundredth
    // of the height.
    const qreal u = h / 100.0;
    // The panel starts 12 * u left of the image, as far as its corner radius, so its rounded left
    // corners fall outside and the tab looks flush with the edge. Its right side ends 3 * u inside
    // the image, since -12 + 9 = -3.
    ArtKit::glossyPanel(p, QRectF(-12 * u, 2 * u, w + 9 * u, h - 4 * u), 12 * u, Palette::felt, Palette::gold,
                        3.5 * u);
    QPainterPath chevron;
    if (showing) {
        const qreal cx = w * 0.42;
        QPainterPath bubble = rounded(QRectF(cx - 15 * u, 22 * u, 30 * u, 22 * u), 7 * u);
        QPainterPath tail;
        tail.moveTo(cx - 8 * u, 42 * u);
        tail.lineTo(cx - 11 * u, 52 * u);
        tail.lineTo(cx + 1 * u, 43 * u);
        tail.closeSubpath();
        QPainterPath dots;
        for (int i = 0; i < 3; ++i)
            dots.addEllipse(QPointF(cx - 8 * u + i * 8 * u, 33 * u), 2.4 * u, 2.4 * u);
        ink(p, bubble.united(tail).subtracted(dots));
        chevron.moveTo(cx - 6 * u, 60 * u);
        chevron.lineTo(cx + 6 * u, 70 * u);
        chevron.lineTo(cx - 6 * u, 80 * u);
    } else {
        const qreal cx = w * 0.45;
        chevron.moveTo(cx + 6 * u, 36 * u);
        chevron.lineTo(cx - 6 * u, 50 * u);
        chevron.lineTo(cx + 6 * u, 64 * u);
    }
    ink(p, stroke(chevron, 7 * u), Palette::goldLight);
    return img;
}
