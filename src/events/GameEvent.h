#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

class DisplayObject;
class Group;

// The promotional events of the session and their icons in the screens'
// header rows. Events are kept by code; a removed one stays as a null entry.
// An icon is a group named "event_" + code with the event's picture and a
// red badge of the count the event gives for the place; the rows' other
// children (the screens' own icons) are never touched.
class GameEvent
{
public:
    static constexpr qreal REGION_ICON_SIZE = 60;
    static constexpr qreal ICON_SIZE = 50;
    static constexpr qreal BADGE_SIZE = 20;
    static inline const QString ICON_PREFIX = QStringLiteral("event_");

    GameEvent() = default;

    // Replaces the whole map of event code to event record.
    void setGameEventList(const QJsonObject &events) { m_events = events; }
    const QJsonObject &gameEventList() const { return m_events; }

    // Takes the row's event icons out and puts one per known event at its
    // start; place is "region", "room" or "table".
    void renderList(DisplayObject *row, const QString &place = QStringLiteral("region"));
    // A known event is replaced and the row redrawn; a new one is stored and
    // only its icon is put at the row's start.
    void updateOrAddEvent(const QJsonObject &event, DisplayObject *row,
                          const QString &place = QStringLiteral("region"));
    // Takes the event's icon off the row and forgets the event; nothing
    // changes when the row has no such icon.
    void removeEvent(const QJsonObject &event, DisplayObject *row);

    // The tap on an icon: asks the server for the event's rules and shows
    // them. Reads the code from the icon's name, so an icon outlives the map
    // it was drawn from safely.
    static void eventClick(const DisplayObject *icon);
    // The badge number of a record at a place.
    static int badgeNumber(const QJsonObject &event, const QString &place);
    // The text shown for a detail reply's event {info, des}.
    static QString detailText(const QJsonObject &event);
    // The row's event icons, in row order.
    static QList<DisplayObject *> iconsOf(const DisplayObject *row);
    // Draws an event icon side pixels square, its picture with it and its
    // badge in proportion, in the lower right corner.
    static void setIconSide(DisplayObject *icon, qreal side);

private:
    static QString codeOf(const QJsonObject &event);
    static Group *makeIcon(const QString &code, const QJsonObject &event, const QString &place);
    static void removeIcons(DisplayObject *row, const QString &name = {});

    QJsonObject m_events;
};
