#pragma once

#include "views/stage/NativeWidgetItem.h"

class QPlainTextEdit;

// A multi-line native text field of plain text (a QPlainTextEdit over the
// stage), in a white box with an outline.
class TextArea : public NativeWidgetItem
{
    Q_OBJECT
public:
    TextArea();

    QPlainTextEdit *textEdit() const;
    void setText(const QString &text);
    QString text() const;
    void setPrompt(const QString &prompt);
    void setFontSize(qreal px);
    qreal fontSize() const { return m_fontSize; }

private:
    void restyle();

    qreal m_fontSize = 14;
};
