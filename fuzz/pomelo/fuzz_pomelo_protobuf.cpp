// Protobuf bodies against a fixed set of descriptions: every field type,
// nesting through "__messages" and "message X", a type that names itself and
// one that names nothing.
#include "socket/ProtoDescriptions.h"
#include "socket/ProtobufCodec.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>

namespace {
// Drops each Qt message, so that a log line per refused input neither slows the run nor buries a
// crash report.
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// Each field stands here twice, with its tag in its own entry and under that tag in "__tags", so a
// new field needs both. "Card" is nested in "all" alone, while "message Node" stands at the top
// level and is named from both "all" and "tree".
const char *kDescriptions = R"({
 "all": {"u": {"option":"optional","type":"uInt32","tag":1},
         "i": {"option":"optional","type":"int32","tag":2},
         "f": {"option":"optional","type":"float","tag":3},
         "d": {"option":"optional","type":"double","tag":4},
         "s": {"option":"optional","type":"string","tag":5},
         "c": {"option":"optional","type":"Card","tag":6},
         "cs": {"option":"repeated","type":"Card","tag":7},
         "ns": {"option":"repeated","type":"sInt32","tag":8},
         "fs": {"option":"repeated","type":"float","tag":9},
         "ss": {"option":"repeated","type":"string","tag":10},
         "big": {"option":"optional","type":"uInt64","tag":11},
         "bigs": {"option":"repeated","type":"sInt64","tag":12},
         "lost": {"option":"optional","type":"Nowhere","tag":13},
         "node": {"option":"optional","type":"Node","tag":14},
         "__tags": {"1":"u","2":"i","3":"f","4":"d","5":"s","6":"c","7":"cs","8":"ns","9":"fs","10":"ss",
                    "11":"big","12":"bigs","13":"lost","14":"node"},
         "__messages": {"Card": {"id": {"option":"required","type":"string","tag":1},
                                 "v": {"option":"optional","type":"uInt32","tag":2},
                                 "__tags": {"1":"id","2":"v"}, "__messages": {}}}},
 "message Node": {"next": {"option":"optional","type":"Node","tag":1},
                  "kids": {"option":"repeated","type":"Node","tag":2},
                  "v": {"option":"optional","type":"double","tag":3},
                  "__tags": {"1":"next","2":"kids","3":"v"}, "__messages": {}},
 "tree": {"root": {"option":"required","type":"Node","tag":1}, "__tags": {"1":"root"}, "__messages": {}}
})";

// Parsed once, on the first call, and then shared by all inputs.
const ProtoDescriptions &descriptions()
{
    static const ProtoDescriptions d = ProtoDescriptions::fromJson(QJsonDocument::fromJson(kDescriptions).object());
    return d;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Set before the descriptions are built, so that messages from that step are dropped too.
    qInstallMessageHandler(quiet);
    descriptions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const ProtoDescriptions &d = descriptions();
    // The order and count matter to saved inputs: changing either makes their first byte pick
    // another message.
    static const char *routes[] = {"all", "message Node", "tree"};
    // A first byte of 4 gives 4 % 3 = 1, "message Node"; the bytes after it are the body, which is
    // empty for a one-byte input.
    const int message = d.indexOf(QString::fromLatin1(routes[data[0] % 3]));
    const auto decoded = ProtobufCodec::decode(
        d, message, QByteArrayView(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    // What was decoded goes through the encoder and back. The second result is not compared, so
    // this step finds crashes, not changed values.
    if (decoded) {
        QByteArray again;
        ProtobufCodec::encode(d, message, *decoded, again);
        ProtobufCodec::decode(d, message, again);
    }
    return 0;
}
