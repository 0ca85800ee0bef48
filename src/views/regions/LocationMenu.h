#pragma once

#include "views/base/BasicForm.h"

#include <QJsonObject>
#include <QList>

class Group;

// The locations of a lobby region that has more than one: a tile per
// location with its name and player count. A tap asks the server for that
// location's rooms, as a region with a single location does at once.
class LocationMenu : public BasicForm
{
    Q_OBJECT
public:
    static constexpr int JOIN_DELAY_MS = 100;

    // The built-in region record, under the title the lobby shows for it
    // (its own name when empty).
    explicit LocationMenu(const QJsonObject &region, const QString &title = QString());

    const QList<Group *> &tiles() const { return m_tiles; }
    void location_clickHandler(const QString &locationId);

    // The player count the server last gave for the location, or -1.
    static int playerCount(const QString &locationId);

private:
    Group *makeTile(const QJsonObject &location, qreal width, qreal height);
    QList<Group *> m_tiles;
};
