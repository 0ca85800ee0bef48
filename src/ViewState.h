#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>

// What a lobby screen keeps between its showings.
class ViewState
{
public:
    ViewState() = default;
    explicit ViewState(QJsonObject initialData) : data(std::move(initialData)) {}

    // The screen exists and shows.
    bool isShowing = false;
    // The screen has shown once in this run.
    bool hasBeenShown = false;
    // The screen while it exists; reads as null once it is gone.
    QPointer<QObject> control;
    // The screen's own state record.
    QJsonObject data;
};
