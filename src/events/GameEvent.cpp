/*
 * Keeps the session's event records by code and mirrors them as icons in header rows that the
 * caller passes in. An icon's name, prefix plus code, is its only tie to its event: rows are
 * searched by it and a tap reads the code back from it. updateOrAddEvent() and removeEvent()
 * change the map and the row together, and a null entry counts as no event in both. A tap asks the
 * server for the details and shows them in a dialog.
 */
#include "events/GameEvent.h"

#include "Assets.h"
#include "CData.h"
#include "V.h"
#include "socket/EventBodies.h"
#include "socket/ServerLink.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/stage/Box.h"
#include "views/stage/Group.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

#include <QLoggingCategory>
#include <cmath>

Q_LOGGING_CATEGORY(lcGameEvent, "keldora.events")

QString GameEvent::codeOf(const QJsonObject &event)
{
    return JsonRead::id(event.value(QLatin1String("code")));
}

// At a table, an event bound to another table by its tid shows no badge; one without a tid counts
// at every table. Otherwise the number is the entry for the place in "inumber", so {"room": 3}
// gives 3 for "room" and 0 for "region", as does a value that is no integer.
int GameEvent::badgeNumber(const QJsonObject &event, const QString &place)
{
    if (place == QLatin1String("table")) {
        const QString tid = JsonRead::id(event.value(QLatin1String("tid")));
        if (!tid.isEmpty() && tid != JsonRead::id(CData::objTableInfo.value(QLatin1String("id"))))
            return 0;
    }
    const QJsonValue n = event.value(QLatin1String("inumber")).toObject().value(place);
    return int(JsonRead::integer(n).value_or(0));
}

// Joins both texts with an empty line between them; when one is empty the other stands alone,
// without the gap.
QString GameEvent::detailText(const QJsonObject &event)
{
    const QString info = JsonRead::text(event.value(QLatin1String("info")));
    const QString des = JsonRead::text(event.value(QLatin1String("des")));
    if (des.isEmpty())
        return info;
    return info.isEmpty() ? des : info + QStringLiteral("\n\n") + des;
}

QList<DisplayObject *> GameEvent::iconsOf(const DisplayObject *row)
{
    QList<DisplayObject *> icons;
    if (row)
        for (DisplayObject *child : row->displayChildren())
            if (child->name().startsWith(ICON_PREFIX))
                icons << child;
    return icons;
}

void GameEvent::setIconSide(DisplayObject *icon, qreal side)
{
    // The width is the divisor below, so an icon without one is left alone.
    if (!icon || icon->width() <= 0 || (icon->width() == side && icon->height() == side))
        return;
    const qreal k = side / icon->width();
    icon->setSize(side, side);
    for (DisplayObject *part : icon->displayChildren()) {
        if (qobject_cast<Picture *>(part)) {
            part->setSize(side, side);
        } else {
            // The badge is scaled, not resized, so its label shrinks with it. From side 60 to 30,
            // k is 0.5: a badge 20 wide at scale 1 gets scale 0.5 and lies at 30 - 20 * 0.5 = 20.
            // Because k multiplies the present scale, going back to 60 restores scale 1 and
            // position 40.
            part->setScale(part->scale() * k);
            part->setPos(side - part->width() * part->scale(), side - part->height() * part->scale());
        }
    }
}

Group *GameEvent::makeIcon(const QString &code, const QJsonObject &event, const QString &place)
{
    const qreal r = CData::ratio;
    // Rounded down to whole pixels: 50 at ratio 1.25 is 62.5 and becomes 62.
    const qreal side = std::floor((place == QLatin1String("region") ? REGION_ICON_SIZE : ICON_SIZE) * r);
    auto *icon = new Group;
    icon->setName(ICON_PREFIX + code);
    icon->setSize(side, side);
    icon->setHitWholeBox(true);
    icon->setButtonMode(true);

    auto *picture = new Picture;
    picture->setSize(side, side);
    picture->setSmooth(true);
    // The picture, the badge and its label take no mouse input; the click handler sits on the
    // group, whose whole box is hit.
    picture->setMouseEnabled(false);
    icon->addChild(picture);
    const QString avatar = JsonRead::text(event.value(QLatin1String("avatar")));
    if (!avatar.isEmpty())
        Assets::ImageLoaderWithUrl2(avatar, picture);

    const int number = badgeNumber(event, place);
    if (number > 0) {
        const qreal b = BADGE_SIZE * r;
        auto *badge = new Box;
        badge->setFillColor(0xFF0000);
        badge->setRadius(5 * r, 5 * r);
        badge->setSize(b, b);
        badge->setPos(side - b, side - b);
        badge->setMouseEnabled(false);
        auto *label = new Label(QString::number(number));
        label->setFontSize(14 * r);
        label->setColor(0xFFFFFF);
        label->setTextAlign(QStringLiteral("center"));
        label->setVerticalAlign(QStringLiteral("middle"));
        label->setMaxDisplayedLines(1);
        label->setSize(b, b);
        label->setMouseEnabled(false);
        badge->addChild(label);
        icon->addChild(badge);
    }
    icon->onClick([icon] { eventClick(icon); }, icon);
    return icon;
}

// With an empty name this takes out every event icon of the row, otherwise just those with that
// exact name. The row must not be null.
void GameEvent::removeIcons(DisplayObject *row, const QString &name)
{
    for (DisplayObject *child : row->displayChildren()) {
        const bool match = name.isEmpty() ? child->name().startsWith(ICON_PREFIX) : child->name() == name;
        if (!match)
            continue;
        for (DisplayObject *part : child->displayChildren())
            if (auto *picture = qobject_cast<Picture *>(part))
                picture->clearSource();
        row->removeChild(child);
        child->deleteLater();
    }
}

void GameEvent::renderList(DisplayObject *row, const QString &place)
{
    if (!row)
        return;
    removeIcons(row);
    for (auto it = m_events.constBegin(); it != m_events.constEnd(); ++it) {
        if (!it.value().isObject())
            continue;
        // Each icon goes in at the front, so the row shows the codes in reverse of the map's
        // sorted order: a, b, c appear as c, b, a.
        row->addChildAt(makeIcon(it.key(), it.value().toObject(), place), 0);
    }
}

void GameEvent::updateOrAddEvent(const QJsonObject &event, DisplayObject *row, const QString &place)
{
    const QString code = codeOf(event);
    if (code.isEmpty()) {
        qCWarning(lcGameEvent) << "event record without a code dropped";
        return;
    }
    // Read before the insert, which would make each event look known. A removed event has a null
    // entry and so counts as new; its icon is already off the row and one insertion is enough.
    const bool known = m_events.value(code).isObject();
    m_events.insert(code, event);
    if (!row)
        return;
    if (known)
        renderList(row, place);
    else
        row->addChildAt(makeIcon(code, event, place), 0);
}

// The row is searched before anything changes, since the record is dropped only together with its
// icon. The entry becomes null instead of going away, and renderList() skips it.
void GameEvent::removeEvent(const QJsonObject &event, DisplayObject *row)
{
    const QString code = codeOf(event);
    if (code.isEmpty() || !row || !m_events.value(code).isObject())
        return;
    const QString name = ICON_PREFIX + code;
    bool found = false;
    for (DisplayObject *child : row->displayChildren())
        found = found || child->name() == name;
    if (!found)
        return;
    removeIcons(row, name);
    m_events.insert(code, QJsonValue::Null);
}

void GameEvent::eventClick(const DisplayObject *icon)
{
    if (!icon || !icon->name().startsWith(ICON_PREFIX))
        return;
    const QString code = icon->name().mid(ICON_PREFIX.size());
    V::showLoadingDialog();
    // The handler captures nothing, so the icon may be gone when the reply comes. It takes the
    // wait dialog down before looking at the body, so a refused or malformed reply does not leave
    // it up.
    const bool sent = ServerLink::send(EventBodies::eventDetail(code), [](const QJsonValue &body) {
        V::hideLoadingDialog();
        const QJsonObject data = body.toObject().value(QLatin1String("data")).toObject();
        const QJsonValue event = data.value(QLatin1String("event"));
        if (!JsonTruth::isTruthy(data.value(QLatin1String("s"))) || !event.isObject())
            return;
        Dialog::showInfoDialog(nullptr, detailText(event.toObject()));
    });
    // Without a link no reply will take the wait dialog down.
    if (!sent)
        V::hideLoadingDialog();
}
