/*
 * Turns a friend record into a row with a name, two optional lines and a check box. bindData can
 * run again on the same row, so both of its paths settle the optional lines and the check box's
 * visibility.
 */
#include "components/FriendInviteItem.h"

#include "CData.h"
#include "Common.h"
#include "V.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/stage/CheckBox.h"
#include "views/stage/Label.h"
#include "views/table/Table.h"

FriendInviteItem::FriendInviteItem(qreal width) : InviteRow(width, AVATAR_SIZE, 12, true)
{
    setRowHeight(HEIGHT * CData::ratio);
}

void FriendInviteItem::bindData(const QJsonObject &friendRow)
{
    info = friendRow;
    setName(JsonRead::text(info.value(QLatin1String("n"))));
    setRowHeight(HEIGHT * CData::ratio);
    if (!JsonRead::isPresent(info.value(QLatin1String("cc")))) {
        deleteChild(m_coin);
        deleteChild(m_place);
        checkBox->setVisible(true);
        return;
    }
    // m_coin and m_place are made and dropped together, so testing one answers for both.
    if (!m_coin) {
        m_coin = addLine(20, 10, 0x6B3A0A);
        m_place = addLine(33, 10, BLUE);
    }
    m_coin->setText(QStringLiteral("Số bảo: ") + Common::formatVND(info.value(QLatin1String("cc"))));
    const QString tableName = JsonRead::text(info.value(QLatin1String("tn")));
    // A table name wins over the online flag: with tn filled in, ol is not looked at.
    if (!tableName.isEmpty()) {
        m_place->setText(QStringLiteral("Đang chơi: ") + tableName);
        m_place->setColor(BLUE);
    } else if (JsonTruth::isTruthy(info.value(QLatin1String("ol")))) {
        m_place->setText(QStringLiteral("Đang online"));
        m_place->setColor(BLUE);
    } else {
        m_place->setText(QStringLiteral("Đang offline"));
        m_place->setColor(RED);
    }
    // A friend at the player's own table cannot be invited there.
    const QString tableId = JsonRead::id(info.value(QLatin1String("table_id")));
    // The box is hidden only when the friend has a table id, a table view exists and the two ids
    // match.
    checkBox->setVisible(tableId.isEmpty() || !V::tableView ||
                         JsonRead::id(CData::objTableInfo.value(QLatin1String("id"))) != tableId);
    reloadAvatar();
}
