#pragma once

#include "views/stage/DisplayObject.h"

class Box;
class Label;

// The stock push button: a rounded, shaded face with a centred caption. It
// darkens while pressed and greys out when disabled.
class PushButton : public DisplayObject
{
    Q_OBJECT
  public:
    explicit PushButton(const QString &caption = QString());

    void setLabel(const QString &caption);
    QString label() const;
    void setFontSize(qreal px);
    qreal fontSize() const;
    void setFontWeight(const QString &weight);
    // Colour of the face; the caption takes textColor.
    void setChromeColor(quint32 rgb);
    quint32 chromeColor() const { return m_chrome; }
    void setTextColor(quint32 rgb);
    void setCornerRadius(qreal px);
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    Label *captionLabel() const { return m_caption; }

    QSizeF measure() const override;

  protected:
    void layoutChildren() override;
    bool layoutJoined(DisplayObject *) override { return false; }
    bool layoutLeft(DisplayObject *) override { return false; }

  private:
    void restyle();

    Box *m_face = nullptr;
    Box *m_shine = nullptr;
    Label *m_caption = nullptr;
    quint32 m_chrome = 0xE6E2DA;
    qreal m_radius = 6;
    bool m_enabled = true;
    bool m_down = false;
};
