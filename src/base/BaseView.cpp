#include "base/BaseView.h"

#include "base/PersistentStore.h"

void BaseView::savePersistenceData(const QString &key, const QJsonValue &value)
{
    PersistentStore::save(key, value);
}

QJsonValue BaseView::getPersistenceData(const QString &key)
{
    return PersistentStore::get(key);
}
