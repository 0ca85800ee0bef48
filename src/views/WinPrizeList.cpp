#include "views/WinPrizeList.h"

#include "CData.h"
#include "Config.h"
#include "components/UserWaitingTimer.h"
#include "socket/EventBodies.h"
#include "socket/ServerLink.h"
#include "views/base/ImageButton.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/table/Table.h"

WinPrizeList::WinPrizeList()
{
    const qreal r = CData::ratio;
    setSize(BASE_WIDTH * r, BASE_HEIGHT * r);
    addChild(newRect(0x423129, 0xFFFFFF, 2, 10, 10, 0, 0, 0, 0, 0.9));

    lblTitle = newLabel2(QStringLiteral("Chọn cước ù"), 36, 20, QStringLiteral("bold"), 0xFFFF00,
                         QStringLiteral("middle"), QStringLiteral("center"));
    lblTitle->setLeft(10 * r);
    lblTitle->setRight(60 * r);
    lblTitle->setTop(4 * r);
    addChild(lblTitle);

    waitingTimer = new UserWaitingTimer;
    waitingTimer->setTop(2 * r);
    waitingTimer->setRight(6 * r);
    addChild(waitingTimer);

    winPrizeSelectionMessage = newLabel2(QString(), 36, 18, QStringLiteral("bold"), 0xFFFFFF, QStringLiteral("middle"),
                                         QStringLiteral("center"));
    winPrizeSelectionMessage->setLeft(10 * r);
    winPrizeSelectionMessage->setRight(10 * r);
    winPrizeSelectionMessage->setTop(42 * r);
    winPrizeSelectionMessage->setMaxDisplayedLines(1);
    addChild(winPrizeSelectionMessage);

    xuongButton = newTableActionButton(QStringLiteral("Xướng"), 120, 40, 20);
    xuongButton->setHorizontalCenter(0);
    xuongButton->setBottom(8 * r);
    xuongButton->setButtonMode(true);
    xuongButton->onClick([this] { xuong_clickHandler(); }, this);
    // Enabled once a category is chosen.
    xuongButton->setEnabled(false);
    addChild(xuongButton);
}

void WinPrizeList::initialize()
{
    BasicGroup::initialize();
    m_timerListener = waitingTimer->addEventListener(
        UserWaitingTimer::TIMER_COMPLETED, [this](StageEvent &) { xuong_clickHandler(); }, this);
}

void WinPrizeList::stopListening()
{
    waitingTimer->removeEventListener(m_timerListener);
    m_timerListener = 0;
    waitingTimer->stopClock();
}

void WinPrizeList::xuong_clickHandler()
{
    if (m_discarded)
        return;
    stopListening();
    const QString announcement = winPrizeSelectionMessage->text();
    if (announcement.isEmpty())
        return;
    const QString chosen = CData::models.match.cuocU;
    winPrizeSelectionMessage->setText(QString());
    setVisible(false);
    m_discarded = true;
    if (tableView)
        tableView->hideWinPrize();
    ServerLink::send(EventBodies::winCategories(Config::MATCH_ACTION.XUONG, announcement, chosen,
                                                CData::objTableInfo.value(QLatin1String("first"))));
    CData::models.match.cuocU.clear();
}

void WinPrizeList::discard()
{
    m_discarded = true;
    stopListening();
    xuongButton->setEnabled(false);
}
