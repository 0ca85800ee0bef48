#pragma once

#include "base/BaseView.h"

#include <QJsonObject>

class Group;
class UserShortInformation;

// The card table screen.
class Table : public BaseView
{
    Q_OBJECT
public:
    explicit Table(const QJsonObject &data = {});

    // Adds on top of the table: callouts, amount labels, the full chat.
    void addElement(QGraphicsItem *element);

    UserShortInformation *userShortInformation;
    Group *gameEventListControl;
    QJsonObject data;
};
