/*
 * Reads the lock state and password from the stored house rules and replaces the password when an
 * unlocked table is about to offer one.
 */
#include "views/table/LockPassword.h"

#include "support/JsonRead.h"
#include "views/table/HouseRules.h"

#include <QRandomGenerator>

QString LockPassword::draw()
{
    return QString::number(1000 + QRandomGenerator::global()->bounded(9000));
}

bool LockPassword::isLocked()
{
    return HouseRules::code(HouseRules::current(), "ls") == 1;
}

QString LockPassword::current()
{
    return JsonRead::text(HouseRules::current().value(QLatin1String("lp")));
}

QString LockPassword::renew()
{
    if (isLocked())
        return current();
    // Changes one key in a copy of the rules and stores the whole, so the other rules survive.
    QJsonObject rules = HouseRules::current();
    const QString password = draw();
    rules.insert(QStringLiteral("lp"), password);
    HouseRules::store(rules);
    return password;
}
