#pragma once

#include "views/stage/DisplayObject.h"

#include <optional>

// Helpers of the widgets that take base units and scale them once.
namespace BaseUnits {

// A base field counts only when set and not 0.
inline bool isSet(const std::optional<qreal> &v)
{
    return v && *v != 0;
}

// The width and height a layout gave directly, times r.
inline void scaleLayoutSize(DisplayObject *d, qreal r)
{
    if (d->explicitWidth())
        d->setWidth(*d->explicitWidth() * r);
    if (d->explicitHeight())
        d->setHeight(*d->explicitHeight() * r);
}

// Each inset whose base field is set, times r.
inline void scaleInsets(DisplayObject *d, qreal r, const std::optional<qreal> &left,
                        const std::optional<qreal> &right, const std::optional<qreal> &top,
                        const std::optional<qreal> &bottom)
{
    if (isSet(left))
        d->setLeft(*left * r);
    if (isSet(right))
        d->setRight(*right * r);
    if (isSet(top))
        d->setTop(*top * r);
    if (isSet(bottom))
        d->setBottom(*bottom * r);
}

} // namespace BaseUnits
