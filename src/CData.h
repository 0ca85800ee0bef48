#pragma once

#include <QString>

// The one global session store of the running app.
class CData
{
public:
    // Screen and scale. A size of 0 means not yet known.
    static inline int screenWidth = 0;
    static inline int screenHeight = 0;
    static inline double ratio = 0;
    static constexpr double BASE_RATIO = 1.33;

    static int width() { return screenWidth; }

    // Smaller of height/360 and width/600.
    static double calculateRatio();
    // calculateRatio() divided by BASE_RATIO: the UI scale.
    static double ratioDistance();
    // Density folder chosen by the screen height.
    static QString calculateDPI();
};
