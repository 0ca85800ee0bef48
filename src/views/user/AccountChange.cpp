/*
 * Spreads a changed name or avatar by reading both back from CData::userHandshakeData, so the
 * caller must store the new value there before calling applied(). The local views are redrawn
 * first, then relay() sends the same values through the server link. ChangePlayerName and
 * UserAvatar both end a successful change here.
 */
#include "views/user/AccountChange.h"

#include "CData.h"
#include "V.h"
#include "socket/ServerLink.h"
#include "support/JsonRead.h"
#include "views/regions/Regions.h"
#include "views/rooms/Rooms.h"
#include "views/table/Table.h"

#include <QJsonArray>

void AccountChange::applied()
{
    const QJsonObject &me = CData::userHandshakeData;
    const QString uid = JsonRead::id(me.value(QLatin1String("uid")));
    const QString name = JsonRead::text(me.value(QLatin1String("uname")));
    const QString avatar = JsonRead::text(me.value(QLatin1String("avatar")));
    Regions::render_UserInfo();
    Rooms::render_UserInfo();
    // There may be no table view, while the two strips above are redrawn either way.
    if (V::tableView) {
        V::tableView->showUserInfo();
        V::tableView->updateAccountAvatarChanged(uid, name, avatar);
    }
    relay();
}

void AccountChange::relay()
{
    const auto &match = CData::models.match.currentMatchObj;
    if (!match)
        return;
    const QJsonObject &me = CData::userHandshakeData;
    const QString uid = JsonRead::id(me.value(QLatin1String("uid")));
    const QJsonObject data{
        {QStringLiteral("from"), uid},
        {QStringLiteral("from_name"), JsonRead::text(me.value(QLatin1String("uname")))},
        {QStringLiteral("from_avatar"), JsonRead::text(me.value(QLatin1String("avatar")))},
        {QStringLiteral("action"), QStringLiteral("account_avatar_changed")},
    };
    // A missing or non-array "ops" gives an empty list and sends nothing. With uid "7" and seats
    // "7", "", "9", one message goes out, to "9".
    for (const QJsonValue v : match->value(QLatin1String("ops")).toArray()) {
        const QString to = JsonRead::id(v);
        // An empty seat entry is nobody to tell.
        if (to.isEmpty() || to == uid)
            continue;
        ServerLink::send(QStringLiteral("send data"), {{QStringLiteral("r_id"), to}, {QStringLiteral("data"), data}});
    }
}
