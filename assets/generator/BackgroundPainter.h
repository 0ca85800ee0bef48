#pragma once

#include <QImage>

// Full-screen backgrounds that are not in the picture table.
class BackgroundPainter
{
public:
    // The lobby's background, 5:3, with a dark band along the top for the
    // player strip and a wooden shelf along the bottom for the buttons.
    static QImage regionBackground(int width = 1200, int height = 720);
    // The card table's cloth, 5:3: green felt lit in the middle, a faint
    // weave and a dark wooden rim.
    static QImage tableBackground(int width = 1280, int height = 768);
};
