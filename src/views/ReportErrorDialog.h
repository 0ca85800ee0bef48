#pragma once

#include "views/base/BasicGroup.h"

#include <QByteArray>
#include <QJsonObject>

class Box;
class Label;
class MobileAutoSizeButton;
class MobileAutoSizeLabel;
class MobileImageButton;
class TextArea;
class VGroup;

// The player's error report: a description and a picture of the screen,
// sent to the feedback service. The player is thanked only when the service
// took the report; otherwise told that it failed.
class ReportErrorDialog : public BasicGroup
{
    Q_OBJECT
public:
    ReportErrorDialog();

    // JPEG of the screen, given by the opener.
    QByteArray captureImage;

    // The form fields of the report as it would be sent now.
    QJsonObject reportFields() const;

    void closeIcon_clickHandler();
    void buttonSend_clickHandler();

    static QString thanksText();
    static QString failureText();

    MobileAutoSizeLabel *titleLabel = nullptr;
    MobileImageButton *closeIcon = nullptr;
    VGroup *container = nullptr;
    MobileAutoSizeLabel *label = nullptr;
    TextArea *textArea = nullptr;
    MobileAutoSizeButton *buttonSend = nullptr;

protected:
    void initialize() override;

private:
    Box *m_frame = nullptr;
    Box *m_panel = nullptr;
};
