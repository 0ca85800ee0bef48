// The tournament service against a loopback web service: what it sends,
// and one table of answers for each operation, every failure giving the
// empty value with exactly one callback.

#include "LoopbackHttpServer.h"

#include "CData.h"
#include "tournament/Tournament.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {
using Answer = LoopbackHttpServer::Answer;

// A 200 answer with a JSON body. The rows for broken answers build theirs directly, to control the
// status or the raw text.
Answer json(const QJsonObject &o)
{
    return Answer::ok(QJsonDocument(o).toJson(QJsonDocument::Compact), "application/json");
}

// A full record in the service's own short keys. Fields in extra replace the defaults, so
// record("c", {{"ts", 1}}) differs from a plain record in ts alone.
QJsonObject record(const QString &id, const QJsonObject &extra = {})
{
    QJsonObject o{{"_id", id},       {"n", "Giải " + id}, {"st", "20:00 05/03"}, {"ts", 0}, {"cp", 3}, {"rc", 20000},
                  {"isRegister", 0}, {"ar", 1},           {"p", "Luật"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}
} // namespace

// Sends real requests over the loopback address, so each result arrives through the event loop,
// and a test has to wait for it before it compares anything.
class TestTournament : public QObject
{
    Q_OBJECT
    LoopbackHttpServer web;
    // Declared after web, so it is destroyed first and the server outlives its client.
    Tournament service;

    // Calls the operation and waits for its callbacks; the count is checked
    // again after the loop has run on.
    template <class Call> int callbacksOf(Call call)
    {
        // The callback given to call raises this through a reference. It stays valid because the
        // waiting happens inside this function.
        int calls = 0;
        call(calls);
        // No callback within five seconds gives 0, which fails the caller's comparison with 1.
        if (!QTest::qWaitFor([&] { return calls > 0; }, 5000))
            return 0;
        // Runs the loop a little longer so that a second callback is counted as well; returning at
        // the first one would hide it.
        QTest::qWait(20);
        return calls;
    }

private slots:
    void init()
    {
        // Set for every test because anUnreachableServiceIsTheEmptyValue() points it elsewhere.
        // The uid is restored for the same reason, and the clearing makes request counts start
        // from 0.
        Tournament::URL = web.url(QString());
        CData::userHandshakeData = QJsonObject{{"uid", "u1"}};
        web.clearRequests();
    }

    // Numbers may come as text and flags as booleans: _id 12 becomes "12", ts "2" becomes
    // Finished, isRegister true becomes 1. A value that is not an object gives no record at all.
    void recordsReadTheServiceLoosely()
    {
        const auto rec = TournamentRecord::fromJson(QJsonObject{{"_id", 12},
                                                                {"n", "A"},
                                                                {"et", "22:00"},
                                                                {"ts", "2"},
                                                                {"cp", "7"},
                                                                {"rc", "20000"},
                                                                {"isRegister", true},
                                                                {"ar", 1}});
        QVERIFY(rec);
        QCOMPARE(rec->_id, QString("12"));
        QCOMPARE(rec->ts, int(TournamentRecord::Finished));
        QCOMPARE(rec->cp, 7);
        QCOMPARE(rec->rc, 20000);
        QCOMPARE(rec->isRegister, 1);
        QCOMPARE(rec->et, QString("22:00"));
        QVERIFY(!TournamentRecord::fromJson(QJsonArray{1}));
        QVERIFY(!TournamentRecord::fromJson(QJsonValue("x")));
    }

    void beforeTheHandshakeNothingIsSent()
    {
        // Two ways of having no player: uid absent, and uid present but empty.
        for (const QJsonObject &handshake : {QJsonObject{}, QJsonObject{{"uid", ""}}}) {
            CData::userHandshakeData = handshake;
            int lists = 0, records = 0;
            service.pullingTournaments([&](const TournamentLists &l) {
                ++lists;
                QVERIFY(l.isEmpty());
            });
            service.pullingTournament("t1", [&](const std::optional<TournamentRecord> &r) {
                ++records;
                QVERIFY(!r);
            });
            // Compared with no wait in between, so both callbacks must have run inside the calls
            // themselves.
            QCOMPARE(lists, 1);
            QCOMPARE(records, 1);
        }
        // Gives a request sent by mistake time to reach the server before the count is read.
        QTest::qWait(50);
        QCOMPARE(web.requestCount(), 0);
    }

    void listAnswers_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QList<int>>("sizes"); // np_r, p_r, r
        QTest::addColumn<QStringList>("ids");
        // np_r holds a number between two records and r holds just a string, so the good row
        // expects sizes 2, 1 and 0.
        const QJsonObject lists{{"np_r", QJsonArray{record("a"), 5, record("b")}},
                                {"p_r", QJsonArray{record("c", {{"ts", 1}})}},
                                {"r", QJsonArray{"x"}}};
        QTest::newRow("good, entries that are not objects skipped")
            << json({{"status", true}, {"data", lists}}) << QList<int>{2, 1, 0} << QStringList{"a", "b", "c"};
        QTest::newRow("lists missing") << json({{"status", true}, {"data", QJsonObject{}}}) << QList<int>{0, 0, 0}
                                       << QStringList{};
        QTest::newRow("no data") << json({{"status", true}}) << QList<int>{0, 0, 0} << QStringList{};
        // The lists here are complete, so the status alone has to empty the result.
        QTest::newRow("status false with data")
            << json({{"status", false}, {"data", lists}}) << QList<int>{0, 0, 0} << QStringList{};
        // The status must be the boolean true; the number 1 counts as a failure even with full
        // lists beside it.
        QTest::newRow("status 1 is not true")
            << json({{"status", 1}, {"data", lists}}) << QList<int>{0, 0, 0} << QStringList{};
        QTest::newRow("not JSON") << Answer::ok("<html>oops</html>") << QList<int>{0, 0, 0} << QStringList{};
        QTest::newRow("a list, not an object")
            << Answer::ok("[{\"status\": true}]", "application/json") << QList<int>{0, 0, 0} << QStringList{};
        // The body would pass as a good answer, so it is the HTTP status that must be looked at.
        QTest::newRow("500") << Answer::withStatus(500, "{\"status\": true, \"data\": {}}") << QList<int>{0, 0, 0}
                             << QStringList{};
        QTest::newRow("dropped") << Answer::drop() << QList<int>{0, 0, 0} << QStringList{};
    }

    void listAnswers()
    {
        QFETCH(Answer, answer);
        QFETCH(QList<int>, sizes);
        QFETCH(QStringList, ids);
        web.setAnswer("/tournament/list", answer);
        TournamentLists got;
        QCOMPARE(callbacksOf([&](int &calls) {
                     service.pullingTournaments([&](const TournamentLists &l) {
                         ++calls;
                         got = l;
                     });
                 }),
                 1);
        // The extra parentheses keep the commas inside the braces from being read as separators of
        // the macro's arguments.
        QCOMPARE((QList<int>{int(got.np_r.size()), int(got.p_r.size()), int(got.r.size())}), sizes);
        QStringList seen;
        // Ids are gathered from np_r and then p_r, which fixes the order a, b, c. r is left out
        // because it is empty in every row.
        for (const auto *list : {&got.np_r, &got.p_r})
            for (const TournamentRecord &t : *list)
                seen << t._id;
        QCOMPARE(seen, ids);
        // Checked for the failing rows too: the request must be right whatever the answer was.
        const auto sent = web.lastRequest();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.path, QByteArray("/tournament/list"));
        QCOMPARE(sent.formValue("aid"), QString("u1"));
    }

    void recordAnswers_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("id"); // "" for none
        QTest::newRow("good") << json({{"status", true}, {"data", QJsonObject{{"r", QJsonArray{record("t7")}}}}})
                              << "t7";
        // The first entry that is an object is taken, not the first entry: 0 is passed over and t8
        // is found.
        QTest::newRow("a non-object first")
            << json({{"status", true}, {"data", QJsonObject{{"r", QJsonArray{0, record("t8")}}}}}) << "t8";
        QTest::newRow("empty") << json({{"status", true}, {"data", QJsonObject{{"r", QJsonArray{}}}}}) << "";
        QTest::newRow("r missing") << json({{"status", true}, {"data", QJsonObject{}}}) << "";
        QTest::newRow("status false with data")
            << json({{"status", false}, {"data", QJsonObject{{"r", QJsonArray{record("t7")}}}}}) << "";
        QTest::newRow("not JSON") << Answer::ok("nope") << "";
        QTest::newRow("500") << Answer::withStatus(500) << "";
    }

    void recordAnswers()
    {
        QFETCH(Answer, answer);
        QFETCH(QString, id);
        web.setAnswer("/tournament/get", answer);
        std::optional<TournamentRecord> got;
        QCOMPARE(callbacksOf([&](int &calls) {
                     // The space and the ampersand test the form encoding. An ampersand left as it
                     // is would end the field, and the server would read back a shorter t_id.
                     service.pullingTournament("t 7&x", [&](const std::optional<TournamentRecord> &r) {
                         ++calls;
                         got = r;
                     });
                 }),
                 1);
        // No record becomes a null string, which QString treats as equal to the "" of the failing
        // rows.
        QCOMPARE(got ? got->_id : QString(), id);
        const auto sent = web.lastRequest();
        QCOMPARE(sent.path, QByteArray("/tournament/get"));
        QCOMPARE(sent.formValue("aid"), QString("u1"));
        QCOMPARE(sent.formValue("t_id"), QString("t 7&x"));
    }

    void anUnreachableServiceIsTheEmptyValue()
    {
        // Nothing is expected to listen on this port, so the connection itself fails and no HTTP
        // answer exists to be read.
        Tournament::URL = QStringLiteral("http://127.0.0.1:1");
        int calls = 0;
        service.pullingTournaments([&](const TournamentLists &l) {
            ++calls;
            QVERIFY(l.isEmpty());
        });
        // Waits for a count of exactly 1, so the failed connection must still end in the callback
        // instead of leaving the caller waiting.
        QVERIFY(QTest::qWaitFor([&] { return calls == 1; }, 5000));
    }
};

// Gives the test an event loop without a GUI, which is all the network calls need.
QTEST_GUILESS_MAIN(TestTournament)
#include "tst_tournament.moc"
