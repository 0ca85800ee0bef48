#pragma once

#include "views/base/BasicForm.h"

#include <QJsonValue>
#include <QString>

class CTextInput;
class ImageButton;
class Label;

// The prompt for the password of a locked table. The rooms screen sets
// tableId and puts it on the pop-up stack; each submit asks the server to
// join with the typed password. A wrong password keeps the prompt open with
// its error line; any other answer closes it (the table follows).
class TablePasswordPrompt : public BasicForm
{
    Q_OBJECT
public:
    static constexpr int SUBMIT_DELAY_MS = 100;

    TablePasswordPrompt();

    QString tableId;

    void submit_clickHandler();
    // The server's answer to a join with the password.
    void joinAnswered(const QJsonValue &body);

    CTextInput *passwordInput() const { return m_input; }
    Label *errorLabel() const { return m_error; }
    ImageButton *submitButton() const { return m_submit; }

private:
    CTextInput *m_input = nullptr;
    Label *m_error = nullptr;
    ImageButton *m_submit = nullptr;
};
