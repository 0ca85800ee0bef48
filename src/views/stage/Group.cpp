/*
 * Keeps the clip setting in Qt's item flag alone, without a copy.
 */
#include "views/stage/Group.h"

void Group::setClipContent(bool clip)
{
    setFlag(ItemClipsChildrenToShape, clip);
}

bool Group::clipContent() const
{
    return flags() & ItemClipsChildrenToShape;
}
