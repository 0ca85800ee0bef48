#pragma once

#include "views/stage/TextInput.h"

// The stock one-line text input with base width, height and font size,
// scaled when it is first added.
class MobileAutoSizeTextInput : public TextInput
{
    Q_OBJECT
  public:
    MobileAutoSizeTextInput();

    qreal baseFontSize = 20;

  protected:
    void initialize() override;
};
