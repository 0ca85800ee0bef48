#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

// The house palette and drawing helpers shared by every picture family.
namespace Palette {
inline const QColor gold{0xF6, 0xC4, 0x4F};
inline const QColor goldLight{0xFF, 0xEB, 0xA8};
inline const QColor goldDark{0xA8, 0x6A, 0x12};
inline const QColor brown{0x3B, 0x20, 0x07};
inline const QColor wood{0x7A, 0x3E, 0x1B};
inline const QColor cream{0xFF, 0xF8, 0xE7};
inline const QColor red{0xC8, 0x1E, 0x2B};
inline const QColor redDark{0x7A, 0x0E, 0x16};
inline const QColor cardRed{0xD0, 0x12, 0x1E};
inline const QColor cardBlack{0x1B, 0x1D, 0x24};
inline const QColor felt{0x1E, 0x7A, 0x45};
inline const QColor feltDark{0x0C, 0x3F, 0x22};
inline const QColor blue{0x2B, 0x6C, 0xD8};
inline const QColor blueDark{0x13, 0x34, 0x7A};
inline const QColor teal{0x17, 0x9C, 0x9A};
inline const QColor purple{0x7B, 0x3F, 0xC4};
inline const QColor orange{0xF0, 0x7A, 0x1A};
inline const QColor grey{0x8A, 0x8F, 0x98};
inline const QColor skin{0xFA, 0xD6, 0xB0};
} // namespace Palette

class ArtKit
{
public:
    static void setup(QPainter &p);
    static QFont font(qreal pixelSize, int weight = QFont::Bold);

    static QColor shade(const QColor &c, int percent); // >100 lighter, <100 darker
    static QLinearGradient vertical(const QRectF &r, const QColor &top, const QColor &bottom);

    // A soft shadow under a shape, drawn as stacked translucent copies.
    static void shadow(QPainter &p, const QPainterPath &shape, qreal offset, qreal spread, int alpha = 90);
    // A glossy rounded panel: gradient body, rim and a top highlight.
    static void glossyPanel(QPainter &p, const QRectF &r, qreal radius, const QColor &base, const QColor &rim,
                            qreal rimWidth);
    // A round glossy medallion used behind most icons.
    static void medallion(QPainter &p, const QRectF &r, const QColor &base);
    static void highlight(QPainter &p, const QRectF &r, qreal radius, int alpha = 110);
    // Text with a dark outline and a drop shadow, centred in r.
    static void outlinedText(QPainter &p, const QRectF &r, const QString &text, const QFont &f, const QColor &fill,
                             const QColor &outline, qreal outlineWidth, int flags = Qt::AlignCenter);
    static QPainterPath textPath(const QRectF &r, const QString &text, const QFont &f, int flags = Qt::AlignCenter);
    static QPainterPath star(const QPointF &c, qreal outer, qreal inner, int points = 5, qreal rotation = -90);
    static void coin(QPainter &p, const QPointF &c, qreal radius, const QString &mark = QStringLiteral("B"));
};
