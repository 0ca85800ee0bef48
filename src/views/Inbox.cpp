#include "views/Inbox.h"

#include "V.h"

Inbox::Inbox(DisplayObject *parent) : OverlayMenu(parent)
{
    V::inbox = this;
    V::isShowingInbox = true;
    addBackdrop(0x391301, 0.3);
}

Inbox::~Inbox()
{
    if (V::inbox == this)
        V::isShowingInbox = false;
}

void Inbox::unhook()
{
    V::isShowingInbox = false;
}
