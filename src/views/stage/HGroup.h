/*
 * A horizontal LinearGroup that centres its children across the row by default.
 */
#pragma once

#include "views/stage/LinearGroup.h"

// A row of children.
class HGroup : public LinearGroup
{
    Q_OBJECT
  public:
    HGroup() : LinearGroup(Direction::Horizontal) { setVerticalAlign(QStringLiteral("middle")); }
};
