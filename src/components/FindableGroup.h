#pragma once

#include "views/stage/Group.h"

// A container that finds a direct child by its name.
class FindableGroup : public Group
{
    Q_OBJECT
  public:
    FindableGroup() = default;
    DisplayObject *findElementById(const QString &id) const;
};
