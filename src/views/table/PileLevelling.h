#pragma once

#include <array>
#include <functional>

// Levelling of the discard piles when a running hand is shown: the cards on
// the cloth are spread so that the piles of the shown seats differ by at
// most one, the longer ones before the turn seat in turn order.
class PileLevelling
{
public:
    using Lengths = std::array<int, 4>;
    using Shown = std::array<bool, 4>;

    // Each shown seat's target length; -1 for a seat not shown. Seat 0
    // always counts. turn is the screen seat whose move it is.
    static Lengths targets(const Lengths &lengths, Shown shown, int turn);

    // Moves the last card of each pile longer than its target, seats 0 to 3
    // in turn, to the lowest shown seat still short of its own, until every
    // pile is at its target. give(from, to) moves one card; when it returns
    // false that seat gives nothing more. Returns the lengths reached.
    static Lengths level(Lengths lengths, const Lengths &targets, const std::function<bool(int from, int to)> &give);
};
