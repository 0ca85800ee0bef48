// Between hands: the dealing overlay's part of the table, the seat draw's
// result and a spectator's start of play.

#include "views/table/Table.h"

#include "CData.h"
#include "Config.h"
#include "views/stage/Group.h"
#include "views/table/TableCardDealingGroup.h"
#include "views/table/UserPlaying.h"

void Table::removeStartDealingListener()
{
    m_user0->removeTimerCompletedEvent(m_startDealing);
    m_startDealing = 0;
}

void Table::swapSeats(const QJsonArray &cards)
{
    if (m_tableCardDealingGroup)
        m_tableCardDealingGroup->swapSeats(cards);
}

void Table::batDauChoiViewer()
{
    if (auto &match = CData::models.match.currentMatchObj)
        match->insert(QStringLiteral("status"), Config::MATCH_STATUS.DANG_CHOI);
    clearCloth();
    m_plateGroup->setVisible(false);
    CData::models.match.cardList = {{QStringLiteral("fcl"), QJsonArray()}, {QStringLiteral("ecl"), QJsonArray()}};
    resetAllCardListEatLeft();
}
