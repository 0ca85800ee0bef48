#pragma once

#include "views/stage/DisplayObject.h"

// The plain container: children placed by coordinates or constraints.
class Group : public DisplayObject
{
    Q_OBJECT
  public:
    Group() = default;

    // Cuts the children at the group's own box.
    void setClipContent(bool clip);
    bool clipContent() const;
};
