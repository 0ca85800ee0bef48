#pragma once

#include "views/stage/RadioButton.h"

#include <optional>

// The stock radio button with a base font size; its indicator keeps its size.
class MobileAutoSizeRadioButton : public RadioButton
{
    Q_OBJECT
  public:
    explicit MobileAutoSizeRadioButton(const QString &caption = QString());

    std::optional<qreal> baseFontSize;

  protected:
    void initialize() override;
};
