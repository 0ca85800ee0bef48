/*
 * Checks how server seats become places on the screen, whether two matches hold the same players,
 * and how the piles on the cloth are evened out. Matches are written as comma-separated ids:
 * matchOf() turns such a text into the server's form and seatsOf() turns a mapping back into text,
 * so a row reads as input and picture. The levelling tests run in two steps, as the code does:
 * targets() gives the wanted lengths and level() reaches them through a callback that moves one
 * card. The tests share no state, and each function with a _data partner runs once per row.
 */
#include "views/table/PileLevelling.h"
#include "views/table/SeatMapping.h"

#include <QJsonObject>
#include <QTest>

namespace {

// "A,,C" → ops ["A", "", "C"] with a record {id} for every named seat.
QJsonObject matchOf(const QString &ops)
{
    QJsonArray list, info;
    // split() keeps empty parts, so "A,,C" gives three entries and "A," gives two. An empty seat
    // still gets an empty record, which keeps both lists aligned by index.
    for (const QString &id : ops.split(QLatin1Char(','))) {
        list.append(id);
        info.append(id.isEmpty() ? QJsonValue(QJsonObject()) : QJsonValue(QJsonObject{{"id", id}}));
    }
    return {{"ops", list}, {"opsinfo", info}};
}

QString seatsOf(const SeatMapping &map)
{
    QStringList out;
    // An empty seat prints as "-", so that a gap stays visible at its own position in the joined
    // text.
    for (const QString &id : map.accountIds)
        out << (id.isEmpty() ? QStringLiteral("-") : id);
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestSeatMapping : public QObject
{
    Q_OBJECT
private slots:
    void mapping_data()
    {
        QTest::addColumn<QJsonObject>("m");
        QTest::addColumn<QString>("own");
        // Bottom, right, top, left; then yourIndex, bottomIndex, soloIndex.
        QTest::addColumn<QString>("seats");
        QTest::addColumn<QList<int>>("indices");
        // With four seats the order turns until the player is at the bottom: C is server index 2,
        // so the places hold indices 2, 3, 0, 1.
        QTest::newRow("four, the player third") << matchOf("A,B,C,D") << "C"
                                                << "C D A B" << QList<int>{2, 2, -1};
        QTest::newRow("three, the player second") << matchOf("A,B,C") << "B"
                                                  << "B C A -" << QList<int>{1, 1, -1};
        QTest::newRow("three, the player first") << matchOf("A,B,C") << "A"
                                                 << "A B C -" << QList<int>{0, 0, -1};
        // The empty server seat is closed up: C and D move to right and top, and the gap ends at
        // the left.
        QTest::newRow("a hole in four") << matchOf("A,,C,D") << "A"
                                        << "A C D -" << QList<int>{0, 0, -1};
        // With two players the other one sits opposite, at the top, and soloIndex holds that
        // player's server index, here 0.
        QTest::newRow("two, the player second") << matchOf("A,B") << "B"
                                                << "B - A -" << QList<int>{1, 1, 0};
        // A watcher has yourIndex -1. The first named seat then takes the bottom, which is index 0
        // here and 1 in the next row, where seat 0 is empty.
        QTest::newRow("watching three") << matchOf("A,B,C") << "Z"
                                        << "A B C -" << QList<int>{-1, 0, -1};
        QTest::newRow("watching, first seat empty") << matchOf(",B,C,D") << "Z"
                                                    << "B C D -" << QList<int>{-1, 1, -1};
        // Two entries with one empty are not a pair: soloIndex stays -1.
        QTest::newRow("two with one empty") << matchOf("A,") << "A"
                                            << "A - - -" << QList<int>{0, 0, -1};
        QTest::newRow("watching two with one empty") << matchOf(",B") << "Z"
                                                     << "B - - -" << QList<int>{-1, 1, -1};
        QTest::newRow("nobody named") << matchOf(",,,") << "Z"
                                      << "- - - -" << QList<int>{-1, -1, -1};
        QTest::newRow("no ops") << QJsonObject() << "A"
                                << "- - - -" << QList<int>{-1, -1, -1};
        QTest::newRow("alone") << matchOf("A") << "A"
                               << "A - - -" << QList<int>{0, 0, -1};
        // An empty own id must not match the empty entry at index 0, or the watcher would be taken
        // for a seated player.
        QTest::newRow("no own id is no seat") << matchOf(",B") << ""
                                              << "B - - -" << QList<int>{-1, 1, -1};
        // Only the first four entries are seats, so E, though listed, is mapped as a watcher.
        QTest::newRow("a fifth entry is no seat") << matchOf("A,B,C,D,E") << "E"
                                                  << "A B C D" << QList<int>{-1, 0, -1};
    }
    void mapping()
    {
        QFETCH(QJsonObject, m);
        QFETCH(QString, own);
        QFETCH(QString, seats);
        QFETCH(QList<int>, indices);
        const SeatMapping map = SeatMapping::map(m.value("ops").toArray(), m.value("opsinfo").toArray(), own);
        QCOMPARE(seatsOf(map), seats);
        QCOMPARE((QList<int>{map.yourIndex, map.bottomIndex, map.soloIndex}), indices);
        // The rule that ties the two arrays together: a place has a negative server index exactly
        // when it has no account id.
        for (int s = 0; s < 4; ++s)
            QCOMPARE(map.serverSeat[s] < 0, map.accountIds[s].isEmpty());
    }

    // Records that are not there leave their seats empty; the others keep
    // their places.
    void missingRecords()
    {
        const QJsonArray ops{"A", "B", "C", "D"};
        // Three ways of having no record: B's is a number, C's has no id, and D's is absent
        // because the list is shorter than ops.
        const QJsonArray info{QJsonObject{{"id", "A"}}, 7, QJsonObject{{"n", "no id"}}};
        const SeatMapping map = SeatMapping::map(ops, info, "A");
        QCOMPARE(seatsOf(map), QStringLiteral("A - - -"));
        QCOMPARE(map.serverSeat, (std::array<int, 4>{0, -1, -1, -1}));

        // With no records at all the bottom index still comes from ops, while every place stays
        // empty.
        const SeatMapping watching = SeatMapping::map(ops, QJsonArray{}, "Z");
        QCOMPARE(watching.bottomIndex, 0);
        QCOMPARE(seatsOf(watching), QStringLiteral("- - - -"));
    }

    void samePlayers_data()
    {
        QTest::addColumn<QJsonObject>("current");
        QTest::addColumn<QJsonObject>("next");
        QTest::addColumn<bool>("same");
        QTest::newRow("reordered") << matchOf("A,B,C") << matchOf("C,A,B") << true;
        QTest::newRow("identical") << matchOf("A,B") << matchOf("A,B") << true;
        QTest::newRow("one more") << matchOf("A,B") << matchOf("A,B,C") << false;
        QTest::newRow("one replaced") << matchOf("A,B") << matchOf("A,C") << false;
        QTest::newRow("no current ops") << QJsonObject() << matchOf("A") << false;
        QTest::newRow("no new ops") << matchOf("A") << QJsonObject() << false;
        // Both sides are equal here, yet the answer is false: without a list there are no players
        // to compare.
        QTest::newRow("ops not a list") << QJsonObject{{"ops", "A"}} << QJsonObject{{"ops", "A"}} << false;
    }
    void samePlayers()
    {
        QFETCH(QJsonObject, current);
        QFETCH(QJsonObject, next);
        QFETCH(bool, same);
        QCOMPARE(SeatMapping::samePlayers(current, next), same);
    }

    void levelling_data()
    {
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<QList<bool>>("shown");
        QTest::addColumn<int>("turn");
        QTest::addColumn<QList<int>>("targets");
        QTest::addColumn<QList<int>>("after");
        // Seats 0, 1, 2 shown, the left hidden, the move at the bottom.
        QTest::newRow("5 1 2") << QList<int>{5, 1, 2, 0} << QList<bool>{true, true, true, false} << 0
                               << QList<int>{2, 3, 3, -1} << QList<int>{2, 3, 3, 0};
        // The 2 cards left over from 10 go to the last seats before the turn comes round again, 2
        // and 3.
        QTest::newRow("four seats, ten cards") << QList<int>{4, 3, 2, 1} << QList<bool>{true, true, true, true} << 0
                                               << QList<int>{2, 2, 3, 3} << QList<int>{2, 2, 3, 3};
        QTest::newRow("already level") << QList<int>{1, 1, 1, 1} << QList<bool>{true, true, true, true} << 2
                                       << QList<int>{1, 1, 1, 1} << QList<int>{1, 1, 1, 1};
        QTest::newRow("turn at the right") << QList<int>{0, 3, 0, 0} << QList<bool>{true, true, true, true} << 1
                                           << QList<int>{1, 0, 1, 1} << QList<int>{1, 0, 1, 1};
        QTest::newRow("seat 0 counts when hidden") << QList<int>{0, 4, 0, 0} << QList<bool>{false, true, false, false}
                                                   << 1 << QList<int>{2, 2, -1, -1} << QList<int>{2, 2, 0, 0};
        QTest::newRow("nothing on the cloth") << QList<int>{0, 0, 0, 0} << QList<bool>{true, true, true, true} << 3
                                              << QList<int>{0, 0, 0, 0} << QList<int>{0, 0, 0, 0};
    }
    void levelling()
    {
        QFETCH(QList<int>, lengths);
        QFETCH(QList<bool>, shown);
        QFETCH(int, turn);
        QFETCH(QList<int>, targets);
        QFETCH(QList<int>, after);
        const PileLevelling::Lengths l{lengths[0], lengths[1], lengths[2], lengths[3]};
        const PileLevelling::Lengths t = PileLevelling::targets(l, {shown[0], shown[1], shown[2], shown[3]}, turn);
        QCOMPARE((QList<int>{t[0], t[1], t[2], t[3]}), targets);
        // With a callback that accepts each move, the lengths must end at the targets; a seat with
        // target -1 keeps its 0 cards.
        const PileLevelling::Lengths a = PileLevelling::level(l, t, [](int, int) { return true; });
        QCOMPARE((QList<int>{a[0], a[1], a[2], a[3]}), after);
    }

    // The moves in order: seat 0 gives twice to seat 1, then once to seat 2;
    // a seat whose card cannot move gives nothing more.
    void levellingMoves()
    {
        const PileLevelling::Lengths l{5, 1, 2, 0};
        const PileLevelling::Lengths t = PileLevelling::targets(l, {true, true, true, false}, 0);
        QList<QPair<int, int>> moves;
        PileLevelling::level(l, t, [&](int from, int to) {
            moves.append({from, to});
            return true;
        });
        // Targets are 2, 3, 3: seat 0 has 3 to give, seat 1 lacks 2 and seat 2 lacks 1.
        QCOMPARE(moves, (QList<QPair<int, int>>{{0, 1}, {0, 1}, {0, 2}}));

        moves.clear();
        const PileLevelling::Lengths stuck = PileLevelling::level(l, t, [&](int from, int to) {
            moves.append({from, to});
            // The first attempt is accepted and the second refused. The refused one is in the list
            // but not in the lengths, so one card has moved: 5, 1 becomes 4, 2.
            return moves.size() < 2;
        });
        QCOMPARE(moves.size(), 2);
        QCOMPARE(stuck, (PileLevelling::Lengths{4, 2, 2, 0}));
    }
};

// A core application without a display is enough here, since nothing is drawn.
QTEST_GUILESS_MAIN(TestSeatMapping)
#include "tst_seatmapping.moc"
