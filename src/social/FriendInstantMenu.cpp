#include "social/FriendInstantMenu.h"

FriendInstantMenu::FriendInstantMenu()
{
    addBackdrop(0x391301, 0.3);
}
