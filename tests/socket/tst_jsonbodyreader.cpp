/*
 * Holds JsonBodyReader::read to the behaviour of Qt's own reader, reached through readWithQt: both
 * must accept the same texts, refuse the same texts and give equal values. asQt_data lists small
 * edge cases for asQt, while serverBodies and longBodies pass stored and generated bodies through
 * expectAsQt. Refused and accepted texts follow each other in one process, so anything a failed
 * read left behind would show in a later one. serverBodies needs an environment variable that
 * points to the source tree.
 */
#include "SameJson.h"

#include "socket/JsonBodyReader.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
// Wraps the number 1 in depth arrays: nested(3) is [[[1]]]. The depth rows count these brackets.
QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + "1" + QByteArray(depth, ']');
}

// A tournament list of n records, as the tournament service sends it.
QByteArray tournamentList(int n)
{
    QByteArray out = R"({"status":true,"data":{"np_r":[)";
    for (int i = 0; i < n; ++i) {
        // The comma goes before each record but the first, so n = 0 would still give a valid empty
        // list.
        if (i)
            out += ',';
        // In the raw string, \n stays a backslash and a letter, so each record gives the reader an
        // escape to decode beside its non-ASCII text. The first argument is padded to eight
        // digits, 42 becoming 00000042, which keeps the ids distinct and equally long.
        out += QStringLiteral(R"({"_id":"6b656c646f72617000%1","n":"Giải Tá lả %2","st":"20:00 30/12/2026","ts":0,)"
                              R"("cp":%3,"rc":%4,"isRegister":0,"ar":1,"p":"Giải nhất: 500.000 Bảo\nGiải nhì: 200.000 Bảo"})")
                   .arg(i, 8, 10, QLatin1Char('0'))
                   .arg(i)
                   .arg(i % 64)
                   .arg(i * 5000)
                   .toUtf8();
    }
    return out + "]}}";
}

// A failed check returns from this helper only; the calling test is marked as failed but runs on.
// The values are compared just when both readers returned one.
void expectAsQt(const QByteArray &text)
{
    const auto ours = JsonBodyReader::read(text);
    const auto qt = JsonBodyReader::readWithQt(text);
    QCOMPARE(ours.has_value(), qt.has_value());
    if (ours)
        QVERIFY2(sameJson(*ours, *qt), text.left(200).constData());
}
} // namespace

class TestJsonBodyReader : public QObject
{
    Q_OBJECT
private slots:
    // Each text is read as Qt's reader reads it, or refused as it refuses it;
    // `value`, when given, is what both make of it.
    void asQt_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QJsonValue>("value");
        // Marks a row that asks only for agreement between the two readers. No JSON text reads as
        // Undefined, so the mark cannot clash with a real expected value.
        const QJsonValue any(QJsonValue::Undefined);
        auto row = [](const char *name, const QByteArray &text, bool ok, const QJsonValue &value) {
            QTest::newRow(name) << text << ok << value;
        };
        // What the server sends.
        row("object", R"({"a":11,"mid":"6b65-1","next":{"a":11,"id":"6b65"},"cl":{"fcl":["03_3"],"ecl":[]},"isU":0})",
            true, any);
        row("keys out of order", R"({"b":1,"a":2,"c":{"z":1,"y":[]}})", true,
            QJsonObject{{"a", 2}, {"b", 1}, {"c", QJsonObject{{"y", QJsonArray()}, {"z", 1}}}});
        row("texts", R"(["Bàn 4","Đánh nhanh lên 😄","",""])", true, QJsonArray{"Bàn 4", "Đánh nhanh lên 😄", "", ""});
        row("noncharacters and the last code point", "[\"\xef\xbf\xbe\xef\xbf\xbf\xef\xb7\x90\xf4\x8f\xbf\xbf\"]", true,
            any);
        row("escapes", "[\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\",\"\\u00e9\\ud83d\\ude00\",\"\\u0000\"]", true,
            QJsonArray{"a\"b\\c/d\b\f\n\r\t", QString::fromUtf8("é😀"), QString(QChar(0))});
        row("empty containers", R"({"o":{},"a":[],"n":[[],{}]})", true, any);
        row("literals", "[true,false,null]", true, QJsonArray{true, false, QJsonValue::Null});
        row("bare number", " 5 ", true, 5);
        row("bare text", R"("ok")", true, "ok");
        row("bare null", "null", true, QJsonValue(QJsonValue::Null));
        row("whitespace around", " \t\r\n{\"a\":1}\n", true, QJsonObject{{"a", 1}});
        // Duplicate keys: the last one stays.
        row("duplicate keys", R"({"a":1,"b":2,"a":3})", true, QJsonObject{{"a", 3}, {"b", 2}});
        row("duplicate nested", R"({"a":{"x":1},"a":{"y":2}})", true, QJsonObject{{"a", QJsonObject{{"y", 2}}}});
        // The first value of a is dropped in favour of 1, yet its 1e-400 still makes the whole
        // text refused. A reader may not skip values that a later key replaces; the next row shows
        // that a written zero there does no harm.
        row("replaced value below double", R"({"a":{"c":[0.5,1e-400]},"a":1})", false, any);
        row("replaced value with a zero", R"({"a":[{"b":0.0}],"a":1})", true, QJsonObject{{"a", 1}});
        // Numbers: whole ones fitting 64 bits are integers however written.
        row("integers", "[0,-0,1,-1,9007199254740993,9223372036854775807,-9223372036854775808]", true, any);
        // 9007199254740993 is 2^53 + 1, the least positive whole number that a double cannot hold,
        // so rounding could part the two readers here.
        row("whole doubles", "[1.0,1e2,1E+2,-5.000,9007199254740993.0]", true, any);
        row("doubles", "[0.1,-1.5e300,2.2250738585072014e-308,4.9e-324,1e-320,3e-324,1.7976931348623157e308]", true,
            any);
        // Half the least double lies between these two texts. Just above it the number rounds up
        // to the least double and is accepted; just below it rounds to zero and is refused.
        row("just above half the least double", "[2.4703282292062328e-324]", true, any);
        row("just below half the least double", "[2.4703282292062327e-324]", false, any);
        row("just past the greatest double", "[1.7976931348623159e308]", false, any);
        // The first number is one past the greatest signed 64-bit integer, where whole numbers no
        // longer fit an integer.
        row("above 2^63", "[9223372036854775808,18446744073709551615]", true, any);
        row("beyond 64 bits", "[18446744073709551616,123456789012345678901234567890]", true, any);
        row("below -2^63", "[-9223372036854775809]", true, any);
        // A zero with any sign or exponent is a true zero and is accepted, unlike 1e-400, which
        // merely rounds to one.
        row("zeros", "[0.0,-0.0,0e0,0E-5,-0]", true, any);
        row("number beyond double", "[1e400]", false, any);
        row("negative beyond double", "[-1e400]", false, any);
        row("number below double", "[1e-400]", false, any);
        row("bare number below double", "1e-400", false, any);
        // Qt's own leniencies stay.
        row("unknown escape", R"(["\q"])", true, QJsonArray{"q"});
        row("lone surrogate", R"(["\ud800","\udc00\ud800"])", true, any);
        row("high surrogate before a letter", R"(["\ud834\u0041","\ud834A"])", true, any);
        row("escaped ASCII key", R"({"A":1,"\u0041":2,"\u0000":3})", true, any);
        row("control characters", "[\"a\x01\tb\"]", true, any);
        row("numbers Qt takes", "[1.,.5]", true, any);
        row("byte order mark", "\xef\xbb\xbf[1]", true, QJsonArray{1});
        row("form feed around a bare value", "\f5\f", true, 5);
        row("key not ASCII", R"({"bàn":1,"b":2,"\u00e9":3})", true, any);
        row("escaped duplicate key", R"({"é":1,"\u00e9":2})", true, any);
        // The literal is split before b because b is a hex digit: joined, the compiler would read
        // it as part of the \xbf escape.
        row("texts beginning with U+FEFF", "[\"\xef\xbb\xbf\\\\\",\"\\ufeffa\",\"\xef\xbb\xbf" "b\"]", true, any);
        row("bare text beginning with U+FEFF", "\"\xef\xbb\xbf\\\\\"", true, any);
        row("key beginning with U+FEFF", "{\"a\":1,\"\xef\xbb\xbfmid\":2,\"uid\":3}", true, any);
        // Refused.
        row("empty", "", false, any);
        row("blank", " \n", false, any);
        row("broken", R"({"a":)", false, any);
        row("two values", "1,2", false, any);
        row("trailing data", R"({"a":1} x)", false, any);
        row("second document", "[1][2]", false, any);
        row("trailing comma", "[1,]", false, any);
        row("missing value", R"({"a"})", false, any);
        row("unterminated text", "[\"abc", false, any);
        row("not a value", "[NaN,Infinity]", false, any);
        row("leading zero", "[01]", false, any);
        row("single quotes", "['a']", false, any);
        row("invalid UTF-8", "[\"\xff\xfe\"]", false, any);
        row("overlong UTF-8", "[\"\xc0\x80\"]", false, any);
        row("UTF-8 surrogate", "[\"\xed\xa0\x80\"]", false, any);
        row("above U+10FFFF", "[\"\xf4\x90\x80\x80\"]", false, any);
        row("cut UTF-8", "[\"\xe1\xba\"]", false, any);
        row("invalid UTF-8 in a key", "{\"\xff\":1}", false, any);
        row("bare invalid UTF-8", "\"\xff\"", false, any);
        // Depth: Qt takes 1024 levels, this reader reads 64 itself.
        row("64 levels", nested(64), true, any);
        // One level past what the reader handles itself must still be accepted, not refused.
        row("65 levels", nested(65), true, any);
        row("1024 levels", nested(1024), true, any);
        row("1025 levels", nested(1025), false, any);
    }
    void asQt()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        QFETCH(QJsonValue, value);
        const auto ours = JsonBodyReader::read(text);
        const auto qt = JsonBodyReader::readWithQt(text);
        // Qt's result is checked first, so a row that is wrong about Qt fails here before the
        // other reader is judged.
        QCOMPARE(qt.has_value(), ok);
        QCOMPARE(ours.has_value(), ok);
        if (!ok)
            return;
        QVERIFY(sameJson(*ours, *qt));
        // The value is wrapped in an array for the failure message because a QJsonDocument is
        // built from an array or an object, not from a bare value.
        if (!value.isUndefined())
            QVERIFY2(sameJson(*ours, value), QJsonDocument(QJsonArray{*ours}).toJson(QJsonDocument::Compact));
    }

    // The bodies of the codec benchmark, as the sandbox sends them, read in
    // turn with refused texts between them.
    void serverBodies()
    {
        // If the variable is unset, the path starts at /bench, and the count below fails instead
        // of the loop passing over nothing. Adding or removing a body means changing that count.
        const QDir dir(qEnvironmentVariable("KELDORA_SOURCE_DIR") + "/bench/codec/bodies");
        const QStringList files = dir.entryList({"*.json"}, QDir::Files);
        QCOMPARE(files.size(), 4);
        for (const QString &name : files) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray text = f.readAll();
            expectAsQt(text);
            QVERIFY(JsonBodyReader::read(text)->isObject() || JsonBodyReader::read(text)->isArray());
            expectAsQt(text.left(text.size() / 2));
        }
    }

    // Long bodies: past the length whose working memory is kept, and past the
    // length left to Qt's reader; a short body reads after each.
    void longBodies()
    {
        for (int n : {2000, 7000}) {
            const QByteArray text = tournamentList(n);
            // To pass 1048576 bytes, 7000 records need about 150 bytes each, so a much shorter
            // record text would fail here and the counts would have to grow.
            QVERIFY(text.size() > (n == 2000 ? 256 * 1024 : 1024 * 1024));
            expectAsQt(text);
            // Agreement alone would not show a list that both readers cut short, so the records
            // are counted too.
            QCOMPARE(JsonBodyReader::read(text)->toObject()["data"].toObject()["np_r"].toArray().size(), n);
            expectAsQt(R"({"a":[1,"b"]})");
        }
    }
};

QTEST_APPLESS_MAIN(TestJsonBodyReader)
#include "tst_jsonbodyreader.moc"
