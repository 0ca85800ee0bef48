// The table rebuilt from the sandbox's own snapshots, for a seated player and
// a spectator, in every phase the sandbox's state control sets: the seats,
// the deal controls, every card the server says lies on the cloth (once, at
// its seat and kind, piles as the levelling moves them), the awaited
// player's ring, a finished hand, and a resynchronisation that rebuilds the
// same table. The app's delays run on the manual clock, and so do the
// sandbox's dealer and bots; the network is waited for.
#include "HubFixture.h"
#include "SandboxControl.h"

#include "components/FindableGroup.h"
#include "components/UserWaitingSpinEclipse.h"
#include "components/UserWaitingTimer.h"
#include "socket/EventBodies.h"
#include "socket/ServerLink.h"
#include "support/JsonTruth.h"
#include "views/base/ImageButton.h"
#include "views/table/OpenCardGroup.h"
#include "views/table/PileLevelling.h"
#include "views/table/SeatMapping.h"
#include "views/table/Table.h"
#include "views/table/TableCardDealingGroup.h"
#include "views/table/UserPlaying.h"

#include <QJsonArray>
#include <QSet>
#include <QTest>

namespace {

// Three bots wait at this table.
const QString TABLE = QStringLiteral("6b656c646f72613001010104");

// Splits a spaced list, so "01_4 02_4" becomes ["01_4", "02_4"]. Doubled spaces add no empty id,
// and an empty text gives an empty array.
QJsonArray ids(const QString &text)
{
    QJsonArray out;
    for (const QString &id : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.append(id);
    return out;
}

// A value that is no array gives an empty list. A null element stays in the list as an empty
// string, so callers reading seats must pass over the free ones themselves.
QStringList textsOf(const QJsonValue &list)
{
    QStringList out;
    for (const QJsonValue v : list.toArray())
        out << v.toString();
    return out;
}

} // namespace

// A test signs in with enterTable(), puts a state into the sandbox through control(), waits in
// showsTruth() until the app shows that match, and only then holds the table against a snapshot
// from truth(). Checking earlier would compare the new truth with the old table. A check that
// fails inside a helper ends that helper alone; the test goes on with its failure recorded.
class TestTableRebuildSandbox : public QObject
{
    Q_OBJECT
    std::unique_ptr<SandboxControl> sandbox;
    // Set by enterTable(). The seat, cloth and turn checks, others() and runningFour() read it, so
    // they have to come after it.
    QString uid;

    // Asks the sandbox anew on each call. Tests keep one answer in a variable where several checks
    // must speak of the same moment.
    QJsonObject truth() { return sandbox->call("GET", "/control/tables/" + TABLE).json; }
    bool control(const QByteArray &verb, const QString &what, const QJsonObject &body)
    {
        // The verb, path and answer are logged on failure, because the caller's QVERIFY sees only
        // false.
        const SandboxControl::Answer a = sandbox->call(verb, "/control/tables/" + TABLE + "/" + what, body);
        if (!a.ok())
            qWarning() << verb << what << a.status << a.json;
        return a.ok();
    }
    // Moves the sandbox's clock alone, not the app's. init() has set that clock to manual.
    bool advanceServer(int ms) { return sandbox->call("POST", "/control/clock", {{"advanceMs", ms}}).ok(); }

    // A missing turn or code reads as 0, so a wait for a certain code simply goes on.
    int turnCode() { return truth().value("turn").toObject().value("a").toInt(); }
    // The order matters: the socket logic is tested for null before it is asked whether it is
    // still working on the table.
    static bool idle() { return V::isAtTableView() && CData::socketLogic && !CData::socketLogic->isTableProcessing(); }
    static QString shownMatch()
    {
        const auto &m = CData::models.match.currentMatchObj;
        return m ? m->value("id").toString() : QString();
    }
    // The table shows the match the sandbox holds now.
    bool showsTruth()
    {
        // The id is read once, before the wait. It must not be empty, or a sandbox without a match
        // would agree with an app that shows none.
        const QString id = truth().value("matchId").toString();
        return HubFixture::waitSettling([&] { return idle() && !id.isEmpty() && shownMatch() == id; });
    }

    bool enterTable(HubFixture &f, const QString &account)
    {
        // The sandbox's address and the account come first, then the lobby connection, since the
        // join event goes out over the socket. The result is true only when the table view is up
        // and has finished its work.
        HubFixture::pointAt(*sandbox);
        uid = HubFixture::signIn(*sandbox, account);
        if (!f.enterLobbyTcp())
            return false;
        CData::socketLogic->sendPrivateEvent("join table", {{"id", TABLE}, {"p", ""}});
        return HubFixture::waitSettling([] { return idle(); });
    }

    // The bots of the table as the truth seats them, besides the player.
    QStringList others(const QJsonObject &t) const
    {
        // Keeps the order of the seats but leaves out the free ones, so an index in this list is
        // not a seat number.
        QStringList out;
        for (const QString &id : textsOf(t.value("seats")))
            if (!id.isEmpty() && id != uid)
                out << id;
        return out;
    }

    // The screen seats hold the truth's players as the mapping puts them.
    void checkSeats(const QJsonObject &t)
    {
        // Once a hand has an order, that order decides the places; otherwise the plain seats do.
        // The null test is needed besides contains(), because the key may be there with no value.
        const QJsonArray seats = t.value("hand").toObject().contains("order") && !t["hand"]["order"].isNull()
                                     ? t["hand"]["order"].toArray()
                                     : t.value("seats").toArray();
        QJsonArray records;
        for (const QJsonValue v : seats)
            records.append(QJsonObject{{"id", v}});
        // The expected places come from the app's own mapping, fed with the sandbox's seats. This
        // proves that the table applied the mapping to the right players, not that the mapping
        // itself is right.
        const SeatMapping map = SeatMapping::map(seats, records, uid);
        QStringList expected;
        for (const QString &id : map.accountIds)
            expected << id;
        QCOMPARE(CData::models.match.accountPositions, expected);
        QCOMPARE(V::tableView->actionBlockChauRia(), map.isSpectator());
        // Seat 0 is left out because its visibility does not follow from being taken: it is hidden
        // while the player plays a hand and shown when he watches. The tests check it themselves.
        for (int s = 1; s < 4; ++s)
            QCOMPARE(V::tableView->getUserByIndex(s)->isVisibleTo(V::tableView), !expected.at(s).isEmpty());
    }

    // Every card the truth lays on the cloth is there once, at its seat and
    // kind; the piles as levelled from the truth's lengths.
    void checkCloth(const QJsonObject &t)
    {
        Table *table = V::tableView;
        const Match &match = CData::models.match;
        const QJsonObject hand = t.value("hand").toObject();
        QStringList names;
        // Other display objects may share this list, so only the cards are gathered.
        for (DisplayObject *d : table->openCardList()->displayChildren())
            if (qobject_cast<OpenCardGroup *>(d))
                names << d->name();
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());

        // Both start at zero and false, so a seat for which the truth names no pile counts as
        // having none.
        PileLevelling::Lengths lengths{};
        PileLevelling::Shown shown{};
        QSet<QString> piled, expectedOnCloth;
        const QJsonObject piles = hand.value("piles").toObject();
        for (auto it = piles.begin(); it != piles.end(); ++it) {
            // A negative index means the id has no place at the table. It has to be caught here,
            // before it is used as an array index.
            const int s = match.getPositionIndexById(it.key());
            QVERIFY2(s >= 0, qPrintable(it.key()));
            for (const QString &id : textsOf(it.value())) {
                piled << id;
                expectedOnCloth << id;
            }
            lengths[s] = int(it.value().toArray().size());
        }
        for (int s = 0; s < 4; ++s)
            shown[s] = !match.accountPositions.value(s).isEmpty();
        const int turn = match.getPositionIndexById(t["turn"]["uid"].toString());
        // The sandbox's lengths are those before levelling. If moving is off, or the turn's uid
        // has no seat, they are expected as they stand; otherwise the app's levelling works out
        // the new ones, with each move allowed.
        PileLevelling::Lengths expected = lengths;
        if (turn >= 0 && table->autoMoveCard())
            expected = PileLevelling::level(lengths, PileLevelling::targets(lengths, shown, turn),
                                            [](int, int) { return true; });
        QSet<QString> onPiles;
        for (int s = 0; s < 4; ++s) {
            const UserPlaying *seat = table->getUserByIndex(s);
            // For each pile card the seat's own list and the card object must agree: the seat,
            // type 1 for a pile, and the place within the pile counted from 0.
            QCOMPARE(int(seat->cll.size()), expected[s]);
            for (int k = 0; k < seat->cll.size(); ++k) {
                const QString id = seat->cll.at(k).card_id;
                onPiles << id;
                OpenCardGroup *card = table->findOpenCard(id);
                QVERIFY2(card, qPrintable(id));
                QCOMPARE(card->positionUserIndex, s);
                QCOMPARE(card->positionUserType, 1);
                QCOMPARE(card->positionIndex, k);
            }
        }
        // Levelling may carry a card to another seat, so only the ids of the piles taken together
        // are fixed. In runningFour() the piles hold 3, 1, 2 and 2 cards, and the same eight ids
        // must be found again.
        QCOMPARE(onPiles, piled);

        const QJsonObject melds = hand.value("melds").toObject();
        QSet<QString> melded;
        for (auto it = melds.begin(); it != melds.end(); ++it) {
            const int s = match.getPositionIndexById(it.key());
            QCOMPARE(int(table->getUserByIndex(s)->dovoList.size()), int(it.value().toArray().size()));
            for (const QJsonValue meld : it.value().toArray())
                for (const QString &id : textsOf(meld)) {
                    // Remembered for the taken cards below, since a card can be named both as
                    // taken and in a meld.
                    melded << id;
                    expectedOnCloth << id;
                    OpenCardGroup *card = table->findOpenCard(id);
                    QVERIFY2(card, qPrintable(id));
                    // A melded card counts to no seat's pile or taken row, hence -1, and it lies
                    // within its own band of z values.
                    QCOMPARE(card->positionUserIndex, -1);
                    QVERIFY(card->zValue() >= 10 && card->zValue() <= 12);
                }
        }
        const QJsonObject taken = hand.value("taken").toObject();
        for (auto it = taken.begin(); it != taken.end(); ++it) {
            const int s = match.getPositionIndexById(it.key());
            const bool own = it.key() == uid;
            for (const QString &id : textsOf(it.value())) {
                // A taken card that has since been melded was checked with its meld and must not
                // be looked for in the taken row.
                if (melded.contains(id))
                    continue;
                OpenCardGroup *card = table->findOpenCard(id);
                // The player's own taken cards, unless melded, must not lie on the cloth. A
                // spectator's uid is not among the keys, so for him each unmelded taken card is
                // expected in view as type 2.
                if (own) {
                    QVERIFY2(!card, qPrintable(id));
                    continue;
                }
                expectedOnCloth << id;
                QVERIFY2(card, qPrintable(id));
                QCOMPARE(card->positionUserIndex, s);
                QCOMPARE(card->positionUserType, 2);
            }
        }
        // Every expected card was found above and no name occurs twice, so equal counts leave no
        // room for a stray card. In runningFour() that is 8 pile cards, 15 melded ones and 13_2,
        // the one taken card outside the melds and the player's hand: 24.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), expectedOnCloth.size());
    }

    // The awaited move's clock: the player's own, or the ring of the one
    // whose move it is, of the whole seconds left.
    void checkTurn(const QJsonObject &t)
    {
        Table *table = V::tableView;
        const QString who = t["turn"]["uid"].toString();
        // The cast drops the fraction, so 9500 ms gives 9 and 17200 ms gives 17. The sandbox's
        // clock is manual, which keeps msLeft from running down between the app's snapshot and
        // this one.
        const int seconds = int(t["turn"]["msLeft"].toDouble() / 1000);
        // On the player's own move the clock is in the action block, and no seat's ring is looked
        // at.
        if (who == uid) {
            QVERIFY(table->actionBlockWaitingTimer()->isVisibleTo(table));
            QCOMPARE(table->actionBlockWaitingTimer()->duration, seconds);
            return;
        }
        UserPlaying *seat = table->getUserByAccountId(who);
        QVERIFY(seat);
        QVERIFY(seat->userWaitingSpin()->isSweeping());
        QCOMPARE(seat->userWaitingSpin()->duration, seconds);
        QCOMPARE(table->currentTurnUserId(), who);
    }

    QStringList clothNames() const
    {
        QStringList out;
        // Each entry has the form name@x,y. Sorting makes two lists comparable even when a rebuild
        // adds the cards in another order.
        for (DisplayObject *d : V::tableView->openCardList()->displayChildren())
            out << d->name() + QLatin1Char('@') + QString::number(d->x()) + QLatin1Char(',') + QString::number(d->y());
        out.sort();
        return out;
    }

    // The app asks for the whole table again, as a card action that does not
    // fit does.
    bool resync()
    {
        // The flag is set before the request goes out. Afterwards it tells that the answer has
        // been dealt with: idle() alone could already be true while the request is still on its
        // way.
        CData::socketLogic->setForceUpdateTable(true);
        const QJsonObject &info = CData::objTableInfo;
        ServerLink::send(EventBodies::resync(info.value("id"), info.value("first"), SocketLogic::tableLox()));
        HubFixture::settle(10);
        return HubFixture::waitSettling([] { return idle() && !CData::socketLogic->isForceUpdateTable(); });
    }

    // A running hand of four: the player's ten cards, piles, melds and taken
    // cards for each; the move is the seat after the player's, a draw.
    QJsonObject runningFour(const QStringList &bots, int msLeft) const
    {
        // Needs three bots; at() does not allow an index past the end.
        const QString b = bots.at(0), c = bots.at(1), d = bots.at(2);
        return {
            {"phase", "running"},
            {"seats", QJsonArray{uid, b, c, d}},
            {"host", uid},
            {"hands", QJsonObject{{uid, ids("01_4 02_4 04_1 04_3 05_3 06_3 06_4 07_3 08_2 08_3")},
                                  {b, ids("01_2 02_2 03_4")},
                                  {c, ids("05_1 06_1 07_4")},
                                  {d, ids("13_2 10_3 10_4")}}},
            {"piles",
             QJsonObject{{uid, ids("01_1 02_3 05_4")}, {b, ids("02_1")}, {c, ids("07_1 09_2")}, {d, ids("01_3 04_4")}}},
            {"melds", QJsonObject{{uid, QJsonArray{ids("03_1 03_2 03_3")}},
                                  {b, QJsonArray{ids("11_1 11_2 11_3")}},
                                  {c, QJsonArray{ids("04_2 05_2 06_2")}},
                                  {d, QJsonArray{ids("12_1 12_3 12_4"), ids("08_1 09_1 10_1")}}}},
            {"taken", QJsonObject{{uid, ids("03_3")}, {b, ids("11_3")}, {c, ids("06_2")}, {d, ids("13_2")}}},
            {"turn", QJsonObject{{"uid", b}, {"a", 12}, {"msLeft", msLeft}}}};
    }

private slots:
    // One sandbox serves the whole run, and init() resets it before each test.
    void initTestCase()
    {
        sandbox = std::make_unique<SandboxControl>();
        QVERIFY2(sandbox->isValid(), qPrintable(sandbox->error()));
    }
    void init()
    {
        QVERIFY(sandbox->reset());
        // Set anew after each reset, so that the sandbox's timed steps wait for advanceServer().
        QVERIFY(sandbox->call("POST", "/control/clock", {{"manual", true}}).ok());
        HubFixture::resetSession();
        CData::models.match = Match();
        CData::models.account = Account();
        CData::autoMoveCard = true;
        CData::announcementShown = true;
        Config::ANNOUNCEMENTS = {};
    }
    void cleanup() { Table::stepSeam = nullptr; }

    // A single table goes through all the phases in turn, so an overlay, clock or card left behind
    // by one phase would show up in the checks of the next.
    void seatedEveryPhase()
    {
        HubFixture f(false);
        QVERIFY(enterTable(f, "tester"));
        // The bots are stopped before the first snapshot, so that none of them changes the table
        // between a snapshot and its checks.
        QVERIFY(control("POST", "bots", {{"mode", "pause"}}));
        const QStringList bots = others(truth());
        QCOMPARE(bots.size(), 3);
        Table *table = V::tableView;

        // Waiting, a bot the host: the overlay without deal buttons, the
        // host's seat counting down.
        QVERIFY(showsTruth());
        QJsonObject t = truth();
        QCOMPARE(CData::models.match.currentMatchObj->value("s").toInt(), 0);
        checkSeats(t);
        QCOMPARE(table->currentState(), QString("stateDealing"));
        QVERIFY(table->tableCardDealingGroup());
        QVERIFY(!table->tableCardDealingGroup()->startDealingButton->isVisibleTo(table));
        UserPlaying *hostSeat = table->getUserByAccountId(t.value("host").toString());
        // Seat 0 is the player's own. A bot as host must therefore sit at one of the other places.
        QVERIFY(hostSeat && hostSeat != table->getUserByIndex(0));
        QCOMPARE(hostSeat->userWaitingTimer->duration, 29);

        // Alone and the host: no overlay, no clock.
        QVERIFY(control("PUT", "state", {{"phase", "waiting"}, {"seats", QJsonArray{uid}}, {"host", uid}, {"pot", 0}}));
        QVERIFY(showsTruth());
        checkSeats(truth());
        QCOMPARE(table->currentState(), QString("stateNotPlaying"));
        QVERIFY(!table->tableCardDealingGroup());
        QVERIFY(!table->getUserByIndex(0)->userWaitingTimer->isRunning());

        // The host with two others: "Chia bài", "Bốc chỗ" and the 29 s clock.
        QVERIFY(control("PUT", "state",
                        {{"phase", "waiting"}, {"seats", QJsonArray{uid, bots[0], bots[1]}}, {"host", uid}}));
        QVERIFY(showsTruth());
        checkSeats(truth());
        TableCardDealingGroup *overlay = table->tableCardDealingGroup();
        QVERIFY(overlay);
        QVERIFY(overlay->startDealingButton->isVisibleTo(table));
        QVERIFY(overlay->swapSeatButton->isVisibleTo(table));
        QVERIFY(table->getUserByIndex(0)->userWaitingTimer->isRunning());
        QCOMPARE(table->getUserByIndex(0)->userWaitingTimer->duration, 29);
        QVERIFY(table->isStartDealingHooked());

        // Dealing: a bot host deals; the table asked again shows the deal as
        // play, with the hand and without an overlay.
        QVERIFY(
            control("PUT", "state",
                    {{"phase", "waiting"}, {"seats", QJsonArray{bots[0], uid, bots[1], bots[2]}}, {"host", bots[0]}}));
        QVERIFY(showsTruth());
        // Step mode lets the bot host act, which brings the deal the next wait looks for.
        QVERIFY(control("POST", "bots", {{"mode", "step"}}));
        QVERIFY(HubFixture::waitSettling([] {
            const auto &m = CData::models.match.currentMatchObj;
            return m && m->value("status").toInt() == 1;
        }));
        QVERIFY(resync());
        // Makes sure that the new snapshot was still taken during the deal; without this,
        // statePlaying could come from a hand already running.
        QCOMPARE(std::as_const(CData::objTableInfo)["m"]["s"].toInt(), 1);
        QCOMPARE(table->currentState(), QString("statePlaying"));
        QVERIFY(!table->tableCardDealingGroup());
        QCOMPARE(table->myCards().size(), std::as_const(CData::objTableInfo)["cl"]["fcl"].toArray().size());
        // Guards the comparison above, which two empty hands would also pass.
        QVERIFY(table->myCards().size() >= 9);

        // A running hand of four with piles, melds and taken cards.
        QVERIFY(control("PUT", "state", runningFour(bots, 9500)));
        QVERIFY(showsTruth());
        t = truth();
        checkSeats(t);
        checkCloth(t);
        checkTurn(t);
        QCOMPARE(table->myCards().size(), 10);
        QVERIFY(!table->getUserByIndex(0)->isVisibleTo(table));
        // Names and places are kept from before the request, so the rebuilt cloth can be compared
        // card by card.
        const QStringList before = clothNames();

        // Asked again, the same table.
        QVERIFY(resync());
        QCOMPARE(clothNames(), before);
        checkCloth(truth());
    }

    // Plays the end of a hand through the sandbox: the app declares the win, the turn code goes to
    // 22 and then 23, and a result appears. The table is then rebuilt from the snapshot of that
    // finished hand.
    void seatedFinishedHand()
    {
        HubFixture f(false);
        QVERIFY(enterTable(f, "tester"));
        QVERIFY(control("POST", "bots", {{"mode", "pause"}}));
        const QStringList bots = others(truth());
        // The player holds a win at the discard.
        const QJsonObject win{{"phase", "running"},
                              {"seats", QJsonArray{uid, bots[0], bots[1]}},
                              {"hands", QJsonObject{{uid, ids("01_1 02_1 03_1 05_2 05_3 05_4 09_1 10_1 11_1 13_2")},
                                                    {bots[0], ids("04_1 04_2 04_3 06_1 07_2 08_3 12_1 12_2 13_1")},
                                                    {bots[1], ids("06_2 06_3 07_1 08_1 09_2 10_2 11_2 12_3 13_3")}}},
                              {"turn", QJsonObject{{"uid", uid}, {"a", 11}}},
                              {"discards", QJsonObject{{uid, 1}}}};
        QVERIFY(control("PUT", "state", win));
        QVERIFY(showsTruth());
        ServerLink::send(EventBodies::declareWin(Config::MATCH_ACTION.U, false, SocketLogic::tableLox()));
        // Each code is awaited before the clock is moved, so that the time is added to a step the
        // sandbox has already reached.
        QVERIFY(HubFixture::waitSettling([&] { return turnCode() == 22; }));
        QVERIFY(advanceServer(10000));
        QVERIFY(HubFixture::waitSettling([&] { return turnCode() == 23; }));
        QVERIFY(advanceServer(103000));
        QVERIFY(HubFixture::waitSettling([&] { return !truth().value("result").isNull(); }));
        HubFixture::settle(500);
        // Asking again makes the masks and remaining cards come from a full rebuild, not just from
        // the events that arrived during play.
        QVERIFY(resync());

        Table *table = V::tableView;
        const QJsonArray kq = std::as_const(CData::objTableInfo)["m"]["kq"].toArray();
        QCOMPARE(kq.size(), 3);
        QVERIFY(JsonTruth::isTruthy(std::as_const(CData::objTableInfo)["ca"]["m"]));
        for (const QJsonValue r : kq) {
            UserPlaying *seat = table->getUserByAccountId(r["aid"].toString());
            QVERIFY(seat && seat->hasMask());
            // Green marks the winner and yellow the others; a missing "w" reads as false. The
            // mask's text need only begin with the rank, as more may follow it.
            QCOMPARE(seat->maskColour(), r["w"].toBool() ? 0x00FF00u : 0xFFFF00u);
            QVERIFY(seat->maskText().startsWith(r["kqt"].toString()));
            const int s = CData::models.match.getPositionIndexById(r["aid"].toString());
            // Cards are laid out at a seat exactly when its result lists some.
            QCOMPARE(table->remainHandCards(s) != nullptr, !r["cl"].toArray().isEmpty());
        }
        QVERIFY(table->getUserByIndex(0)->isVisibleTo(table));
        // A finished hand awaits no move, so neither the player's clock nor any seat's ring may
        // still run.
        QVERIFY(!table->actionBlockWaitingTimer()->isRunning());
        for (int s = 0; s < 4; ++s)
            QVERIFY(!table->getUserByIndex(s)->userWaitingSpin()->isSweeping());
    }

    // The player watches: another player's hand of four, then the table
    // waiting for its host.
    void spectator()
    {
        // A second account takes the last seat through the control interface. With the three bots
        // the table is then full, and "tester" can only watch.
        const QJsonObject other = sandbox->addAccount({{"username", "ngoi"}, {"password", "x"}, {"cc", 1000000}});
        const QString seated = other["_id"].toString();
        QVERIFY(!seated.isEmpty());
        QVERIFY(sandbox
                    ->call("POST", "/control/act",
                           {{"uid", seated}, {"event", "join table"}, {"body", QJsonObject{{"id", TABLE}}}})
                    .ok());
        QVERIFY(control("POST", "bots", {{"mode", "pause"}}));
        QStringList bots;
        for (const QString &id : textsOf(truth().value("seats")))
            if (!id.isEmpty() && id != seated)
                bots << id;
        QCOMPARE(bots.size(), 3);
        // The piles differ on purpose from seat to seat: 2 and 3 cards, none for bots[1], and 1.
        // 13_3 is taken but not melded, so it must be seen on the cloth, while 06_2 counts with
        // its meld.
        QJsonObject running{
            {"phase", "running"},
            {"seats", QJsonArray{seated, bots[0], bots[1], bots[2]}},
            {"piles",
             QJsonObject{{seated, ids("01_1 02_3")}, {bots[0], ids("02_1 06_1 13_1")}, {bots[2], ids("07_2")}}},
            {"melds",
             QJsonObject{{bots[1], QJsonArray{ids("04_2 05_2 06_2")}}, {seated, QJsonArray{ids("03_1 03_2 03_3")}}}},
            {"hands", QJsonObject{{seated, ids("13_3 13_4")}, {bots[1], ids("09_4")}}},
            {"taken", QJsonObject{{seated, ids("13_3")}, {bots[1], ids("06_2")}}},
            {"turn", QJsonObject{{"uid", bots[1]}, {"a", 11}, {"msLeft", 17200}}}};
        QVERIFY(control("PUT", "state", running));

        // The app joins only after the hand has been set, so its first view of the table is one
        // already in play.
        HubFixture f(false);
        QVERIFY(enterTable(f, "tester"));
        QVERIFY(showsTruth());
        Table *table = V::tableView;
        QJsonObject t = truth();
        QVERIFY(table->actionBlockChauRia());
        checkSeats(t);
        // A spectator has no seat of his own, so the bottom place goes to a player, here the first
        // of the order.
        QCOMPARE(CData::models.match.accountPositions.value(0), seated);
        checkCloth(t);
        checkTurn(t);
        QVERIFY(table->getUserByIndex(0)->isVisibleTo(table));
        QVERIFY(!table->actionBlock()->isVisibleTo(table));
        QVERIFY(table->myCards().isEmpty());
        // The table asked again: the same cloth.
        const QStringList before = clothNames();
        QVERIFY(resync());
        QCOMPARE(clothNames(), before);

        // Waiting with the other player the host at the bottom: the count-down
        // shows there, with no control for the spectator.
        QVERIFY(control("PUT", "state",
                        {{"phase", "waiting"}, {"seats", QJsonArray{seated, bots[0], bots[1]}}, {"host", seated}}));
        QVERIFY(showsTruth());
        t = truth();
        checkSeats(t);
        QVERIFY(table->actionBlockChauRia());
        QVERIFY(table->tableCardDealingGroup());
        QVERIFY(!table->tableCardDealingGroup()->startDealingButton->isVisibleTo(table));
        QVERIFY(table->getUserByIndex(0)->userWaitingTimer->isRunning());
        QCOMPARE(table->getUserByIndex(0)->userWaitingTimer->duration, 29);
        // The count-down at the bottom seat belongs to the host. The spectator looking from there
        // must not get the start of the deal hooked up.
        QVERIFY(!table->isStartDealingHooked());
    }
};

QTEST_MAIN(TestTableRebuildSandbox)
#include "tst_tablerebuild_sandbox.moc"
