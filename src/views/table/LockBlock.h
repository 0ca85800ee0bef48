#pragma once

#include <QPointer>
#include <functional>

class BasicGroup;
class DisplayObject;
class Label;
class MenuItem;

// The lock block that the table menu and the lock menu end with: a header
// with the lock state, then for the host the lock item (with a newly drawn
// password on an unlocked table) and the pot lock item, or for anybody else
// the password of a locked table. Built once; it does not follow later
// pushes, but its taps act on the state of the moment.
class LockBlock
{
public:
    enum class Place { TableMenu, LockMenu };

    // Adds the rows to list; a tap first runs close, then acts.
    LockBlock(Place place, BasicGroup *factory, DisplayObject *list, std::function<void()> close);

    QPointer<Label> header;
    // For a player who is not the host, on a locked table.
    QPointer<Label> passwordLine;
    // The host's items; the pot lock item only on an unlocked table that
    // plays a village pot holding coins.
    QPointer<MenuItem> lockItem;
    QPointer<MenuItem> lockPotItem;

    // The taps, by the state of the moment.
    static void lock_clickHandler();
    static void lockPot_clickHandler();
};
