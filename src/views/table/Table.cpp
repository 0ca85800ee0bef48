#include "views/table/Table.h"

#include "CData.h"
#include "views/ChatMinimized.h"
#include "views/stage/Group.h"
#include "views/table/UserPlaying.h"
#include "views/user/UserShortInformation.h"

Table::Table(const QJsonObject &data)
    : BaseView(data), userShortInformation(new UserShortInformation), gameEventListControl(new Group),
      chatMinimized(new ChatMinimized)
{
    addChild(userShortInformation);
    addChild(gameEventListControl);
    const qreal w = CData::screenWidth, h = CData::screenHeight;
    for (int position = 0; position < 4; ++position) {
        auto *seat = new UserPlaying;
        const qreal sw = seat->width(), sh = seat->height();
        const QPointF places[] = {{(w - sw) / 2, h - sh}, {w - sw, (h - sh) / 2}, {(w - sw) / 2, 0}, {0, (h - sh) / 2}};
        seat->setPos(places[position]);
        addChild(seat);
        users << seat;
    }
    chatMinimized->setLeft(0);
    chatMinimized->setBottom(0);
    addChild(chatMinimized);
}

void Table::addElement(QGraphicsItem *element)
{
    addChild(element);
}
