#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <array>
#include <optional>

class QJsonValue;

// The small decisions of play that need no screen: what a clock may do, what
// a selection sends, where levelled and sent cards go, how a result reads.
class PlayRules
{
public:
    // The table's turn seconds from its record's `pt`: a whole number above
    // 0, else the previous value stays (a clock of 0 s would never end).
    static int turnSeconds(const QJsonValue &pt, int previous);

    // A clock may make a move only while the match shown is being played.
    static bool clockMayMove(const std::optional<QJsonObject> &match);

    // What a lay-down sends for a number of raised cards.
    enum class LayDown { Pass, TooFew, Melds };
    static LayDown layDownOf(int raised);

    // A player's result of a hand on the seat's mask: the text, and green
    // for the winner, yellow for the others.
    struct Mask
    {
        QString text;
        quint32 colour = 0xFFFF00;
    };
    static Mask resultMask(const QJsonObject &result);

    // After a take, the seat whose last discard goes to the end of another's
    // pile, if any: the longest pile (the taker's first, then up the seats)
    // gives to the seat before the taker when that one is shorter. Seat 0
    // always counts; taker is the taker's screen seat.
    struct PileMove
    {
        int from = -1;
        int to = -1;
        bool operator==(const PileMove &) const = default;
    };
    static std::optional<PileMove> levelAfterTake(const std::array<int, 4> &lengths, std::array<bool, 4> shown,
                                                  int taker);

    // The places, in card steps from a target meld's leftmost card, of the
    // cards sent to it: a set takes one, on its fourth place; a run takes
    // them all after its earlier cards, in the order sent.
    static QList<int> sendSlots(bool isSet, int meldLength, int sentCount);
};
