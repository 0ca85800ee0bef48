#pragma once

#include <QString>

class BasicGroup;
class CTextInput;
class DisplayObject;
class Label;

// Pieces that the account forms share.
namespace AccountForm {

// The text without blanks, tabs, line breaks and form feeds at both ends.
QString trimmed(const QString &text);

// A text input of the forms, 400 by 40 base units, masked or not; it steps
// aside under another pop-up of the form and hides when the form closes.
CTextInput *newInput(BasicGroup *form, const QString &prompt, bool masked);

// The form's message line, hidden until a message is put in it.
Label *newErrorLabel(BasicGroup *form, qreal baseWidth);
void showError(Label *label, const QString &text);

} // namespace AccountForm
