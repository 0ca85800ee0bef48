#pragma once

#include "CPopUp.h"
#include "views/Dialog.h"

#include <QString>
#include <QTest>

// The dialog on top of the pop-up stack, as tests read it: it converts to
// Dialog * (null when the top pop-up is no dialog), and topDialog()->message()
// and the like never touch a missing dialog. With none there, the texts read
// NONE, which no expected text equals, and the buttons record a failure of
// the running case, so a fault that leaves no dialog fails that case and the
// program's other cases still run.
class DialogOnTop
{
public:
    static inline const QString NONE = QStringLiteral("(no dialog on top)");

    DialogOnTop() : DialogOnTop(qobject_cast<Dialog *>(CPopUp::topPopUp())) {}
    explicit DialogOnTop(Dialog *dialog)
        : okButton(dialog ? dialog->okButton : nullptr), cancelButton(dialog ? dialog->cancelButton : nullptr),
          closeButton(dialog ? dialog->closeButton : nullptr), m_dialog(dialog)
    {
    }

    operator Dialog *() const { return m_dialog; }
    const DialogOnTop *operator->() const { return this; }

    QString message() const { return m_dialog ? m_dialog->message() : NONE; }
    QString title() const { return m_dialog ? m_dialog->title() : NONE; }
    QString currentState() const { return m_dialog ? m_dialog->currentState() : NONE; }
    void okButton_clickHandler() const
    {
        if (m_dialog)
            m_dialog->okButton_clickHandler();
        else
            QTest::qFail("no dialog on top to press OK on", __FILE__, __LINE__);
    }
    void close_clickHandler() const
    {
        if (m_dialog)
            m_dialog->close_clickHandler();
        else
            QTest::qFail("no dialog on top to close", __FILE__, __LINE__);
    }

    // The dialog's buttons; null without a dialog.
    MobileAutoSizeButton *const okButton;
    MobileAutoSizeButton *const cancelButton;
    MobileAutoSizeButton *const closeButton;

private:
    Dialog *m_dialog;
};
