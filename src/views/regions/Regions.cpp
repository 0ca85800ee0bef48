#include "views/regions/Regions.h"

#include "CData.h"
#include "events/GameEvent.h"
#include "views/stage/Group.h"
#include "views/user/UserShortInformation.h"

Regions::Regions(const QJsonObject &data)
    : BaseView(data), userShortInformation(new UserShortInformation), gameEventListControl(new Group)
{
    addChild(userShortInformation);
    addChild(gameEventListControl);
    CData::regionsViewState.control = this;
    CData::regionsViewState.isShowing = true;
    CData::regionsViewState.hasBeenShown = true;
}

void Regions::render_UserInfo()
{
    if (CData::regionsViewState.isShowing)
        userShortInformation->showInfo();
}

void Regions::render_GameEventList()
{
    if (CData::regionsViewState.isShowing && CData::gameEvent)
        CData::gameEvent->renderList(gameEventListControl, QStringLiteral("region"));
}
