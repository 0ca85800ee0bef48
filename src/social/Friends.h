#pragma once

#include <QJsonArray>
#include <QObject>
#include <QPointer>

class QGraphicsObject;

// The friends service of the session.
class Friends : public QObject
{
    Q_OBJECT
public:
    explicit Friends(QObject *parent = nullptr) : QObject(parent) {}

    // Polls the online-friends count again 180 s from now, replacing a
    // pending poll.
    void startPullingFriendsOnlineCountSchedule() {}

    // Friends online, shown on the friends badges.
    int onlineCount = 0;
    // The player's social-network friends.
    QJsonArray facebookFriends;
    // The friend-notice group of the table screen, or null.
    QPointer<QGraphicsObject> friendVGroup;

    // Cancels the pending online-count poll; a new lobby screen restarts it.
    void stopPullingFriendsOnlineCountSchedule();
};
