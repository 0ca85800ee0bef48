#pragma once

#include "HubFixture.h"

#include "CPopUp.h"
#include "social/Friends.h"
#include "socket/MatchIDA.h"
#include "socket/MatchIntegrity.h"
#include "socket/PrivateEvent.h"
#include "views/table/Table.h"
#include "views/table/UserPlaying.h"
#include "views/whitehand/WhiteHand.h"

#include <QJsonArray>

// The hub signed in on a FakeServerLink, in the lobby, with the table side
// at hand: snapshots and actions pushed by name, the table's animated steps
// held when the test wants to end them itself, and what the app sent read
// back by event name.
struct TableHub : HubFixture
{
    struct Step
    {
        QString step;
        QJsonObject record;
        Table::Done done;
    };
    QList<Step> held;
    Friends friends;

    TableHub()
    {
        CData::friendLogic = &friends;
        CData::models.match = Match();
        CData::models.account = Account();
        CData::invitableList = QJsonValue(QJsonValue::Undefined);
        Config::REMOTE_CONFIG = {};
        makeHub();
        acceptHandshake({{"uid", "u1"}, {"uname", "Tester"}, {"cc", 1000}});
        showLobby();
        link->collect();
        link->sent.clear();
    }
    ~TableHub()
    {
        Table::stepSeam = nullptr;
        CData::friendLogic = nullptr;
        if (V::whiteHand)
            V::whiteHand->deleteLater();
        V::whiteHand = nullptr;
    }

    // From now on the table's animated steps wait for the test.
    void hold()
    {
        Table::stepSeam = [this](const QString &step, const QJsonObject &record, Table::Done done) {
            held.append({step, record, std::move(done)});
        };
    }
    // Ends the oldest held step.
    void complete()
    {
        QVERIFY(!held.isEmpty());
        Step s = held.takeFirst();
        s.done();
    }
    QStringList heldSteps() const
    {
        QStringList out;
        for (const Step &s : held)
            out << s.step + ':' + QString::number(s.record.value("ida").toInt(-1));
        return out;
    }

    // By event name; a name outside the event table travels as its route.
    void push(const QString &name, const QJsonValue &body)
    {
        const QString route = PrivateEvent::getMsgTypeValue(name);
        link->push(route.isEmpty() ? name : route, body);
    }

    // Everything sent since the last call, as {name, body}.
    QList<QPair<QString, QJsonObject>> takeSent()
    {
        link->collect();
        QList<QPair<QString, QJsonObject>> out;
        for (const auto &s : std::as_const(link->sent))
            out.append({PrivateEvent::getMsgTypeFromChar(s.route), s.body});
        link->sent.clear();
        return out;
    }
    QList<QJsonObject> sentBodies(const QString &name)
    {
        QList<QJsonObject> out;
        for (const auto &s : takeSent())
            if (s.first == name)
                out << s.second;
        return out;
    }

    static QJsonObject player(const QString &id, double coins = 5000)
    {
        return {{"id", id}, {"n", "Tên " + id}, {"av", ""}, {"c", coins}, {"status", 0}};
    }

    // A snapshot of table t7: the players in server-seat order, a hand of
    // matchId with status s and, when ida >= 0, that sequence number.
    static QJsonObject snapshot(const QString &matchId, int s, int ida, const QStringList &ops = {"u1", "p2"},
                                const QString &marker = {})
    {
        QJsonArray list, info;
        for (const QString &id : ops) {
            list.append(id);
            info.append(player(id));
        }
        QJsonObject m{{"id", matchId}, {"s", s}, {"ops", list}, {"opsinfo", info}, {"hostid", ops.value(0)}, {"pv", 0}};
        if (ida >= 0)
            m.insert("ida", ida);
        return {{"id", "t7"},
                {"rid", 1},
                {"rn", "Miền Bắc"},
                {"ron", marker.isEmpty() ? QStringLiteral("Phòng 1") : marker},
                {"t", QJsonObject{{"n", "Bàn 1"}, {"pv", 0}, {"pt", "15"}}},
                {"ti", QJsonObject{{"cc", 100}, {"bet_range", QJsonArray{100, 200}}, {"ps", 0}, {"ls", 0}, {"lp", ""}}},
                {"m", m},
                {"first", false},
                {"tour_id", QJsonValue::Null}};
    }
    static QJsonObject action(int ida, const QString &mid = "X", int a = 11)
    {
        return {{"ida", ida}, {"mid", mid}, {"a", a}, {"uid", "p2"}};
    }

    // Sits at t7 with a running hand of X played up to ida.
    // The rules pop-up of the arrival is closed again.
    void enterTable(int ida = 10, const QStringList &ops = {"u1", "p2"}, int s = 5)
    {
        push("table", snapshot("X", s, ida, ops));
        settle(ViewNavigator::SLIDE_MS);
        CPopUp::removeAllPopUp();
    }

    SocketLogic *logic() const { return hub.get(); }
    MatchIntegrity *integrity() const { return hub->matchIntegrity; }
    int played() const
    {
        const MatchIDA *p = integrity()->matchIDA();
        return p ? p->currentIda() : -1;
    }
};
