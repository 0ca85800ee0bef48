#pragma once

#include <QByteArray>
#include <QString>

// Reads a picture's width and height from the first bytes of its file as
// they arrive: JPEG (the first frame header of kind 0xC0 to 0xC3), PNG and
// GIF. Every read is bounds-checked; feed it the whole data so far each time.
class ImageHeaderReader
{
public:
    enum class State { NeedMore, Found, NoSize };

    // format: one of the ImageType names; other names give NoSize at once.
    explicit ImageHeaderReader(const QString &format);

    State read(const QByteArray &data);
    State state() const { return m_state; }
    quint32 width() const { return m_width; }
    quint32 height() const { return m_height; }

private:
    enum class Kind { None, Jpeg, Png, Gif };
    State readJpeg(const QByteArray &data);
    State found(quint32 width, quint32 height);

    Kind m_kind = Kind::None;
    State m_state = State::NeedMore;
    quint32 m_width = 0;
    quint32 m_height = 0;
    // Offset of the next JPEG segment length, 0 before the first.
    qsizetype m_jpegPos = 0;
};
