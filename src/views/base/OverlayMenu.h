#pragma once

#include "views/base/BasicGroup.h"

#include <QPointer>
#include <functional>

class Box;
class StageEvent;
class VGroup;

// An overlay menu that a screen opens over itself as its own child (not a
// pop-up). show() fades its panel in over 0.2 s; closeThis() fades it out over
// 0.2 s, takes the menu off its parent, raises "hidden" once and frees it.
class OverlayMenu : public BasicGroup
{
    Q_OBJECT
public:
    static constexpr int FADE_MS = 200;

    // The menu covers its parent.
    explicit OverlayMenu(DisplayObject *parent = nullptr);

    // The screen that holds the menu.
    QPointer<DisplayObject> parentElement;

    void show();
    // Fades the panel out over 0.2 s, then calls callback; the menu stays.
    void hide(std::function<void()> callback);
    // A second call while the menu fades out changes nothing.
    void closeThis(StageEvent *event = nullptr);
    bool isClosing() const { return m_closing; }

protected:
    // What fades: the menu itself until a panel is given.
    void setPanel(DisplayObject *panel) { m_panel = panel; }
    DisplayObject *panel() const;
    // Unhooks the menu's items before it fades out.
    virtual void unhook() {}
    // Off the parent at once, without the fade, then "hidden".
    void leaveNow();
    // A layer over the whole menu, below what follows, whose click closes it.
    Box *addBackdrop(quint32 color, qreal alpha);
    // A panel of the given base width at the given base place.
    DisplayObject *addPanel(qreal baseX, qreal baseY, qreal baseWidth);
    // The panel's framed column of items, filled by fill; the panel's height
    // follows the column's.
    VGroup *addItemList(DisplayObject *panel, const std::function<void(VGroup *)> &fill);

private:
    QPointer<DisplayObject> m_panel;
    bool m_closing = false;
    bool m_gone = false;
};
