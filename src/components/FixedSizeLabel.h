#pragma once

#include "views/stage/Label.h"

// A label of a fixed width and height: its text is laid out only when it is
// drawn, never to measure it, so that making or filling many rows of a
// long list lays out only the texts that show.
class FixedSizeLabel : public Label
{
public:
    FixedSizeLabel() = default;

    QSizeF measure() const override
    {
        if (explicitWidth() && explicitHeight())
            return {*explicitWidth(), *explicitHeight()};
        return Label::measure();
    }
};
