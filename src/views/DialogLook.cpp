/*
 * Builds the shared pieces of a dialog as separate widgets without a parent, so the caller has to
 * add each one to its own tree. Strokes, corner radii and margins are multiplied by CData::ratio
 * at the time of the call. Sizes of the auto-size widgets and the close icon go in as base units
 * instead.
 */
#include "views/DialogLook.h"

#include "CData.h"
#include "components/MobileAutoSizeButton.h"
#include "components/MobileAutoSizeLabel.h"
#include "components/MobileImageButton.h"
#include "views/stage/Box.h"

Box *DialogLook::frame(qreal radius)
{
    const qreal r = CData::ratio;
    auto *b = new Box;
    b->fillParent();
    b->setFillColor(0x423129);
    b->setGradientTo(0x2E211B);
    b->setStroke(0xFFFFFF, 2 * r);
    b->setRadius(radius * r, radius * r);
    return b;
}

// Sets neither size nor position, unlike frame(), so the caller must give it both.
Box *DialogLook::panel()
{
    const qreal r = CData::ratio;
    auto *b = new Box;
    b->setFillColor(0xF4F0EC);
    b->setGradientTo(0xE4DCD4);
    b->setRadius(10 * r, 10 * r);
    return b;
}

MobileAutoSizeLabel *DialogLook::title(const QString &text)
{
    auto *l = new MobileAutoSizeLabel(text);
    l->baseFontSize = 24;
    l->baseHeight = TITLE_HEIGHT;
    l->setFontWeight(QStringLiteral("bold"));
    l->setColor(0xFFFFFF);
    l->setTextAlign(QStringLiteral("center"));
    l->setVerticalAlign(QStringLiteral("middle"));
    l->setMaxDisplayedLines(1);
    l->setTop(0);
    return l;
}

MobileImageButton *DialogLook::closeIcon()
{
    const qreal r = CData::ratio;
    auto *icon = new MobileImageButton;
    icon->src = QStringLiteral("icon_close.png");
    icon->autoSize = true;
    icon->setSize(40, 40);
    // Only the margins are scaled here: at a ratio of 2 they come to 10 each.
    icon->setTop(5 * r);
    icon->setRight(5 * r);
    return icon;
}

MobileAutoSizeButton *DialogLook::button(const QString &caption)
{
    auto *b = new MobileAutoSizeButton(caption);
    b->setSize(124, 40);
    b->baseFontSize = 18;
    b->setFontWeight(QStringLiteral("bold"));
    b->setChromeColor(0x3C8D1F);
    b->setTextColor(0xFFFFFF);
    b->setCornerRadius(8 * CData::ratio);
    return b;
}
