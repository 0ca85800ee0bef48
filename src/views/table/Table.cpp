#include "views/table/Table.h"

#include "views/stage/Group.h"
#include "views/user/UserShortInformation.h"

Table::Table(const QJsonObject &data)
    : userShortInformation(new UserShortInformation), gameEventListControl(new Group), data(data)
{
    addChild(userShortInformation);
    addChild(gameEventListControl);
}

void Table::addElement(QGraphicsItem *element)
{
    addChild(element);
}
