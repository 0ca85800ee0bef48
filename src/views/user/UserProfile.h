#pragma once

#include "views/base/BasicForm.h"

#include <QJsonObject>
#include <functional>

// The player profile pop-up. The opener sets userInfo (at least `id`) and,
// when it shows avatars, avatarBlockCallBack, then puts it on the pop-up
// stack.
class UserProfile : public BasicForm
{
    Q_OBJECT
public:
    UserProfile();

    QJsonObject userInfo;
    // Called with the player's id after the player blocks or unblocks that
    // player's avatar.
    std::function<void(const QString &accountId)> avatarBlockCallBack;

protected:
    void initialize() override;
};
