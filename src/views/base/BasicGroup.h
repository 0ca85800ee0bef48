#pragma once

#include "views/stage/Group.h"

#include <QPixmap>
#include <optional>

class Box;
class ImageButton;
class Label;
class Picture;
class PushButton;

// The base container of the app's own views, with factories that build
// labels, pictures, buttons, boxes and menu rows at the screen's scale: every
// length and font size given to a factory is a base value multiplied by the
// screen ratio when the factory runs. Each factory returns a new, unparented
// item.
class BasicGroup : public Group
{
    Q_OBJECT
  public:
    BasicGroup() = default;

    static Label *newStaticLabel(const QString &text, qreal baseHeight, qreal baseFontSize,
                                 const QString &weight = QStringLiteral("normal"), quint32 color = 0xFFFFFF,
                                 const QString &verticalAlign = QStringLiteral("middle"),
                                 const QString &textAlign = QStringLiteral("left"));
    // The vertical centre offset is not scaled.
    Label *newLabel2(const QString &text, qreal baseHeight, qreal baseFontSize,
                     const QString &weight = QStringLiteral("normal"), quint32 color = 0xFFFFFF,
                     const QString &verticalAlign = QStringLiteral("middle"),
                     const QString &textAlign = QStringLiteral("left"),
                     std::optional<qreal> verticalCenter = std::nullopt, qreal baseWidth = 0);
    static Picture *newImage(const QPixmap &source, qreal baseWidth = 0, qreal baseHeight = 0);
    Picture *newBitmapImage(const QPixmap &source, qreal baseWidth = 0, qreal baseHeight = 0);
    // The packaged picture of that name as a pressable icon (hand cursor,
    // fading while pressed).
    static Picture *newIconButton(const QString &name, qreal baseWidth, qreal baseHeight);
    static PushButton *newButton(const QString &caption, qreal baseFontSize = 24, qreal baseWidth = 200,
                                 qreal baseHeight = 40);
    ImageButton *newTableActionButton(const QString &caption, qreal baseWidth, qreal baseHeight,
                                      qreal baseFontSize);
    Box *newRect(quint32 fillColor = 0x423129, quint32 strokeColor = 0xFFFFFF, qreal strokeWeight = 2,
                 qreal radiusX = 10, qreal radiusY = 10, std::optional<qreal> top = std::nullopt,
                 std::optional<qreal> left = std::nullopt, std::optional<qreal> right = std::nullopt,
                 std::optional<qreal> bottom = std::nullopt, qreal fillAlpha = 1);
    // A line of weight 1 at alpha 0.5 along the parent's bottom, inset from
    // both sides (the weight is not scaled).
    static Box *newHairline(quint32 color, qreal bottom, qreal inset = 0);
    Group *newTextMenuItem(const QString &text, bool separator = true, qreal baseHeight = 26,
                           qreal baseFontSize = 16, qreal baseLeft = 26, int lines = 1);
};
