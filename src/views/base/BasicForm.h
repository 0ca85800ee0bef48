#pragma once

#include "views/base/BasicGroup.h"

#include <QPointer>

class Picture;
class StageEvent;

// The base of the framed pop-up forms: a dark rounded frame with a white
// outline, a light inner panel, a bold title in the top band and a close icon
// at the top right that takes the form off the pop-up stack with "close".
class BasicForm : public BasicGroup
{
    Q_OBJECT
public:
    BasicForm() = default;

    // Draws the frame, panel, title and close icon into target (the form
    // itself when null). The target's width must be set first.
    void renderBasic(const QString &title, BasicGroup *target = nullptr, bool shortBottom = false);
    // From now on the first press outside the form closes it like the close
    // icon. A second call changes nothing.
    void haveMouseDownOutsideClose();

    // The close icon, once renderBasic has placed it; null after closing.
    QPointer<Picture> imageCloseIcon;

protected:
    // Closes the form: releases the close icon and removes the form through
    // the pop-up stack, with "close".
    void buttonCancel_clickHandler(StageEvent *event = nullptr);

private:
    int m_outsideListener = 0;
};
