#include "views/menu/DovoTableSetup.h"

#include "CData.h"
#include "support/JsonTruth.h"

DovoTableSetup::DovoTableSetup()
{
    const QJsonObject rules = CData::objTableInfo.value(QLatin1String("ti")).toObject();
    m_editable = JsonTruth::isTruthy(rules.value(QLatin1String("ed")));
    setSize(CData::screenWidth, CData::screenHeight);
    renderBasic(QStringLiteral("Cài đặt chiếu chơi"));
}
