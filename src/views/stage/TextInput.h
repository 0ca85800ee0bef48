#pragma once

#include "views/stage/NativeWidgetItem.h"

class QLineEdit;

// A one-line native text field (a QLineEdit over the stage). With chrome it
// draws its own white box and outline; without, it is transparent and the
// owner draws what lies behind it.
class TextInput : public NativeWidgetItem
{
    Q_OBJECT
  public:
    explicit TextInput(bool chrome = true);

    QLineEdit *lineEdit() const;
    void setText(const QString &text);
    QString text() const;
    void setPrompt(const QString &prompt);
    void setFontSize(qreal px);
    qreal fontSize() const { return m_fontSize; }
    void setTextColor(quint32 rgb);
    void setPaddingLeft(qreal px);
    void setDisplayAsPassword(bool masked);
    bool displayAsPassword() const;
    // 0: no limit.
    void setMaxChars(int n);
    int maxChars() const { return m_maxChars; }
    void setFocus();

    QSizeF measure() const override;

  signals:
    void textEdited(const QString &text);
    void textChanged(const QString &text);
    void enter();

  private:
    void restyle();

    bool m_chrome;
    qreal m_fontSize = 14;
    quint32 m_textColor = 0x000000;
    qreal m_padL = 4;
    int m_maxChars = 0;
};
