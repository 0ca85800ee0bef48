#pragma once

#include "views/base/BasicForm.h"
#include "views/user/AccountCheck.h"
#include "views/user/ImagePicker.h"

#include <QImage>
#include <QJsonValue>

class GestureGroup;
class Label;
class MobileAutoSizeButton;

// The pop-up form of a new avatar: a picture from the device, moved, zoomed
// and turned under the crop window, uploaded and then named to the server.
// It asks the device account check when it opens.
class UserAvatar : public BasicForm
{
    Q_OBJECT
public:
    static constexpr int FIT_DELAY_MS = 1000;
    static const QString FAILED;

    UserAvatar();

    void cameraButton_clickHandler();
    void pickButton_clickHandler();
    void rotateLeft_clickHandler();
    void rotateRight_clickHandler();
    void save_clickHandler();

    // The device account check's answer (the form posts it on opening).
    void checkAnswered(AccountCheck::Outcome outcome, const AccountCheckReply &reply);
    // The upload's answer, then the server's.
    void uploadAnswered(bool error, const QString &text);
    void changeAnswered(const QJsonValue &body, const QString &address);

    GestureGroup *gestureGroup = nullptr;
    Label *errorLabel = nullptr;
    MobileAutoSizeButton *cameraButton = nullptr;
    MobileAutoSizeButton *pickButton = nullptr;
    MobileAutoSizeButton *rotateLeftButton = nullptr;
    MobileAutoSizeButton *rotateRightButton = nullptr;
    MobileAutoSizeButton *buttonSave = nullptr;

protected:
    void initialize() override;

private:
    static bool succeeded(const QJsonValue &body);
    static void avatarTaken(const QString &address);
    // Asks the picker's source (the files or the camera) for a picture.
    void takePicture(void (*source)(ImagePicker::Callback));
    void picked(bool error, const QImage &picture, const QString &message);
    void fitLater(bool enableSave);
    void turn(bool right);
};
