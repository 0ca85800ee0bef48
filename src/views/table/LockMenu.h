#pragma once

#include "views/base/OverlayMenu.h"
#include "views/table/LockBlock.h"

#include <memory>

// The host's lock menu over the table screen: the lock block (the lock
// state, then locking the table with a new four-digit password or unlocking
// it, and locking the village pot with the same password). Choices go to the
// server as "table event" notifications; the new lock state comes back as a
// push.
class LockMenu : public OverlayMenu
{
    Q_OBJECT
public:
    explicit LockMenu(DisplayObject *parent);
    ~LockMenu() override;

    const LockBlock &block() const { return *m_block; }

private:
    std::unique_ptr<LockBlock> m_block;
};
