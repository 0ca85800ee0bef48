#pragma once

// The density class of the screen (160, 240 or 320) that the app reports to
// the UI toolkit for the toolkit's own pictures. The app's own sizes follow
// the screen ratio instead.
class CVRuntimeDPI
{
public:
    // The class of the primary screen.
    static int runtimeDPI();
    // The class of a screen of width by height pixels at dpi dots per inch.
    static int runtimeDPI(int width, int height, double dpi);
};
