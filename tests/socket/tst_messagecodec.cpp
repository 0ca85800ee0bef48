/*
 * Pins the exact bytes of single messages: rows of inputs are encoded by MessageCodec, compared
 * with fixed hex, and decoded again with the same route dictionary. Other tables feed broken bytes
 * and JSON bodies to the decoder and expect a named error or an empty result. QTest fills each
 * table from the slot ending in _data and then runs the slot of the same name once per row. The
 * tests share no state beyond the small dictionary that dict() builds afresh on each call.
 */
#include "socket/MessageCodec.h"
#include "socket/ProtoDescriptions.h"
#include "socket/RouteDictionary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Lets a QVariant carry the enum, which is how the error column of decodeErrors_data reaches
// QFETCH.
Q_DECLARE_METATYPE(MessageCodec::Error)

namespace {
// The code 0x1234 has two different bytes, so a swapped byte order would show in the expected hex
// as 3412.
RouteDictionary dict()
{
    return RouteDictionary::fromJson(QJsonObject{{"connector.entryHandler.handshake", 1}, {"R", 0x1234}});
}
} // namespace

class TestMessageCodec : public QObject
{
    Q_OBJECT
private slots:
    // Encodes, checks the bytes, then decodes them back.
    void bytes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<uint>("id");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expected");
        // The first byte is the type shifted left by one, with the low bit set when the route goes
        // as a number. Notify is 1, so it gives 02; then come the route length 01, the letter X as
        // 58 and the body.
        QTest::newRow("notify text route") << 1 << 0u << "X" << QByteArray("{}") << QByteArray::fromHex("0201587b7d");
        QTest::newRow("request id 1") << 0 << 1u << "q" << QByteArray() << QByteArray::fromHex("00010171");
        QTest::newRow("request id 127") << 0 << 127u << "q" << QByteArray() << QByteArray::fromHex("007f0171");
        // Ids go out seven bits at a time, lowest group first, with the high bit set while more
        // follow. 200 is 72 + 1 * 128, so 72 with the high bit set gives c8, and 01 ends it.
        QTest::newRow("request id 200") << 0 << 200u << "q" << QByteArray() << QByteArray::fromHex("00c8010171");
        QTest::newRow("request id 3 bytes") << 0 << 16384u << "q" << QByteArray() << QByteArray::fromHex("0080800101" "71");
        QTest::newRow("request id 4 bytes") << 0 << 2097152u << "q" << QByteArray()
                                            << QByteArray::fromHex("008080800101" "71");
        // The largest 32-bit id: four full groups take 28 bits, and the four bits left make the
        // last byte 0f.
        QTest::newRow("request id 5 bytes") << 0 << 0xFFFFFFFFu << "q" << QByteArray()
                                            << QByteArray::fromHex("00ffffffff0f0171");
        // A route found in the dictionary sets the low flag bit and goes as two bytes, high byte
        // first, with no length before it: flag 01, id 05, code 0001.
        QTest::newRow("request dict route") << 0 << 5u << "connector.entryHandler.handshake" << QByteArray("{}")
                                            << QByteArray::fromHex("0105" "0001") + "{}";
        QTest::newRow("notify dict route") << 1 << 0u << "R" << QByteArray() << QByteArray::fromHex("031234");
        // The route length counts UTF-8 bytes, not characters: this single character is written as
        // c2 80, so the length is 02.
        QTest::newRow("push U+0080") << 3 << 0u << QString(QChar(0x80)) << QByteArray("[]")
                                     << QByteArray::fromHex("0602c280") + "[]";
        QTest::newRow("push empty route") << 3 << 0u << "" << QByteArray("{}") << QByteArray::fromHex("0600") + "{}";
        // A response has no route field, not even a zero length, so the body follows the id
        // directly; 300 is 44 + 2 * 128, hence ac 02.
        QTest::newRow("response") << 2 << 300u << "" << QByteArray("{}") << QByteArray::fromHex("04ac02") + "{}";
        QTest::newRow("non-ASCII route") << 3 << 0u << "bàn" << QByteArray() << QByteArray::fromHex("060462c3a06e");
    }
    void bytes()
    {
        QFETCH(int, type);
        QFETCH(uint, id);
        QFETCH(QString, route);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expected);
        QByteArray out;
        QVERIFY(MessageCodec::encode(PomeloMessage::Type(type), id, route, body, dict(), out));
        QCOMPARE(out.toHex(), expected.toHex());

        PomeloMessage m;
        QCOMPARE(MessageCodec::decode(out, dict(), m), MessageCodec::Error::None);
        QCOMPARE(int(m.type), type);
        // A notify or push has no id on the wire and must read back as 0, whatever the row holds;
        // the same goes for the route of a response.
        QCOMPARE(m.id, PomeloMessage::hasId(m.type) ? id : 0u);
        QCOMPARE(m.route, PomeloMessage::hasRoute(m.type) ? route : QString());
        QCOMPARE(m.body.toByteArray(), body);
    }

    // The worked package of a notification on "X" with {"lox":null}.
    void workedNotification()
    {
        QByteArray out;
        QVERIFY(MessageCodec::encodePackage(PomeloMessage::Notify, 0, "X", QJsonObject{{"lox", QJsonValue::Null}},
                                            RouteDictionary(), ProtoDescriptions(), out));
        // The package header is type 04 and a three-byte length: flag, route length and X are 3
        // bytes and the JSON is 12, so 0f.
        QCOMPARE(out.toHex(), (QByteArray::fromHex("0400000f020158") + R"({"lox":null})").toHex());
    }

    void longRouteRefused()
    {
        QByteArray out;
        // 255 is the largest length that fits the one length byte. One more must be refused with
        // nothing written, or the length would wrap to 0.
        QVERIFY(MessageCodec::encode(PomeloMessage::Notify, 0, QString(255, 'r'), {}, {}, out));
        out.clear();
        QVERIFY(!MessageCodec::encode(PomeloMessage::Notify, 0, QString(256, 'r'), {}, {}, out));
        QVERIFY(out.isEmpty());
    }

    void decodeErrors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<MessageCodec::Error>("error");
        using E = MessageCodec::Error;
        QTest::newRow("empty") << QByteArray() << E::Empty;
        QTest::newRow("type 4") << QByteArray::fromHex("08") << E::BadType;
        // 16 hex shifted right by one is 11, whose low three bits read as 3, a push. The bits
        // above the type must therefore be checked, not masked away.
        QTest::newRow("high flag bits") << QByteArray::fromHex("16") << E::BadType;
        QTest::newRow("id cut") << QByteArray::fromHex("0480") << E::BadId;
        QTest::newRow("id of 6 bytes") << QByteArray::fromHex("04ffffffffff01") << E::BadId;
        // The fifth byte adds its bits from position 28 up, so 1f sets bit 32, one more than an id
        // may hold.
        QTest::newRow("id above 32 bits") << QByteArray::fromHex("04ffffffff1f") << E::BadId;
        QTest::newRow("route length past end") << QByteArray::fromHex("060541") << E::Truncated;
        QTest::newRow("no route length") << QByteArray::fromHex("06") << E::Truncated;
        QTest::newRow("dict code cut") << QByteArray::fromHex("0700") << E::Truncated;
        QTest::newRow("dict code without entry") << QByteArray::fromHex("070077") << E::UnknownRoute;
    }
    void decodeErrors()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(MessageCodec::Error, error);
        PomeloMessage m;
        QCOMPARE(MessageCodec::decode(bytes, dict(), m), error);
    }

    void jsonBodies_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("object") << QByteArray(R"({"a":1,"m":"Đánh"})") << true
                                << QJsonValue(QJsonObject{{"a", 1}, {"m", "Đánh"}});
        QTest::newRow("array") << QByteArray("[1,2]") << true << QJsonValue(QJsonArray{1, 2});
        QTest::newRow("bare number") << QByteArray("5") << true << QJsonValue(5);
        QTest::newRow("bare text") << QByteArray("\"ok\"") << true << QJsonValue("ok");
        QTest::newRow("bare true") << QByteArray(" true ") << true << QJsonValue(true);
        QTest::newRow("broken") << QByteArray(R"({"a":)") << false << QJsonValue();
        // Bare values are accepted, but just one: wrapping the text in brackets to parse it would
        // turn this into a list of two.
        QTest::newRow("two values") << QByteArray("1,2") << false << QJsonValue();
        QTest::newRow("empty") << QByteArray() << false << QJsonValue();
        QTest::newRow("not UTF-8 JSON") << QByteArray("\xff\xfe") << false << QJsonValue();
    }
    void jsonBodies()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        QFETCH(QJsonValue, value);
        const auto got = MessageCodec::decodeBody("R", text, ProtoDescriptions());
        QCOMPARE(got.has_value(), ok);
        // A refused body leaves the optional empty, so it may be read only when the row expects a
        // value.
        if (ok)
            QCOMPARE(*got, value);
    }

    void dictionaryRejectsBadNumbers()
    {
        const auto d = RouteDictionary::fromJson(
            QJsonObject{{"a", 0}, {"b", 65536}, {"c", 1.5}, {"d", "7"}, {"e", 65535}, {"f", 1}});
        // Zero, 65536, the fraction and the text are left out, which leaves e and f: codes run
        // from 1 to 65535.
        QCOMPARE(d.size(), 2);
        QCOMPARE(d.code("e"), quint16(65535));
        QVERIFY(d.route(1));
        QCOMPARE(*d.route(1), QString("f"));
        // The text "7" is not converted to a number, so code 7 has no route.
        QVERIFY(!d.route(7));
    }
};

// No application object is created, as nothing here needs an event loop. The moc file is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestMessageCodec)
#include "tst_messagecodec.moc"
