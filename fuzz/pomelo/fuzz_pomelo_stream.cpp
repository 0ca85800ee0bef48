// Server bytes into the whole client: package reader, handshake with its
// dictionary and descriptions, message decoder, bodies, heartbeat.
#include "FakeTransport.h"

#include "socket/PomeloClient.h"
#include "support/Clock.h"

#include <QtGlobal>
#include <cstdint>
#include <cstring>

namespace {
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(quiet);
    Clock::setManual(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    auto *transport = new FakeTransport;
    PomeloClient client(nullptr, transport);
    client.open(QStringLiteral("fuzz.test"), 8110, [&](const QJsonObject &) {
        client.request(QStringLiteral("R"), {{"a", 1}}, [](const QJsonValue &) {});
    });
    transport->accept();
    for (int i = 0; i < 3; ++i)
        client.request(QStringLiteral("q"), {}, [](const QJsonValue &) {});

    // The first byte picks the chunk sizes, so packages split everywhere.
    uint32_t seed = data[0] | 1u;
    const auto *p = reinterpret_cast<const char *>(data + 1);
    size_t left = size - 1;
    while (left > 0) {
        seed = seed * 1103515245u + 12345u;
        const size_t n = std::min<size_t>(left, 1 + (seed >> 16) % 64);
        transport->feed(QByteArrayView(p, qsizetype(n)));
        p += n;
        left -= n;
        transport->written.clear();
    }
    Clock::advance(60000);
    client.close();
    return 0;
}
