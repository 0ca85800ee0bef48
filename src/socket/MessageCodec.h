#pragma once

#include "socket/PomeloMessage.h"

#include <QByteArray>
#include <QJsonValue>
#include <optional>

class QJsonObject;
class ProtoDescriptions;
class RouteDictionary;

// Data messages <-> (type, id, route, body), with the route dictionary and the
// descriptions of the direction passed in.
class MessageCodec
{
public:
    enum class Error {
        None,
        Empty,          // no flag byte
        BadType,        // message type above 3, or flag bits 4-7 set
        BadId,          // truncated, longer than 5 bytes or above 32 bits
        Truncated,      // route past the end
        UnknownRoute,   // dictionary number without an entry
    };

    // Appends the message to out. False (nothing appended) for a text route
    // longer than 255 bytes.
    static bool encode(PomeloMessage::Type type, quint32 id, const QString &route, QByteArrayView body,
                       const RouteDictionary &dict, QByteArray &out);
    static Error decode(QByteArrayView data, const RouteDictionary &dict, PomeloMessage &out);

    // Body by the route's description when there is one, else JSON text.
    // False when the description cannot encode it.
    static bool encodeBody(const QString &route, const QJsonObject &body, const ProtoDescriptions &protos,
                           QByteArray &out);
    // Nullopt when the bytes do not decode (bad protobuf, JSON that does not
    // parse).
    static std::optional<QJsonValue> decodeBody(const QString &route, QByteArrayView body,
                                                const ProtoDescriptions &protos);

    // A whole request or notification package, ready to write.
    static bool encodePackage(PomeloMessage::Type type, quint32 id, const QString &route, const QJsonObject &body,
                              const RouteDictionary &dict, const ProtoDescriptions &protos, QByteArray &out);

    static const char *errorText(Error e);
};
