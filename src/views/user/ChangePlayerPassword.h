#pragma once

#include "views/base/BasicForm.h"

#include <QJsonValue>

class CTextInput;
class ImageButton;
class Label;

// The pop-up form of a new password: the current one and the new one twice.
// The server checks the current password.
class ChangePlayerPassword : public BasicForm
{
    Q_OBJECT
public:
    static constexpr int SUBMIT_DELAY_MS = 100;

    ChangePlayerPassword();
    ~ChangePlayerPassword() override;

    void submit_clickHandler();
    void changeAnswered(const QJsonValue &body);

    CTextInput *inputCurrentPassword = nullptr;
    CTextInput *inputNewPassword = nullptr;
    CTextInput *inputNewPassword2 = nullptr;
    Label *errorLabel = nullptr;
    ImageButton *submitButton = nullptr;
};
