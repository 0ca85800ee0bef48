/*
 * Hands out the bridge set last, or a built-in one that reports no page, drops requests and does
 * not keep the callback.
 */
#include "platform/HostPageBridge.h"

namespace {

class DesktopHostPageBridge : public HostPageBridge
{
public:
    bool isPresent() const override { return false; }
    void sendAppRequests(const QJsonObject &) override {}
    void setAppRequestCallback(std::function<void(const QJsonValue &)>) override {}
};

HostPageBridge *g_current = nullptr;

} // namespace

HostPageBridge *HostPageBridge::instance()
{
    // Lives until exit, so its pointer stays good whatever setInstance() does later.
    static DesktopHostPageBridge desktop;
    return g_current ? g_current : &desktop;
}

void HostPageBridge::setInstance(HostPageBridge *bridge)
{
    g_current = bridge;
}
