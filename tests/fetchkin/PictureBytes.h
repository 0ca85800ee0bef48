#pragma once

#include <QByteArray>
#include <QList>

// Headers of pictures as they arrive on the wire, built byte by byte.
namespace PictureBytes {

inline void be16(QByteArray &b, quint32 v)
{
    b += char((v >> 8) & 0xFF);
    b += char(v & 0xFF);
}

inline void be32(QByteArray &b, quint32 v)
{
    be16(b, v >> 16);
    be16(b, v & 0xFFFF);
}

// Signature and IHDR: width at 16, height at 20; 33 bytes with the rest of IHDR.
inline QByteArray png(quint32 width, quint32 height)
{
    QByteArray b("\x89PNG\r\n\x1a\n", 8);
    be32(b, 13);
    b += "IHDR";
    be32(b, width);
    be32(b, height);
    b += QByteArray("\x08\x06\x00\x00\x00", 5);
    be32(b, 0x12345678); // CRC, not checked
    return b;
}

inline QByteArray gif(quint16 width, quint16 height)
{
    QByteArray b("GIF89a");
    b += char(width & 0xFF);
    b += char(width >> 8);
    b += char(height & 0xFF);
    b += char(height >> 8);
    b += QByteArray("\xF7\x00\x00", 3);
    return b;
}

// A segment: marker, length (with its own two bytes), payload.
inline QByteArray segment(quint8 code, const QByteArray &payload)
{
    QByteArray b;
    b += char(0xFF);
    b += char(code);
    be16(b, quint32(payload.size() + 2));
    b += payload;
    return b;
}

inline QByteArray frameHeader(quint8 code, quint16 width, quint16 height)
{
    QByteArray p;
    p += char(8); // precision
    be16(p, height);
    be16(p, width);
    p += char(3);
    p += QByteArray(9, '\x11');
    return segment(code, p);
}

// Start of image, JFIF APP0, a quantisation table, then the frame header.
inline QByteArray jpeg(quint16 width, quint16 height, quint8 frameCode = 0xC0)
{
    QByteArray b("\xFF\xD8", 2);
    b += segment(0xE0, QByteArray("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14));
    b += segment(0xDB, QByteArray(65, '\x02'));
    b += frameHeader(frameCode, width, height);
    b += segment(0xDA, QByteArray(10, '\x00'));
    b += QByteArray(200, '\x5A'); // entropy-coded data
    b += QByteArray("\xFF\xD9", 2);
    return b;
}

// Offset just past the height and width of the first frame header of jpeg().
inline qsizetype jpegSizeEnd()
{
    return 2 + (4 + 14) + (4 + 65) + 4 + 1 + 4;
}

} // namespace PictureBytes
