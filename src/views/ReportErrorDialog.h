#pragma once

#include "views/base/BasicGroup.h"

#include <QByteArray>

// The error report: the player's description of a fault, sent with a picture
// of the screen.
class ReportErrorDialog : public BasicGroup
{
    Q_OBJECT
public:
    ReportErrorDialog();

    // JPEG bytes of the screen, given by the opener.
    QByteArray captureImage;
};
