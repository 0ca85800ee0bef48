#pragma once

#include <QImage>
#include <QStringList>

// The rank badges "cap_bac_*": epaulettes whose stripes and stars climb
// with the rank, up to the marshal's wreath and the order's star.
class BadgePainter
{
public:
    // Ranks from the lowest to the highest.
    static QStringList ranks();
    static QImage badge(const QString &rank, int size);
};
