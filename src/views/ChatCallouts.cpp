/*
 * Shows chat messages on the table screen through the two function slots of CData that install()
 * fills. Both entry points ask currentTable() first and do nothing when it gives null. A callout
 * goes through three steps: it is placed by its sender's seat position, slides for MOVE_MS, then
 * rests for STAY_MS before it is taken off the table and deleted.
 */
#include "views/ChatCallouts.h"

#include "CData.h"
#include "V.h"
#include "components/ChatCalloutsMessage.h"
#include "support/Clock.h"
#include "views/ChatMinimized.h"
#include "views/stage/Tween.h"
#include "views/table/Table.h"
#include "views/table/UserPlaying.h"

#include <QAbstractAnimation>
#include <QPointer>

void ChatCallouts::install()
{
    CData::showChatCallout = [](const QString &message, const QString &uid) { showCallout(message, uid); };
    CData::showChatLine = &ChatCallouts::showLine;
}

Table *ChatCallouts::currentTable()
{
    if (V::currentView != QLatin1String("TableView"))
        return nullptr;
    return V::tableView.data();
}

ChatCalloutsMessage *ChatCallouts::showCallout(const QString &message, const QString &uid)
{
    Table *table = currentTable();
    if (!table || uid.isEmpty())
        return nullptr;
    const int position = CData::models.match.getPositionIndexById(uid);
    const UserPlaying *seat = table->getUserByIndex(position);
    if (!seat)
        return nullptr;
    // The callout becomes a child of the table, so the seat's rectangle is needed in the table's
    // coordinates.
    const QRectF s = seat->mapRectToItem(table, seat->boundingRect());
    const qreal d = CData::ratioDistance();

    auto *callout = new ChatCalloutsMessage(message, 0x000000, 24, 0xFFFFFF, 1);
    // Added before its width is read, so that the positions below use the width it has on the
    // table.
    table->addElement(callout);
    const qreal w = callout->width();
    const qreal centreX = (table->width() - w) / 2;
    QPointF start;
    qreal moveY = 0;
    switch (position) {
    case 0:
        start = {centreX, s.top()};
        moveY = -120 * d;
        break;
    case 1:
        // The right edge ends half a seat's width from the screen's edge: with a screen of 800, a
        // seat of 100 and a callout of 150, x is 800 - 50 - 150 = 600.
        start = {CData::screenWidth - s.width() / 2 - w, s.top()};
        moveY = -50 * d;
        break;
    case 2:
        start = {centreX, s.center().y()};
        moveY = 50 * d;
        break;
    default:
        start = {s.center().x(), s.top()};
        moveY = -50 * d;
        break;
    }
    callout->setPos(start);
    QPointer<Table> tableGuard(table);
    QAbstractAnimation *move =
        Tween::to(callout, {{QStringLiteral("y"), start.y() + moveY}}, MOVE_MS, QEasingCurve::OutQuad);
    QObject::connect(move, &QAbstractAnimation::finished, callout, [callout, tableGuard] {
        // The table may be destroyed during the stay, hence the guard; the child test keeps a
        // callout that was already taken off from being removed again.
        Clock::callLater(callout, STAY_MS, [callout, tableGuard] {
            if (tableGuard && tableGuard->containsChild(callout)) {
                tableGuard->removeChild(callout);
                callout->deleteLater();
            }
        });
    });
    return callout;
}

void ChatCallouts::showLine(const QString &user, const QString &text)
{
    Table *table = currentTable();
    if (!table || !table->chatMinimized())
        return;
    if (!user.isEmpty())
        table->chatMinimized()->showUserMessage(user, text);
    else
        table->chatMinimized()->showSystemMessage(text);
}
