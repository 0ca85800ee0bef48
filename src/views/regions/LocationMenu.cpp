/*
 * Lays out a pop-up with a tile per location of a region and turns a tap into a join request. The
 * constructor sizes the form from the number of locations and places what makeTile returns, and
 * each tile's click leads to location_clickHandler. Player counts come from the lobby's shared
 * state, not from the region record passed in.
 */
#include "views/regions/LocationMenu.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "V.h"
#include "socket/ServerLink.h"
#include "support/Clock.h"
#include "views/regions/LobbyLink.h"
#include "views/stage/Box.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <cmath>

namespace {
constexpr qreal kTileW = 190;
constexpr qreal kTileH = 96;
constexpr qreal kGap = 16;
constexpr int kPerRow = 3;
} // namespace

int LocationMenu::playerCount(const QString &locationId)
{
    const QJsonArray known = CData::regionsViewState.data.value(QStringLiteral("locations")).toArray();
    for (const QJsonValue &v : known) {
        const QJsonObject location = v.toObject();
        if (location.value(QStringLiteral("id")).toString() != locationId)
            continue;
        // The count may be a number or a string: 12 and "12" both give 12. A negative, missing or
        // unreadable one gives -1, which makeTile shows as a dash.
        const QJsonValue cp = location.value(QStringLiteral("cp"));
        if (cp.isDouble() && std::isfinite(cp.toDouble()) && cp.toDouble() >= 0)
            return int(cp.toDouble());
        bool ok = false;
        const int n = cp.toString().toInt(&ok);
        return ok && n >= 0 ? n : -1;
    }
    return -1;
}

LocationMenu::LocationMenu(const QJsonObject &region, const QString &title)
{
    const qreal r = CData::ratio;
    const QJsonArray locations = region.value(QStringLiteral("locations")).toArray();
    // At least one tile's room is kept, so a region without locations still gives a form of
    // sensible size.
    const int n = std::max<int>(1, int(locations.size()));
    const int columns = std::min(n, kPerRow);
    // Rounds up: 5 locations give 3 columns and (5 + 2) / 3 = 2 rows, so before scaling the form
    // is 634 wide and 294 high.
    const int rows = (n + kPerRow - 1) / kPerRow;
    const qreal W = (columns * kTileW + (columns + 1) * kGap) * r;
    const qreal H = (50 + 14 + rows * kTileH + (rows - 1) * kGap + 22) * r;
    setSize(std::max<qreal>(W, 360 * r), H);
    renderBasic(title.isEmpty() ? region.value(QStringLiteral("n")).toString() : title, this, true);

    // Centres the columns in the real width, which may be the 360 minimum: a single tile starts at
    // (360 - 190) / 2 = 85 before scaling.
    const qreal left = (width() - (columns * kTileW + (columns - 1) * kGap) * r) / 2;
    for (int i = 0; i < locations.size(); ++i) {
        const QJsonObject location = locations.at(i).toObject();
        Group *tile = makeTile(location, kTileW * r, kTileH * r);
        // The tile at i = 4 falls in column 1 of row 1, so it sits 206 right of the first and 112
        // below it, before scaling.
        tile->setPos(left + (i % kPerRow) * (kTileW + kGap) * r, (50 + 14 + (i / kPerRow) * (kTileH + kGap)) * r);
        addChild(tile);
        m_tiles.append(tile);
    }
    haveMouseDownOutsideClose();
}

Group *LocationMenu::makeTile(const QJsonObject &location, qreal width, qreal height)
{
    const qreal r = CData::ratio;
    auto *tile = new Group;
    tile->setSize(width, height);
    tile->setHitWholeBox(true);
    tile->setButtonMode(true);
    tile->setPressFade(true);

    Box *face = newRect(0x00451D, 0xE1BA0B, 3, 12, 12, 0, 0, 0, 0);
    face->setGradientTo(0x0B2E14);
    // The face, name and count take no mouse input, which leaves the tap to the tile beneath them.
    face->setMouseEnabled(false);
    tile->addChild(face);

    Label *name = newLabel2(location.value(QStringLiteral("n")).toString(), 0, 22, QStringLiteral("bold"),
                            0xFFFFFF, QStringLiteral("middle"), QStringLiteral("center"));
    name->setFontFamily(QStringLiteral("Morvane"));
    name->setMaxDisplayedLines(1);
    name->setMaxWidth(width - 16 * r);
    name->setHorizontalCenter(0);
    name->setTop(14 * r);
    name->setMouseEnabled(false);
    tile->addChild(name);

    const QString id = location.value(QStringLiteral("id")).toString();
    const int players = playerCount(id);
    auto *count = new HGroup;
    count->setGap(6 * r);
    count->setHorizontalCenter(0);
    count->setBottom(14 * r);
    count->setMouseEnabled(false);
    count->addChild(newImage(Assets::getTexture(QStringLiteral("icon_user_playing")), 26, 26));
    count->addChild(newLabel2(players >= 0 ? QString::number(players) : QStringLiteral("—"), 0, 18,
                              QStringLiteral("bold"), 0xFFFF00));
    tile->addChild(count);

    tile->onClick([this, id] { location_clickHandler(id); }, this);
    return tile;
}

void LocationMenu::location_clickHandler(const QString &locationId)
{
    // Without an id there is nothing to join, so the menu stays open.
    if (locationId.isEmpty())
        return;
    CPopUp::removePopUp(this);
    V::showLoadingDialog();
    LobbyLink::watchWaitDialog();
    // The call belongs to the application and holds its own copy of the id, because this menu has
    // just been taken down and the join must not depend on it.
    Clock::callLater(QCoreApplication::instance(), JOIN_DELAY_MS, [locationId] {
        ServerLink::send(QStringLiteral("join location web"), QJsonObject{{QStringLiteral("id"), locationId}});
    });
}
