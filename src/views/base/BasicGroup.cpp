/*
 * Builds stage items from base measures, multiplying by CData::ratio at the moment of the call, so
 * an item made earlier does not follow a later change of the ratio. newLabel2() builds on
 * newStaticLabel(), newIconButton() and newBitmapImage() on newImage(), and the menu row on
 * newLabel2() and newHairline(). Nothing is added to this group: the caller places the result with
 * addChild() and answers for it until then.
 */
#include "views/base/BasicGroup.h"

#include "Assets.h"
#include "CData.h"
#include "views/base/ImageButton.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/PushButton.h"

Label *BasicGroup::newStaticLabel(const QString &text, qreal baseHeight, qreal baseFontSize,
                                  const QString &weight, quint32 color, const QString &verticalAlign,
                                  const QString &textAlign)
{
    const qreal r = CData::ratio;
    auto *l = new Label(text);
    // 0 leaves the height unset, which callers use for text that may take several lines.
    if (baseHeight > 0)
        l->setHeight(baseHeight * r);
    l->setFontSize(baseFontSize * r);
    l->setFontWeight(weight);
    l->setColor(color);
    l->setVerticalAlign(verticalAlign);
    l->setTextAlign(textAlign);
    return l;
}

Label *BasicGroup::newLabel2(const QString &text, qreal baseHeight, qreal baseFontSize, const QString &weight,
                             quint32 color, const QString &verticalAlign, const QString &textAlign,
                             std::optional<qreal> verticalCenter, qreal baseWidth)
{
    Label *l = newStaticLabel(text, baseHeight, baseFontSize, weight, color, verticalAlign, textAlign);
    // An offset of 0 is a real value that centres the label, so "not given" needs the empty
    // optional.
    if (verticalCenter)
        l->setVerticalCenter(*verticalCenter);
    if (baseWidth > 0)
        l->setWidth(baseWidth * CData::ratio);
    return l;
}

Picture *BasicGroup::newImage(const QPixmap &source, qreal baseWidth, qreal baseHeight)
{
    auto *p = new Picture(source);
    p->setSmooth(true);
    // The width alone decides: without one the height is ignored and no size is set; with one the
    // height must be given too, or it becomes 0.
    if (baseWidth > 0)
        p->setSize(baseWidth * CData::ratio, baseHeight * CData::ratio);
    return p;
}

Picture *BasicGroup::newIconButton(const QString &name, qreal baseWidth, qreal baseHeight)
{
    Picture *icon = newImage(Assets::getTexture(name), baseWidth, baseHeight);
    icon->setButtonMode(true);
    icon->setPressFade(true);
    return icon;
}

Picture *BasicGroup::newBitmapImage(const QPixmap &source, qreal baseWidth, qreal baseHeight)
{
    return newImage(source, baseWidth, baseHeight);
}

PushButton *BasicGroup::newButton(const QString &caption, qreal baseFontSize, qreal baseWidth,
                                  qreal baseHeight)
{
    const qreal r = CData::ratio;
    auto *b = new PushButton(caption);
    b->setFontSize(baseFontSize * r);
    b->setSize(baseWidth * r, baseHeight * r);
    return b;
}

ImageButton *BasicGroup::newTableActionButton(const QString &caption, qreal baseWidth, qreal baseHeight,
                                              qreal baseFontSize)
{
    // The base sizes go through unscaled because ImageButton applies the ratio itself; scaling
    // here would apply it twice.
    return new ImageButton(Assets::getTexture(QStringLiteral("icon_button_bg")), caption, baseWidth,
                           baseHeight, baseFontSize, 0x3B2007, QStringLiteral("Morvane"),
                           QStringLiteral("bold"));
}

// An edge that isn't given stays free, while 0 pins it to the parent's edge. Four zeros thus make
// a box that fills its parent, and no edges at all leave size and place to the caller, as
// BadgedIcon uses it.
Box *BasicGroup::newRect(quint32 fillColor, quint32 strokeColor, qreal strokeWeight, qreal radiusX,
                         qreal radiusY, std::optional<qreal> top, std::optional<qreal> left,
                         std::optional<qreal> right, std::optional<qreal> bottom, qreal fillAlpha)
{
    const qreal r = CData::ratio;
    auto *b = new Box;
    if (top)
        b->setTop(*top * r);
    if (left)
        b->setLeft(*left * r);
    if (right)
        b->setRight(*right * r);
    if (bottom)
        b->setBottom(*bottom * r);
    b->setRadius(radiusX > 0 ? radiusX * r : 0, radiusY > 0 ? radiusY * r : 0);
    b->setFillColor(fillColor);
    b->setFillAlpha(fillAlpha);
    // With weight 0 no stroke is set and strokeColor has no effect.
    if (strokeWeight > 0)
        b->setStroke(strokeColor, strokeWeight * r);
    return b;
}

Group *BasicGroup::newTextMenuItem(const QString &text, bool separator, qreal baseHeight, qreal baseFontSize,
                                   qreal baseLeft, int lines)
{
    const qreal r = CData::ratio;
    auto *row = new Group;
    row->setPercentWidth(100);
    Label *l = newLabel2(text, baseHeight, baseFontSize, QStringLiteral("normal"), 0x231F20,
                         QStringLiteral("middle"));
    l->setLeft(baseLeft * r);
    l->setTop(-4 * r);
    l->setPercentWidth(100);
    l->setMaxDisplayedLines(lines);
    row->addChild(l);
    if (separator) {
        // A black line at 1 above a white one at 0 makes a two-tone divider. The inset is scaled
        // here because newHairline() takes it as it is: 10 at a ratio of 2.
        row->addChild(newHairline(0x000000, 1, 5 * r));
        row->addChild(newHairline(0xFFFFFF, 0, 5 * r));
    }
    return row;
}

Box *BasicGroup::newHairline(quint32 color, qreal bottom, qreal inset)
{
    auto *b = new Box;
    b->setFillColor(color);
    b->setFillAlpha(0.5);
    b->setHeight(1);
    b->setLeft(inset);
    b->setRight(inset);
    b->setBottom(bottom);
    return b;
}
