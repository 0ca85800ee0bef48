#pragma once

#include <QtGlobal>

class Box;
class MobileAutoSizeButton;
class MobileAutoSizeLabel;
class MobileImageButton;
class QString;

// The parts the app's own dialogs share with the message dialog's look: the
// dark frame, the light content panel, the title and the green button.
class DialogLook
{
public:
    // Base height of the title row.
    static constexpr qreal TITLE_HEIGHT = 50;

    // Fills its parent; corners of radius base units.
    static Box *frame(qreal radius = 10);
    static Box *panel();
    // White, bold, centred on one line, TITLE_HEIGHT base units high.
    static MobileAutoSizeLabel *title(const QString &text);
    // 124 × 40 base units.
    static MobileAutoSizeButton *button(const QString &caption);
    // "icon_close", 40 × 40, 5 base units inside the top right corner.
    static MobileImageButton *closeIcon();
};
