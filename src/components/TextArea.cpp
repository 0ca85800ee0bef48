/*
 * Wraps a QPlainTextEdit as a stage item; the accessors go through textEdit() and do nothing, or
 * return an empty string, once the widget is gone.
 */
#include "components/TextArea.h"

#include "views/stage/StageFonts.h"

#include <QPlainTextEdit>

TextArea::TextArea() : NativeWidgetItem(new QPlainTextEdit)
{
    QPlainTextEdit *e = textEdit();
    e->setFrameShape(QFrame::NoFrame);
    // Tab moves the focus on instead of typing a tab character.
    e->setTabChangesFocus(true);
    e->setAttribute(Qt::WA_InputMethodEnabled, true);
    restyle();
}

QPlainTextEdit *TextArea::textEdit() const
{
    // The cast holds because the constructor passes a QPlainTextEdit; a null widget stays null.
    return static_cast<QPlainTextEdit *>(widget());
}

void TextArea::setText(const QString &text)
{
    if (auto *e = textEdit())
        e->setPlainText(text);
}

QString TextArea::text() const
{
    auto *e = textEdit();
    return e ? e->toPlainText() : QString();
}

void TextArea::setPrompt(const QString &prompt)
{
    if (auto *e = textEdit())
        e->setPlaceholderText(prompt);
}

void TextArea::setFontSize(qreal px)
{
    // Kept even without a widget, so fontSize() still reports the last value set.
    m_fontSize = px;
    restyle();
}

void TextArea::restyle()
{
    QPlainTextEdit *e = textEdit();
    if (!e)
        return;
    e->setFont(StageFonts::font(QStringLiteral("OpenSans"), QStringLiteral("normal"), m_fontSize));
    e->setStyleSheet(QStringLiteral("QPlainTextEdit{background:#FFFFFF;border:1px solid #8A6A4A;border-radius:3px;"
                                    "color:#000000;padding:2px;}"));
}
