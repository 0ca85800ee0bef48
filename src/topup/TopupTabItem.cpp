#include "topup/TopupTabItem.h"

#include "Assets.h"
#include "CData.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

TopupTabItem::TopupTabItem(const QString &caption)
{
    background = new Picture;
    background->setSmooth(true);
    background->fillParent();
    addChild(background);
    label = new Label(caption);
    label->setFontWeight(QStringLiteral("bold"));
    label->setColor(0xFFFFFF);
    label->setMaxDisplayedLines(1);
    label->setTextAlign(QStringLiteral("center"));
    label->setVerticalAlign(QStringLiteral("middle"));
    label->fillParent();
    addChild(label);
    setButtonMode(true);
    setHitWholeBox(true);
    setMouseChildren(false);
    applyLook();
}

QString TopupTabItem::caption() const
{
    return label->text();
}

void TopupTabItem::setActiveState(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    applyLook();
}

void TopupTabItem::applyLook()
{
    const qreal r = CData::ratio;
    if (m_active)
        setSize(181 * r, 54 * r);
    else
        setSize(158 * r, 47 * r);
    label->setFontSize((m_active ? 22 : 20) * r);
    background->setSource(
        Assets::getTexture(m_active ? QStringLiteral("topup_tab_active") : QStringLiteral("topup_tab_normal")));
}
