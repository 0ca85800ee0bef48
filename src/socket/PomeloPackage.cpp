#include "socket/PomeloPackage.h"

bool PomeloPackage::encode(quint8 type, QByteArrayView body, QByteArray &out)
{
    const qsizetype n = body.size();
    if (n > MaxBodySize)
        return false;
    const char header[HeaderSize] = {char(type), char((n >> 16) & 0xFF), char((n >> 8) & 0xFF),
                                     char(n & 0xFF)};
    out.reserve(out.size() + HeaderSize + n);
    out.append(header, HeaderSize);
    out.append(body.data(), n);
    return true;
}

QByteArray PomeloPackage::encode(quint8 type, QByteArrayView body)
{
    QByteArray out;
    encode(type, body, out);
    return out;
}
