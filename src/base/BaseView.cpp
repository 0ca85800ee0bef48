#include "base/BaseView.h"

#include "V.h"
#include "base/PersistentStore.h"

BaseView::BaseView()
{
    V::currentViewControl = this;
}

void BaseView::savePersistenceData(const QString &key, const QJsonValue &value)
{
    PersistentStore::save(key, value);
}

QJsonValue BaseView::getPersistenceData(const QString &key)
{
    return PersistentStore::get(key);
}
