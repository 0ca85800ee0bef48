#pragma once

#include "views/base/RootContainerForm.h"

class CTextInput;
class MobileAutoSizeButton;

// The form that turns a guest account into a full one; its opener adds it
// to the root container.
class UpgradeAccount : public RootContainerForm
{
    Q_OBJECT
public:
    static constexpr int FOCUS_DELAY_MS = 500;

    UpgradeAccount();

    void submit_clickHandler();
    void upgradeAnswered(bool error, const QString &text, const QString &uname, const QString &pwd);

    CTextInput *inputUsername = nullptr;
    CTextInput *inputPassword = nullptr;
    CTextInput *inputPhone = nullptr;
    MobileAutoSizeButton *submitButton = nullptr;

private:
    void freezeInputs();
    void unFreezeInputs();
    // An error dialog with an empty title; closing it gives the inputs back.
    void refuse(const QString &message);
};
