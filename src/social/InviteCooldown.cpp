/*
 * Works out what is left of the invitation pause and, when a press is allowed, restarts it by
 * storing the time; a refused press leaves the stored time alone.
 */
#include "social/InviteCooldown.h"

#include "CData.h"
#include "support/Clock.h"

#include <algorithm>

namespace InviteCooldown {

int remainingSeconds(qint64 elapsedMs)
{
    const qint64 left = PAUSE_MS - std::max<qint64>(elapsedMs, 0);
    if (left <= 0)
        return 0;
    // 9400 ms after a press, 600 are left and give 1; after 9600, 400 give 0.
    return int((left + 500) / 1000);
}

QString waitText(int seconds)
{
    return QStringLiteral("Vui lòng mời chơi sau ") + QString::number(seconds) + QStringLiteral(" giây nữa!");
}

bool checkAllowInvite(QString *message)
{
    const qint64 now = Clock::nowMs();
    if (CData::lastInviteTime) {
        const int left = remainingSeconds(now - *CData::lastInviteTime);
        if (left > 0) {
            if (message)
                *message = waitText(left);
            return false;
        }
    }
    CData::lastInviteTime = now;
    return true;
}

} // namespace InviteCooldown
