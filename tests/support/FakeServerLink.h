#pragma once

#include "FakeTransport.h"

#include "socket/MessageCodec.h"
#include "socket/PomeloClient.h"
#include "socket/PomeloPackage.h"
#include "socket/RouteDictionary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

// A Pomelo client over a FakeTransport, with the server's side of the
// conversation: handshake answers, replies and pushes in, the client's
// requests and notifications out, decoded.
struct FakeServerLink
{
    struct Sent
    {
        PomeloMessage::Type type;
        quint32 id;
        QString route;
        QJsonObject body;
    };

    FakeTransport *transport = new FakeTransport;
    PomeloClient client{nullptr, transport};
    // Every data message the client wrote, oldest first.
    QList<Sent> sent;

    // The TCP link comes up and the server answers the protocol hello.
    void answerHello(int code = 200, int heartbeatSeconds = 0)
    {
        transport->accept();
        QJsonObject answer{{"code", code}};
        if (heartbeatSeconds > 0)
            answer.insert("sys", QJsonObject{{"heartbeat", heartbeatSeconds}});
        transport->feed(PomeloPackage::encode(PomeloPackage::Handshake,
                                              QJsonDocument(answer).toJson(QJsonDocument::Compact)));
        collect();
    }

    // Reads what the client wrote since the last call into sent.
    void collect()
    {
        for (const auto &p : transport->takePackages()) {
            if (p.first != PomeloPackage::Data)
                continue;
            PomeloMessage m;
            if (MessageCodec::decode(p.second, RouteDictionary(), m) != MessageCodec::Error::None)
                continue;
            const QByteArray json(m.body.data(), m.body.size());
            sent.append({m.type, m.id, m.route, QJsonDocument::fromJson(json).object()});
        }
    }

    // The last message sent on the route, or a Sent with an empty route.
    Sent last(const QString &route)
    {
        collect();
        for (auto it = sent.crbegin(); it != sent.crend(); ++it)
            if (it->route == route)
                return *it;
        return {PomeloMessage::Notify, 0, QString(), {}};
    }

    int count(const QString &route)
    {
        collect();
        int n = 0;
        for (const Sent &s : std::as_const(sent))
            n += s.route == route;
        return n;
    }

    void reply(quint32 id, const QJsonObject &body)
    {
        QByteArray msg;
        MessageCodec::encode(PomeloMessage::Response, id, {}, QJsonDocument(body).toJson(QJsonDocument::Compact),
                             RouteDictionary(), msg);
        transport->feed(PomeloPackage::encode(PomeloPackage::Data, msg));
    }

    void push(const QString &route, const QJsonValue &body)
    {
        QByteArray msg;
        const QByteArray json = body.isObject() ? QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact)
                                                : QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact);
        MessageCodec::encode(PomeloMessage::Push, 0, route, json, RouteDictionary(), msg);
        transport->feed(PomeloPackage::encode(PomeloPackage::Data, msg));
    }
};
