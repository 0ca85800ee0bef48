// Throughput of the Pomelo client on the server's bytes: the read path from
// chunks to dispatched events for bodies shaped like the server's, protobuf
// bodies, and request encoding. Counters: pkg/s, heap allocations per package
// (every call into malloc, calloc, realloc and the aligned allocators, so also
// those of Qt's and the standard library's own code), and the allocations of
// decoding the body alone, for comparison. scripts/bench-codec.sh sets these
// figures beside the server's own codec under Node and checks the goals.
#include "socket/JsonBodyReader.h"
#include "socket/MessageCodec.h"
#include "socket/PomeloClient.h"
#include "socket/PomeloTransport.h"
#include "socket/PrivateEvent.h"
#include "socket/ProtoDescriptions.h"
#include "socket/ProtobufCodec.h"
#include "socket/RouteDictionary.h"
#include "support/Clock.h"

#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <simdjson.h>

// Every allocation of the process is counted where it is made: glibc's
// allocator is called through these, which the dynamic linker puts before
// libc's own for Qt and the standard library too. Sanitizer builds bring their
// own allocator and count nothing.
#if defined(__SANITIZE_ADDRESS__)
#define KELDORA_COUNT_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELDORA_COUNT_MALLOC 0
#endif
#endif
#ifndef KELDORA_COUNT_MALLOC
#define KELDORA_COUNT_MALLOC 1
#endif

namespace {
std::atomic<long long> g_allocs{0};

// A plain load and store, not a locked add: the benchmark runs on one thread,
// and a locked add would weigh on every allocation of the timed code.
void countAllocation()
{
    g_allocs.store(g_allocs.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}
} // namespace

#if KELDORA_COUNT_MALLOC
extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
void __libc_free(void *);

void *malloc(size_t n)
{
    countAllocation();
    return __libc_malloc(n);
}
void *calloc(size_t n, size_t size)
{
    countAllocation();
    return __libc_calloc(n, size);
}
void *realloc(void *p, size_t n)
{
    countAllocation();
    return __libc_realloc(p, n);
}
void *memalign(size_t align, size_t n)
{
    countAllocation();
    return __libc_memalign(align, n);
}
void *aligned_alloc(size_t align, size_t n)
{
    return memalign(align, n);
}
int posix_memalign(void **out, size_t align, size_t n)
{
    void *p = memalign(align, n);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
void free(void *p)
{
    __libc_free(p);
}
}
#endif

namespace {
// Feeds nothing by itself; the benchmark pushes bytes in.
class SinkTransport : public PomeloTransport
{
public:
    void connectToHost(const QString &, quint16) override {}
    bool isConnected() const override { return true; }
    void write(QByteArrayView) override {}
    void close() override {}
    void feed(QByteArrayView bytes) { emit received(bytes); }
    void up() { emit connected(); }
};

const QByteArray kMatchAction =
    R"({"a":11,"mid":"6571f0c2a9d3","ida":37,"uid":"5f1e2d3c4b5a","i":"07_3","nt":"5f1e2d3c4b5b","cc":125000,"r":412,"tour":false})";

// Bodies as the sandbox sends them (bodies/*.json): a match action, a "table"
// snapshot in the middle of a hand, a long table chat, the tournament list.
struct Shape
{
    const char *bench;
    const char *file;
};
constexpr Shape kShapes[] = {
    {"BM_ActionPush", "action.json"},
    {"BM_TablePush", "table.json"},
    {"BM_ChatPush", "chat.json"},
    {"BM_TournamentListPush", "tournaments.json"},
};

QByteArray body(const Shape &shape)
{
    QFile f(QStringLiteral(KELDORA_BENCH_BODIES "/%1").arg(QLatin1String(shape.file)));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(f.fileName()));
        std::exit(2);
    }
    return f.readAll().trimmed();
}

QByteArray pkg(int type, const QByteArray &body)
{
    return PomeloPackage::encode(quint8(type), body);
}

QByteArray jsonPush(const QByteArray &body)
{
    QByteArray msg;
    MessageCodec::encode(PomeloMessage::Push, 0, "R", body, RouteDictionary(), msg);
    return pkg(PomeloPackage::Data, msg);
}

const char *kProtoHandshake = R"({"code":200,"sys":{"dict":{"onMatch":7},"protos":{"client":{},"server":{
  "onMatch":{"a":{"option":"required","type":"sInt32","tag":1},"mid":{"option":"optional","type":"string","tag":2},
             "ida":{"option":"optional","type":"uInt32","tag":3},"uid":{"option":"optional","type":"string","tag":4},
             "i":{"option":"optional","type":"string","tag":5},"cc":{"option":"optional","type":"uInt32","tag":6},
             "dsc":{"option":"repeated","type":"string","tag":7},
             "__tags":{"1":"a","2":"mid","3":"ida","4":"uid","5":"i","6":"cc","7":"dsc"},"__messages":{}}}}}})";

// A connected client with a listener that turns each push into an event.
struct Rig
{
    SinkTransport *t = new SinkTransport;
    PomeloClient client{nullptr, t};
    long long events = 0;

    explicit Rig(const char *handshake = R"({"code":200})")
    {
        client.open("bench", 8110);
        t->up();
        t->feed(pkg(PomeloPackage::Handshake, handshake));
        QObject::connect(&client, &PomeloClient::pushed, &client, [this](const QString &route, const QJsonValue &body) {
            const PrivateEvent event(PrivateEvent::getMsgTypeFromChar(route), body);
            benchmark::DoNotOptimize(event.data);
            ++events;
        });
    }
};

long long allocsOf(const std::function<void()> &fn)
{
    const long long before = g_allocs.load();
    fn();
    return g_allocs.load() - before;
}

void report(benchmark::State &state, long long packages, long long allocs, long long bodyAllocs)
{
    state.SetItemsProcessed(packages);
    state.counters["pkg/s"] = benchmark::Counter(double(packages), benchmark::Counter::kIsRate);
    state.counters["allocs/pkg"] = packages ? double(allocs) / double(packages) : 0;
    state.counters["body_allocs/pkg"] = double(bodyAllocs);
}

long long qtBodyAllocs(const QByteArray &text)
{
    return allocsOf([&] { benchmark::DoNotOptimize(QJsonDocument::fromJson(text)); });
}

// The whole read path of one pushed package with a JSON body.
void pushLoop(benchmark::State &state, const QByteArray &text)
{
    Rig rig;
    const QByteArray bytes = jsonPush(text);
    const ProtoDescriptions none;
    const long long bodyAllocs = allocsOf([&] { benchmark::DoNotOptimize(MessageCodec::decodeBody("R", text, none)); });
    long long n = 0;
    const long long before = g_allocs.load();
    for (auto _ : state) {
        rig.t->feed(bytes);
        ++n;
    }
    report(state, n, g_allocs.load() - before, bodyAllocs);
    state.SetBytesProcessed(n * text.size());
    if (rig.events != n)
        state.SkipWithError("pushes lost");
}

void BM_MatchActionPush(benchmark::State &state)
{
    pushLoop(state, kMatchAction);
}
BENCHMARK(BM_MatchActionPush);

// The body alone, by the client's reader and by Qt's, for scale.
void BM_BodyOnly(benchmark::State &state, const QByteArray &text)
{
    const long long bodyAllocs = allocsOf([&] { benchmark::DoNotOptimize(JsonBodyReader::read(text)); });
    const long long before = g_allocs.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonBodyReader::read(text));
    report(state, state.iterations(), g_allocs.load() - before, bodyAllocs);
}

// simdjson's reading alone, without Qt's JSON values: what the body would
// cost if the handlers took simdjson's own.
void BM_ParseOnly(benchmark::State &state, const QByteArray &text)
{
    simdjson::dom::parser parser;
    const auto read = [&] { return parser.parse(text.constData(), size_t(text.size())).error(); };
    if (read() != simdjson::SUCCESS)
        state.SkipWithError("simdjson refuses the body");
    const long long bodyAllocs = allocsOf([&] { benchmark::DoNotOptimize(read()); });
    const long long before = g_allocs.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(read());
    report(state, state.iterations(), g_allocs.load() - before, bodyAllocs);
}

void BM_QtBodyOnly(benchmark::State &state, const QByteArray &text)
{
    const long long before = g_allocs.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(text));
    report(state, state.iterations(), g_allocs.load() - before, qtBodyAllocs(text));
}

void BM_ProtobufPush(benchmark::State &state)
{
    Rig rig(kProtoHandshake);
    // {"a":11,"mid":"6571f0c2a9d3","ida":37,"uid":"5f1e2d3c4b5a","i":"07_3","cc":125000,"dsc":["07_1","07_2"]}
    const QByteArray body = QByteArray::fromHex("0816") + "\x12\x0c" "6571f0c2a9d3" + QByteArray::fromHex("1825")
                            + "\x22\x0c" "5f1e2d3c4b5a" + "\x2a\x04" "07_3" + QByteArray::fromHex("30c8d107")
                            + "\x3a\x04" "07_1" "\x3a\x04" "07_2";
    const QByteArray bytes = pkg(PomeloPackage::Data, QByteArray::fromHex("070007") + body);
    const ProtoDescriptions protos = ProtoDescriptions::fromJson(
        QJsonDocument::fromJson(kProtoHandshake).object()["sys"].toObject()["protos"].toObject()["server"].toObject());
    const long long bodyAllocs = allocsOf([&] {
        benchmark::DoNotOptimize(ProtobufCodec::decode(protos, protos.indexOf("onMatch"), body));
    });
    long long n = 0;
    const long long before = g_allocs.load();
    for (auto _ : state) {
        rig.t->feed(bytes);
        ++n;
    }
    report(state, n, g_allocs.load() - before, bodyAllocs);
    if (rig.events != n)
        state.SkipWithError("pushes lost");
}
BENCHMARK(BM_ProtobufPush);

void BM_EncodeRequest(benchmark::State &state)
{
    const RouteDictionary dict = RouteDictionary::fromJson(QJsonObject{{"connector.entryHandler.handshake", 1}});
    const ProtoDescriptions none;
    const QJsonObject body{{"a", 11}, {"i", "07_3"}, {"bc", 1}, {"r", 412}, {"tour", false}, {"lox", 1203}};
    quint32 id = 0;
    long long n = 0;
    const long long before = g_allocs.load();
    QByteArray out;
    for (auto _ : state) {
        out.resize(0);
        MessageCodec::encodePackage(PomeloMessage::Request, ++id, "R", body, dict, none, out);
        benchmark::DoNotOptimize(out.data());
        ++n;
    }
    report(state, n, g_allocs.load() - before, 0);
}
BENCHMARK(BM_EncodeRequest);

// 10 000 packages (pushes with a heartbeat every 100th) split at random points.
void BM_Stream10k(benchmark::State &state)
{
    constexpr int Packages = 10000;
    QByteArray stream;
    const QByteArray push = jsonPush(kMatchAction);
    for (int i = 0; i < Packages; ++i)
        stream += (i % 100 == 99) ? PomeloPackage::encode(PomeloPackage::Heartbeat) : push;
    QList<qsizetype> cuts;
    QRandomGenerator rng(42);
    for (qsizetype pos = 0; pos < stream.size();) {
        const qsizetype n = std::min<qsizetype>(stream.size() - pos, rng.bounded(1, 1500));
        cuts << n;
        pos += n;
    }
    Rig rig;
    long long n = 0;
    const long long before = g_allocs.load();
    for (auto _ : state) {
        qsizetype pos = 0;
        for (qsizetype c : cuts) {
            rig.t->feed(QByteArrayView(stream).sliced(pos, c));
            pos += c;
        }
        n += Packages;
    }
    report(state, n, g_allocs.load() - before, qtBodyAllocs(kMatchAction));
    if (rig.events != n / 100 * 99)
        state.SkipWithError("pushes lost");
}
BENCHMARK(BM_Stream10k)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    Clock::setManual(true); // no event loop runs here
    for (const Shape &shape : kShapes) {
        const QByteArray text = body(shape);
        benchmark::RegisterBenchmark(shape.bench, [text](benchmark::State &s) { pushLoop(s, text); });
        const QByteArray bodyName = QByteArray(shape.bench).replace("Push", "BodyOnly");
        benchmark::RegisterBenchmark(bodyName.constData(), [text](benchmark::State &s) { BM_BodyOnly(s, text); });
        const QByteArray parseName = QByteArray(shape.bench).replace("Push", "ParseOnly");
        benchmark::RegisterBenchmark(parseName.constData(), [text](benchmark::State &s) { BM_ParseOnly(s, text); });
        const QByteArray qtName = QByteArray(shape.bench).replace("Push", "QtBodyOnly");
        benchmark::RegisterBenchmark(qtName.constData(), [text](benchmark::State &s) { BM_QtBodyOnly(s, text); });
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
