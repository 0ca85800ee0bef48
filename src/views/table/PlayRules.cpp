/*
 * Works out play decisions from the arguments alone, changing nothing outside; unusable input
 * leads to a fallback such as the previous value or no move.
 */
#include "views/table/PlayRules.h"

#include "Config.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"

#include <QJsonValue>
#include <cmath>

int PlayRules::turnSeconds(const QJsonValue &pt, int previous)
{
    const std::optional<double> n = JsonRead::number(pt);
    // 30 is taken as it is, while 0, 12.5 and 4000 keep the previous value.
    if (!n || !std::isfinite(*n) || *n != std::floor(*n) || *n <= 0 || *n > 3600)
        return previous;
    return int(*n);
}

bool PlayRules::clockMayMove(const std::optional<QJsonObject> &match)
{
    return match && JsonRead::integer(match->value(QLatin1String("status"))) == Config::MATCH_STATUS.DANG_CHOI;
}

PlayRules::LayDown PlayRules::layDownOf(int raised)
{
    if (raised <= 0)
        return LayDown::Pass;
    return raised < 3 ? LayDown::TooFew : LayDown::Melds;
}

PlayRules::Mask PlayRules::resultMask(const QJsonObject &result)
{
    Mask mask;
    mask.text = JsonRead::text(result.value(QLatin1String("kqt")));
    const std::optional<double> p = JsonRead::number(result.value(QLatin1String("p")));
    if (p && *p != 0 && *p != 200)
        mask.text += QLatin1Char('\n') + JsonRead::numberText(*p) + QStringLiteral(" điểm");
    mask.colour = JsonTruth::isTruthy(result.value(QLatin1String("w"))) ? 0x00FF00 : 0xFFFF00;
    return mask;
}

std::optional<PlayRules::PileMove> PlayRules::levelAfterTake(const std::array<int, 4> &lengths,
                                                             std::array<bool, 4> shown, int taker)
{
    if (taker < 0 || taker > 3)
        return std::nullopt;
    shown[0] = true;
    int best = taker;
    for (int k = 1; k <= 3; ++k) {
        const int q = (taker + k) % 4;
        // Strictly longer, so a tie stays with the taker or the seat met first. Lengths 4, 5, 3, 5
        // with taker 1 and all shown keep best at 1; prev is 0, so 1 gives to 0.
        if (shown[q] && lengths[q] > lengths[best])
            best = q;
    }
    int prev = (taker + 3) % 4;
    // Stops at seat 0 at the latest, since that one counts as shown.
    while (!shown[prev])
        prev = (prev + 3) % 4;
    if (prev == best || lengths[prev] >= lengths[best])
        return std::nullopt;
    return PileMove{best, prev};
}

QList<int> PlayRules::sendSlots(bool isSet, int meldLength, int sentCount)
{
    if (sentCount <= 0)
        return {};
    if (isSet)
        return {3};
    QList<int> places;
    // meldLength already includes the sent cards: 5 with 2 sent gives places 3 and 4.
    const int old = std::max(0, meldLength - sentCount);
    for (int j = 0; j < sentCount; ++j)
        places << old + j;
    return places;
}
