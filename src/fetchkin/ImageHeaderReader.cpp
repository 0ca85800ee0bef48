#include "fetchkin/ImageHeaderReader.h"

#include "fetchkin/ImageType.h"

namespace {

bool readU8(const QByteArray &d, qsizetype pos, quint32 &out)
{
    if (pos < 0 || pos >= d.size())
        return false;
    out = quint8(d.at(pos));
    return true;
}

bool readBE16(const QByteArray &d, qsizetype pos, quint32 &out)
{
    if (pos < 0 || d.size() - pos < 2)
        return false;
    out = (quint32(quint8(d.at(pos))) << 8) | quint8(d.at(pos + 1));
    return true;
}

bool readLE16(const QByteArray &d, qsizetype pos, quint32 &out)
{
    if (pos < 0 || d.size() - pos < 2)
        return false;
    out = (quint32(quint8(d.at(pos + 1))) << 8) | quint8(d.at(pos));
    return true;
}

bool readBE32(const QByteArray &d, qsizetype pos, quint32 &out)
{
    if (pos < 0 || d.size() - pos < 4)
        return false;
    out = (quint32(quint8(d.at(pos))) << 24) | (quint32(quint8(d.at(pos + 1))) << 16) |
          (quint32(quint8(d.at(pos + 2))) << 8) | quint8(d.at(pos + 3));
    return true;
}

} // namespace

ImageHeaderReader::ImageHeaderReader(const QString &format)
{
    if (format == ImageType::JPEG)
        m_kind = Kind::Jpeg;
    else if (format == ImageType::PNG)
        m_kind = Kind::Png;
    else if (format == ImageType::GIF)
        m_kind = Kind::Gif;
    else
        m_state = State::NoSize;
}

ImageHeaderReader::State ImageHeaderReader::read(const QByteArray &data)
{
    if (m_state != State::NeedMore)
        return m_state;
    quint32 w = 0;
    quint32 h = 0;
    switch (m_kind) {
    case Kind::Png:
        if (readBE32(data, 16, w) && readBE32(data, 20, h))
            return found(w, h);
        return m_state;
    case Kind::Gif:
        if (readLE16(data, 6, w) && readLE16(data, 8, h))
            return found(w, h);
        return m_state;
    case Kind::Jpeg:
        return readJpeg(data);
    case Kind::None:
        break;
    }
    return m_state = State::NoSize;
}

// From the marker after the start of image, each segment length L is
// followed, L - 1 bytes later, by the code of the next marker. The walk
// resumes where the data ran out.
ImageHeaderReader::State ImageHeaderReader::readJpeg(const QByteArray &data)
{
    quint32 code = 0;
    if (m_jpegPos == 0) {
        if (!readU8(data, 3, code))
            return m_state;
        m_jpegPos = 4;
    }
    for (;;) {
        quint32 length = 0;
        if (!readBE16(data, m_jpegPos, length))
            return m_state;
        if (length < 2)
            return m_state = State::NoSize;
        const qsizetype codePos = m_jpegPos + 2 + (qsizetype(length) - 1);
        if (!readU8(data, codePos, code))
            return m_state;
        const qsizetype next = codePos + 1;
        if (code >= 0xC0 && code <= 0xC3) {
            // Frame header: length (2), precision (1), height, width.
            quint32 h = 0;
            quint32 w = 0;
            if (readBE16(data, next + 3, h) && readBE16(data, next + 5, w))
                return found(w, h);
            return m_state;
        }
        // Image data or its end before any recognised frame header.
        if (code == 0xDA || code == 0xD9)
            return m_state = State::NoSize;
        m_jpegPos = next;
    }
}

ImageHeaderReader::State ImageHeaderReader::found(quint32 width, quint32 height)
{
    m_width = width;
    m_height = height;
    return m_state = State::Found;
}
