#pragma once

#include "views/stage/Picture.h"

// A picture whose layout width and height are base values, scaled by the
// screen ratio when it is first added.
class MobileAutoSizeImage : public Picture
{
    Q_OBJECT
  public:
    explicit MobileAutoSizeImage(const QPixmap &source = QPixmap());

  protected:
    void initialize() override;
};
