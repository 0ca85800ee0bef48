#include "views/table/LockPassword.h"

#include "CData.h"
#include "support/JsonRead.h"

#include <QJsonObject>
#include <QRandomGenerator>

namespace {
QJsonObject rules()
{
    return CData::objTableInfo.value(QLatin1String("ti")).toObject();
}
} // namespace

QString LockPassword::draw()
{
    return QString::number(1000 + QRandomGenerator::global()->bounded(9000));
}

bool LockPassword::isLocked()
{
    return JsonRead::integer(rules().value(QLatin1String("ls"))) == 1;
}

QString LockPassword::current()
{
    return JsonRead::text(rules().value(QLatin1String("lp")));
}

QString LockPassword::renew()
{
    if (isLocked())
        return current();
    QJsonObject ti = rules();
    const QString password = draw();
    ti.insert(QStringLiteral("lp"), password);
    CData::objTableInfo.insert(QStringLiteral("ti"), ti);
    return password;
}
