// JSON bodies, read by the client's reader and by Qt's: both refuse the same
// texts, and what they read is the same down to kinds of number and the
// order of members. A first byte below 0x20 repeats the rest in an array, 64
// times that byte's value and up to 2 MiB, so that long texts and the
// reader's kept and given-back working memory are reached too.
#include "SameJson.h"

#include "socket/JsonBodyReader.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    if (size > 0 && data[0] < 0x20) {
        const QByteArray one = text.mid(1);
        text = "[" + one;
        for (int i = 0; i < data[0] * 64 && text.size() < 2 * 1024 * 1024; ++i)
            text += "," + one;
        text += "]";
    }
    const auto ours = JsonBodyReader::read(text);
    const auto qt = JsonBodyReader::readWithQt(text);
    if (ours.has_value() != qt.has_value())
        std::abort();
    if (ours && !sameJson(*ours, *qt))
        std::abort();
    return 0;
}
