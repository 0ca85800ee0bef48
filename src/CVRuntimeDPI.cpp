/*
 * Sorts a screen into a density class from its diagonal, pixel count and dpi, testing two special
 * size ranges before the plain dpi limits.
 */
#include "CVRuntimeDPI.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

int CVRuntimeDPI::runtimeDPI()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 160;
    const QSize px = screen->size() * screen->devicePixelRatio();
    return runtimeDPI(px.width(), px.height(), screen->physicalDotsPerInch());
}

int CVRuntimeDPI::runtimeDPI(int width, int height, double dpi)
{
    const double pixels = double(width) * height;
    // 1280 by 800 at 150 dpi is about 10.1 inches, so the second range gives 240 where dpi alone
    // would give 160.
    const double inches = dpi > 0 ? std::sqrt(double(width) * width + double(height) * height) / dpi : 0;
    if (inches > 4.3 && pixels > 510000 && pixels < 610000 && dpi < 240)
        return 240;
    if (inches > 6.9 && inches < 11 && pixels > 610000 && pixels < 1920000 && pixels != 1296000)
        return 240;
    if (dpi < 200)
        return 160;
    if (dpi <= 280)
        return 240;
    return 320;
}
