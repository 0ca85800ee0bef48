#include "platform/DesktopPlatform.h"

PushNativeExtension *DesktopPlatform::pushExtension(const QString &identifier)
{
    Q_UNUSED(identifier);
    return nullptr;
}
