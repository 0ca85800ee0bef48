#pragma once

#include "views/base/OverlayMenu.h"

#include <functional>

class Box;
class MenuItem;
class TextMenuItem;
class VGroup;

// The help overlay of the lobby, room and table screens: the game guide as
// web pages, the announcements, the error report and, when the remote
// configuration allows it, the fan page. It covers its parent; a touch
// outside the panel closes it. Raises "reportError" when the player chose
// the error report and "hidden" once it has left its parent.
class HelpMenu : public OverlayMenu
{
    Q_OBJECT
public:
    HelpMenu();

    void nhapMon_clickHandler();
    void cachChoi_clickHandler();
    void luatChoi_clickHandler();
    void tinhDiem_clickHandler();
    void ga_clickHandler();
    void announcements_clickHandler();
    void reportError_clickHandler();
    void fanPage_clickHandler();

    // The entries shown, in menu order.
    QList<DisplayObject *> entries() const;

    // The lobby's announcements: whether one is due, and the pop-up that
    // lists them. Set by the lobby; unset, none is due.
    static inline std::function<bool()> announcementsDue;
    static inline std::function<DisplayObject *()> makeAnnouncements;

    Box *backdrop = nullptr;
    Group *groupMenu = nullptr;
    VGroup *groupOnline = nullptr;
    QList<TextMenuItem *> guideItems;
    MenuItem *menuAnnouncements = nullptr;
    MenuItem *menuReportError = nullptr;
    MenuItem *menuFanPage = nullptr;

protected:
    void initialize() override;
    void unhook() override;

private:
    void openGuide(const QString &path);

    VGroup *m_list = nullptr;
};
