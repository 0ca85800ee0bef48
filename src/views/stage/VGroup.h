#pragma once

#include "views/stage/LinearGroup.h"

// A column of children.
class VGroup : public LinearGroup
{
    Q_OBJECT
  public:
    VGroup() : LinearGroup(Direction::Vertical) {}
};
