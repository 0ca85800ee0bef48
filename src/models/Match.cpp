#include "models/Match.h"

int Match::getPositionIndexById(const QString &id) const
{
    const int n = std::min<int>(4, int(accountPositions.size()));
    for (int i = 0; i < n; ++i)
        if (accountPositions.at(i) == id)
            return i;
    return -1;
}
