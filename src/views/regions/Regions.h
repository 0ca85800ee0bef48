#pragma once

#include "base/BaseView.h"

#include <QJsonObject>

class Group;
class UserShortInformation;

// The lobby home screen.
class Regions : public BaseView
{
    Q_OBJECT
public:
    explicit Regions(const QJsonObject &data = {});

    // Redraw the player strip and the event icons while the lobby shows.
    void render_UserInfo();
    void render_GameEventList();

    UserShortInformation *userShortInformation;
    // The row of event icons.
    Group *gameEventListControl;
};
