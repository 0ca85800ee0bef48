#pragma once

#include "views/base/BasicGroup.h"

class HGroup;
class ImageButton;
class Label;

// The panel at the bottom centre of the table that shows the server's text
// about the result of a won hand; its own button hides it.
// TODO: the share button (a picture of the text uploaded and shared) comes
// with the table's results.
class WinPrizeResult : public BasicGroup
{
    Q_OBJECT
public:
    WinPrizeResult();

    void hide_clickHandler();

    // The area that holds the text.
    Group *groupMessage = nullptr;
    Label *winPrizeMessage = nullptr;
    HGroup *buttonGroup = nullptr;
    ImageButton *hideButton = nullptr;
};
