#pragma once

#include "Language.h"

#include <QObject>

// The tournament web service.
class Tournament : public QObject
{
    Q_OBJECT
public:
    explicit Tournament(QObject *parent = nullptr) : QObject(parent) {}

    // Base address of the service; follows the setting.
    static inline QString &URL = Language::TOURNAMENT_URL;
};
