/*
 * Stacks a frame box, a prompt label and the native field, and keeps the three in step. Typing and
 * setText() both end in textEditedByUser(), which updates prompt and background and raises
 * "change". Freezing hides the native field and lends the prompt label to its text; unfreezing
 * gives the label back to the prompt. After freezeUnderPopUps() both happen by themselves, on
 * changes of the pop-up layer or of the item's scene.
 */
#include "components/CTextInput.h"

#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/PopUpManager.h"
#include "views/stage/Stage.h"
#include "views/stage/StageEvent.h"
#include "views/stage/TextInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>

namespace {
constexpr quint32 kPromptColor = 0x79470C;
} // namespace

CTextInput::CTextInput()
{
    m_box = new Box;
    m_box->fillParent();
    m_box->setRadius(2, 2);
    m_box->setStroke(m_borderColor, m_borderWeight);
    m_box->setFilled(false);
    addChild(m_box);

    promptDisplay = new Label;
    promptDisplay->setMaxDisplayedLines(1);
    promptDisplay->setVerticalAlign(QStringLiteral("middle"));
    promptDisplay->setVerticalCenter(0);
    promptDisplay->setLeft(0);
    promptDisplay->setRight(0);
    promptDisplay->setColor(kPromptColor);
    // Taps on the prompt must go to the component, whose click handler focuses the field.
    promptDisplay->setMouseEnabled(false);
    addChild(promptDisplay);

    m_field = new TextInput(false);
    m_field->setLeft(0);
    m_field->setRight(0);
    m_field->setVerticalCenter(0);
    addChild(m_field);
    connect(m_field, &TextInput::textEdited, this, [this] { textEditedByUser(); });
    connect(m_field, &TextInput::enter, this, [this] { dispatchEvent(QStringLiteral("enter")); });
    // A tap on the box reaches the native field.
    setHitWholeBox(true);
    onClick([this] { setThisFocus(); });
}

QLineEdit *CTextInput::lineEdit() const
{
    return m_field->lineEdit();
}

QString CTextInput::text() const
{
    return m_field->text();
}

void CTextInput::setText(const QString &text)
{
    m_field->setText(text);
    // Code that clears the field sees the prompt again, as after typing.
    textEditedByUser();
}

void CTextInput::setPrompt(const QString &prompt)
{
    m_prompt = prompt;
    promptDisplay->setText(prompt);
}

void CTextInput::setFontSize(qreal px)
{
    m_field->setFontSize(px);
    promptDisplay->setFontSize(px);
    // The field is centred by its own height, so that is measured again once the new font size is
    // set.
    m_field->setHeight(m_field->measure().height());
}

void CTextInput::setPaddingLeft(qreal px)
{
    m_field->setPaddingLeft(px);
    // The line edit adds its own small margin before the text.
    promptDisplay->setPaddingLeft(px + 2);
}

void CTextInput::setDisplayAsPassword(bool masked)
{
    m_masked = masked;
    m_field->setDisplayAsPassword(masked);
}

void CTextInput::setMaxChars(int n)
{
    m_field->setMaxChars(n);
}

int CTextInput::maxChars() const
{
    return m_field->maxChars();
}

// Sizes are used as given, without the screen ratio. The caller gets a new field that has no
// parent yet.
CTextInput *CTextInput::framed(qreal width, qreal height, qreal fontSize, qreal paddingLeft)
{
    auto *input = new CTextInput;
    input->setSize(width, height);
    input->setFontSize(fontSize);
    input->setPaddingLeft(paddingLeft);
    input->setBorderColor(0x79470C);
    input->setBorderWeight(1);
    input->setUseTextBGColor(true);
    input->setTextBGColor(0xFFFFFF);
    return input;
}

void CTextInput::setBorderWeight(qreal w)
{
    m_borderWeight = w;
    m_box->setStrokeWeight(w);
    // Weight 0 hides the whole box, and with it the background fill.
    m_box->setVisible(w != 0);
}

void CTextInput::setBorderColor(quint32 rgb)
{
    m_borderColor = rgb;
    m_box->setStrokeColor(rgb);
}

void CTextInput::setTextColor(quint32 rgb)
{
    m_textColor = rgb;
    m_field->setTextColor(rgb);
}

void CTextInput::setUseTextBGColor(bool v)
{
    m_useTextBG = v;
    if (v)
        applyFill();
}

void CTextInput::applyFill()
{
    // An empty field is left unfilled, so what lies behind it shows around the prompt.
    const bool empty = text().isEmpty();
    m_box->setFilled(!empty);
    m_box->setFillColor(m_fillColor);
}

void CTextInput::textEditedByUser()
{
    // While frozen the label stands in for the field and must stay visible whatever the text is.
    if (!m_frozen)
        promptDisplay->setVisible(text().isEmpty());
    if (m_useTextBG)
        applyFill();
    // Raised for setText() as well as for typing; listeners cannot tell the two apart.
    dispatchEvent(QStringLiteral("change"));
}

QChar CTextInput::maskCharacter()
{
    // Qt's line edit masks with the same style hint, so the frozen text looks like the native one.
    // The fixed character serves when the style names none.
    const int c = QApplication::style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter);
    return c > 0 ? QChar(c) : QChar(0x25CF);
}

void CTextInput::freeze()
{
    m_frozen = true;
    m_field->setNativeShown(false);
    const QString t = text();
    if (t.isEmpty()) {
        promptDisplay->setColor(kPromptColor);
        promptDisplay->setText(m_prompt);
    } else {
        promptDisplay->setColor(m_textColor);
        // One mask character for each character of the text: a password of three shows as three.
        promptDisplay->setText(m_masked ? QString(t.size(), maskCharacter()) : t);
    }
    promptDisplay->setVisible(true);
}

void CTextInput::unFreeze()
{
    // A field that follows the pop-up layer stays frozen while it is covered.
    if (m_followsPopUps && isCovered())
        return;
    m_frozen = false;
    m_field->setNativeShown(true);
    // freeze() may have given the label the text's colour and content, so both are set back before
    // the prompt is shown by the usual rule.
    promptDisplay->setColor(kPromptColor);
    promptDisplay->setText(m_prompt);
    promptDisplay->setVisible(text().isEmpty());
}

void CTextInput::setInvisible()
{
    setVisible(false);
    m_field->setNativeShown(false);
}

void CTextInput::setVisibleShown()
{
    setVisible(true);
    // A frozen field comes back with its label only; the native field waits for unFreeze().
    m_field->setNativeShown(!m_frozen);
}

void CTextInput::setThisFocus()
{
    m_field->setFocus();
}

void CTextInput::dropFocus()
{
    m_field->lineEdit()->clearFocus();
}

void CTextInput::freezeUnderPopUps()
{
    Stage *stage = Stage::instance();
    if (!stage)
        return;
    m_followsPopUps = true;
    // Qt::UniqueConnection keeps repeated calls from connecting twice; it works with a member
    // function, not with a lambda.
    connect(stage->popUps(), &PopUpManager::layerChanged, this, &CTextInput::followPopUpLayer, Qt::UniqueConnection);
    // Covers the case that a pop-up is already open when the field starts to follow the layer.
    followPopUpLayer();
}

bool CTextInput::isCovered() const
{
    Stage *stage = Stage::instance();
    return stage && stage->popUps()->isCovered(this);
}

QVariant CTextInput::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant out = Group::itemChange(change, value);
    // Where it now lies may be covered or not.
    if (change == ItemSceneHasChanged && m_followsPopUps && !isDestroying())
        followPopUpLayer();
    return out;
}

void CTextInput::followPopUpLayer()
{
    // Acts only when covered and frozen disagree, so extra calls do no harm. A field frozen by
    // hand is also released here once it is found uncovered.
    const bool covered = isCovered();
    if (covered && !m_frozen)
        freeze();
    else if (!covered && m_frozen)
        unFreeze();
}
