/*
 * Builds the row at a fixed height on top of InviteRow, then fills the name from the record's n
 * and loads the avatar from the address in a.
 */
#include "components/FBFriendInviteItem.h"

#include "Assets.h"
#include "CData.h"
#include "support/JsonRead.h"
#include "views/stage/Picture.h"

FBFriendInviteItem::FBFriendInviteItem(qreal width) : InviteRow(width, AVATAR_SIZE, 12, false)
{
    setRowHeight(HEIGHT * CData::ratio);
}

void FBFriendInviteItem::bindData(const QJsonObject &record)
{
    info = record;
    setName(JsonRead::text(info.value(QLatin1String("n"))));
    setRowHeight(HEIGHT * CData::ratio);
    const QString url = JsonRead::text(info.value(QLatin1String("a")));
    if (!url.isEmpty())
        Assets::ImageLoaderWithUrl(url, avatar());
}
