#pragma once

#include "views/base/BasicGroup.h"

#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <functional>

class DelayedCall;
class HGroup;
class LuckyGiftItem;
class MobileAutoSizeButton;
class MobileImageButton;
class Picture;
class VGroup;

// The lucky-gift wheel: 22 reward cells on a ring, clockwise from the top
// left corner (0 to 8 the top row, 9 and 10 the right column, 11 to 19 the
// bottom row from right to left, 20 and 21 the left column upwards), the
// banner and the spin button inside. The server picks the cell; a spin runs
// the highlight around the ring to it, a step every 0.05 s. Raises "cancel"
// when its close icon is tapped; the pop-up stack raises "close" when it
// takes the wheel off.
class LuckyGiftTableView : public BasicGroup
{
    Q_OBJECT
public:
    static constexpr int CELLS = 22;
    static constexpr int STEP_MS = 50;
    static inline const QString TITLE = QStringLiteral("Vòng quay may mắn");
    static inline const QString SPIN_CAPTION = QStringLiteral("Quay thưởng");
    static inline const QString BANNER_PATH = QStringLiteral(":/assets/lucky_gift_banner.jpg");

    LuckyGiftTableView();

    // Fills the ring from the rewards {name}; missing entries leave blank
    // cells, entries after the 22nd are ignored.
    void bindItems(const QJsonArray &list);
    // Runs a spin to targetIndex, then calls back. False, and nothing runs,
    // while a spin is under way or for a target outside the ring.
    bool startDraw(std::function<void()> callback);
    bool isSpinning() const { return bool(m_done); }
    // The cell at a ring index (0 to 21).
    LuckyGiftItem *cellAt(int index) const;
    // The lit cell's ring index, -1 before the first spin.
    int litIndex() const;
    int runningIndex() const { return m_index; }
    int stepsOfLastSpin() const { return m_steps; }

    // The spin button's action: asks the server for a spin.
    void okButton_clickHandler();
    // The close icon's action.
    void closeIcon_clickHandler();

    int targetIndex = 0;
    MobileAutoSizeButton *okButton = nullptr;
    MobileImageButton *closeIcon = nullptr;
    HGroup *topGroup = nullptr;
    VGroup *rightGroup = nullptr;
    HGroup *bottomGroup = nullptr;
    VGroup *leftGroup = nullptr;
    Picture *banner = nullptr;

private:
    void step();
    void finishSpin();
    // A wheel taken off mid-spin ends its spin at once.
    void closeHandler();

    QList<LuckyGiftItem *> m_cells;
    int m_index = -1;
    int m_steps = 0;
    std::function<void()> m_done;
    QPointer<DelayedCall> m_stepper;
};
