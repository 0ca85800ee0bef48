#pragma once

#include "base/BaseView.h"

#include <QJsonObject>

class Group;
class UserShortInformation;

// The room list and table grid of one location.
class Rooms : public BaseView
{
    Q_OBJECT
public:
    explicit Rooms(const QJsonObject &data = {});

    // Redraws the strip of the rooms screen while it shows.
    static void render_UserInfo();
    void render_GameEventList();

    UserShortInformation *userShortInformation;
    Group *gameEventListControl;
};
