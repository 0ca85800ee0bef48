#pragma once

#include "socket/PomeloClient.h"
#include "socket/PrivateEvent.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QTest>
#include <memory>

// One more client of the sandbox in a test, through our own Pomelo client,
// with everything it received: a second player beside the app, or the
// protocol seen bare.
struct SandboxLink
{
    static constexpr int WaitMs = 10000;

    std::unique_ptr<PomeloClient> client = std::make_unique<PomeloClient>();
    QList<QJsonObject> handshakes;
    QList<QPair<QString, QJsonValue>> pushes;

    SandboxLink()
    {
        QObject::connect(client.get(), &PomeloClient::pushed, client.get(),
                         [this](const QString &route, const QJsonValue &body) {
                             pushes.append({route, body});
                         });
    }

    bool open(const QJsonObject &address)
    {
        client->open(address["host"].toString(), quint16(address["port"].toInt()),
                     [this](const QJsonObject &answer) { handshakes << answer; });
        return QTest::qWaitFor([this] { return !handshakes.isEmpty(); }, WaitMs) &&
               handshakes[0]["code"].toInt() == 200;
    }

    // Opens the connector and signs in with the record {_id, access_token}.
    bool signIn(const QJsonObject &connector, const QJsonObject &record)
    {
        if (!open(connector))
            return false;
        request("connector.entryHandler.handshake",
                {{"uid", record["_id"]}, {"access_token", record["access_token"]}, {"extra", QJsonObject{}}});
        return push(PrivateEvent::getMsgTypeValue("handshake"))["status"] == QJsonValue(0);
    }

    QJsonValue request(const QString &route, const QJsonObject &body)
    {
        bool done = false;
        QJsonValue reply;
        client->request(route, body, [&](const QJsonValue &v) {
            reply = v;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, WaitMs))
            return {};
        return reply;
    }
    // By event name.
    QJsonValue ask(const QString &event, const QJsonObject &body)
    {
        return request(PrivateEvent::getMsgTypeValue(event), body);
    }
    void tell(const QString &event, const QJsonObject &body)
    {
        client->notify(PrivateEvent::getMsgTypeValue(event), body);
    }

    // The first push on the route, once it has come.
    QJsonValue push(const QString &route)
    {
        auto find = [&] {
            for (const auto &p : pushes)
                if (p.first == route)
                    return true;
            return false;
        };
        if (!QTest::qWaitFor(find, WaitMs))
            return {};
        for (const auto &p : pushes)
            if (p.first == route)
                return p.second;
        return {};
    }
    // The first push of the event, taken off the list.
    QJsonValue take(const QString &event)
    {
        const QString route = PrivateEvent::getMsgTypeValue(event);
        const QJsonValue body = push(route);
        for (qsizetype i = 0; i < pushes.size(); ++i)
            if (pushes[i].first == route) {
                pushes.removeAt(i);
                break;
            }
        return body;
    }
};
