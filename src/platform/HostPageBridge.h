#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <functional>

// The web page that hosts the app, in a build that runs inside one: the
// page's "sendAppRequests" and the app's "sendAppRequestCallBack". The
// desktop app has no hosting page.
class HostPageBridge
{
public:
    virtual ~HostPageBridge() = default;
    virtual bool isPresent() const = 0;
    // Calls the page's "sendAppRequests" with {m, ids}.
    virtual void sendAppRequests(const QJsonObject &request) = 0;
    // What the page's call of "sendAppRequestCallBack" reaches; it replaces
    // the previous one.
    virtual void setAppRequestCallback(std::function<void(const QJsonValue &result)> callback) = 0;

    // The platform's bridge (the desktop one unless another is set).
    static HostPageBridge *instance();
    // Not owned; nullptr restores the desktop one.
    static void setInstance(HostPageBridge *bridge);
};
