// The picture header reader on arbitrary bytes, fed as a download delivers
// them: the format from the first byte, then growing prefixes.
#include "fetchkin/ImageHeaderReader.h"
#include "fetchkin/ImageType.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the piece size; the rest is the body.
    const qsizetype step = 1 + data[0] % 64;
    const QByteArray body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QString format = ImageType::UNKNOWN;
    if (!body.isEmpty()) {
        switch (quint8(body.at(0))) {
        case 0xFF: format = ImageType::JPEG; break;
        case 0x89: format = ImageType::PNG; break;
        case 0x47: format = ImageType::GIF; break;
        default: break;
        }
    }
    ImageHeaderReader reader(format);
    for (qsizetype n = 0; n < body.size() && reader.state() == ImageHeaderReader::State::NeedMore; n += step)
        reader.read(body.left(n));
    const auto state = reader.read(body);
    // A size is only ever read from bytes that arrived.
    if (state == ImageHeaderReader::State::Found && format == ImageType::PNG && body.size() < 24)
        std::abort();
    return 0;
}
