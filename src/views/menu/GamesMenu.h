#pragma once

#include "views/base/OverlayMenu.h"

#include <QList>
#include <QPointer>

class Box;
class GameMenuItem;
class Label;
class MobileImageButton;
class Picture;
class Scroller;
class VGroup;

// The other games of the remote configuration (`other_game`): a panel at the
// right of the screen over a dimmed background, with a title and a scrolling
// list of rows. Everything shown comes from the configuration as it is when
// the menu is made. Raises "hidden" once it has left its parent.
class GamesMenu : public OverlayMenu
{
    Q_OBJECT
public:
    // Builds the whole menu for the container it is to be shown in.
    explicit GamesMenu(DisplayObject *parent);

    QList<GameMenuItem *> rows() const;
    // The panel at the right edge: what fades.
    Group *panelGroup() const { return m_panel; }

    Box *background = nullptr;
    Box *panelBox = nullptr;
    VGroup *content = nullptr;
    Picture *closeIcon = nullptr;
    Label *titleLabel = nullptr;
    Scroller *list = nullptr;

protected:
    void unhook() override;

private:
    Group *m_panel = nullptr;
    QList<QPointer<GameMenuItem>> m_rows;
};
