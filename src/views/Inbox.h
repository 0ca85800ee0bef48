#pragma once

#include "views/base/OverlayMenu.h"

// The inbox overlay. While it exists it is the registry's inbox and the
// inbox counts as showing.
class Inbox : public OverlayMenu
{
    Q_OBJECT
public:
    explicit Inbox(DisplayObject *parent);
    ~Inbox() override;

    // A pull brought unseen items while the panel is open.
    void populateNewItem() {}

protected:
    void unhook() override;
};
