/*
 * Checks how loosely typed JSON values are read as ids, text, numbers, integers and truth values,
 * and that a once() wrapper runs its function a single time. The readers and truth tests are table
 * driven: QtTest runs them once per row of the matching _data function. The remaining tests stand
 * alone and share no state.
 */
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "support/Once.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QtTest>

using Optional = std::optional<double>;
using OptionalInteger = std::optional<qint64>;
// Lets the optionals travel as table columns, so a row can tell "no value" from zero.
Q_DECLARE_METATYPE(Optional)
Q_DECLARE_METATYPE(OptionalInteger)

class TestJsonRead : public QObject
{
    Q_OBJECT
private slots:
    // One value, every reader: id, text, number, integer.
    void readers_data()
    {
        // Each row streams its values in this column order, with exactly these types; QFETCH later
        // finds them by name.
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Optional>("number");
        QTest::addColumn<OptionalInteger>("integer");
        const Optional none;
        const OptionalInteger noInteger;
        // Ids of this length must come out digit for digit, since an exponent or a rounded digit
        // would name another id.
        QTest::newRow("16-digit uid") << QJsonValue(1234567890123456.0) << "1234567890123456"
                                      << "1234567890123456" << Optional(1234567890123456.0)
                                      << OptionalInteger(1234567890123456);
        // The upper bound is inclusive: up to 2^53 a double holds each whole number exactly, so
        // the integer is still given.
        QTest::newRow("2^53") << QJsonValue(9007199254740992.0) << "9007199254740992"
                              << "9007199254740992" << Optional(9007199254740992.0)
                              << OptionalInteger(9007199254740992);
        // Past the bound neighbouring whole numbers share one double, so integer gives nothing,
        // while number still returns the value and the text turns to exponent form.
        QTest::newRow("beyond 2^53") << QJsonValue(1e17) << "1e+17"
                                     << "1e+17" << Optional(1e17) << noInteger;
        QTest::newRow("round million") << QJsonValue(1e15) << "1000000000000000"
                                       << "1000000000000000" << Optional(1e15) << OptionalInteger(1000000000000000);
        QTest::newRow("zero") << QJsonValue(0) << "0"
                              << "0" << Optional(0) << OptionalInteger(0);
        QTest::newRow("negative") << QJsonValue(-42) << "-42"
                                  << "-42" << Optional(-42) << OptionalInteger(-42);
        // Integer cuts towards zero and doesn't round or floor: 0.1 gives 0 and, in the next row,
        // -2.75 gives -2.
        QTest::newRow("fraction") << QJsonValue(0.1) << "0.1"
                                  << "0.1" << Optional(0.1) << OptionalInteger(0);
        QTest::newRow("negative fraction") << QJsonValue(-2.75) << "-2.75"
                                           << "-2.75" << Optional(-2.75) << OptionalInteger(-2);
        QTest::newRow("long fraction") << QJsonValue(123456.789012345) << "123456.789012345"
                                       << "123456.789012345" << Optional(123456.789012345) << OptionalInteger(123456);
        QTest::newRow("numeric text") << QJsonValue("1234567890123456") << "1234567890123456"
                                      << "1234567890123456" << Optional(1234567890123456.0)
                                      << OptionalInteger(1234567890123456);
        // Blanks are ignored when reading a number, but id and text keep the string as it came.
        QTest::newRow("numeric text with blanks") << QJsonValue(" 15 ") << " 15 "
                                                  << " 15 " << Optional(15) << OptionalInteger(15);
        QTest::newRow("leading zeros kept in an id") << QJsonValue("007") << "007"
                                                     << "007" << Optional(7) << OptionalInteger(7);
        // The two numeric readers differ here: number wants the whole text to be numeric, integer
        // takes the leading digits, so "5 con" gives none and 5.
        QTest::newRow("digits then words") << QJsonValue("5 con") << "5 con"
                                           << "5 con" << none << OptionalInteger(5);
        QTest::newRow("word") << QJsonValue("abc") << "abc"
                              << "abc" << none << noInteger;
        QTest::newRow("not-a-number text") << QJsonValue("nan") << "nan"
                                           << "nan" << none << noInteger;
        // Empty text is no value, not zero.
        QTest::newRow("empty text") << QJsonValue("") << ""
                                    << "" << none << noInteger;
        // A boolean has a text but no id, and it does not count as 1.
        QTest::newRow("true") << QJsonValue(true) << ""
                              << "true" << none << noInteger;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << ""
                              << "" << none << noInteger;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << ""
                                 << "" << none << noInteger;
        QTest::newRow("object") << QJsonValue(QJsonObject{{"id", 1}}) << ""
                                << "" << none << noInteger;
        QTest::newRow("list") << QJsonValue(QJsonArray{1}) << ""
                              << "" << none << noInteger;
    }
    void readers()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, id);
        QFETCH(QString, text);
        QFETCH(Optional, number);
        QFETCH(OptionalInteger, integer);
        QCOMPARE(JsonRead::id(value), id);
        QCOMPARE(JsonRead::text(value), text);
        QCOMPARE(JsonRead::number(value), number);
        QCOMPARE(JsonRead::integer(value), integer);
        // Only null and undefined count as absent; empty text, zero and empty containers are
        // present.
        QCOMPARE(JsonRead::isPresent(value), !value.isNull() && !value.isUndefined());
    }

    // A whole number that came as a number and the same number as text read
    // as the same id.
    void numberAndTextReadAlike()
    {
        // Text passes through id unchanged, so this ties id's formatting of numbers to numberText;
        // 0.5 covers a fraction too.
        for (const double d : {1234567890123456.0, 9007199254740992.0, -17.0, 0.5})
            QCOMPARE(JsonRead::id(QJsonValue(d)), JsonRead::id(QJsonValue(JsonRead::numberText(d))));
    }

    // The rows follow JavaScript's truthiness: false, 0, empty text, null and undefined are false,
    // while empty objects and lists, and the text "false", are true.
    void truth_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("truthy");
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("0") << QJsonValue(0) << false;
        QTest::newRow("empty text") << QJsonValue("") << false;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("text false") << QJsonValue("false") << true;
        QTest::newRow("-1") << QJsonValue(-1) << true;
        QTest::newRow("empty object") << QJsonValue(QJsonObject()) << true;
        QTest::newRow("empty list") << QJsonValue(QJsonArray()) << true;
    }
    void truth()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, truthy);
        QCOMPARE(JsonTruth::isTruthy(value), truthy);
    }

    // Every copy of a once() shares one call; the later ones hear repeated.
    void onceRunsOnce()
    {
        int runs = 0, repeats = 0;
        auto first = once([&] { ++runs; }, [&] { ++repeats; });
        auto copy = first;
        // The copy uses up the one run, so the original's call and the copy's second call are both
        // repeats: runs 1, repeats 2.
        copy();
        first();
        copy();
        QCOMPARE(runs, 1);
        QCOMPARE(repeats, 2);

        // A call from inside the wrapped function counts as a repeat.
        int inner = 0;
        // Declared first and captured by reference, so that the inner call reaches the finished
        // wrapper. The wrapper must mark itself used before it runs the function, or this would
        // recurse without end. The inner call takes repeats from 2 to 3.
        std::function<void()> self;
        self = once(
            [&] {
                ++inner;
                self();
            },
            [&] { ++repeats; });
        self();
        QCOMPARE(inner, 1);
        QCOMPARE(repeats, 3);

        // Empty functions are allowed.
        auto empty = once({});
        // The first call meets an empty function and the second a missing repeat handler; calling
        // an empty std::function would throw, so the wrapper has to check both.
        empty();
        empty();
    }
};

// No application object is created, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestJsonRead)
#include "tst_jsonread.moc"
