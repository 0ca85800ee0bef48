/*
 * Resolves the current billing: the pointer last set, or the desktop object when that is null.
 */
#include "platform/StoreBilling.h"

#include "platform/DesktopStoreBilling.h"

namespace {
StoreBilling *g_current = nullptr;
} // namespace

StoreBilling *StoreBilling::instance()
{
    static DesktopStoreBilling desktop;
    return g_current ? g_current : &desktop;
}

void StoreBilling::setInstance(StoreBilling *billing)
{
    g_current = billing;
}
