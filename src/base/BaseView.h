#pragma once

#include "views/base/BasicGroup.h"

#include <QJsonValue>
#include <QString>

// The base of every screen. Its class-level operations are the app's one way
// into the persisted store, for screens and services alike.
class BaseView : public BasicGroup
{
    Q_OBJECT
public:
    // The screen made last becomes the current view control.
    BaseView();

    static void savePersistenceData(const QString &key, const QJsonValue &value);
    static QJsonValue getPersistenceData(const QString &key);
};
