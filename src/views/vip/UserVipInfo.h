#pragma once

#include "views/base/BasicForm.h"

#include <QJsonObject>
#include <functional>

class Picture;
class PushButton;
class VGroup;

// The VIP information pop-up: the player's status lines from an
// account-information record and the picture of the VIP levels.
class UserVipInfo : public BasicForm
{
    Q_OBJECT
public:
    explicit UserVipInfo(const QJsonObject &info);

    // The picture's address on the content host.
    static QString tablePictureUrl();
    // The status lines as labels, one under the other.
    static VGroup *statusLines(const QJsonObject &info, const QString &noProtection);

    // Asks the server for the player's account information and shows the
    // pop-up that make builds from it; a reply that is not good shows
    // "Vui lòng thử lại sau!".
    static void openWithAccountInfo(std::function<BasicForm *(const QJsonObject &info)> make);
    // The two openers of the personal menu and the top-up screen.
    static void openForPlayer();

    const QJsonObject info;
    VGroup *lines = nullptr;
    Picture *tablePicture = nullptr;
    PushButton *closeButton = nullptr;
};
