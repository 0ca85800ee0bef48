#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>

struct OutgoingEvent;

// The one road from the screens to the game server, carried by the hub
// (CData::socketLogic). Screens never reach the hub's transport themselves.
class ServerLink
{
public:
    using Reply = std::function<void(const QJsonValue &body)>;
    using Sender = std::function<void(const QString &event, const QJsonObject &body, Reply reply)>;
    using WhiteHandSender = std::function<void(const QJsonObject &body, Reply reply)>;

    // With a reply a request, else a notification. False when no server
    // link exists: nothing is sent and the reply never runs.
    static bool send(const QString &event, const QJsonObject &body = {}, Reply reply = {});
    // One of the variant bodies; a reply only for a request.
    static bool send(const OutgoingEvent &event, Reply reply = {});
    // The dice side-game's own route.
    static bool sendWhiteHand(const QJsonObject &body, Reply reply = {});

    // Tests put recorders here; unset, sends go through the hub.
    static inline Sender sender;
    static inline WhiteHandSender whiteHandSender;
};
