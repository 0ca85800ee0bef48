/*
 * Runs the life of a menu laid over a screen: fade in, fade out, leave the parent, announce
 * "hidden", delete. closeThis() fades first and then ends in leaveNow(), which can also be called
 * directly; m_closing guards the fade and m_gone the end. Once a panel is set it fades alone, and
 * a backdrop keeps its alpha until the menu leaves. The backdrop has to be added before the panel
 * to lie beneath it.
 */
#include "views/base/OverlayMenu.h"

#include "CData.h"
#include "views/stage/Box.h"
#include "views/stage/Group.h"
#include "views/stage/StageEvent.h"
#include "views/stage/Tween.h"
#include "views/stage/VGroup.h"

#include <QAbstractAnimation>

// Records the parent without adding the menu to it.
OverlayMenu::OverlayMenu(DisplayObject *parent) : parentElement(parent)
{
    setPercentWidth(100);
    setPercentHeight(100);
}

DisplayObject *OverlayMenu::panel() const
{
    return m_panel ? m_panel.data() : const_cast<OverlayMenu *>(this);
}

void OverlayMenu::show()
{
    DisplayObject *p = panel();
    Tween::stopAll(p);
    p->setAlpha(0);
    Tween::to(p, {{QStringLiteral("alpha"), 1.0}}, FADE_MS);
}

void OverlayMenu::hide(std::function<void()> callback)
{
    DisplayObject *p = panel();
    Tween::stopAll(p);
    QAbstractAnimation *fade = Tween::to(p, {{QStringLiteral("alpha"), 0.0}}, FADE_MS);
    // With the menu as context, the callback is dropped if the menu is destroyed first.
    connect(fade, &QAbstractAnimation::finished, this, [callback = std::move(callback)] {
        if (callback)
            callback();
    });
}

void OverlayMenu::closeThis(StageEvent *)
{
    if (m_closing || m_gone)
        return;
    m_closing = true;
    // Done before the fade, so items that a subclass unhooks can't react while the panel is still
    // visible.
    unhook();
    DisplayObject *p = panel();
    Tween::stopAll(p);
    QAbstractAnimation *fade = Tween::to(p, {{QStringLiteral("alpha"), 0.0}}, FADE_MS);
    connect(fade, &QAbstractAnimation::finished, this, [this] { leaveNow(); });
}

void OverlayMenu::leaveNow()
{
    // If leaveNow() is called in mid-fade, the end of the fade may call it again; this keeps
    // "hidden" to one.
    if (m_gone)
        return;
    m_gone = true;
    m_closing = false;
    if (parentElement && parentElement->containsChild(this))
        parentElement->removeChild(this);
    else if (parentItem())
        removeFromParent();
    dispatchEvent(QStringLiteral("hidden"));
    // Deferred, so the code that led here can finish while the menu still exists.
    deleteLater();
}

Box *OverlayMenu::addBackdrop(quint32 color, qreal alpha)
{
    auto *layer = new Box;
    layer->setFillColor(color);
    layer->setFillAlpha(alpha);
    layer->setLeft(0);
    layer->setRight(0);
    layer->setTop(0);
    layer->setBottom(0);
    layer->onClick([this] { closeThis(); }, this);
    addChild(layer);
    return layer;
}

DisplayObject *OverlayMenu::addPanel(qreal baseX, qreal baseY, qreal baseWidth)
{
    const qreal r = CData::ratio;
    auto *group = new Group;
    group->setPos(baseX * r, baseY * r);
    group->setWidth(baseWidth * r);
    addChild(group);
    setPanel(group);
    return group;
}

VGroup *OverlayMenu::addItemList(DisplayObject *panel, const std::function<void(VGroup *)> &fill)
{
    panel->addChild(newRect(0xD5D8DE, 0x391301, 2, 0, 0, 0, 0, 0, 0));
    auto *list = new VGroup;
    list->setGap(0);
    list->setPadding(4 * CData::ratio);
    list->setHorizontalAlign(QStringLiteral("justify"));
    list->setLeft(0);
    list->setRight(0);
    panel->addChild(list);
    fill(list);
    // fill has already run, so the first height is copied by hand; the connection covers later
    // changes.
    panel->setHeight(list->height());
    connect(list, &DisplayObject::resized, panel, [panel, list] { panel->setHeight(list->height()); });
    return list;
}
