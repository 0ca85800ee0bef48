#pragma once

#include <QByteArray>
#include <QByteArrayView>

// One package of the wire: a 4-byte header (type, 24-bit big-endian length)
// and its body. A decoded package's body points into the reader's buffer.
struct PomeloPackage
{
    enum Type : quint8 {
        Handshake = 1,
        HandshakeAck = 2,
        Heartbeat = 3,
        Data = 4,
        Kick = 5,
    };

    static constexpr int HeaderSize = 4;
    static constexpr qsizetype MaxBodySize = 0xFFFFFF;

    quint8 type = 0;
    QByteArrayView body;

    static bool isKnownType(quint8 type) { return type >= Handshake && type <= Kick; }

    // Appends the framed package to out; false (and nothing appended) when the
    // body does not fit the 24-bit length.
    static bool encode(quint8 type, QByteArrayView body, QByteArray &out);
    static QByteArray encode(quint8 type, QByteArrayView body = {});
};
