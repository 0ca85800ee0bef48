/*
 * Pins down the bytes that the codec writes and reads for message descriptions delivered as JSON.
 * fixture() describes the messages, protos() parses them once for the tests to share, and encode()
 * and decode() look up a route and pass its index to the codec. The two directions treat trouble
 * differently: encoding leaves out members it cannot write and still succeeds, while decoding
 * gives up on the whole message at an unknown field number or a cut value. Nesting that is too
 * deep fails in both.
 */
#include "socket/ProtoDescriptions.h"
#include "socket/ProtobufCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
struct F
{
    const char *option;
    const char *type;
    const char *name;
    int tag;
};

// A description in the form the handshake delivers it.
QJsonObject desc(std::initializer_list<F> fields, const QJsonObject &messages = {})
{
    // Each field is entered twice: under its name, as encoding looks it up, and under its number
    // in "__tags", as decoding does.
    QJsonObject d, tags;
    for (const F &f : fields) {
        d.insert(f.name, QJsonObject{{"option", f.option}, {"type", f.type}, {"tag", f.tag}});
        tags.insert(QString::number(f.tag), f.name);
    }
    d.insert("__tags", tags);
    d.insert("__messages", messages);
    return d;
}

QJsonObject fixture()
{
    // The fixture covers three ways to resolve a type name: Card is found in the message's own
    // "__messages", Seat and Node under top-level "message ..." keys, and Missing nowhere.
    const QJsonObject card = desc({{"required", "string", "id", 1}, {"optional", "uInt32", "v", 2}});
    return QJsonObject{
        {"all", desc({{"optional", "uInt32", "u", 1},
                      {"optional", "int32", "i", 2},
                      {"optional", "sInt32", "s32", 3},
                      {"optional", "float", "f", 4},
                      {"optional", "double", "d", 5},
                      {"optional", "string", "s", 6},
                      {"optional", "Card", "card", 7},
                      {"repeated", "Card", "cards", 8},
                      {"repeated", "uInt32", "nums", 9},
                      {"repeated", "string", "names", 10},
                      {"optional", "Seat", "seat", 11},
                      {"optional", "uInt64", "big", 12},
                      {"required", "uInt32", "req", 13},
                      {"repeated", "sInt64", "bigs", 14},
                      {"repeated", "float", "fs", 15},
                      {"optional", "Missing", "lost", 16}},
                     QJsonObject{{"Card", card}})},
        {"message Seat", desc({{"optional", "uInt32", "pos", 1}, {"optional", "string", "name", 2}})},
        {"message Node", desc({{"optional", "Node", "child", 1}, {"optional", "uInt32", "v", 2}})},
        {"tree", desc({{"optional", "Node", "root", 1}})},
    };
}

const ProtoDescriptions &protos()
{
    // Built on first use and kept until the program ends, so the returned reference stays valid.
    static const ProtoDescriptions p = ProtoDescriptions::fromJson(fixture());
    return p;
}

QJsonObject obj(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

QByteArray encode(const char *route, const QJsonObject &body, bool *ok = nullptr)
{
    QByteArray out;
    const bool r = ProtobufCodec::encode(protos(), protos().indexOf(route), body, out);
    if (ok)
        *ok = r;
    return out;
}

std::optional<QJsonObject> decode(const char *route, const QByteArray &bytes)
{
    return ProtobufCodec::decode(protos(), protos().indexOf(route), bytes);
}

// Wraps the innermost node depth times: nestedNodes(2) gives {"child":{"child":{"v":2}}}.
QJsonObject nestedNodes(int depth)
{
    QJsonObject node{{"v", depth}};
    for (int i = 0; i < depth; ++i)
        node = QJsonObject{{"child", node}};
    return node;
}
} // namespace

class TestProtobufCodec : public QObject
{
    Q_OBJECT
private slots:
    void encodeBytes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expected");
        auto row = [](const char *name, const char *body, const char *hex) {
            QTest::newRow(name) << QByteArray(body) << QByteArray::fromHex(hex);
        };
        // A key is the field number times 8 plus the wire type, here 1 * 8 + 0 = 08. Numbers go
        // out in groups of 7 bits, lowest first, with the high bit set while more follow: 300 = 2
        // * 128 + 44 becomes ac 02.
        row("uInt32 wire 0", R"({"u":300})", "08ac02");
        // int32 is zigzagged just like sInt32, so -1 becomes 1 and 2 becomes 4. The most negative
        // value maps to 4294967295, which takes five bytes.
        row("int32 zigzag negative", R"({"i":-1})", "1001");
        row("sInt32 zigzag positive", R"({"s32":2})", "1804");
        row("sInt32 most negative", R"({"s32":-2147483648})", "18ffffffff0f");
        row("float wire 5", R"({"f":1.5})", "250000c03f");
        row("double wire 1", R"({"d":-0.25})", "29000000000000d0bf");
        // The length counts UTF-8 bytes, not characters: the four letters take 2 + 2 + 1 + 1 = 6.
        row("string byte length", R"({"s":"Đánh"})", "3206c490c3a16e68");
        row("nested by __messages", R"({"card":{"id":"01_1"}})", "3a060a0430315f31");
        // A missing required member is no error: id is absent here, and req is absent from these
        // rows, yet encoding succeeds.
        row("nested empty", R"({"card":{}})", "3a00");
        row("nested by message lookup", R"({"seat":{"pos":2}})", "5a020802");
        // Repeated messages and strings write the key again before each element, 42 here. Repeated
        // numbers write it once, followed by the count of elements, not of bytes: [1,2,300] has
        // count 03 but fills four bytes.
        row("repeated messages", R"({"cards":[{"id":"a"},{"id":"b"},{"id":"c"}]})", "42030a016142030a016242030a0163");
        row("repeated simple", R"({"nums":[1,2,300]})", "48030102ac02");
        row("repeated floats", R"({"fs":[1.5,-2]})", "7d020000c03f000000c0");
        row("repeated strings", R"({"names":["x","y"]})", "520178520179");
        // An empty array leaves no trace in the bytes, so a receiver cannot tell it from an absent
        // member.
        row("repeated empty", R"({"nums":[]})", "");
        row("unnamed member", R"({"zz":1})", "");
        row("null member", R"({"u":null})", "");
        row("number as text", R"({"u":"12"})", "080c");
        // Out-of-range numbers stop at the nearest limit instead of wrapping: -5 becomes 0, 5e12
        // becomes 4294967295, and -3e10 becomes -2147483648 before the zigzag.
        row("negative uInt32 ends", R"({"u":-5})", "0800");
        row("uInt32 above range", R"({"u":5e12})", "08ffffffff0f");
        row("int32 below range", R"({"i":-3e10})", "10ffffffff0f");
        row("fraction truncated", R"({"u":7.9})", "0807");
        // A value of the wrong JSON type drops the field, key included, and ok stays true. Numeric
        // text, as in the "12" row, is the accepted exception.
        row("bool in number", R"({"u":true})", "");
        row("number in string", R"({"s":5})", "");
        row("text in message", R"({"card":"x"})", "");
        // The count must be taken after filtering: it is 02, although the array has three
        // elements.
        row("bad element left out", R"({"nums":[1,"x",2]})", "48020102");
        row("repeated not array", R"({"nums":3})", "");
        // 64-bit integers and unresolved types are not written at all, not even as a key.
        row("uInt64 left out", R"({"big":5})", "");
        row("sInt64 repeated left out", R"({"bigs":[1,2]})", "");
        row("unknown type left out", R"({"lost":{"a":1}})", "");
    }
    void encodeBytes()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expected);
        bool ok = false;
        QCOMPARE(encode("all", obj(body), &ok).toHex(), expected.toHex());
        QVERIFY(ok);
    }

    void roundTrip()
    {
        // The floats are exact in 32 bits, so comparing for equality is sound. 127 and 128 lie on
        // either side of the step from one byte to two, and the explicit 0 and "" must survive,
        // not vanish as defaults.
        const QJsonObject body = obj(R"({"u":4294967295,"i":-7,"s32":123456,"f":-0.5,"d":3.141592653589793,
            "s":"Tá lả 🂡","card":{"id":"13_4","v":9},"cards":[{"id":"01_1"},{"id":"02_2","v":0}],
            "nums":[0,127,128,4294967295],"names":["","Phỏm"],"seat":{"pos":3,"name":"Bảo"},"req":1,"fs":[0.25]})");
        const auto back = decode("all", encode("all", body));
        QVERIFY(back);
        QCOMPARE(*back, body);
    }

    void decodeSpecials_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("expected");
        auto row = [](const char *name, const char *hex, const char *json) {
            QTest::newRow(name) << QByteArray::fromHex(hex) << QByteArray(json);
        };
        // An empty nested message reads back as false, so {"card":{}} does not survive a round
        // trip.
        row("empty nested is false", "3a00", R"({"card":false})");
        row("float then next field", "250000c03f0801", R"({"f":1.5,"u":1})");
        // The key says wire type 5, but the described type uInt32 decides how the value is read.
        row("wire type not consulted", "0d05", R"({"u":5})");
        // Only the key 62 is consumed for such a field; the next byte is already the next key. A
        // repeated one, below, also consumes its count and leaves an empty array, even though the
        // count says 5.
        row("uInt64 key has no value", "62" "0801", R"({"u":1})");
        row("sInt64 repeated count only", "7205" "0802", R"({"bigs":[],"u":2})");
        row("unknown type key has no value", "82010803", R"({"u":3})");
        // Repeated fields collect across keys, while for a single field the last value wins.
        row("repeated keys append", "48010148020203", R"({"nums":[1,2,3]})");
        row("later key replaces", "08010802", R"({"u":2})");
        row("five-byte number", "08ffffffff0f", R"({"u":4294967295})");
        row("zigzag odd", "1003", R"({"i":-2})");
        row("nothing", "", "{}");
    }
    void decodeSpecials()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, expected);
        const auto got = decode("all", bytes);
        QVERIFY(got);
        QCOMPARE(*got, obj(expected));
    }

    void decodeErrors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // 88 has its high bit set, so the key needs another byte that is not there.
        QTest::newRow("key cut") << QByteArray::fromHex("88");
        QTest::newRow("value cut") << QByteArray::fromHex("0880");
        // Five bytes hold any 32-bit number, so a fifth byte that still asks for more is refused.
        QTest::newRow("number of 6 bytes") << QByteArray::fromHex("08ffffffffff01");
        // f8 07 is 1016, which is field 127 with wire type 0. No description has it, so its length
        // is unknown and reading cannot go on.
        QTest::newRow("unknown field number") << QByteArray::fromHex("f80701");
        QTest::newRow("field number 0") << QByteArray::fromHex("0001");
        QTest::newRow("string past end") << QByteArray::fromHex("320561");
        QTest::newRow("nested past end") << QByteArray::fromHex("3a050a");
        // The inner string claims 5 bytes and the buffer has them, but they lie beyond the 2 bytes
        // granted to the nested message.
        QTest::newRow("nested overruns its length") << QByteArray::fromHex("3a020a05616161616161");
        QTest::newRow("float short") << QByteArray::fromHex("250000c0");
        QTest::newRow("double short") << QByteArray::fromHex("2900000000");
        // The count promises 4294967295 elements with one byte left, so it must not be taken at
        // its word.
        QTest::newRow("huge count") << QByteArray::fromHex("48ffffffff0f01");
        QTest::newRow("count beyond elements") << QByteArray::fromHex("480301");
    }
    void decodeErrors()
    {
        QFETCH(QByteArray, bytes);
        // The result is empty as a whole; fields read before the error are not handed out.
        QVERIFY(!decode("all", bytes));
    }

    // A description may name itself; depth is bounded both ways.
    void selfReference()
    {
        bool ok = false;
        const QByteArray shallow = encode("tree", QJsonObject{{"root", nestedNodes(10)}}, &ok);
        QVERIFY(ok);
        const auto back = decode("tree", shallow);
        QVERIFY(back);
        QCOMPARE(*back, (QJsonObject{{"root", nestedNodes(10)}}));

        // Only the two sides of the limit are fixed: 10 levels pass and 200 fail.
        encode("tree", QJsonObject{{"root", nestedNodes(200)}}, &ok);
        QVERIFY(!ok);

        // 500 levels of child { child { ... } } by hand.
        QByteArray deep;
        // Built from the inside out, since the encoder refuses such depth. Each turn puts a key
        // and a length before the bytes so far; 0a fits every level because root and child both
        // have number 1.
        for (int i = 0; i < 500; ++i) {
            QByteArray outer = QByteArray::fromHex("0a");
            QByteArray len;
            qsizetype n = deep.size();
            // Writes the length in 7-bit groups: 200 gives c8 01. The loop body runs at least
            // once, so a length of 0 still gets its byte.
            do {
                len.append(char((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
                n >>= 7;
            } while (n);
            deep = outer + len + deep;
        }
        QVERIFY(!decode("tree", deep));
    }

    void badDescriptions()
    {
        // Faulty entries are dropped one by one and the rest stays usable: "m" keeps its field
        // "ok" despite its bad neighbours, while "notObject" gets no index at all.
        const QJsonObject bad{
            {"notObject", 5},
            {"m", QJsonObject{{"ok", QJsonObject{{"option", "optional"}, {"type", "uInt32"}, {"tag", 1}}},
                              {"badOption", QJsonObject{{"option", "sometimes"}, {"type", "uInt32"}, {"tag", 2}}},
                              {"badTag", QJsonObject{{"option", "optional"}, {"type", "uInt32"}, {"tag", -3}}},
                              {"noType", QJsonObject{{"option", "optional"}, {"tag", 4}}},
                              {"plain", 7},
                              {"__tags", QJsonObject{{"1", "ok"}, {"2", "badOption"}, {"x", "ok"}, {"9", "nobody"}}},
                              {"__messages", QJsonObject{{"Sub", 3}}}}},
        };
        const ProtoDescriptions p = ProtoDescriptions::fromJson(bad);
        QCOMPARE(p.indexOf("notObject"), -1);
        const int m = p.indexOf("m");
        QVERIFY(m >= 0);
        QByteArray out;
        // badOption and plain now count as unnamed members, so they are skipped and only 08 03 is
        // written.
        QVERIFY(ProtobufCodec::encode(p, m, QJsonObject{{"ok", 3}, {"badOption", 1}, {"plain", 1}}, out));
        QCOMPARE(out.toHex(), QByteArray("0803"));
        QCOMPARE(*ProtobufCodec::decode(p, m, out), (QJsonObject{{"ok", 3}}));
        // Number 2 is listed in "__tags", but its field was dropped, so decoding treats it as
        // unknown and fails.
        QVERIFY(!ProtobufCodec::decode(p, m, QByteArray::fromHex("1001")));
    }
};

QTEST_APPLESS_MAIN(TestProtobufCodec)
#include "tst_protobufcodec.moc"
