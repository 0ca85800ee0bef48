#pragma once

#include "views/base/BasicGroup.h"

#include <QJsonObject>

class Label;
class Picture;

// One seat at the table: the player's avatar, name and coins.
class UserPlaying : public BasicGroup
{
    Q_OBJECT
public:
    UserPlaying();

    // Draws the player record {id, n, av, c} and shows the seat.
    void renderInfo(const QJsonObject &record);
    // Hides the seat and forgets its player.
    void setInVisible();
    void setUserCoinText(const QString &text);
    // Loads the avatar through the capped picture loader.
    void setUserAvatarUrl(const QString &url);
    void stopUserWaitingTimer();
    // Removes a listener of the seat clock's "timer completed" event.
    void removeTimerCompletedEvent(int listener);

    QString accountId() const { return m_accountId; }
    QString avatarUrl() const { return m_avatarUrl; }
    Label *userName = nullptr;
    Label *userCoin = nullptr;
    Picture *userAvatar = nullptr;

private:
    QString m_accountId;
    QString m_avatarUrl;
};
