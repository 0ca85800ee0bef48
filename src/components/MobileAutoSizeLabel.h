#pragma once

#include "views/stage/Label.h"

#include <optional>

// A label whose font size, insets and sizes are base values, scaled by the
// screen ratio when it is first added. An unset or zero field leaves what the
// layout gave; a width or height the layout sets directly stays in pixels.
class MobileAutoSizeLabel : public Label
{
    Q_OBJECT
  public:
    explicit MobileAutoSizeLabel(const QString &text = QString());

    std::optional<qreal> baseFontSize, baseLeft, baseRight, baseTop, baseBottom, baseWidth, baseHeight;

  protected:
    void initialize() override;
};
