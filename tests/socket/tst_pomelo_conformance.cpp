// Our codec against the one the game server runs (the npm packages
// pomelo-protocol and pomelo-protobuf, driven by tools/pomelo-ref): every case
// is encoded by both, each side decodes the other's bytes, and the results
// must match what was meant, byte for byte where the encoding is fixed.
#include "socket/MessageCodec.h"
#include "socket/PackageReader.h"
#include "socket/ProtoDescriptions.h"
#include "socket/ProtobufCodec.h"
#include "socket/RouteDictionary.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {
// Stops the whole program on text that does not parse. An error passed over would become an empty
// object, which both codecs could agree on while testing nothing.
QJsonObject parse(const char *json)
{
    QJsonParseError err;
    const QJsonObject o = QJsonDocument::fromJson(json, &err).object();
    if (err.error != QJsonParseError::NoError)
        qFatal("bad fixture: %s in %s", qPrintable(err.errorString()), json);
    return o;
}

// Descriptions in the server's source form; the npm parser turns them into
// the form the handshake delivers, which is what our side reads.
const char *kProtos = R"({
  "client": {
    "area.handler.all": {
      "required uInt32 u": 1, "optional int32 i": 2, "optional sInt32 s": 3, "optional float f": 4,
      "optional double d": 5, "optional string t": 6,
      "message Card": {"required string id": 1, "optional uInt32 v": 2},
      "optional Card card": 7, "repeated Card cards": 8, "repeated uInt32 nums": 9, "repeated sInt32 negs": 10,
      "repeated float fs": 11, "repeated double ds": 12, "repeated string names": 13, "optional Seat seat": 14
    },
    "message Seat": {
      "optional uInt32 pos": 1, "optional string name": 2,
      "message Mark": {"optional string x": 1}, "optional Mark mark": 3, "repeated Mark marks": 4
    },
    "R": {"required sInt32 a": 1, "optional string i": 2, "optional uInt32 bc": 3, "optional uInt32 r": 4}
  },
  "server": {
    "onMatch": {"required sInt32 a": 1, "optional string mid": 2, "optional uInt32 ida": 3,
                "repeated string dsc": 4, "optional Seat seat": 5},
    "message Seat": {"optional uInt32 pos": 1, "optional string name": 2}
  }
})";

// One case as both codecs see it. The spec goes to node as it is and also steers our own encoder
// and decoder, so the two sides work from the same input.
struct Case
{
    QJsonObject spec;     // what node reads
    QJsonValue expected;  // what both sides must decode
    // Undefined means that our client reads the same as expected. A default QJsonValue is Null,
    // which would count as a reading of its own, so add() passes Undefined when there is no
    // difference.
    QJsonValue oursReads; // where our client reads it otherwise
    // False keeps the case out of the byte comparison; both decoding tests still run it.
    bool sameBytes = true;
};

// A spec without a route gives an empty string.
QString routeOf(const QJsonObject &spec)
{
    return spec.value("route").toString();
}
} // namespace

class TestPomeloConformance : public QObject
{
    Q_OBJECT

    QMap<QString, Case> m_cases;
    // The map sorts its cases by id; this list keeps the order in which they were added, for the
    // test rows and for the lists sent to node.
    QStringList m_order;
    // The descriptions as the npm parser returned them, by direction.
    QJsonObject m_parsed;
    // Built from m_parsed, so they are empty until the first node run is over.
    ProtoDescriptions m_client, m_server;
    // Encoded bytes by case id, one map for each side.
    QMap<QString, QByteArray> m_ours, m_npm;
    // What npm decoded from our bytes, by case id; the second node run fills it.
    QJsonObject m_npmReads;

    // Puts the id into the spec, since node's results are looked up by it. Ids must be unique: a
    // repeated one replaces the earlier case in the map but leaves two entries in m_order.
    void add(const QString &id, QJsonObject spec, QJsonValue expected, bool sameBytes = true,
             QJsonValue oursReads = QJsonValue::Undefined)
    {
        spec.insert("id", id);
        m_cases.insert(id, Case{spec, expected, oursReads, sameBytes});
        m_order << id;
    }

    // The body travels as hex because JSON text cannot hold arbitrary bytes.
    void addPackage(const QString &id, int type, const QByteArray &body)
    {
        add(id, {{"kind", "package"}, {"type", type}, {"bodyHex", QString::fromLatin1(body.toHex())}},
            QJsonObject{{"type", type}, {"bodyHex", QString::fromLatin1(body.toHex())}});
    }

    // A code of 0 sends the route as text; any other value is the number under which the
    // dictionary knows it. The expected value names just the body, as type, id and route are
    // compared in decodeOurs and npmReading.
    void addMessage(const QString &id, int type, qint64 msgId, const QString &route, int code, const QString &text)
    {
        add(id,
            {{"kind", "message"}, {"type", type}, {"msgId", msgId}, {"route", route}, {"code", code},
             {"bodyText", text}},
            QJsonObject{{"bodyText", text}});
    }

    // Adds a message whose body is a protobuf object. The key protoDir marks this kind of spec:
    // encodeOurs, decodeOurs and npmReading test for it and then use body in place of the empty
    // bodyText.
    void addProtoMessage(const QString &id, int type, qint64 msgId, const QString &route, int code,
                         const char *dir, const char *body)
    {
        add(id,
            {{"kind", "message"}, {"type", type}, {"msgId", msgId}, {"route", route}, {"code", code},
             {"protoDir", dir}, {"body", parse(body)}, {"bodyText", ""}},
            QJsonObject{{"body", parse(body)}}, false);
    }

    // Adds a bare protobuf body, with no message or package header around it. Without oursReads
    // both sides must read back the body that was given.
    void addProto(const QString &id, const char *body, bool sameBytes = true, const char *oursReads = nullptr,
                  const char *dir = "client", const char *route = "area.handler.all")
    {
        add(id, {{"kind", "protobuf"}, {"dir", dir}, {"route", route}, {"body", parse(body)}}, parse(body), sameBytes,
            oursReads ? QJsonValue(parse(oursReads)) : QJsonValue(QJsonValue::Undefined));
    }

    // Fills the map and the order list. It must run before the first node call, which sends these
    // specs.
    void buildCases()
    {
        addPackage("pkg handshake", 1, R"({"sys":{"type":"t","version":"1","pomelo_version":"0"},"user":null})");
        addPackage("pkg ack", 2, {});
        addPackage("pkg heartbeat", 3, {});
        addPackage("pkg kick", 5, R"({"reason":"kick"})");
        // 300 needs two of the three length bytes, 00 01 2c; the next case, 70000, is 01 11 70 and
        // needs all three.
        addPackage("pkg data 300 bytes", 4, QByteArray(300, 'd'));
        addPackage("pkg data 3-byte length", 4, QByteArray(70000, 'e'));

        addMessage("msg worked notification", 1, 0, "X", 0, R"({"lox":null})");
        // The ids lie on both sides of each seven-bit step, where the written id grows by a byte:
        // 127 is 7f but 128 is 80 01. The last is 2^31 - 1.
        const QList<qint64> ids = {1, 127, 128, 200, 16383, 16384, 2097151, 2097152, 268435455, 268435456,
                                   2147483647};
        for (qint64 id : ids) {
            addMessage(QStringLiteral("msg request id %1 text route").arg(id), 0, id, "q", 0, "{}");
            addMessage(QStringLiteral("msg request id %1 dict route").arg(id), 0, id,
                       "connector.entryHandler.handshake", 1, R"({"uid":"u1"})");
        }
        // 256 is written 01 00, so reading the code low byte first would give 1; the next case is
        // the largest two-byte code.
        addMessage("msg notify dict 256", 1, 0, "R", 256, R"({"a":11})");
        addMessage("msg notify dict 65535", 1, 0, "R", 65535, R"({"a":11})");
        addMessage("msg push text route", 3, 0, "R", 0, R"({"a":11,"mid":"m1","ida":3})");
        // U+0080 is the first character that takes two bytes in UTF-8, so a length counted in
        // characters would be one short.
        addMessage("msg push route U+0080", 3, 0, QString(QChar(0x80)), 0, R"([{"event":"x","msg":{}}])");
        addMessage("msg push dotted route", 3, 0, "whm", 0, R"({"t":1,"data":"xin chào"})");
        addMessage("msg push non-ASCII route", 3, 0, "bàn chơi", 0, "{}");
        // The longest route that the one-byte length can describe.
        addMessage("msg push route of 255 bytes", 3, 0, QString(255, 'r'), 0, "{}");
        addMessage("msg push empty route", 3, 0, "", 0, "{}");
        addMessage("msg response", 2, 300, "", 0, R"({"code":200,"host":"127.0.0.1","port":8110})");
        // The card symbol lies beyond the 16-bit range: two QChars in a QString, but four bytes in
        // UTF-8.
        addMessage("msg non-ASCII body", 1, 0, "D", 0, R"({"m":"Tá lả 🂡 Phỏm"})");
        // Here the route goes as number 9 in the message header, while the description of the body
        // is still found under the name R.
        addProtoMessage("msg request protobuf dict route", 0, 42, "R", 9, "client",
                        R"({"a":11,"i":"05_2","bc":1,"r":999})");
        addProtoMessage("msg notify protobuf text route", 1, 0, "R", 0, "client", R"({"a":-1})");
        addProtoMessage("msg push protobuf dict route", 3, 0, "onMatch", 12, "server",
                        R"({"a":301,"mid":"m7","ida":5,"dsc":["01_1","01_2","01_3"],"seat":{"pos":2,"name":"Bảo"}})");

        // A single member leaves no order to choose, so the bytes are compared too: 300 under tag
        // 1 is 08 ac 02.
        addProto("pb uInt32", R"({"u":300})");
        addProto("pb uInt32 max", R"({"u":4294967295})");
        // u is a required member, so bodies on this route carry it, as 0 where another member is
        // under test. With two members the order is open and the bytes are not compared.
        addProto("pb int32 negative", R"({"u":0,"i":-5})", false);
        addProto("pb int32 min", R"({"u":0,"i":-2147483648})", false);
        // A sInt32 is written zigzag, with signs folded into the lowest bit: 11 becomes 22 and -1
        // becomes 1. This value becomes 4294967294, close to the top of 32 bits.
        addProto("pb sInt32 max", R"({"u":0,"s":2147483647})", false);
        addProto("pb float", R"({"u":0,"f":1.5})", false);
        addProto("pb double", R"({"u":0,"d":-2.75})", false);
        addProto("pb string non-ASCII", R"({"u":0,"t":"Đánh bài 🂡"})", false);
        // Card is declared inside the route's own description, while Seat in the next case stands
        // beside the routes, so the two take different lookups.
        addProto("pb nested by __messages", R"({"u":0,"card":{"id":"13_4","v":2}})", false);
        addProto("pb nested by message lookup", R"({"u":0,"seat":{"pos":2,"name":"x"}})", false);
        addProto("pb nested two levels", R"({"u":0,"seat":{"mark":{"x":"y"},"marks":[{"x":"a"},{"x":"b"}]}})", false);
        addProto("pb repeated messages", R"({"u":0,"cards":[{"id":"a"},{"id":"b","v":1},{"id":"c"}]})", false);
        addProto("pb repeated uInt32", R"({"u":0,"nums":[1,128,300,4294967295]})", false);
        addProto("pb repeated sInt32", R"({"u":0,"negs":[-1,0,5,-2147483648]})", false);
        // These values are exact in a 32-bit float, so they come back equal; one such as 0.1 would
        // not.
        addProto("pb repeated float", R"({"u":0,"fs":[0.5,-1.25,3]})", false);
        // 1e300 is far beyond the range of a 32-bit float, so it shows that all eight bytes are
        // kept.
        addProto("pb repeated double", R"({"u":0,"ds":[1e300,-0.1]})", false);
        // The empty string at the end must come back as an element and not vanish from the list.
        addProto("pb repeated string", R"({"u":0,"names":["a","Bảo",""]})", false);
        addProto("pb every field", R"({"u":7,"i":-7,"s":7,"f":0.25,"d":7.5,"t":"bảy","card":{"id":"07_1"},
            "cards":[{"id":"x"}],"nums":[7],"negs":[-7],"fs":[7],"ds":[0.7],"names":["7"],
            "seat":{"pos":7,"name":"bảy","mark":{"x":"7"}}})", false);
        // An empty nested message: the server's codec reads {}, our client false.
        addProto("pb empty nested", R"({"u":1,"seat":{}})", false, R"({"u":1,"seat":false})");
        // An empty repeated field is not written, so neither side reads it back.
        add("pb server push",
            {{"kind", "protobuf"}, {"dir", "server"}, {"route", "onMatch"},
             {"body", parse(R"({"a":-3,"ida":9,"dsc":[],"seat":{"pos":1}})")}},
            parse(R"({"a":-3,"ida":9,"seat":{"pos":1}})"), false);
    }

    // Runs the reference script once with JSON on its input and returns the JSON it prints. Any
    // failure to run ends the program with qFatal, because without the reference no later test has
    // anything to compare.
    QJsonObject runNode(const char *mode, const QJsonObject &input)
    {
        const QString dir = QStringLiteral(KELDORA_POMELO_REF);
        if (!QFile::exists(dir + "/node_modules/pomelo-protocol/package.json"))
            qFatal("npm packages missing: run `npm ci` in %s (scripts/build.sh does)", qPrintable(dir));
        // The calls below block, so no event loop is needed; waitForFinished also passes on the
        // buffered input and collects the output.
        QProcess node;
        node.setWorkingDirectory(dir);
        node.start(QStringLiteral(KELDORA_NODE), {dir + "/conformance.js", mode});
        if (!node.waitForStarted(30000))
            qFatal("node does not start");
        node.write(QJsonDocument(input).toJson(QJsonDocument::Compact));
        // Signals the end of the input. A program that reads its input to the end would otherwise
        // wait until the time limit.
        node.closeWriteChannel();
        if (!node.waitForFinished(60000) || node.exitCode() != 0)
            qFatal("node %s failed: %s", mode, node.readAllStandardError().constData());
        // Output that is not a JSON object becomes an empty one. After the first run the check on
        // the client descriptions catches this; after the second the readings are missing and the
        // comparisons fail.
        return QJsonDocument::fromJson(node.readAllStandardOutput()).object();
    }

    // Holds at most the one route of this case. With code 0 it stays empty, which makes the
    // encoder write the route as text.
    RouteDictionary dictOf(const QJsonObject &spec) const
    {
        RouteDictionary d;
        if (spec.value("code").toInt())
            d.insert(routeOf(spec), quint16(spec.value("code").toInt()));
        return d;
    }

    // Any name other than "server" selects the client descriptions.
    const ProtoDescriptions &protosOf(const QString &dir) const { return dir == "server" ? m_server : m_client; }

    // Writes one case with our codec, each kind at its own depth: a package as it is, a message
    // wrapped in a Data package, and a protobuf body with nothing around it.
    QByteArray encodeOurs(const QJsonObject &spec)
    {
        const QString kind = spec.value("kind").toString();
        QByteArray out;
        if (kind == "package") {
            PomeloPackage::encode(quint8(spec.value("type").toInt()),
                                  QByteArray::fromHex(spec.value("bodyHex").toString().toLatin1()), out);
        } else if (kind == "message") {
            QByteArray body = spec.value("bodyText").toString().toUtf8();
            // The bodyText of such a spec is just an empty filler, so the body is encoded from the
            // JSON object by the route's description.
            if (spec.contains("protoDir")) {
                body.clear();
                MessageCodec::encodeBody(routeOf(spec), spec.value("body").toObject(),
                                         protosOf(spec.value("protoDir").toString()), body);
            }
            QByteArray msg;
            // JSON numbers are doubles, which hold these ids exactly.
            MessageCodec::encode(PomeloMessage::Type(spec.value("type").toInt()),
                                 quint32(spec.value("msgId").toDouble()), routeOf(spec), body, dictOf(spec), msg);
            PomeloPackage::encode(PomeloPackage::Data, msg, out);
        } else {
            const ProtoDescriptions &p = protosOf(spec.value("dir").toString());
            ProtobufCodec::encode(p, p.indexOf(routeOf(spec)), spec.value("body").toObject(), out);
        }
        return out;
    }

    // Our reading of bytes, in the shape of the expected value.
    QJsonValue decodeOurs(const QJsonObject &spec, const QByteArray &bytes, QString *why)
    {
        const QString kind = spec.value("kind").toString();
        if (kind == "protobuf") {
            const ProtoDescriptions &p = protosOf(spec.value("dir").toString());
            const auto got = ProtobufCodec::decode(p, p.indexOf(routeOf(spec)), bytes);
            // A failed decode gives Null. The expected values are objects, so it cannot pass as a
            // match, even though why stays empty.
            return got ? QJsonValue(*got) : QJsonValue();
        }
        PackageReader reader;
        reader.append(bytes);
        PomeloPackage pkg;
        // Bytes left behind the package are an error too: a length written too small would
        // otherwise go unnoticed.
        if (reader.next(pkg) != PackageReader::Status::Package || reader.buffered() != 0) {
            *why = "not one whole package";
            return {};
        }
        // A package case ends here, as its body need not be a message.
        if (kind == "package")
            return QJsonObject{{"type", pkg.type}, {"bodyHex", QString::fromLatin1(pkg.body.toByteArray().toHex())}};
        PomeloMessage m;
        if (pkg.type != PomeloPackage::Data
            || MessageCodec::decode(pkg.body, dictOf(spec), m) != MessageCodec::Error::None) {
            *why = "message does not decode";
            return {};
        }
        const int type = spec.value("type").toInt();
        // Checks the header against the spec before the body is read. An id or route that the type
        // does not carry must come back as 0 or empty: a response such as type 2 with id 300 has
        // an id but no route. The flag must also show whether the route came as a number.
        if (int(m.type) != type || m.id != (PomeloMessage::hasId(m.type) ? quint32(spec.value("msgId").toDouble()) : 0u)
            || m.route != (PomeloMessage::hasRoute(m.type) ? routeOf(spec) : QString())
            || m.routeCompressed != (PomeloMessage::hasRoute(m.type) && spec.value("code").toInt() != 0)) {
            *why = QStringLiteral("header differs: type %1 id %2 route %3").arg(m.type).arg(m.id).arg(m.route);
            return {};
        }
        if (spec.contains("protoDir")) {
            // The descriptions are looked up by the route just decoded, so a dictionary number
            // must have been turned back into its name by now.
            const auto body = MessageCodec::decodeBody(m.route, m.body, protosOf(spec.value("protoDir").toString()));
            return body ? QJsonValue(QJsonObject{{"body", *body}}) : QJsonValue();
        }
        return QJsonObject{{"bodyText", QString::fromUtf8(m.body.toByteArray())}};
    }

    // What npm read of our bytes, in the shape of the expected value.
    QJsonValue npmReading(const QJsonObject &spec, const QJsonValue &read, QString *why)
    {
        const QString kind = spec.value("kind").toString();
        // For packages and protobuf bodies npm's answer already has the expected shape.
        if (kind != "message")
            return read;
        const QJsonObject r = read.toObject();
        const int type = spec.value("type").toInt();
        // Worked out from the type numbers, 0 for a request and 2 for a response, so a mistake in
        // PomeloMessage::hasId cannot hide itself here.
        const bool hasId = type == 0 || type == 2;
        const int code = spec.value("code").toInt();
        // npm gives null for the route of a response, and leaves a dictionary route as its number
        // instead of turning it into a name.
        const QJsonValue route = type == 2 ? QJsonValue(QJsonValue::Null)
                                 : code    ? QJsonValue(code)
                                           : QJsonValue(routeOf(spec));
        if (r.value("pkgType").toInt() != 4 || r.value("type").toInt() != type
            || r.value("id").toDouble() != (hasId ? spec.value("msgId").toDouble() : 0)
            || r.value("route") != route) {
            *why = "header differs: " + QString::fromUtf8(QJsonDocument(r).toJson(QJsonDocument::Compact));
            return {};
        }
        if (spec.contains("protoDir"))
            return QJsonObject{{"body", r.value("body")}};
        return QJsonObject{{"bodyText", r.value("bodyText")}};
    }

    // Adds one row per case, holding just the id; the test looks up the rest in the maps. With
    // fixedBytesOnly, cases whose byte order is open are left out.
    void rows(bool fixedBytesOnly = false)
    {
        QTest::addColumn<QString>("id");
        for (const QString &id : m_order)
            if (!fixedBytesOnly || m_cases[id].sameBytes)
                QTest::newRow(qPrintable(id)) << id;
    }

private slots:
    // Does the work of both sides once, before any rows are built: node encodes the cases, our
    // codec encodes them, then node decodes our bytes. The order matters, as our encoder needs the
    // descriptions that the first run returns.
    void initTestCase()
    {
        buildCases();
        QJsonArray cases;
        for (const QString &id : m_order)
            cases.append(m_cases[id].spec);
        const QJsonObject protos = parse(kProtos);
        const QJsonObject encoded = runNode("encode", {{"protos", protos}, {"cases", cases}});
        m_parsed = encoded.value("parsed").toObject();
        // Stops here if node returned no descriptions; otherwise each protobuf case would fail for
        // the same hidden reason.
        QVERIFY(!m_parsed.value("client").toObject().isEmpty());
        m_client = ProtoDescriptions::fromJson(m_parsed.value("client").toObject());
        m_server = ProtoDescriptions::fromJson(m_parsed.value("server").toObject());

        QJsonArray ours;
        const QJsonObject npm = encoded.value("results").toObject();
        for (const QString &id : m_order) {
            // A null result is only a warning here, so the other cases still run. The bytes stay
            // empty and weReadNpms reports the case.
            if (npm.value(id).isNull())
                qWarning("npm cannot encode %s", qPrintable(id));
            m_npm[id] = QByteArray::fromHex(npm.value(id).toString().toLatin1());
            m_ours[id] = encodeOurs(m_cases[id].spec);
            QJsonObject c = m_cases[id].spec;
            // The second run gets the full spec as well as our bytes, so node has the route and
            // direction it needs to read them.
            c.insert("ourHex", QString::fromLatin1(m_ours[id].toHex()));
            ours.append(c);
        }
        m_npmReads = runNode("decode", {{"protos", protos}, {"cases", ours}}).value("results").toObject();
    }

    void npmReadsOurs_data() { rows(); }
    void npmReadsOurs()
    {
        QFETCH(QString, id);
        const Case &c = m_cases[id];
        QString why;
        const QJsonValue got = npmReading(c.spec, m_npmReads.value(id), &why);
        // The reason is checked first, since a wrong header also returns Null and the plain
        // comparison would hide what went wrong.
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(got, c.expected);
    }

    void weReadNpms_data() { rows(); }
    void weReadNpms()
    {
        QFETCH(QString, id);
        const Case &c = m_cases[id];
        // Packages and messages have at least the four header bytes, so nothing at all means that
        // npm wrote nothing. A bare protobuf body has no header and goes on to the decoder even
        // when empty.
        QVERIFY(!m_npm[id].isEmpty() || c.spec.value("kind") == "protobuf");
        QString why;
        const QJsonValue got = decodeOurs(c.spec, m_npm[id], &why);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // Uses the separate reading where a case has one: the empty seat comes back as false on
        // our side and as {} from npm.
        QCOMPARE(got, c.oursReads.isUndefined() ? c.expected : c.oursReads);
    }

    // Where the encoding is fixed (a protobuf body of several members may
    // come in any order).
    void sameBytes_data() { rows(true); }
    void sameBytes()
    {
        QFETCH(QString, id);
        // Compared as hex so that a failure prints readable bytes.
        QCOMPARE(m_ours[id].toHex(), m_npm[id].toHex());
    }

    // The worked bytes: what both write for a notification on "X".
    void workedBytes()
    {
        QCOMPARE(m_npm["msg worked notification"].toHex(),
                 (QByteArray::fromHex("0400000f020158") + R"({"lox":null})").toHex());
        // Four package header bytes and one flag byte come first, so the id starts at offset 5: c8
        // 01 for 200.
        QCOMPARE(m_npm["msg request id 200 text route"].mid(5, 2).toHex(), QByteArray("c801"));
        QCOMPARE(m_npm["msg request id 127 text route"].mid(5, 1).toHex(), QByteArray("7f"));
        // A push has no id, so offset 5 holds the route length here, followed by the two route
        // bytes.
        QCOMPARE(m_npm["msg push route U+0080"].mid(5, 3).toHex(), QByteArray("02c280"));
    }
};

// Creates a QCoreApplication but needs no display.
QTEST_GUILESS_MAIN(TestPomeloConformance)
#include "tst_pomelo_conformance.moc"
