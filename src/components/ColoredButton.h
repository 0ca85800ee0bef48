/*
 * Holds the button's look in public fields that are to be set before it is added, as the children
 * are built from them once.
 */
#pragma once

#include "views/stage/Group.h"

#include <optional>

class Box;
class Label;

// A flat coloured box with a one-line caption, built when first added.
class ColoredButton : public Group
{
    Q_OBJECT
  public:
    ColoredButton();

    QString text;
    bool autoSize = false;
    quint32 bgColor = 0x2B720D;
    qreal bgAlpha = 1;
    qreal baseFontSize = 24;
    quint32 color = 0xFFFFFF;
    // Unset or 0 leaves the corners square.
    std::optional<qreal> baseCornerRadius;

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Null until initialize() has run, as is caption().
    Box *box() const { return m_box; }
    Label *caption() const { return m_caption; }

  protected:
    void initialize() override;

  private:
    Box *m_box = nullptr;
    Label *m_caption = nullptr;
    bool m_enabled = true;
};
