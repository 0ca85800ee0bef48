/*
 * Fetches a picture through the platform's PhotoPicker and reduces its result to an error flag, a
 * picture and a message. On Android a pick answers through the shared static callback; the other
 * paths carry their callback inside the lambda. When a feature is unavailable, the callback runs
 * before the call returns, so callers must have their state ready.
 */
#include "views/user/ImagePicker.h"

#include "Device.h"
#include "Language.h"
#include "platform/PhotoPicker.h"

namespace {
const QString kUnsupportedPick = QStringLiteral("Không hỗ trợ tính năng chọn ảnh!");
const QString kUnsupportedCamera = QStringLiteral("Không hỗ trợ tính năng chụp ảnh!");
const QString kCancelled = QStringLiteral("Quý khách đã hủy không chọn ảnh!");

// The iOS picker's and the desktop file chooser's statuses.
void answer(const ImagePicker::Callback &callBack, const PhotoPicker::Result &result)
{
    switch (result.status) {
    case PhotoPicker::Status::Picked:
        if (!result.picture.isNull()) {
            callBack(false, result.picture, {});
            return;
        }
        // A pick without a usable picture drops to the unsupported message below.
        break;
    case PhotoPicker::Status::Cancelled:
        callBack(true, {}, kCancelled);
        return;
    default:
        break;
    }
    callBack(true, {}, kUnsupportedPick);
}
} // namespace

void ImagePicker::pickImage(Callback callBack)
{
    PhotoPicker *picker = PhotoPicker::instance();
    if (Device::isAndroid()) {
        // A second pick before the first has answered replaces this callback, so the answer goes
        // to the newer caller.
        _callBack = std::move(callBack);
        picker->pick([](const PhotoPicker::Result &result) {
            if (!_callBack)
                return;
            // Here anything but a real picture is reported as cancelled, unlike in answer(), which
            // tells the cases apart.
            if (result.status == PhotoPicker::Status::Picked && !result.picture.isNull())
                _callBack(false, result.picture, {});
            else
                _callBack(true, {}, kCancelled);
        });
        return;
    }
    // The desktop's file chooser stands in for the phone's library.
    if (!picker->isPickAvailable()) {
        callBack(true, {}, kUnsupportedPick);
        return;
    }
    picker->pick([callBack = std::move(callBack)](const PhotoPicker::Result &result) { answer(callBack, result); });
}

void ImagePicker::captureImage(Callback callBack)
{
    PhotoPicker *picker = PhotoPicker::instance();
    if (!picker->isCameraAvailable()) {
        callBack(true, {}, kUnsupportedCamera);
        return;
    }
    picker->capture(Language::APP_ID,
                    [callBack = std::move(callBack)](const PhotoPicker::Result &result) { answer(callBack, result); });
}
