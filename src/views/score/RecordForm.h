#pragma once

#include "views/base/BasicForm.h"

class ImageButton;
class Label;
struct OutgoingEvent;

// What both score table forms share: the password under which the table is
// locked when the recording starts (a new one drawn on an unlocked table),
// and a start button that acts once.
class RecordForm : public BasicForm
{
    Q_OBJECT
public:
    // The password shown and sent.
    QString password() const { return m_password; }

    ImageButton *startButton = nullptr;
    Label *passwordLabel = nullptr;

protected:
    RecordForm();

    // The password in bold blue after a caption, as one line.
    Group *passwordLine(const QString &caption, qreal baseFontSize);
    ImageButton *addStartButton(const QString &caption, qreal baseWidth);
    // The start request, built when the button is tapped.
    virtual OutgoingEvent startEvent() const = 0;

private:
    void start();

    QString m_password;
};
