#pragma once

#include "views/base/BasicGroup.h"

#include <QJsonObject>
#include <functional>

class Box;
class Label;
class MobileAutoSizeButton;
class MobileAutoSizeLabel;
class MobileAutoSizeRadioButton;

// Sound and invitations in one small pop-up. A choice acts at once: the sound
// choice is stored on the device, the invitation choice is sent to the server.
// Its close button takes it off the pop-up stack with "close", then raises "ok".
class SettingDialog : public BasicGroup
{
    Q_OBJECT
public:
    SettingDialog();

    // Makes a dialog, lets onOk hear its "ok", shows it, then calls afterShown.
    static SettingDialog *showDialog(std::function<void()> onOk = {}, std::function<void()> afterShown = {});

    void radSoundNotMute_clickHandler();
    void radSoundMute_clickHandler();
    void radAllowInvitedYes_clickHandler();
    void radAllowInvitedNo_clickHandler();
    void closeButton_clickHandler();

    MobileAutoSizeLabel *titleLabel = nullptr;
    Group *container = nullptr;
    MobileAutoSizeLabel *label1 = nullptr;
    MobileAutoSizeLabel *label2 = nullptr;
    MobileAutoSizeRadioButton *radSoundNotMute = nullptr;
    MobileAutoSizeRadioButton *radSoundMute = nullptr;
    MobileAutoSizeRadioButton *radAllowInvitedYes = nullptr;
    MobileAutoSizeRadioButton *radAllowInvitedNo = nullptr;
    MobileAutoSizeButton *closeButton = nullptr;

protected:
    void initialize() override;

private:
    void setMute(bool mute);
    void setAllowInvited(bool allow);

    Box *m_frame = nullptr;
    Box *m_panel = nullptr;
};
