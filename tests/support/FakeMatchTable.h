/*
 * Plays the table and the server link towards the match sequencing, so a test can drive it step by
 * step. Requests are kept in sent with their reply callbacks and actions in plays with their
 * completions, both in call order. The queries are answered from public fields, which a test sets
 * before the step that reads them. The helpers read the two lists back or answer a stored request.
 */
#pragma once

#include "socket/MatchSequencerHost.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// A table and server link for the match sequencing: records what is sent and
// what is played; the test answers requests and completes actions.
class FakeMatchTable : public MatchSequencerHost
{
public:
    struct Sent
    {
        QString name;
        QJsonObject body;
        Reply reply;
    };
    struct Play
    {
        QJsonObject action;
        std::function<void()> completion;
    };

    QList<Sent> sent;
    QList<Play> plays;
    bool busy = false;
    bool table = true;
    // When false, an action stays unfinished until the test calls the completion kept in plays.
    bool autoComplete = true;
    QJsonObject info{{"id", "t7"}, {"first", false}};
    QJsonValue place = QJsonValue("t7");
    std::optional<QString> currentMatch;
    int forcedUpdates = 0;

    void sendPrivateEvent(const QString &name, const QJsonObject &body, Reply reply) override
    {
        sent.append({name, body, std::move(reply)});
    }
    bool isTableProcessing() const override { return busy; }
    void onMatchAction(const QJsonObject &action, std::function<void()> completion) override
    {
        // Recorded before completing, because the completion may start the next action from inside
        // this call, and plays must keep the order of starting.
        plays.append({action, completion});
        if (autoComplete)
            completion();
    }
    bool hasTableView() const override { return table; }
    QJsonObject tableInfo() const override { return info; }
    QJsonValue lox() const override { return place; }
    std::optional<QString> currentMatchId() const override { return currentMatch; }
    void setForceUpdateTable() override { ++forcedUpdates; }

    // Played actions as "mid:ida" ("-" for an absent member).
    QStringList played() const
    {
        QStringList out;
        for (const auto &p : plays) {
            // An action with mid "X" and ida 3 reads "X:3"; one with neither reads "-:-". A member
            // of the wrong type counts as absent.
            const QJsonValue mid = p.action.value("mid");
            const QJsonValue ida = p.action.value("ida");
            out << (mid.isString() ? mid.toString() : QStringLiteral("-")) + ':'
                       + (ida.isDouble() ? QString::number(ida.toInt()) : QStringLiteral("-"));
        }
        return out;
    }
    // An action without a numeric ida reads as -1.
    QList<int> playedIdas() const
    {
        QList<int> out;
        for (const auto &p : plays)
            out << p.action.value("ida").toInt(-1);
        return out;
    }
    QList<Sent> named(const QString &name) const
    {
        QList<Sent> out;
        for (const auto &s : sent)
            if (s.name == name)
                out << s;
        return out;
    }
    QList<Sent> history() const { return named("game history"); }
    // An event without a numeric type counts as type 0.
    QList<QJsonObject> tableEvents(int type) const
    {
        QList<QJsonObject> out;
        for (const auto &s : named("table event"))
            if (s.body.value("type").toInt() == type)
                out << s.body;
        return out;
    }
    // Answers the oldest unanswered "game history" request.
    bool answerHistory(const QJsonObject &reply)
    {
        for (auto &s : sent) {
            if (s.name == "game history" && s.reply) {
                // The reply is taken out and cleared before it is called: the answer may send
                // again, which can move the list's storage and leave s dangling. The cleared reply
                // also marks the request as answered, so the next call takes the following one.
                auto r = std::move(s.reply);
                s.reply = nullptr;
                r(reply);
                return true;
            }
        }
        return false;
    }

    static QJsonObject action(int ida, const QString &mid = "X", int a = 11)
    {
        return {{"ida", ida}, {"mid", mid}, {"a", a}};
    }
    static QJsonObject historyReply(const QJsonObject &msg)
    {
        return {{"data", QJsonArray{QJsonObject{{"msg", msg}}}}};
    }
};
