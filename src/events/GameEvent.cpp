#include "events/GameEvent.h"
#include "support/JsonRead.h"

#include <QGraphicsItem>
#include <QGraphicsObject>
#include <QJsonValue>

void GameEvent::renderList(QGraphicsItem *row, const QString &place)
{
    // TODO: draw one badged icon per event into the row.
    Q_UNUSED(row);
    Q_UNUSED(place);
}

QString GameEvent::codeOf(const QJsonObject &event)
{
    const QJsonValue code = event.value(QLatin1String("code"));
    return JsonRead::id(code);
}

void GameEvent::updateOrAddEvent(const QJsonObject &event, QGraphicsItem *row, const QString &place)
{
    const QString code = codeOf(event);
    if (code.isEmpty())
        return;
    m_events.insert(code, event);
    renderList(row, place);
}

void GameEvent::removeEvent(const QJsonObject &event, QGraphicsItem *row)
{
    const QString code = codeOf(event);
    if (!m_events.contains(code))
        return;
    m_events.remove(code);
    if (!row)
        return;
    const QString name = QStringLiteral("event_") + code;
    for (QGraphicsItem *child : row->childItems()) {
        QGraphicsObject *icon = child->toGraphicsObject();
        if (icon && icon->objectName() == name) {
            icon->setParentItem(nullptr);
            icon->deleteLater();
        }
    }
}
