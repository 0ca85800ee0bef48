/*
 * Gives a text item its colour, font, outline and edge insets when it initialises, and lets a
 * caller take the outline off and put a new one on later. stroke follows the current outline and
 * is null while there is none.
 */
#include "components/CuocUItem.h"

#include "CData.h"
#include "filters/BorderStrokeFilter.h"

CuocUItem::CuocUItem(const QString &text) : Label(text) {}

void CuocUItem::initialize()
{
    Label::initialize();
    const qreal r = CData::ratio;
    baseColor = 0;
    setColor(quint32(baseColor));
    setFontWeight(QStringLiteral("normal"));
    setFontSize(22 * r);
    resetBorderStroke();
    // An inset of 0 counts as not set and leaves that edge alone.
    if (baseTop != 0)
        setTop(baseTop * r);
    if (baseLeft != 0)
        setLeft(baseLeft * r);
    if (baseRight != 0)
        setRight(baseRight * r);
    if (baseBottom != 0)
        setBottom(baseBottom * r);
}

void CuocUItem::removeBorderStroke()
{
    // The item owns its effect: setting none deletes it.
    setGraphicsEffect(nullptr);
    stroke.clear();
}

void CuocUItem::resetBorderStroke()
{
    auto *outline = new BorderStrokeFilter(this);
    outline->setColor(0xFFFFFF);
    outline->setWeight(4 * CData::ratio);
    // Setting the new effect deletes the one before it, so repeated calls do not stack outlines.
    setGraphicsEffect(outline);
    stroke = outline;
}
