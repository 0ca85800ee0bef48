#pragma once

#include "views/stage/DisplayObject.h"

#include <QList>

// The display children of parent that are a T, in display order.
template <typename T> QList<T *> childrenOf(const DisplayObject *parent)
{
    QList<T *> out;
    for (DisplayObject *d : parent->displayChildren())
        if (auto *child = qobject_cast<T *>(d))
            out << child;
    return out;
}
