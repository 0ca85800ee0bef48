#pragma once

#include "platform/HostPageBridge.h"

#include <QList>

// The hosting page as a test plays it: the requests it was sent, and
// answer() as the page's call of "sendAppRequestCallBack".
struct FakeHostPageBridge : HostPageBridge
{
    bool present = true;
    QList<QJsonObject> requests;
    std::function<void(const QJsonValue &)> callback;
    bool isPresent() const override { return present; }
    void sendAppRequests(const QJsonObject &request) override { requests << request; }
    void setAppRequestCallback(std::function<void(const QJsonValue &)> cb) override { callback = std::move(cb); }
    void answer(const QJsonValue &result)
    {
        if (callback)
            callback(result);
    }
};
