#pragma once

#include "views/stage/Picture.h"

// A tappable packaged picture (close crosses, small icons). With autoSize
// its layout width and height are base values, scaled when it is first
// added; src names a file of the screen's density folder.
class MobileImageButton : public Picture
{
    Q_OBJECT
  public:
    explicit MobileImageButton(const QPixmap &source = QPixmap());

    QString src;
    bool autoSize = false;

  protected:
    void initialize() override;
};
