/*
 * Puts a QLineEdit on the stage and keeps its look in step with the item's fields. The edit itself
 * holds the text, the prompt and the echo mode, while font size, colour and left padding are kept
 * here and turned into a font and a style sheet by restyle(). The constructor forwards the edit's
 * signals, then styles and measures with the default values. Accessors look the edit up at each
 * call and do nothing, or return an empty or false value, when it is null.
 */
#include "views/stage/TextInput.h"

#include "views/stage/StageFonts.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <cmath>

namespace {
QLineEdit *makeEdit()
{
    auto *e = new QLineEdit;
    e->setFrame(false);
    e->setAttribute(Qt::WA_InputMethodEnabled, true);
    e->setInputMethodHints(Qt::ImhNoPredictiveText);
    return e;
}
} // namespace

TextInput::TextInput(bool chrome) : NativeWidgetItem(makeEdit()), m_chrome(chrome)
{
    QLineEdit *e = lineEdit();
    // Qt sends textEdited for the user's edits alone, but textChanged after setText() as well. A
    // listener that writes the text back should therefore hang on the former.
    connect(e, &QLineEdit::textEdited, this, &TextInput::textEdited);
    connect(e, &QLineEdit::textChanged, this, &TextInput::textChanged);
    connect(e, &QLineEdit::returnPressed, this, &TextInput::enter);
    restyle();
    invalidateSize();
}

QLineEdit *TextInput::lineEdit() const
{
    // The cast holds because the constructor gives the base class the edit from makeEdit(); a null
    // widget stays null.
    return static_cast<QLineEdit *>(widget());
}

void TextInput::setText(const QString &text)
{
    if (auto *e = lineEdit())
        e->setText(text);
}

QString TextInput::text() const
{
    auto *e = lineEdit();
    return e ? e->text() : QString();
}

void TextInput::setPrompt(const QString &prompt)
{
    if (auto *e = lineEdit())
        e->setPlaceholderText(prompt);
}

void TextInput::setFontSize(qreal px)
{
    m_fontSize = px;
    // The font goes to the edit first; then the item's size is marked stale, since measure()
    // depends on the font.
    restyle();
    invalidateSize();
}

void TextInput::setTextColor(quint32 rgb)
{
    m_textColor = rgb;
    restyle();
}

void TextInput::setPaddingLeft(qreal px)
{
    m_padL = px;
    restyle();
}

void TextInput::setDisplayAsPassword(bool masked)
{
    if (auto *e = lineEdit())
        e->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

bool TextInput::displayAsPassword() const
{
    auto *e = lineEdit();
    return e && e->echoMode() == QLineEdit::Password;
}

void TextInput::setMaxChars(int n)
{
    // A negative limit is stored as 0, so maxChars() reports "no limit" as 0 and not as the 32767
    // given to the edit. Qt cuts text that is already longer than a new limit.
    m_maxChars = std::max(0, n);
    // A line edit's own "no limit" is its largest length.
    if (auto *e = lineEdit())
        e->setMaxLength(m_maxChars > 0 ? m_maxChars : 32767);
}

void TextInput::setFocus()
{
    if (auto *e = lineEdit()) {
        e->setFocus(Qt::OtherFocusReason);
        e->activateWindow();
    }
}

void TextInput::restyle()
{
    QLineEdit *e = lineEdit();
    if (!e)
        return;
    e->setFont(StageFonts::font(QStringLiteral("OpenSans"), QStringLiteral("normal"), m_fontSize));
    const QColor c = StageFonts::color(m_textColor);
    const QString css =
        m_chrome
            ? QStringLiteral("QLineEdit{background:#FFFFFF;border:1px solid #8A6A4A;border-radius:3px;"
                             "color:%1;padding-left:%2px;}")
            : QStringLiteral("QLineEdit{background:transparent;border:none;color:%1;padding-left:%2px;}");
    // The first arg() fills the colour as "#rrggbb", the second the padding in whole pixels: 4.6
    // becomes "5px".
    e->setStyleSheet(css.arg(c.name()).arg(int(std::lround(m_padL))));
}

QSizeF TextInput::measure() const
{
    const QFontMetricsF fm(
        StageFonts::font(QStringLiteral("OpenSans"), QStringLiteral("normal"), m_fontSize));
    // Room for sixteen average characters, the left padding and 4 more pixels, rounded up. With an
    // average of 7.2 and a padding of 4 that is 115.2 + 8 = 123.2, so 124 wide.
    return {std::ceil(fm.averageCharWidth() * 16 + m_padL + 4), std::ceil(fm.height() + 8)};
}
