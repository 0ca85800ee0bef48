#pragma once

#include "views/stage/ClickSignal.h"
#include "views/stage/Picture.h"

// A decoded picture stretched to a size in pixels, with a click notifier.
class AutoScaleBitmapImage : public Picture
{
    Q_OBJECT
  public:
    AutoScaleBitmapImage(const QPixmap &picture, qreal width, qreal height);

    ClickSignal clicked;
};
