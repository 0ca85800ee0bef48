#pragma once

#include "social/FriendsData.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QObject>
#include <QPointer>

class QGraphicsObject;

// The friends service of the session.
class Friends : public QObject, public FriendsData
{
    Q_OBJECT
public:
    explicit Friends(QObject *parent = nullptr) : QObject(parent) {}

    // Polls the online-friends count again 180 s from now, replacing a
    // pending poll.
    void startPullingFriendsOnlineCountSchedule() {}

    // The friend-notice group of the table screen, or null.
    QPointer<QGraphicsObject> friendVGroup;

    // Cancels the pending online-count poll; a new lobby screen restarts it.
    void stopPullingFriendsOnlineCountSchedule();

    // A friend came online: one more on the friends badges.
    void showFriendOnlineNotification(const QString &displayName, const QJsonValue &accountId);
    // A friend invites the player to table tid: away from the table a
    // dialog whose OK accepts.
    void showFriendInviteNotification(const QString &displayName, const QJsonValue &accountId, const QString &message,
                                      const QJsonValue &tid);
    // The invitation dialog: its OK closes every pop-up, shows the wait
    // dialog and accepts with "invite ok" {tid}.
    static void showInvitationDialog(const QString &message, const QJsonValue &tid);
};
