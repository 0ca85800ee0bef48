#pragma once

#include "views/base/OverlayMenu.h"

class Label;
class MenuItem;

// The host's lock menu over the table screen: the lock state, then locking
// the table with a new four-digit password or unlocking it, and locking the
// village pot with the same password. Choices go to the server as "table
// event" notifications; the new lock state comes back as a push.
class LockMenu : public OverlayMenu
{
    Q_OBJECT
public:
    explicit LockMenu(DisplayObject *parent);

    void lock_clickHandler();
    void lockPot_clickHandler();

    Label *header = nullptr;
    MenuItem *lockItem = nullptr;
    // Present only on an unlocked table that plays a village pot holding coins.
    MenuItem *lockPotItem = nullptr;

    // A new password: 1000 and a whole number drawn evenly below 9000.
    static QString drawPassword();
};
