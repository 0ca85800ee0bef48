#pragma once

#include <QJsonValue>
#include <QString>

// The screen base. Its class-level operations are the app's one way into the
// persisted store, for screens and services alike.
class BaseView
{
public:
    static void savePersistenceData(const QString &key, const QJsonValue &value);
    static QJsonValue getPersistenceData(const QString &key);
};
