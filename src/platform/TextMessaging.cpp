/*
 * Gives callers the texting object last installed, or a desktop one that lives until the process
 * ends.
 */
#include "platform/TextMessaging.h"

#include "platform/DesktopTextMessaging.h"

namespace {
TextMessaging *g_current = nullptr;
} // namespace

TextMessaging *TextMessaging::instance()
{
    static DesktopTextMessaging desktop;
    return g_current ? g_current : &desktop;
}

void TextMessaging::setInstance(TextMessaging *messaging)
{
    g_current = messaging;
}
