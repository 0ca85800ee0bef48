#include "social/Friends.h"

void Friends::stopPullingFriendsOnlineCountSchedule()
{
    // The online-count poll comes with the friends service.
}
