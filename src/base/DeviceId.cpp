/*
 * Tries the sources of an id in turn, each only while the id is still missing, and writes the
 * outcome back even when it is the stored one. The store's plain part answers at once, which is
 * why no waiting is needed before the callback runs.
 */
#include "base/DeviceId.h"

#include "CData.h"
#include "Common.h"
#include "Device.h"
#include "base/PersistentStore.h"
#include "platform/DeviceInfoExtension.h"
#include "platform/Platform.h"
#include "support/Clock.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QTimeZone>

Q_LOGGING_CATEGORY(lcDeviceId, "keldora.deviceid")

namespace {
const QString KEY = QStringLiteral("device_id");
}

DeviceId::DeviceId(const std::function<void(const QString &id)> &callBack)
{
    const QJsonValue stored = PersistentStore::get(KEY);
    // Only a warning: toString() turns such a value into "", which then counts as missing.
    if (!stored.isNull() && !stored.isUndefined() && !stored.isString())
        qCWarning(lcDeviceId) << "stored device id is not a text; a new one is settled";
    QString id = stored.toString();
    CData::deviceId = id;

    if (isMissing(id)) {
        id = QString();
        if (Device::isAndroid()) {
            DeviceInfoExtension *extension = Platform::instance().deviceInfo();
            if (const auto fromDevice = extension ? extension->deviceId() : std::nullopt)
                id = *fromDevice;
        }
        // Tested again, since the extension may be absent or may itself answer with "" or "null".
        if (isMissing(id))
            id = generate(QDateTime::fromMSecsSinceEpoch(Clock::epochMs()));
    }

    CData::deviceId = id;
    PersistentStore::save(KEY, id);
    if (callBack)
        callBack(id);
}

bool DeviceId::isMissing(const QString &id)
{
    return id.isEmpty() || id == QLatin1String("null");
}

QString DeviceId::generate(const QDateTime &now)
{
    const QDateTime utc = now.toUTC();
    const QDateTime local = now.toLocalTime();
    const QDate day = utc.date();
    const QTime time = utc.time();
    // The parts are joined unpadded, so the length varies: local hour 14, UTC minute 8 and second
    // 9 end the prefix in "1489".
    return Common::randomString(8, QStringLiteral("zq") + QString::number(day.year()) + QString::number(day.month()) +
                                       QString::number(day.day()) + QString::number(local.time().hour()) +
                                       QString::number(time.minute()) + QString::number(time.second()));
}
