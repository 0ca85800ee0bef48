/*
 * Checks the player's setting first, then picks the platform's way to vibrate; an Android device
 * without the info extension stays still.
 */
#include "base/Vibration.h"

#include "CData.h"
#include "Device.h"
#include "base/IOSVibration.h"
#include "platform/DeviceInfoExtension.h"
#include "platform/Platform.h"

void Vibration::vibrate()
{
    if (!CData::vibrate)
        return;
    if (Device::isAndroid()) {
        if (DeviceInfoExtension *extension = Platform::instance().deviceInfo())
            extension->vibrate(ANDROID_MS);
    } else if (Device::isIOS()) {
        IOSVibration::vibrate();
    }
}
