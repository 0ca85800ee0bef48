/*
 * Fills a checkable row with a player's avatar, name and coin text. setData can run again on the
 * same row: the texts are replaced, while the coin line is created once and reused.
 */
#include "components/InvitePeopleRowItem.h"

#include "Assets.h"
#include "CData.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

InvitePeopleRowItem::InvitePeopleRowItem() : InviteRow(0, AVATAR_SIZE, 14, false)
{
    setRowHeight(HEIGHT * CData::ratio);
}

void InvitePeopleRowItem::setData(const QString &avatarUrl, const QString &name, const QString &coinText)
{
    info = QJsonObject{{QStringLiteral("id"), account_id}, {QStringLiteral("a"), avatarUrl}};
    if (Assets::isAvatarBlocked(avatarUrl)) {
        avatar()->setSource(Assets::getTexture(QStringLiteral("avatar_blocked")));
    } else {
        // The plain picture stands until the player's own comes; a failed load leaves it.
        if (!avatar()->hasSource())
            avatar()->setSource(Assets::getTexture(QStringLiteral("avatar")));
        Assets::ImageLoaderWithUrl1(avatarUrl, avatar());
    }
    setName(name);
    // The first call fixes the line's maximum width from the row's width at that moment; later
    // calls change only its text.
    if (!m_coin)
        m_coin = addLine(24, 12, 0x6B3A0A);
    m_coin->setText(coinText + QStringLiteral(" Bảo"));
}
