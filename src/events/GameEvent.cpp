#include "events/GameEvent.h"

void GameEvent::renderList(QGraphicsItem *row, const QString &place)
{
    // TODO: draw one badged icon per event into the row.
    Q_UNUSED(row);
    Q_UNUSED(place);
}
