#pragma once

#include "views/stage/PushButton.h"

#include <optional>

// The stock push button whose layout width and height and whose font size
// are base values, scaled when it is first added; insets where set.
class MobileAutoSizeButton : public PushButton
{
    Q_OBJECT
  public:
    explicit MobileAutoSizeButton(const QString &caption = QString());

    std::optional<qreal> baseFontSize, baseLeft, baseRight, baseTop, baseBottom;

  protected:
    void initialize() override;
};
