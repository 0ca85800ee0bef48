#pragma once

#include "views/base/OverlayMenu.h"

#include <memory>

class Box;
class LockBlock;
class MenuItem;

// The table's overlay menu: a dimmed layer that closes it and a panel at the
// top right with top-up, the house rules, the card-transfer, sound and
// vibration switches, kicking, and the table's lock block. Every item closes
// the menu first, then acts.
class TableMenu : public OverlayMenu
{
    Q_OBJECT
public:
    explicit TableMenu(DisplayObject *parent);
    ~TableMenu() override;

    // Refreshes the switches, then fades in.
    void show();

    void topup_clickHandler();
    void setupTable_clickHandler();
    // Each inverts its switch of CData and stores it.
    void autoMoveCard_clickHandler();
    void settingSound_clickHandler();
    void settingVibrate_clickHandler();
    void kick_clickHandler();

    Box *backdrop = nullptr;
    MenuItem *topupItem = nullptr;
    MenuItem *setupItem = nullptr;
    MenuItem *autoMoveCardItem = nullptr;
    MenuItem *soundItem = nullptr;
    MenuItem *vibrateItem = nullptr;
    MenuItem *kickItem = nullptr;
    const LockBlock &lockBlock() const { return *m_lockBlock; }
    // The box that fades.
    DisplayObject *panelItem() const { return panel(); }

private:
    // Closes the menu; false when it is already closing.
    bool closeFirst();
    void refreshSwitches();

    std::unique_ptr<LockBlock> m_lockBlock;
};
