#pragma once

#include "base/BaseView.h"

#include <QJsonObject>
#include <QList>

class ChatMinimized;
class Group;
class UserPlaying;
class UserShortInformation;

// The card table screen.
class Table : public BaseView
{
    Q_OBJECT
public:
    explicit Table(const QJsonObject &data = {});

    // Adds on top of the table: callouts, amount labels, the full chat.
    void addElement(QGraphicsItem *element);
    // A line in the table's centre message column.
    void addInstantMessage(const QString &text, bool remove = true);

    UserShortInformation *userShortInformation;
    Group *gameEventListControl;
    // The four seats by screen position: 0 bottom, 1 right, 2 top, 3 left.
    QList<UserPlaying *> users;
    // The small chat at the bottom left.
    ChatMinimized *chatMinimized;
    // 1 while a leave of the table is under way, else 0.
    int backKeyPressedTime = 0;

protected:
    void initialize() override;

private:
    void viewActivateHandler();
};
