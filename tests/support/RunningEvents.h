#pragma once

#include "Assets.h"
#include "CData.h"
#include "events/GameEvent.h"

#include <QBuffer>
#include <QJsonObject>

// Two running events, "nap_the_x2" and "ban6", whose pictures come at once
// from the textures, for the lobby's and the rooms' headers.
inline void runTwoEvents()
{
    Assets::setFetcher([](const QString &url, QObject *, Assets::FetchDone done) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Assets::getTexture(url.contains("x2") ? "icon_gift_code" : "icon_event").save(&buffer, "PNG");
        done(true, bytes);
    });
    delete CData::gameEvent;
    CData::gameEvent = new GameEvent;
    CData::gameEvent->setGameEventList(
        {{"nap_the_x2", QJsonObject{{"code", "nap_the_x2"},
                                    {"avatar", "http://p.test/x2.png"},
                                    {"inumber", QJsonObject{{"region", 3}, {"room", 1}}}}},
         {"ban6", QJsonObject{{"code", "ban6"},
                              {"avatar", "http://p.test/b6.png"},
                              {"inumber", QJsonObject{{"region", 0}, {"room", 2}}}}}});
}

// The sandbox's three running events: the two above and "daily".
inline void runThreeEvents()
{
    runTwoEvents();
    QJsonObject events = CData::gameEvent->gameEventList();
    events.insert(
        "daily",
        QJsonObject{{"code", "daily"}, {"avatar", "http://p.test/daily.png"}, {"inumber", QJsonObject{{"region", 1}}}});
    CData::gameEvent->setGameEventList(events);
}
