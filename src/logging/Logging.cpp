#include "logging/Logging.h"

#include <QJsonValue>
#include <QString>

void Logging::logString(const QString &text, bool flag)
{
    Q_UNUSED(text);
    Q_UNUSED(flag);
}

void Logging::logJSON(const QJsonValue &value, bool flag)
{
    Q_UNUSED(value);
    Q_UNUSED(flag);
}
