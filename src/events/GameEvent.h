#pragma once

#include <QJsonObject>
#include <QString>

class QGraphicsItem;

// The promotional events of the session and their icons in the screens' rows.
class GameEvent
{
public:
    GameEvent() = default;

    // Replaces the whole map of event code to event record.
    void setGameEventList(const QJsonObject &events) { m_events = events; }
    const QJsonObject &gameEventList() const { return m_events; }

    // Redraws the event icons at the front of the row; place is "region",
    // "room" or "table".
    void renderList(QGraphicsItem *row, const QString &place = QStringLiteral("region"));
    // Stores the record under its code and redraws the row's icons.
    void updateOrAddEvent(const QJsonObject &event, QGraphicsItem *row, const QString &place);
    // Forgets the event of the record's code and takes its icon off the row.
    void removeEvent(const QJsonObject &event, QGraphicsItem *row);

private:
    static QString codeOf(const QJsonObject &event);

    QJsonObject m_events;
};
