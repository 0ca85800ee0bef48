/*
 * Lays out a ring of reward cells around a banner and a spin button, and runs a highlight round it
 * on a timer. startDraw checks the request and starts the timer, step moves the light, and
 * finishSpin ends the run for step or closeHandler and then calls back. m_index counts on past the
 * first lap while its remainder by CELLS names the lit cell, and a non-empty m_done marks a spin
 * as running. The button's handler only sends the request: it neither sets targetIndex nor starts
 * a spin, so targetIndex must be set before startDraw is called.
 */
#include "views/LuckyGiftTableView.h"

#include "Assets.h"
#include "CData.h"
#include "V.h"
#include "components/LuckyGiftItem.h"
#include "components/MobileAutoSizeButton.h"
#include "components/MobileImageButton.h"
#include "socket/ServerLink.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "views/DialogLook.h"
#include "views/stage/Box.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/stage/VGroup.h"

#include <QLoggingCategory>
#include <utility>

Q_LOGGING_CATEGORY(lcLuckyGift, "keldora.events.lucky")

namespace {
constexpr qreal kGap = 4;
constexpr qreal kPad = 20;
constexpr qreal kCell = LuckyGiftItem::BASE_SIZE;
constexpr qreal kPitch = kCell + kGap;
// Nine cells across and four down, corners shared: 2 * 9 + 2 * 2 = 22, which is CELLS.
constexpr qreal kRingWidth = 9 * kCell + 8 * kGap;
constexpr qreal kRingHeight = 4 * kCell + 3 * kGap;
constexpr qreal kBannerWidth = 440;
constexpr qreal kBannerHeight = 70;
} // namespace

LuckyGiftTableView::LuckyGiftTableView()
{
    const qreal r = CData::ratio;
    const qreal top = DialogLook::TITLE_HEIGHT;
    setSize((kRingWidth + 2 * kPad) * r, (top + kRingHeight + kPad) * r);
    addChild(DialogLook::frame());
    Label *title = newStaticLabel(TITLE, top, 24, QStringLiteral("bold"), 0xFFFFFF, QStringLiteral("middle"),
                                  QStringLiteral("center"));
    title->setWidth(width());
    title->setMaxDisplayedLines(1);
    addChild(title);
    closeIcon = DialogLook::closeIcon();
    closeIcon->onClick([this] { closeIcon_clickHandler(); }, this);
    addChild(closeIcon);

    auto row = [r] {
        auto *g = new HGroup;
        g->setGap(kGap * r);
        return g;
    };
    auto column = [r] {
        auto *g = new VGroup;
        g->setGap(kGap * r);
        return g;
    };
    topGroup = row();
    topGroup->setPos(kPad * r, top * r);
    rightGroup = column();
    rightGroup->setPos((kPad + 8 * kPitch) * r, (top + kPitch) * r);
    bottomGroup = row();
    bottomGroup->setPos(kPad * r, (top + 3 * kPitch) * r);
    leftGroup = column();
    leftGroup->setPos(kPad * r, (top + kPitch) * r);
    for (DisplayObject *g : {static_cast<DisplayObject *>(topGroup), static_cast<DisplayObject *>(rightGroup),
                             static_cast<DisplayObject *>(bottomGroup), static_cast<DisplayObject *>(leftGroup)})
        addChild(g);

    // Inside the ring: the banner over the spin button.
    const qreal innerX = (kPad + kPitch) * r;
    const qreal innerW = (7 * kPitch - kGap) * r;
    banner = new Picture;
    banner->setSourcePath(BANNER_PATH);
    banner->setSmooth(true);
    banner->setSize(kBannerWidth * r, kBannerHeight * r);
    banner->setPos(innerX + (innerW - kBannerWidth * r) / 2, (top + kPitch) * r);
    banner->setMouseEnabled(false);
    addChild(banner);
    okButton = DialogLook::button(SPIN_CAPTION);
    okButton->setSize(200, 40);
    okButton->setPos(innerX + (innerW - 200 * r) / 2, (top + kPitch + kBannerHeight + 6) * r);
    okButton->onClick([this] { okButton_clickHandler(); }, this);
    addChild(okButton);

    // Gives the ring its 22 blank cells at once, so startDraw and step can index m_cells before
    // any rewards arrive.
    bindItems({});
    addEventListener(
        QStringLiteral("close"), [this](StageEvent &) { closeHandler(); }, this);
}

void LuckyGiftTableView::bindItems(const QJsonArray &list)
{
    for (DisplayObject *g : {static_cast<DisplayObject *>(topGroup), static_cast<DisplayObject *>(rightGroup),
                             static_cast<DisplayObject *>(bottomGroup), static_cast<DisplayObject *>(leftGroup)})
        g->deleteChildren();
    m_cells.clear();
    if (list.size() > CELLS)
        qCInfo(lcLuckyGift) << "rewards after the" << CELLS << "th ignored:" << list.size() - CELLS;
    for (int i = 0; i < CELLS; ++i) {
        const QString name =
            i < list.size() ? JsonRead::text(list.at(i).toObject().value(QLatin1String("name"))) : QString();
        auto *cell = new LuckyGiftItem(name);
        // Inserting at the front reverses a group: cells 12 to 19 push cell 11 to the right end of
        // the bottom row, and 21 lands above 20, so the ring order runs clockwise.
        if (i <= 8)
            topGroup->addChild(cell);
        else if (i <= 10)
            rightGroup->addChild(cell);
        else if (i <= 19)
            bottomGroup->addChildAt(cell, 0);
        else
            leftGroup->addChildAt(cell, 0);
        m_cells.append(cell);
    }
    // New cells start over, so the light is put back on the same ring position, even in the middle
    // of a spin.
    if (m_index >= 0)
        m_cells.at(m_index % CELLS)->setLit(true);
}

LuckyGiftItem *LuckyGiftTableView::cellAt(int index) const
{
    return index >= 0 && index < m_cells.size() ? m_cells.at(index) : nullptr;
}

int LuckyGiftTableView::litIndex() const
{
    return m_index < 0 ? -1 : m_index % CELLS;
}

bool LuckyGiftTableView::startDraw(std::function<void()> callback)
{
    if (isSpinning()) {
        qCWarning(lcLuckyGift) << "a spin is under way; another one is not started";
        return false;
    }
    if (targetIndex < 0 || targetIndex >= CELLS) {
        qCWarning(lcLuckyGift) << "spin target outside the ring:" << targetIndex;
        return false;
    }
    okButton->setEnabled(false);
    // Brings the start into 0 to 21. A spin that ended on target 5 left 27, which becomes 5; with
    // target 3 the next one stops at 25, after 20 steps or one second.
    if (m_index < 0) {
        m_index = 0;
        m_cells.at(0)->setLit(true);
    } else if (m_index >= CELLS) {
        m_index -= CELLS;
    }
    m_steps = 0;
    // An empty callback becomes a no-op, because isSpinning takes an empty m_done to mean that no
    // spin runs.
    m_done = callback ? std::move(callback) : [] {};
    if (m_index >= targetIndex + CELLS) {
        finishSpin();
        return true;
    }
    m_stepper = Clock::every(this, STEP_MS, [this] { step(); });
    return true;
}

// The stop lies a full lap past the target's index: 1 step from 21 to target 0, 43 steps from 0 to
// target 21. targetIndex is read again on each step, so it must not change during a spin.
void LuckyGiftTableView::step()
{
    m_cells.at(m_index % CELLS)->setLit(false);
    ++m_index;
    ++m_steps;
    m_cells.at(m_index % CELLS)->setLit(true);
    if (m_index >= targetIndex + CELLS)
        finishSpin();
}

void LuckyGiftTableView::finishSpin()
{
    if (m_stepper)
        m_stepper->cancel();
    m_stepper.clear();
    if (m_index < targetIndex + CELLS) {
        // Ended early: the highlight jumps to the picked cell.
        m_cells.at(m_index % CELLS)->setLit(false);
        // The same value a full run ends on, so the next startDraw needs no special case; m_steps
        // keeps the steps really taken.
        m_index = targetIndex + CELLS;
        m_cells.at(targetIndex)->setLit(true);
    }
    // m_done is emptied before the call, so the callback finds isSpinning false, may start another
    // spin, and cannot run twice for one spin.
    if (std::function<void()> done = std::exchange(m_done, {}))
        done();
}

void LuckyGiftTableView::closeHandler()
{
    if (isSpinning())
        finishSpin();
}

void LuckyGiftTableView::okButton_clickHandler()
{
    if (!okButton->isEnabled())
        return;
    V::showLoadingDialog();
    // The callback captures nothing, so a reply that comes after the wheel is gone can still hide
    // the wait dialog. When the send is refused, the test below hides it instead.
    const bool sent =
        ServerLink::send(QStringLiteral("game reward"), QJsonObject{{QStringLiteral("kind"), QStringLiteral("lucky")}},
                         [](const QJsonValue &) { V::hideLoadingDialog(); });
    if (!sent)
        V::hideLoadingDialog();
}

void LuckyGiftTableView::closeIcon_clickHandler()
{
    dispatchEvent(QStringLiteral("cancel"));
}
