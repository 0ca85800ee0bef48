// The small decisions of play: turn seconds, the clock's leave to move, what
// a lay-down sends, result masks, pile levelling after a take, sent cards'
// places.

#include "Config.h"
#include "views/table/PlayRules.h"

#include <QJsonArray>
#include <QTest>

using Lengths = std::array<int, 4>;
using Shown = std::array<bool, 4>;
// The aliases are needed because the macro would split std::array<int, 4> at its comma into two
// arguments. The registration lets addColumn and QFETCH carry the type inside a QVariant.
Q_DECLARE_METATYPE(Lengths)
Q_DECLARE_METATYPE(Shown)
Q_DECLARE_METATYPE(std::optional<PlayRules::PileMove>)

class TestPlayRules : public QObject
{
    Q_OBJECT
private slots:
    void turnSeconds_data()
    {
        QTest::addColumn<QJsonValue>("pt");
        QTest::addColumn<int>("expected");
        QTest::newRow("text") << QJsonValue("15") << 15;
        QTest::newRow("number") << QJsonValue(20) << 20;
        // Undefined is what QJsonObject::value() gives for an absent key, so this row covers a
        // record without the field, while the next covers an explicit null.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 10;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << 10;
        QTest::newRow("zero") << QJsonValue("0") << 10;
        QTest::newRow("negative") << QJsonValue(-5) << 10;
        // A fraction is refused as a whole: 12.5 gives the fallback 10, not a truncated 12.
        QTest::newRow("not whole") << QJsonValue(12.5) << 10;
        QTest::newRow("not a number") << QJsonValue("nhanh") << 10;
        // 1e12 does not fit an int, whose largest value is 2147483647, so it must be refused
        // before any conversion.
        QTest::newRow("huge") << QJsonValue(1e12) << 10;
    }
    void turnSeconds()
    {
        QFETCH(QJsonValue, pt);
        QFETCH(int, expected);
        // The second argument is the fallback. Rows that expect 10 are the refused ones; accepted
        // rows use other numbers so the two cannot be confused.
        QCOMPARE(PlayRules::turnSeconds(pt, 10), expected);
    }

    void clockMayMove()
    {
        QVERIFY(!PlayRules::clockMayMove(std::nullopt));
        // The key here is "s", not "status": a 5 under another name gives no leave to move.
        QVERIFY(!PlayRules::clockMayMove(QJsonObject{{"s", 5}}));
        QVERIFY(!PlayRules::clockMayMove(QJsonObject{{"status", 1}}));
        QVERIFY(PlayRules::clockMayMove(QJsonObject{{"status", 5}}));
        QVERIFY(PlayRules::clockMayMove(QJsonObject{{"status", "5"}}));
    }

    void layDown()
    {
        using L = PlayRules::LayDown;
        // The index is the number of raised cards: 0 passes, 1 and 2 are too few, 3 and 4 make
        // melds.
        const QList<L> expected{L::Pass, L::TooFew, L::TooFew, L::Melds, L::Melds};
        for (int raised = 0; raised < expected.size(); ++raised)
            QCOMPARE(PlayRules::layDownOf(raised), expected.at(raised));
    }

    void resultMask_data()
    {
        QTest::addColumn<QJsonObject>("result");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("colour");
        // A winner's mask is green (0x00FF00), any other yellow (0xFFFF00). Points from "p" go on
        // a second line under the "kqt" text.
        QTest::newRow("points, winner") << QJsonObject{{"kqt", "Nhất"}, {"p", 12}, {"w", true}} << "Nhất\n12 điểm"
                                        << quint32(0x00FF00);
        QTest::newRow("points, not winner")
            << QJsonObject{{"kqt", "Nhì"}, {"p", 12}, {"w", false}} << "Nhì\n12 điểm" << quint32(0xFFFF00);
        // 200 points bring no second line here, unlike the 12 above.
        QTest::newRow("móm") << QJsonObject{{"kqt", "Móm"}, {"p", 200}} << "Móm" << quint32(0xFFFF00);
        // Zero points also leave the line out, and "w" given as the number 1 counts as true.
        QTest::newRow("zero") << QJsonObject{{"kqt", "Ù"}, {"p", 0}, {"w", 1}} << "Ù" << quint32(0x00FF00);
        QTest::newRow("no points") << QJsonObject{{"kqt", "Bét"}} << "Bét" << quint32(0xFFFF00);
    }
    void resultMask()
    {
        QFETCH(QJsonObject, result);
        QFETCH(QString, text);
        QFETCH(quint32, colour);
        const PlayRules::Mask mask = PlayRules::resultMask(result);
        QCOMPARE(mask.text, text);
        QCOMPARE(mask.colour, colour);
    }

    void levelAfterTake_data()
    {
        QTest::addColumn<Lengths>("lengths");
        QTest::addColumn<Shown>("shown");
        QTest::addColumn<int>("taker");
        QTest::addColumn<std::optional<PlayRules::PileMove>>("move");
        const Shown all{true, true, true, true};
        using M = PlayRules::PileMove;
        // The receiver is the nearest counted seat before the taker, going round. The giver is the
        // longest pile found from the taker onward, where a later seat must be strictly longer to
        // replace an earlier one.
        QTest::newRow("taker's own pile to the seat before")
            << Lengths{0, 1, 1, 1} << all << 1 << std::optional(M{1, 0});
        QTest::newRow("longest up from the taker") << Lengths{2, 1, 2, 2} << all << 2 << std::optional(M{2, 1});
        // Taker 2 holds 1 and seat 3 holds 3, so seat 3 gives to seat 1, the seat before the
        // taker.
        QTest::newRow("later seat strictly longer") << Lengths{2, 1, 1, 3} << all << 2 << std::optional(M{3, 1});
        QTest::newRow("receiver as long: nothing") << Lengths{1, 2, 2, 2} << all << 2 << std::optional<M>();
        QTest::newRow("all equal: nothing") << Lengths{1, 1, 1, 1} << all << 3 << std::optional<M>();
        // Seat 1 is hidden, so the receiver is seat 0 with 1 card; seat 2 with 3 cards gives to
        // it.
        QTest::newRow("seat below hidden: the next shown one")
            << Lengths{1, 0, 3, 2} << Shown{true, false, true, true} << 2 << std::optional(M{2, 0});
        QTest::newRow("seat 0 always counts")
            << Lengths{0, 2, 0, 0} << Shown{false, true, false, false} << 1 << std::optional(M{1, 0});
        QTest::newRow("taker alone") << Lengths{4, 0, 0, 0} << Shown{true, false, false, false} << 0
                                     << std::optional<M>();
        QTest::newRow("no seat") << Lengths{1, 1, 1, 1} << all << -1 << std::optional<M>();
    }
    void levelAfterTake()
    {
        QFETCH(Lengths, lengths);
        QFETCH(Shown, shown);
        QFETCH(int, taker);
        QFETCH(std::optional<PlayRules::PileMove>, move);
        const std::optional<PlayRules::PileMove> got = PlayRules::levelAfterTake(lengths, shown, taker);
        // Comparing presence first makes the dereference of got below valid: a mismatch returns
        // from the test here.
        QCOMPARE(got.has_value(), move.has_value());
        if (move) {
            QCOMPARE(got->from, move->from);
            QCOMPARE(got->to, move->to);
        }
    }

    void sendSlots()
    {
        QCOMPARE(PlayRules::sendSlots(true, 4, 1), QList<int>{3});
        // Two cards sent to a meld of 5 take the last places, from 5 - 2 = 3 up to 4. The
        // parentheses keep the comma in the list from splitting the macro's arguments.
        QCOMPARE(PlayRules::sendSlots(false, 5, 2), (QList<int>{3, 4}));
        QCOMPARE(PlayRules::sendSlots(false, 4, 1), QList<int>{3});
        QCOMPARE(PlayRules::sendSlots(false, 3, 0), QList<int>{});
        // A meld shorter than what was sent to it starts at its first place.
        QCOMPARE(PlayRules::sendSlots(false, 1, 2), (QList<int>{0, 1}));
    }
};

// This main creates no application object, which suffices for plain functions. A test that needs
// an event loop or pixmaps would need another main.
QTEST_APPLESS_MAIN(TestPlayRules)
#include "tst_playrules.moc"
