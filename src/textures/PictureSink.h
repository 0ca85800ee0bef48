#pragma once

#include <QByteArray>

// A display element that shows a picture given as encoded bytes (JPEG, PNG
// or GIF). The remote picture loaders of Assets put downloads into it.
class PictureSink
{
public:
    virtual ~PictureSink() = default;
    // Releases a picture the element decoded itself and shows the new one;
    // bytes that do not decode leave the element as it was.
    virtual void showPictureBytes(const QByteArray &bytes) = 0;
};
