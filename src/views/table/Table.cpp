#include "views/table/Table.h"

#include "CData.h"
#include "V.h"
#include "views/ChatMinimized.h"
#include "views/stage/Group.h"
#include "views/stage/StageEvent.h"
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

void Table::initialize()
{
    BaseView::initialize();
    V::tableView = this;
    viewActivateHandler();
    addEventListener(QStringLiteral("viewActivate"), [this](StageEvent &) { viewActivateHandler(); });
}

void Table::viewActivateHandler()
{
    if (V::currentView != QLatin1String("TableView"))
        V::currentView = QStringLiteral("TableView");
}

void Table::addElement(QGraphicsItem *element)
{
    addChild(element);
}

void Table::addInstantMessage(const QString &text, bool remove)
{
    // The centre message column comes with the table screen.
    Q_UNUSED(text);
    Q_UNUSED(remove);
}
