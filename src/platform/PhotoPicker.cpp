/*
 * Turns a picture file into a size-limited image and hands out the current picker.
 * readPictureFile() checks bytes, format and dimensions before it decodes, so an oversized picture
 * is refused from its header. instance() prefers the picker set last, then `desktop`, then one
 * that answers Unsupported.
 */
#include "platform/PhotoPicker.h"

#include "fetchkin/Fetchkin.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {
PhotoPicker *g_current = nullptr;

// A desktop without the UI library has no picker.
class NoPhotoPicker : public PhotoPicker
{
public:
    bool isPickAvailable() const override { return false; }
    void pick(Done done) override { done({Status::Unsupported, {}}); }
    bool isCameraAvailable() const override { return false; }
    void capture(const QString &, Done done) override { done({Status::Unsupported, {}}); }
};
} // namespace

PhotoPicker::Result PhotoPicker::readPictureFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MAX_FILE_BYTES)
        return {Status::Failed, {}};
    // One byte more than allowed is asked for, so a file that grew after the size check still
    // shows as too large.
    QByteArray bytes = file.read(MAX_FILE_BYTES + 1);
    if (bytes.size() > MAX_FILE_BYTES)
        return {Status::Failed, {}};
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // Detected from the content, as a buffer has no file name.
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg")
        return {Status::Failed, {}};
    const QSize size = reader.size();
    // The product is taken in 64 bits, since two int sides could overflow.
    if (!size.isValid() || size.width() > Fetchkin::MAX_IMAGE_SIDE || size.height() > Fetchkin::MAX_IMAGE_SIDE ||
        qint64(size.width()) * size.height() > Fetchkin::MAX_IMAGE_PIXELS)
        return {Status::Failed, {}};
    // Applies the orientation stored in the picture, which may swap width and height.
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    if (picture.isNull())
        return {Status::Failed, {}};
    // The longer side becomes 2048 and the other follows: 4096 by 3072 gives 2048 by 1536. Smaller
    // pictures are not enlarged.
    if (picture.width() > MAX_SIDE || picture.height() > MAX_SIDE)
        picture = picture.scaled(MAX_SIDE, MAX_SIDE, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return {Status::Picked, picture};
}

PhotoPicker *PhotoPicker::instance()
{
    static NoPhotoPicker none;
    if (g_current)
        return g_current;
    return desktop ? desktop : &none;
}

void PhotoPicker::setInstance(PhotoPicker *picker)
{
    g_current = picker;
}
