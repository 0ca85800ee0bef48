/*
 * Returns the first direct child with the given object name, or null; grandchildren are not
 * searched.
 */
#include "components/FindableGroup.h"

DisplayObject *FindableGroup::findElementById(const QString &id) const
{
    for (DisplayObject *d : displayChildren())
        if (d->objectName() == id)
            return d;
    return nullptr;
}
