/*
 * Spreads the cards of the shown piles evenly: targets works out the lengths and level reaches
 * them through single moves by give. With lengths 5, 2, 3, 3, all seats shown and turn 2, the
 * targets are 3, 4, 3, 3, and level moves two cards from seat 0 to seat 1.
 */
#include "views/table/PileLevelling.h"

PileLevelling::Lengths PileLevelling::targets(const Lengths &lengths, Shown shown, int turn)
{
    // Keeps seats at 1 or more, so the divisions below are defined.
    shown[0] = true;
    Lengths out{-1, -1, -1, -1};
    int total = 0, seats = 0;
    for (int s = 0; s < 4; ++s)
        if (shown[s]) {
            total += lengths[s];
            ++seats;
        }
    const int base = total / seats;
    int extra = total % seats;
    // Down from the turn seat, passing over hidden seats: extra is below the
    // number of seats, so the turn seat itself never gets one more.
    int s = (turn % 4 + 4) % 4;
    while (extra > 0) {
        do
            s = (s + 3) % 4;
        while (!shown[s]);
        out[s] = base + 1;
        --extra;
    }
    for (int i = 0; i < 4; ++i)
        if (shown[i] && out[i] < 0)
            out[i] = base;
    return out;
}

PileLevelling::Lengths PileLevelling::level(Lengths lengths, const Lengths &targets,
                                            const std::function<bool(int from, int to)> &give)
{
    for (int from = 0; from < 4; ++from) {
        // A hidden seat has target -1 and neither gives nor takes.
        while (targets[from] >= 0 && lengths[from] > targets[from]) {
            int to = -1;
            for (int s = 0; s < 4 && to < 0; ++s)
                if (targets[s] >= 0 && lengths[s] < targets[s])
                    to = s;
            if (to < 0 || !give(from, to))
                break;
            --lengths[from];
            ++lengths[to];
        }
    }
    return lengths;
}
