#pragma once

#include "views/stage/Group.h"

class Box;
class Label;
class QLineEdit;
class TextInput;

// The app's one-line text field around the native field. Because the native
// field lies above everything the app draws, freeze() hides it and shows its
// text (masked where it is a password) or its prompt in a label of the app,
// so that a dialog can cover the form; unFreeze() brings it back. The return
// key raises "enter" on the component.
class CTextInput : public Group
{
    Q_OBJECT
public:
    CTextInput();
    // The forms' field: a thin brown frame on a white ground.
    static CTextInput *framed(qreal width, qreal height, qreal fontSize, qreal paddingLeft);

    QString text() const;
    void setText(const QString &text);
    void setPrompt(const QString &prompt);
    QString prompt() const { return m_prompt; }
    void setFontSize(qreal px);
    void setPaddingLeft(qreal px);
    void setReturnKeyLabel(const QString &label) { m_returnKeyLabel = label; }
    QString returnKeyLabel() const { return m_returnKeyLabel; }
    void setDisplayAsPassword(bool masked);
    bool displayAsPassword() const { return m_masked; }
    // 0: no limit.
    void setMaxChars(int n);
    int maxChars() const;
    void setBorderWeight(qreal w);
    qreal borderWeight() const { return m_borderWeight; }
    void setBorderColor(quint32 rgb);
    quint32 borderColor() const { return m_borderColor; }
    void setTextColor(quint32 rgb);
    void setUseTextBGColor(bool v);
    void setTextBGColor(quint32 rgb) { m_fillColor = rgb; }

    void freeze();
    void unFreeze();
    bool isFrozen() const { return m_frozen; }
    void setInvisible();
    void setVisibleShown();
    void setThisFocus();
    // Lets go of the keyboard focus, which closes a soft keyboard.
    void dropFocus();
    // From now on frozen while a pop-up or the wait dialog lies above it;
    // unFreeze() then leaves it frozen while it is covered.
    void freezeUnderPopUps();

    Label *promptDisplay = nullptr;
    Box *box() const { return m_box; }
    TextInput *nativeField() const { return m_field; }
    QLineEdit *lineEdit() const;
    // The character that stands for each one of a masked text.
    static QChar maskCharacter();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void textEditedByUser();
    void applyFill();
    void followPopUpLayer();
    bool isCovered() const;

    Box *m_box = nullptr;
    TextInput *m_field = nullptr;
    QString m_prompt;
    QString m_returnKeyLabel;
    quint32 m_textColor = 0x000000;
    quint32 m_fillColor = 0xFFFFFF;
    quint32 m_borderColor = 0xFFFFFF;
    qreal m_borderWeight = 1;
    bool m_useTextBG = false;
    bool m_masked = false;
    bool m_frozen = false;
    bool m_followsPopUps = false;
};
