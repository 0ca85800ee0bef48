/*
 * Forwards push calls to the native extension of the current platform and re-emits its status
 * reports as a Qt signal. The extension is asked for again on each call, so a changed one is
 * picked up at the next call.
 */
#include "platform/PushExtension.h"

#include "Device.h"
#include "platform/Platform.h"
#include "platform/PushNativeExtension.h"

PushExtension::PushExtension()
{
    native();
}

PushExtension *PushExtension::getInstance()
{
    static PushExtension *instance = new PushExtension;
    return instance;
}

bool PushExtension::isSupported()
{
    return Device::isAndroid() || Device::isIOS();
}

PushNativeExtension *PushExtension::native()
{
    if (!isSupported())
        return nullptr;
    PushNativeExtension *extension = Platform::instance().pushExtension(EXTENSION_ID);
    // The handler is set when the pointer differs from the last one seen, so repeated calls do not
    // install it again.
    if (extension != m_hooked) {
        m_hooked = extension;
        if (extension)
            extension->setStatusHandler([this](const QString &code, const QString &level) {
                PushExtensionEvent event;
                event.type = code;
                event.data = level;
                emit status(event);
            });
    }
    return extension;
}

QString PushExtension::configure()
{
    PushNativeExtension *extension = native();
    return extension ? extension->configure() : QString();
}

QString PushExtension::getIntentExtra(const QString &key)
{
    PushNativeExtension *extension = native();
    return extension ? extension->getIntentExtra(key) : QString();
}
