#pragma once

#include <QByteArray>
#include <QtGlobal>

// Base-128 numbers of the wire: 7 bits a byte, least significant group
// first, bit 7 set on every byte but the last. At most 5 bytes are read.
namespace Base128 {

inline constexpr int MaxBytes = 5;

inline void append(QByteArray &out, quint64 n)
{
    char buf[10];
    int len = 0;
    do {
        char b = char(n & 0x7F);
        n >>= 7;
        if (n)
            b = char(uchar(b) | 0x80);
        buf[len++] = b;
    } while (n && len < int(sizeof buf));
    out.append(buf, len);
}

inline int size(quint64 n)
{
    int len = 1;
    while (n >>= 7)
        ++len;
    return len;
}

// Reads one number from [p, end); false when it runs past end or past 5 bytes.
inline bool read(const uchar *&p, const uchar *end, quint64 &out)
{
    quint64 n = 0;
    for (int i = 0; i < MaxBytes; ++i) {
        if (p == end)
            return false;
        const uchar b = *p++;
        n |= quint64(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) {
            out = n;
            return true;
        }
    }
    return false;
}

} // namespace Base128
