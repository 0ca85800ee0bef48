#include "views/WinPrizeResult.h"

#include "CData.h"
#include "views/base/ImageButton.h"
#include "views/stage/Box.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"

WinPrizeResult::WinPrizeResult()
{
    const qreal r = CData::ratio;
    groupMessage = new Group;
    groupMessage->setSize(360 * r, 60 * r);
    groupMessage->addChild(newRect(0x000000, 0xF6C44F, 2, 8, 8, 0, 0, 0, 0, 0.7));
    winPrizeMessage = newLabel2(QString(), 0, 16, QStringLiteral("bold"), 0xFFFF00, QStringLiteral("middle"),
                                QStringLiteral("center"));
    winPrizeMessage->setLeft(8 * r);
    winPrizeMessage->setRight(8 * r);
    winPrizeMessage->setVerticalCenter(0);
    winPrizeMessage->setMaxDisplayedLines(3);
    groupMessage->addChild(winPrizeMessage);
    addChild(groupMessage);

    buttonGroup = new HGroup;
    buttonGroup->setGap(10 * r);
    buttonGroup->setHorizontalCenter(0);
    buttonGroup->setTop(64 * r);
    hideButton = newTableActionButton(QStringLiteral("Ẩn"), 90, 36, 18);
    hideButton->onClick([this] { hide_clickHandler(); }, this);
    buttonGroup->addChild(hideButton);
    addChild(buttonGroup);
}

void WinPrizeResult::hide_clickHandler()
{
    winPrizeMessage->setText(QString());
    setVisible(false);
}
