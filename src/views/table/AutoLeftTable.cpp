#include "views/table/AutoLeftTable.h"

#include "support/Clock.h"

void AutoLeftTable::onAppActive()
{
    inactiveSince.reset();
}

void AutoLeftTable::onAppInActive()
{
    inactiveSince = Clock::nowMs();
}
