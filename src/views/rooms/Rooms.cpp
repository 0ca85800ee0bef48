#include "views/rooms/Rooms.h"

#include "CData.h"
#include "events/GameEvent.h"
#include "views/stage/Group.h"
#include "views/user/UserShortInformation.h"

Rooms::Rooms(const QJsonObject &data)
    : BaseView(data), userShortInformation(new UserShortInformation), gameEventListControl(new Group)
{
    addChild(userShortInformation);
    addChild(gameEventListControl);
    CData::roomsViewState.control = this;
    CData::roomsViewState.isShowing = true;
    CData::playNowClicked = false;
}

void Rooms::render_UserInfo()
{
    auto *rooms = qobject_cast<Rooms *>(CData::roomsViewState.control.data());
    if (CData::roomsViewState.isShowing && rooms)
        rooms->userShortInformation->showInfo();
}

void Rooms::render_GameEventList()
{
    if (CData::roomsViewState.isShowing && CData::gameEvent)
        CData::gameEvent->renderList(gameEventListControl, QStringLiteral("room"));
}
