#pragma once

#include <QtGlobal>

// A winning-hand category in the winner's chooser. The table screen sets the
// colour of the unselected categories from its background.
// TODO: the category row itself comes with the winner's chooser.
class CuocUItem
{
public:
    static inline quint32 baseColor = 0xFFFF00;
};
