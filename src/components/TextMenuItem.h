#pragma once

#include "components/MenuRow.h"

// A text-only menu row (the guide entries of the help menu).
class TextMenuItem : public MenuRow
{
    Q_OBJECT
public:
    TextMenuItem();

protected:
    void initialize() override;
};
