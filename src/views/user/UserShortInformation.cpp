#include "views/user/UserShortInformation.h"

#include "CData.h"
#include "Common.h"
#include "views/stage/Label.h"

UserShortInformation::UserShortInformation() : userName(new Label), userCoin(new Label)
{
    addChild(userName);
    addChild(userCoin);
}

void UserShortInformation::showInfo()
{
    const QJsonObject &data = CData::userHandshakeData;
    userName->setText(data.value("uname").toString());
    userCoin->setText(Common::formatVND(data.value("cc")) + QStringLiteral(" Bảo"));
}
