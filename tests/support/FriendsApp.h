#pragma once

#include "HubFixture.h"

#include "social/Friends.h"
#include "socket/PrivateEvent.h"
#include "socket/SocketClient.h"

#include <QTest>
#include <memory>

// The app on manual time, with the friends service of its run.
struct FriendsApp
{
    Friends friends;
    std::unique_ptr<HubFixture> hub;
    // Handshakes the server accepted.
    int accepted = 0;

    FriendsApp()
    {
        CData::friendLogic = &friends;
        hub = std::make_unique<HubFixture>(false);
    }
    ~FriendsApp()
    {
        hub.reset();
        CData::friendLogic = nullptr;
    }

    // The hub on its own TCP client, signed in, and the lobby's start delay passed.
    bool connect(int timeoutMs = 10000)
    {
        hub->makeTcpHub();
        hub->hub->socketClient->addEventListener("handshake", [this](const PrivateEvent &e) {
            accepted += e.data.toObject().value("status") == QJsonValue(0);
        });
        if (!QTest::qWaitFor([this] { return accepted >= 1; }, timeoutMs))
            return false;
        HubFixture::settle(2000);
        return true;
    }
};
