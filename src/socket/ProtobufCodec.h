#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <optional>

class ProtoDescriptions;

// Protocol Buffers bodies by the handshake's descriptions.
class ProtobufCodec
{
public:
    // Appends the encoding of body to out. Members that the description does
    // not name are left out; a member whose value does not fit its field is
    // left out with a warning. False when the body nests too deeply.
    static bool encode(const ProtoDescriptions &protos, int message, const QJsonObject &body, QByteArray &out);

    // Nullopt when the bytes do not follow the description (truncated, a
    // number over 5 bytes, an unknown field number, nesting too deep).
    static std::optional<QJsonObject> decode(const ProtoDescriptions &protos, int message, QByteArrayView bytes);
};
