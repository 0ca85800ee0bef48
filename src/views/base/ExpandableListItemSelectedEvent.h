/*
 * Carries a row's new selection state and its index from ExpandableListItem to the listeners of
 * the event type given by the sender.
 */
#pragma once

#include "views/stage/StageEvent.h"

// A list row's selection changed by a click.
class ExpandableListItemSelectedEvent : public StageEvent
{
  public:
    explicit ExpandableListItemSelectedEvent(const QString &type, bool selected = false,
                                             int selectedIndex = -1)
        : StageEvent(type, false), selected(selected), selectedIndex(selectedIndex)
    {
    }

    bool selected = false;
    int selectedIndex = -1;
};
