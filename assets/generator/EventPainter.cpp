/*
 * Draws wide promotional banners, each a two-colour gradient strewn with stars inside a gold
 * frame, with coins and outlined text on top. field() makes the background for both public
 * painters, which then open a second painter on the returned image to add their own content. A
 * table ties each file name to its texts and colours: bannerNames() lists the names and banner()
 * looks one up.
 */
#include "EventPainter.h"

#include "ArtKit.h"

#include <QFontMetricsF>
#include <QRandomGenerator>

namespace {
// Layout numbers are written at single size and multiplied by this, so 700 x 143 becomes 1400 x
// 286 pixels. Star sizes and the star count do not follow it.
constexpr int kScale = 2;

struct Banner
{
    const char *file;
    const char *title;
    const char *subtitle;
    QColor top;
    QColor bottom;
};

const Banner BANNERS[] = {
    {"event_invitefb.jpg", "MỜI BẠN CÙNG CHƠI", "Nhận ngay triệu Bảo", QColor(0x2B, 0x6C, 0xD8),
     QColor(0x13, 0x34, 0x7A)},
    {"event_topup.jpg", "NẠP BẢO NHẬN THƯỞNG", "Thưởng thêm đến 50% mỗi lần nạp", QColor(0xC8, 0x1E, 0x2B),
     QColor(0x7A, 0x0E, 0x16)},
    {"event_tournament.jpg", "GIẢI ĐẤU TÁ LẢ", "Tranh tài mỗi tuần, nhận cúp vàng", QColor(0x1E, 0x7A, 0x45),
     QColor(0x0C, 0x3F, 0x22)},
};

// Stars scattered over the field, the same for every build.
void sparkles(QPainter &p, const QRectF &area, int count, quint32 seed)
{
    // A given seed repeats the same sequence, so one draw more or less in the loop moves the stars
    // after it. Sizes run from 3 to just under 10 pixels, alpha from 80 to 199.
    QRandomGenerator rng(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c(area.left() + rng.bounded(area.width()), area.top() + rng.bounded(area.height()));
        const qreal size = 3 + rng.bounded(7.0);
        p.setBrush(QColor(0xFF, 0xF0, 0xB0, 80 + rng.bounded(120)));
        p.drawPath(ArtKit::star(c, size, size * 0.45));
    }
}

QImage field(int w, int h, const QColor &top, const QColor &bottom, quint32 seed)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    ArtKit::setup(p);
    p.fillRect(img.rect(), ArtKit::vertical(img.rect(), top, bottom));
    sparkles(p, img.rect(), 40, seed);
    p.setPen(QPen(Palette::gold, 3 * kScale));
    // sparkles() leaves a star colour in the brush; unless it is cleared, the frame would be
    // filled and cover the field.
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(img.rect()).adjusted(4 * kScale, 4 * kScale, -4 * kScale, -4 * kScale), 10 * kScale,
                      10 * kScale);
    return img;
}
} // namespace

QStringList EventPainter::bannerNames()
{
    QStringList names;
    for (const Banner &b : BANNERS)
        names << QString::fromLatin1(b.file);
    return names;
}

QImage EventPainter::banner(const QString &fileName)
{
    const int W = 700 * kScale, H = 143 * kScale;
    for (const Banner &b : BANNERS) {
        if (fileName != QLatin1String(b.file))
            continue;
        QImage img = field(W, H, b.top, b.bottom, quint32(qHash(fileName)));
        QPainter p(&img);
        ArtKit::setup(p);
        // Coins at the right, the texts at the left, shrunk to their room.
        for (int i = 0; i < 3; ++i)
            ArtKit::coin(p, QPointF(W - (56 + i * 50) * kScale, H / 2.0 + ((i % 2) ? -16 : 16) * kScale), 24 * kScale);
        const QRectF room(30 * kScale, 18 * kScale, 500 * kScale, 64 * kScale);
        const QString title = QString::fromUtf8(b.title);
        // Starts at 88 and drops by 2 until the title fits 1000 pixels or the size is 40, where it
        // stops even if the text is still wider.
        qreal size = 44 * kScale;
        while (size > 20 * kScale &&
               QFontMetricsF(ArtKit::font(size, QFont::ExtraBold)).horizontalAdvance(title) > room.width())
            size -= kScale;
        ArtKit::outlinedText(p, room, title, ArtKit::font(size, QFont::ExtraBold), Palette::gold, Palette::brown,
                             4 * kScale, Qt::AlignLeft | Qt::AlignVCenter);
        ArtKit::outlinedText(p, QRectF(30 * kScale, 84 * kScale, 500 * kScale, 40 * kScale),
                             QString::fromUtf8(b.subtitle), ArtKit::font(24 * kScale, QFont::Bold), Palette::cream,
                             Palette::brown, 2 * kScale, Qt::AlignLeft | Qt::AlignVCenter);
        return img;
    }
    // An unknown name gives a null image.
    return {};
}

QImage EventPainter::luckyGiftBanner()
{
    const int W = 440 * kScale, H = 70 * kScale;
    QImage img = field(W, H, Palette::purple, QColor(0x3A, 0x14, 0x66), 7);
    QPainter p(&img);
    ArtKit::setup(p);
    ArtKit::coin(p, QPointF(36 * kScale, H / 2.0), 22 * kScale);
    ArtKit::coin(p, QPointF(W - 36 * kScale, H / 2.0), 22 * kScale);
    ArtKit::outlinedText(p, QRectF(0, 0, W, H), QStringLiteral("VÒNG QUAY MAY MẮN"),
                         ArtKit::font(34 * kScale, QFont::ExtraBold), Palette::gold, Palette::brown, 3 * kScale);
    return img;
}
