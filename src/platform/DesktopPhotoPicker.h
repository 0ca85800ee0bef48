#pragma once

#include "platform/PhotoPicker.h"

// The desktop's photo library is a file chooser of PNG and JPEG pictures;
// it has no camera.
class DesktopPhotoPicker : public PhotoPicker
{
public:
    bool isPickAvailable() const override { return true; }
    void pick(Done done) override;
    bool isCameraAvailable() const override { return false; }
    void capture(const QString &appId, Done done) override;
};
