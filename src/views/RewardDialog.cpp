/*
 * Builds a pop-up that shows a reward and hands control back when the player closes it. showDialog
 * makes the dialog, stores onOk, puts it on the pop-up stack and only then calls afterShown. The
 * constructor creates the texts first, because the dialog's width comes from their measured
 * widths, and then places frame, panel, title, reward lines and button inside that size. The close
 * button takes the dialog off the stack and then runs the stored callback.
 */
#include "views/RewardDialog.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "components/MobileAutoSizeButton.h"
#include "views/DialogLook.h"
#include "views/stage/Box.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

#include <algorithm>
#include <utility>

namespace {
constexpr qreal kMinWidth = 320;
constexpr qreal kSide = 30;
constexpr qreal kTitleFont = 24;
constexpr qreal kLineFont = 22;
constexpr qreal kIcon = 40;
constexpr qreal kLinesHeight = 80;
constexpr qreal kButtonRow = 60;

// Takes over the label by making it a child of the new line, so deleting the line also ends the
// use of the label.
HGroup *rewardLine(const QString &picture, Label *text)
{
    const qreal r = CData::ratio;
    auto *line = new HGroup;
    line->setGap(8 * r);
    line->addChild(BasicGroup::newImage(Assets::getTexture(picture), kIcon, kIcon));
    line->addChild(text);
    return line;
}
} // namespace

RewardDialog::RewardDialog(const QString &titleText, const QString &coinText, const std::optional<QString> &expText)
{
    const qreal r = CData::ratio;
    title = newStaticLabel(titleText, DialogLook::TITLE_HEIGHT, kTitleFont, QStringLiteral("bold"), 0xFFFFFF,
                           QStringLiteral("middle"), QStringLiteral("center"));
    title->setMaxDisplayedLines(1);
    coin = newStaticLabel(coinText, kIcon, kLineFont, QStringLiteral("bold"), 0xB8860B);
    coin->setMaxDisplayedLines(1);
    // The label is made even without an experience text, so that both reward lines are built the
    // same way; the branch below then keeps or drops it.
    exp = newStaticLabel(expText.value_or(QString()), kIcon, kLineFont, QStringLiteral("bold"), 0x1E6BB8);
    exp->setMaxDisplayedLines(1);

    lines = new HGroup;
    lines->setGap(kSide * r);
    lines->addChild(rewardLine(QStringLiteral("icon_coin"), coin));
    expGroup = rewardLine(QStringLiteral("icon_exp"), exp);
    // The test is whether a text was given, not whether it is empty: an empty string still keeps
    // the line.
    if (expText)
        lines->addChild(expGroup);
    else {
        // No experience given: the group goes, with its line.
        delete expGroup;
        // Both pointers would dangle after the delete, so null is how users of the dialog learn
        // that there is no experience line.
        expGroup = nullptr;
        exp = nullptr;
    }

    // The widest need wins. With r = 1, a title of 300 and lines of 250 ask for 360 and 310, so
    // the width is 360 rather than 320. The title is measured before setWidth stretches it to the
    // dialog.
    const qreal width =
        std::max({kMinWidth * r, title->measure().width() + 2 * kSide * r, lines->measure().width() + 2 * kSide * r});
    const qreal height = (DialogLook::TITLE_HEIGHT + kLinesHeight + kButtonRow) * r;
    setSize(width, height);

    addChild(DialogLook::frame());
    Box *panel = DialogLook::panel();
    panel->setPos(5 * r, DialogLook::TITLE_HEIGHT * r);
    // Leaves 5 units of frame at the left, right and bottom.
    panel->setSize(width - 10 * r, height - (DialogLook::TITLE_HEIGHT + 5) * r);
    addChild(panel);
    title->setWidth(width);
    title->setPos(0, 0);
    addChild(title);
    lines->setHorizontalCenter(0);
    lines->setTop((DialogLook::TITLE_HEIGHT + (kLinesHeight - kIcon) / 2) * r);
    addChild(lines);

    closeButton = DialogLook::button(CLOSE_CAPTION);
    closeButton->setHorizontalCenter(0);
    closeButton->setBottom(12 * r);
    closeButton->onClick([this] { closeButton_clickHandler(); }, this);
    addChild(closeButton);
}

void RewardDialog::closeButton_clickHandler()
{
    CPopUp::removePopUp(this, false);
    // The callback is moved out before it runs, so a second call of this handler finds an empty
    // one and onOk runs once.
    if (Callback onOk = std::exchange(m_onOk, {}))
        onOk();
}

RewardDialog *RewardDialog::showDialog(DisplayObject *parent, const QString &coinText,
                                       const std::optional<QString> &expText, Callback onOk, const QString &title,
                                       Callback afterShown)
{
    Q_UNUSED(parent);
    auto *d = new RewardDialog(title, coinText, expText);
    // Stored before the dialog is shown, so a close at any later moment finds it.
    d->m_onOk = std::move(onOk);
    CPopUp::addAndShowPopUp(d);
    if (afterShown)
        afterShown();
    return d;
}
