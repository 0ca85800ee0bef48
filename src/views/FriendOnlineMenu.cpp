#include "views/FriendOnlineMenu.h"

FriendOnlineMenu::FriendOnlineMenu()
{
    addBackdrop(0x391301, 0.3);
}
