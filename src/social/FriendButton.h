#pragma once

#include <QJsonObject>
#include <QString>

// The friend button of a person's row and profile, from a friend state
// {sent, received, friend}, tested in that order.
struct FriendButton
{
    QString caption = QStringLiteral("Kết bạn");
    // "make", "cancel" or "un".
    QString next = QStringLiteral("make");
    bool withDelete = false;

    static FriendButton of(const QJsonObject &state);
    // The confirmation an action asks before it runs ("un", "cancel",
    // "delete"); empty for one that runs at once.
    static QString question(const QString &action, const QString &name);
    static const QString CONFIRM_TITLE;
};
