#pragma once

#include <QImage>
#include <QString>
#include <functional>

// Gets a picture from the device for the avatar form. The answer comes once
// through the callback: (false, picture, "") or (true, null, a message for
// the player).
class ImagePicker
{
public:
    using Callback = std::function<void(bool error, const QImage &picture, const QString &message)>;

    static void pickImage(Callback callBack);
    static void captureImage(Callback callBack);

private:
    // Android's picker answers through events to the last callback given.
    static inline Callback _callBack;
};
