#pragma once

#include "views/base/BasicForm.h"

class Picture;

// The full-screen viewer of one remote picture, fetched at the screen's size
// through the picture-resizing service.
class ImageViewer : public BasicForm
{
    Q_OBJECT
public:
    explicit ImageViewer(const QString &pictureAddress);

    // The resizing service's address for a picture within width by height.
    static QString thumbnailUrl(const QString &pictureAddress, qreal width, qreal height);
    // The same for a picture of that height.
    static QString thumbnailUrl(const QString &pictureAddress, qreal height);

    Picture *image = nullptr;
};
