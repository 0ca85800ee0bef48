#pragma once

#include "socket/PomeloPackage.h"

#include <QByteArray>

// Turns a byte stream, in chunks of any size, into whole packages. A package
// of an unknown type is skipped by its length and reported once as BadType;
// the stream stays in step, since every header carries the body's length.
class PackageReader
{
public:
    enum class Status {
        Package,  // out holds a whole package
        NeedMore, // nothing complete is buffered
        BadType,  // a package of unknown type was skipped; out.type tells which
    };

    void append(QByteArrayView chunk);
    // out.body stays valid until the next append() or reset().
    Status next(PomeloPackage &out);
    void reset();

    qsizetype buffered() const { return m_buf.size() - m_pos; }

private:
    QByteArray m_buf;
    qsizetype m_pos = 0;
    qsizetype m_skip = 0;
};
