/*
 * Creates the app shell on the first request and returns the same one from then on.
 */
#include "platform/DesktopPlatform.h"

#include "platform/DesktopAppShell.h"

DesktopPlatform::DesktopPlatform() = default;

// Defined here because the unique_ptr needs the complete DesktopAppShell to delete it.
DesktopPlatform::~DesktopPlatform() = default;

PushNativeExtension *DesktopPlatform::pushExtension(const QString &identifier)
{
    Q_UNUSED(identifier);
    return nullptr;
}

AppShell *DesktopPlatform::appShell()
{
    if (!m_appShell)
        m_appShell = std::make_unique<DesktopAppShell>();
    return m_appShell.get();
}
