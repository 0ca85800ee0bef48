/*
 * Sends one request of MS to the extension; a missing extension is a silent no-op, like the
 * setting being off.
 */
#include "base/IOSVibration.h"

#include "CData.h"
#include "Device.h"
#include "platform/Platform.h"
#include "platform/VibrationExtension.h"

void IOSVibration::vibrate()
{
    if (!CData::vibrate || !Device::isIOS())
        return;
    VibrationExtension *extension = Platform::instance().vibration();
    if (extension && extension->isSupported())
        extension->vibrate(MS);
}
