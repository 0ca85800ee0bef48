/*
 * Cuts a byte stream into packages: append() adds bytes behind a read position and next() takes
 * one package per call, so callers repeat it until NeedMore. Package bodies are views into the
 * buffer, which is why next() only moves the position and used bytes are removed in append().
 */
#include "socket/PackageReader.h"

#include <algorithm>

void PackageReader::append(QByteArrayView chunk)
{
    if (chunk.isEmpty())
        return;
    // Bytes of a skipped package never reach the buffer.
    if (m_skip > 0 && m_pos == m_buf.size()) {
        const qsizetype drop = std::min(m_skip, chunk.size());
        m_skip -= drop;
        chunk = chunk.sliced(drop);
        if (chunk.isEmpty())
            return;
    }
    if (m_pos == m_buf.size()) {
        m_buf.resize(0); // keeps the capacity
        m_pos = 0;
    } else if (m_pos > 0 && (m_pos >= m_buf.size() / 2 || m_pos > 65536)) {
        // Removing used bytes moves the unread tail, so it waits until half the buffer or more
        // than 65536 bytes are used.
        m_buf.remove(0, m_pos);
        m_pos = 0;
    }
    m_buf.append(chunk.data(), chunk.size());
}

PackageReader::Status PackageReader::next(PomeloPackage &out)
{
    if (m_skip > 0) {
        const qsizetype drop = std::min(m_skip, m_buf.size() - m_pos);
        m_skip -= drop;
        m_pos += drop;
        if (m_skip > 0)
            return Status::NeedMore;
    }
    const qsizetype avail = m_buf.size() - m_pos;
    if (avail < PomeloPackage::HeaderSize)
        return Status::NeedMore;
    const auto *h = reinterpret_cast<const uchar *>(m_buf.constData() + m_pos);
    // Three bytes, high byte first: 00 01 02 means a body of 258 bytes.
    const qsizetype length = (qsizetype(h[1]) << 16) | (qsizetype(h[2]) << 8) | qsizetype(h[3]);
    const quint8 type = h[0];
    if (!PomeloPackage::isKnownType(type)) {
        m_pos += PomeloPackage::HeaderSize;
        // The body may still be arriving: with a length of 100 and 30 bytes buffered, 70 remain in
        // m_skip for later chunks.
        m_skip = length;
        const qsizetype drop = std::min(m_skip, m_buf.size() - m_pos);
        m_skip -= drop;
        m_pos += drop;
        out.type = type;
        out.body = {};
        return Status::BadType;
    }
    // The position stays on the header, which is read again once more bytes are in.
    if (avail < PomeloPackage::HeaderSize + length)
        return Status::NeedMore;
    out.type = type;
    out.body = QByteArrayView(m_buf.constData() + m_pos + PomeloPackage::HeaderSize, length);
    m_pos += PomeloPackage::HeaderSize + length;
    return Status::Package;
}

void PackageReader::reset()
{
    m_buf.resize(0);
    m_pos = 0;
    m_skip = 0;
}
