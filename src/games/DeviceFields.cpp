#include "games/DeviceFields.h"

#include "CData.h"
#include "Device.h"
#include "platform/DeviceInfoExtension.h"
#include "platform/Platform.h"

void DeviceFields::add(QJsonObject &fields, const QString &idKey)
{
    fields.insert(idKey, CData::deviceId);
    addAndroid(fields);
}

void DeviceFields::addAndroid(QJsonObject &fields)
{
    if (!Device::isAndroid())
        return;
    DeviceInfoExtension *extension = Platform::instance().deviceInfo();
    fields.insert(QStringLiteral("imei"), extension ? extension->imei().value_or(QString()) : QString());
    fields.insert(QStringLiteral("referer"), extension ? extension->installReferrer().value_or(QString()) : QString());
}
