#pragma once

#include <QImage>
#include <QString>
#include <functional>

// The phone's photo library and camera. Each pick or capture ends once, with
// a picture, a cancel, "not supported" or a failure.
class PhotoPicker
{
public:
    enum class Status { Picked, Cancelled, Unsupported, Failed };
    struct Result
    {
        Status status = Status::Failed;
        QImage picture;
    };
    using Done = std::function<void(const Result &)>;

    // A picked file is outside input: it is read up to this size, decoded
    // under the image loader's caps and scaled down to this longest side.
    static constexpr qint64 MAX_FILE_BYTES = 16 * 1024 * 1024;
    static constexpr int MAX_SIDE = 2048;

    virtual ~PhotoPicker() = default;
    virtual bool isPickAvailable() const = 0;
    virtual void pick(Done done) = 0;
    virtual bool isCameraAvailable() const = 0;
    // appId goes along to the camera.
    virtual void capture(const QString &appId, Done done) = 0;

    // A picture file as a picked result: PNG or JPEG only, else Failed.
    static Result readPictureFile(const QString &path);

    // The platform's facility (the desktop one unless another is set).
    static PhotoPicker *instance();
    // Not owned; nullptr restores the desktop one.
    static void setInstance(PhotoPicker *picker);
    // The desktop's, set by the UI library (its file chooser is a widget).
    static inline PhotoPicker *desktop = nullptr;
};
