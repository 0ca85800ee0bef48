/*
 * Lets the player switch the sound and the acceptance of invitations, with each tap taking effect
 * at once and no confirming step. The radio buttons start from the flags in CData, and their
 * handlers write back to those same flags through setMute and setAllowInvited. The sound choice is
 * also saved as persistent data, while the invitation choice is also sent to the server. Sizes are
 * set in two steps: the constructor records an unscaled size and initialize scales it. Closing
 * removes the pop-up and then raises "ok", which runs the callback given to showDialog.
 */
#include "views/SettingDialog.h"

#include "CData.h"
#include "CPopUp.h"
#include "base/BaseView.h"
#include "components/MobileAutoSizeButton.h"
#include "components/MobileAutoSizeLabel.h"
#include "components/MobileAutoSizeRadioButton.h"
#include "socket/ServerLink.h"
#include "views/DialogLook.h"
#include "views/stage/Box.h"
#include "views/stage/StageEvent.h"

#include <QPointer>

namespace {
constexpr qreal kTitleHeight = DialogLook::TITLE_HEIGHT;
constexpr qreal kLabelWidth = 150;
constexpr qreal kRowHeight = 50;

MobileAutoSizeLabel *caption(const QString &text)
{
    auto *l = new MobileAutoSizeLabel(text);
    l->baseFontSize = 20;
    l->setFontWeight(QStringLiteral("bold"));
    l->setColor(0x231F20);
    l->setVerticalAlign(QStringLiteral("middle"));
    return l;
}

// Buttons given the same group name form one either-or choice. The two groups need different
// names, or sound and invitations would exclude each other.
MobileAutoSizeRadioButton *radio(const QString &text, const QString &group)
{
    auto *b = new MobileAutoSizeRadioButton(text);
    b->baseFontSize = 20;
    b->setGroupName(group);
    return b;
}
} // namespace

SettingDialog::SettingDialog()
{
    const qreal r = CData::ratio;
    m_frame = DialogLook::frame();
    addChild(m_frame);

    titleLabel = DialogLook::title(QStringLiteral("CÀI ĐẶT"));
    titleLabel->setLeft(0);
    titleLabel->setRight(0);
    addChild(titleLabel);

    container = new Group;
    container->setLeft(5 * r);
    container->setRight(5 * r);
    addChild(container);
    m_panel = DialogLook::panel();
    m_panel->fillParent();
    container->addChild(m_panel);

    label1 = caption(QStringLiteral("Âm thanh:"));
    label2 = caption(QStringLiteral("Nhận lời mời:"));
    radSoundNotMute = radio(QStringLiteral("Bật"), QStringLiteral("setting_sound"));
    radSoundMute = radio(QStringLiteral("Tắt"), QStringLiteral("setting_sound"));
    radAllowInvitedYes = radio(QStringLiteral("Có"), QStringLiteral("setting_invite"));
    radAllowInvitedNo = radio(QStringLiteral("Không"), QStringLiteral("setting_invite"));
    // Unscaled left edge and row of each control; the loop applies the ratio. Row 0 starts at 15
    // and row 1 at 15 + 50 = 65. A caption runs from 20 to 170, which leaves 20 units before the
    // first button at 190.
    const struct
    {
        DisplayObject *item;
        qreal left;
        int row;
    } places[] = {{label1, 20, 0}, {radSoundNotMute, 190, 0}, {radSoundMute, 290, 0},
                  {label2, 20, 1}, {radAllowInvitedYes, 190, 1}, {radAllowInvitedNo, 290, 1}};
    for (const auto &p : places) {
        p.item->setLeft(p.left * r);
        p.item->setTop((15 + p.row * kRowHeight) * r);
        p.item->setHeight(kRowHeight * r);
        container->addChild(p.item);
    }

    closeButton = DialogLook::button(QStringLiteral("Đóng"));
    closeButton->setHorizontalCenter(0);
    closeButton->onClick([this] { closeButton_clickHandler(); }, this);
    addChild(closeButton);

    // The flags as they are now.
    radAllowInvitedYes->setSelected(CData::allowInvited);
    // Each pair is set from one flag and its negation, so exactly one button of a pair starts
    // selected.
    radAllowInvitedNo->setSelected(!CData::allowInvited);
    radSoundMute->setSelected(CData::mute);
    radSoundNotMute->setSelected(!CData::mute);

    // The handlers are attached after the initial selection, so filling in the current flags
    // cannot save or send anything.
    radSoundNotMute->onClick([this] { radSoundNotMute_clickHandler(); }, this);
    radSoundMute->onClick([this] { radSoundMute_clickHandler(); }, this);
    radAllowInvitedYes->onClick([this] { radAllowInvitedYes_clickHandler(); }, this);
    radAllowInvitedNo->onClick([this] { radAllowInvitedNo_clickHandler(); }, this);

    // Unscaled on purpose, since initialize multiplies it by the ratio. Between the title band and
    // the equally high button band remain 130 units: 15 above, two rows of 50, and 15 below.
    setSize(420, (kTitleHeight * 2 + 2 * kRowHeight + 30));
}

void SettingDialog::initialize()
{
    const qreal r = CData::ratio;
    // Reads the size set by the constructor and replaces it with the scaled one. Both explicit
    // sizes must be set by then, and a second run would scale them twice.
    setSize(*explicitWidth() * r, *explicitHeight() * r);
    container->setTop(kTitleHeight * r);
    container->setBottom(kTitleHeight * r);
    // Centres a control 40 units high in the bottom band.
    closeButton->setBottom((kTitleHeight - 40) / 2 * r);
    label1->setWidth(kLabelWidth * r);
    label2->setWidth(kLabelWidth * r);
}

SettingDialog *SettingDialog::showDialog(std::function<void()> onOk, std::function<void()> afterShown)
{
    auto *d = new SettingDialog;
    // An empty function is not registered, because calling it would throw. The listener is added
    // before the dialog is shown, so no "ok" can be missed.
    if (onOk)
        d->addEventListener(QStringLiteral("ok"), [onOk = std::move(onOk)](StageEvent &) { onOk(); });
    CPopUp::addAndShowPopUp(d);
    if (afterShown)
        afterShown();
    return d;
}

// The flag changes the running app's state; the saved value under "sound_mute" keeps the choice
// beyond it. Both must be written together to stay in step.
void SettingDialog::setMute(bool mute)
{
    CData::mute = mute;
    BaseView::savePersistenceData(QStringLiteral("sound_mute"), mute);
}

void SettingDialog::setAllowInvited(bool allow)
{
    // The flag is set before sending and the outcome of the send is not looked at, so the new
    // value holds locally either way. Allowing sends 1 in "ai", refusing sends 0.
    CData::allowInvited = allow;
    const QJsonObject body{{QStringLiteral("ai"), allow ? 1 : 0}};
    // Without a server link the choice stays on the device until the next
    // connection.
    ServerLink::send(QStringLiteral("allow invited"), body);
}

void SettingDialog::radSoundNotMute_clickHandler()
{
    setMute(false);
}

void SettingDialog::radSoundMute_clickHandler()
{
    setMute(true);
}

void SettingDialog::radAllowInvitedYes_clickHandler()
{
    setAllowInvited(true);
}

void SettingDialog::radAllowInvitedNo_clickHandler()
{
    setAllowInvited(false);
}

void SettingDialog::closeButton_clickHandler()
{
    // The dialog may be destroyed while it is being removed. The QPointer then turns null, and
    // "ok" is not raised on a dead object.
    QPointer<SettingDialog> self(this);
    CPopUp::removePopUp(this, true);
    if (self)
        dispatchEvent(QStringLiteral("ok"));
}
