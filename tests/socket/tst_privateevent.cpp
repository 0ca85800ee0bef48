/*
 * Checks the table that maps event names to one-character route codes, and the lookups in both
 * directions. The expected rows are written out here by number and compared with the lookups and
 * with the table itself, so a changed, missing or doubled entry shows up. The remaining tests fix
 * what happens outside the table: an unknown name gives an empty route, while an unknown route
 * comes back unchanged.
 */
#include "socket/PrivateEvent.h"

#include <QSet>
#include <QTest>

// indexOf() in table() needs this to compare whole entries. It stands in the global namespace,
// next to PrivateEvent, so that Qt's templates find it through argument-dependent lookup.
inline bool operator==(const PrivateEvent::MsgTypeEntry &a, const PrivateEvent::MsgTypeEntry &b)
{
    return a.name == b.name && a.value == b.value;
}

class TestPrivateEvent : public QObject
{
    Q_OBJECT
private slots:
    // Every row of the event table, both ways.
    void table_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        const QList<QPair<int, const char *>> rows = {
            {48, "join location web"}, {49, "show regions"}, {50, "show locations"}, {51, "join region"},
            {52, "regions"}, {53, "locations"}, {54, "error"}, {55, "show tables"}, {56, "tables"},
            {57, "join location"}, {65, "system chat"}, {66, "location header"}, {67, "left location"},
            {68, "send chat"}, {69, "show table"}, {70, "table"}, {71, "join table"}, {72, "left table"},
            {73, "refresh"}, {74, "handshake"}, {75, "push out"}, {76, "location changed"}, {77, "table changed"},
            {78, "region header"}, {79, "play now"}, {80, "account short info"}, {81, "match changed"},
            {82, "match action"}, {83, "rooms"}, {84, "rooms sort info"}, {85, "user chat"}, {86, "join room web"},
            {87, "allow invited"}, {88, "table info"}, {89, "table info update"}, {90, "money changed"},
            {97, "get not play list"}, {98, "exp changed"}, {99, "invite list"}, {100, "invite"},
            {101, "invite ok"}, {102, "invitable list"}, {103, "invitable"}, {104, "friends list"},
            {105, "disconnect"}, {106, "left region"}, {107, "game reward"}, {108, "game bank"},
            {109, "table get out"}, {110, "send data"}, {111, "game event"}, {112, "account event from server"},
            {113, "game history"}, {114, "match history"}, {115, "account event"}, {116, "game bank mobile"},
            {117, "table event"}, {118, "tournament event"}, {119, "table tour"}, {120, "event info"},
            {121, "event score"}, {122, "match event"}, {128, "msg array"},
        };
        // Catches a row lost from or added to the list above.
        QCOMPARE(rows.size(), 63);
        for (const auto &r : rows)
            QTest::newRow(r.second) << r.first << QString::fromUtf8(r.second);
    }
    void table()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        // The number is the character code of the route: 74 becomes "J". Code 128 lies beyond
        // ASCII but still fits one UTF-16 unit.
        const QString route{QChar(char16_t(code))};
        QCOMPARE(PrivateEvent::getMsgTypeValue(name), route);
        QCOMPARE(PrivateEvent::getMsgTypeFromChar(route), name);
        // Name and route must sit in the same entry; indexOf() gives -1 if no entry has both.
        const int row = int(PrivateEvent::MsgType().indexOf(PrivateEvent::MsgTypeEntry{name, route}, 0));
        QVERIFY(row >= 0);
    }

    void tableShape()
    {
        const auto &t = PrivateEvent::MsgType();
        QCOMPARE(t.size(), 63);
        // Sets drop duplicates, so reaching 63 in each proves that no name and no route occurs
        // twice. A repeated one would make a lookup in one direction ambiguous.
        QSet<QString> names, routes;
        for (const auto &e : t) {
            names.insert(e.name);
            routes.insert(e.value);
            QCOMPARE(e.value.size(), 1);
        }
        QCOMPARE(names.size(), 63);
        QCOMPARE(routes.size(), 63);
    }

    void outsideTheTable_data()
    {
        // Names match exactly, with no trimming or case folding: "match action" has a code, the
        // two near misses do not.
        QTest::addColumn<QString>("name");
        QTest::newRow("case differs") << "Match action";
        QTest::newRow("trailing space") << "match action ";
        QTest::newRow("unknown") << "wh";
        QTest::newRow("empty") << "";
    }
    void outsideTheTable()
    {
        QFETCH(QString, name);
        // QString treats null and empty as equal, so either passes.
        QCOMPARE(PrivateEvent::getMsgTypeValue(name), QString());
    }

    void unknownRouteKeepsItsName()
    {
        // Text longer than one character is no code and is returned as it is. "r" is code 114 and
        // is translated; "!" is 33, below the lowest code, 48, and stays.
        QCOMPARE(PrivateEvent::getMsgTypeFromChar("wh"), QString("wh"));
        QCOMPARE(PrivateEvent::getMsgTypeFromChar("whm"), QString("whm"));
        QCOMPARE(PrivateEvent::getMsgTypeFromChar("r"), QString("match history"));
        QCOMPARE(PrivateEvent::getMsgTypeFromChar("!"), QString("!"));
    }

    void linkEventsCarryEmptyText()
    {
        const PrivateEvent e("close");
        // An event built from a name alone holds an empty string, not null or undefined, so
        // readers can rely on its type.
        QVERIFY(e.data.isString());
        QCOMPARE(e.data.toString(), QString());
    }
};

QTEST_APPLESS_MAIN(TestPrivateEvent)
#include "tst_privateevent.moc"
