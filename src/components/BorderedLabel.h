#pragma once

#include "views/base/BasicGroup.h"

class Box;
class Label;

// A label on a filled rounded box. The font size arrives in pixels; the
// inset and border weight are base values.
class BorderedLabel : public BasicGroup
{
    Q_OBJECT
  public:
    explicit BorderedLabel(const QString &text, qreal fontSize = 16,
                           const QString &fontWeight = QStringLiteral("bold"), quint32 textColor = 0xFFFFFF,
                           quint32 boxColor = 0x000000, qreal boxAlpha = 1, qreal inset = 5,
                           quint32 borderColor = 0xFFFFFF, qreal borderWeight = 0);

    void setText(const QString &text);
    // Waits 4 s, then floats up by yDistance pixels over 1 s while fading to
    // half, and leaves parent (when still in it).
    void slideUp(DisplayObject *parent, qreal yDistance);

    Label *label = nullptr;
    Box *box() const { return m_box; }

  private:
    Box *m_box = nullptr;
};
