/*
 * Fills a friend row whose optional parts follow the record. The name and coin lines stay with the
 * row; bindData adds or drops the invite button and the state line, while the join button, once
 * made, is just shown or hidden. The record is kept in info, and a click on the join button takes
 * the table id from there.
 */
#include "components/FriendOnlineItem.h"

#include "Assets.h"
#include "CData.h"
#include "Common.h"
#include "V.h"
#include "components/ColoredButton.h"
#include "socket/ServerLink.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/regions/LobbyLink.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/table/Table.h"

namespace {
// Works out at 4 + 36 + 6 = 46 base units, so the text starts to the right of the avatar.
constexpr qreal kTextLeft = 4 + FriendOnlineItem::AVATAR_SIZE + 6;
constexpr qreal kJoinWidth = 64;
constexpr qreal kJoinHeight = 24;
} // namespace

FriendOnlineItem::FriendOnlineItem(qreal width) : PeopleRow(width, AVATAR_SIZE)
{
    const qreal r = CData::ratio;
    m_name = newLabel2(QString(), 0, 14, QStringLiteral("bold"), 0x000000);
    m_name->setMaxDisplayedLines(1);
    // AVATAR_SIZE + 10 is 46 again, the text's left edge, so the name may run to the row's right
    // edge: a 300 pixel row at ratio 1 leaves it 254.
    m_name->setMaxWidth(width - (AVATAR_SIZE + 10) * r);
    m_name->setPos(kTextLeft * r, 0);
    m_name->setMouseEnabled(false);
    addChild(m_name);
    m_coin = newLabel2(QString(), 0, 11, QStringLiteral("normal"), 0x6B3A0A);
    m_coin->setMaxDisplayedLines(1);
    m_coin->setPos(kTextLeft * r, 17 * r);
    m_coin->setMouseEnabled(false);
    addChild(m_coin);
}

void FriendOnlineItem::bindData(const QJsonObject &friendRow, bool withInvite)
{
    const qreal r = CData::ratio;
    info = friendRow;
    // A row that already has the button keeps it, so a refill adds no second button or click
    // handler.
    if (withInvite && !m_invite) {
        m_invite = newImage(Assets::getTexture(QStringLiteral("icon_invite")), INVITE_SIZE, INVITE_SIZE);
        m_invite->setButtonMode(true);
        m_invite->setPressFade(true);
        m_invite->setHitWholeBox(true);
        // 6 + 64 + 6 = 76 base units put the icon left of the join button's place, which stays
        // reserved even when no join button shows.
        m_invite->setRight((6 + kJoinWidth + 6) * r);
        m_invite->setVerticalCenter(0);
        m_invite->addEventListener(QStringLiteral("click"), [this](StageEvent &e) {
            keepClick(e);
            emit inviteClicked();
        });
        addChild(m_invite);
    } else if (!withInvite) {
        deleteChild(m_invite);
    }
    m_name->setText(JsonRead::text(info.value(QLatin1String("n"))));
    m_coin->setText(QStringLiteral("Số bảo: ") + Common::formatVND(info.value(QLatin1String("cc"))));

    const QString tableName = JsonRead::text(info.value(QLatin1String("tn")));
    const bool online = JsonTruth::isTruthy(info.value(QLatin1String("ol")));
    if (!tableName.isEmpty() || online) {
        if (!m_state) {
            m_state = newLabel2(QString(), 0, 11, QStringLiteral("normal"), 0x1D7A1D);
            m_state->setMaxDisplayedLines(1);
            // Takes off 46 for the text's start, 64 for the join button and 12 for spacing, 122 in
            // all: a 300 pixel row at ratio 1 leaves 178.
            m_state->setMaxWidth(width() - (kTextLeft + kJoinWidth + 12) * r);
            m_state->setPos(kTextLeft * r, 31 * r);
            m_state->setMouseEnabled(false);
            addChild(m_state);
        }
        m_state->setText(tableName.isEmpty() ? QStringLiteral("Đang online")
                                             : QStringLiteral("Đang chơi: ") + tableName);
        setRowHeight(HEIGHT * r);
    } else {
        deleteChild(m_state);
        setRowHeight(SHORT_HEIGHT * r);
    }
    updateActionButton(JsonRead::id(info.value(QLatin1String("table_id"))));
    reloadAvatar();
}

void FriendOnlineItem::updateActionButton(const QString &tableId)
{
    // Made when first needed: most friends sit at no table.
    if (!m_join && !tableId.isEmpty()) {
        const qreal r = CData::ratio;
        m_join = new ColoredButton;
        m_join->text = JOIN_CAPTION;
        m_join->baseFontSize = 11;
        m_join->bgColor = 0x2B720D;
        m_join->baseCornerRadius = 4;
        m_join->setSize(kJoinWidth * r, kJoinHeight * r);
        m_join->setRight(6 * r);
        m_join->setVerticalCenter(0);
        m_join->addEventListener(QStringLiteral("click"), [this](StageEvent &e) {
            keepClick(e);
            join_clickHandler();
        });
        addChild(m_join);
    }
    if (m_join)
        m_join->setVisible(!tableId.isEmpty());
}

bool FriendOnlineItem::isJoinShown() const
{
    // Visibility is asked relative to the row, so a hidden row or list does not make the button
    // count as not shown.
    return m_join && m_join->isVisibleTo(this);
}

void FriendOnlineItem::join_clickHandler()
{
    // Read at click time, because the row may have been refilled with another friend since the
    // button was made.
    const QString tableId = JsonRead::id(info.value(QLatin1String("table_id")));
    if (tableId.isEmpty())
        return;
    if (V::tableView && JsonRead::id(CData::objTableInfo.value(QLatin1String("id"))) == tableId)
        return;
    V::showLoadingDialog();
    // The seat comes as the push "table", a refusal as "play now" type 1.
    LobbyLink::watchWaitDialog();
    // The table id goes out as the record's own JSON value, not in the text form used for the
    // comparison above.
    ServerLink::send(QStringLiteral("play now"), {{QStringLiteral("ispwf"), true},
                                                  {QStringLiteral("table_id"), info.value(QLatin1String("table_id"))}});
}
