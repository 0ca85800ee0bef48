#pragma once

#include "views/base/BasicForm.h"

#include <QJsonValue>

class CTextInput;
class ImageButton;
class Label;

// The pop-up form of a new display name. The personal menu opens it once the
// device account check allowed the change; notified shows the naming-rule
// warning.
class ChangePlayerName : public BasicForm
{
    Q_OBJECT
public:
    static constexpr int SUBMIT_DELAY_MS = 100;
    static const QString WARNING;

    ChangePlayerName();

    bool notified = false;
    void showNotified();

    void submit_clickHandler();
    void changeAnswered(const QJsonValue &body, const QString &name);

    CTextInput *inputPlayerName = nullptr;
    Label *errorLabel = nullptr;
    ImageButton *submitButton = nullptr;

protected:
    void initialize() override;

private:
    static bool succeeded(const QJsonValue &body);
    static void nameTaken(const QString &name);
};
