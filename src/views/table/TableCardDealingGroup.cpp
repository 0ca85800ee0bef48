#include "views/table/TableCardDealingGroup.h"

#include "Assets.h"
#include "CData.h"
#include "support/JsonRead.h"
#include "support/Once.h"
#include "views/base/ImageButton.h"
#include "views/stage/Picture.h"

TableCardDealingGroup::TableCardDealingGroup()
{
    const qreal r = CData::ratio;
    const qreal w = CData::screenWidth, h = CData::screenHeight;
    setSize(w, h);

    centerImage = newImage(Assets::getTexture(QStringLiteral("card200_0_6")), PACK_WIDTH, PACK_HEIGHT);
    centerImage->setPos((w - centerImage->width()) / 2, (h - centerImage->height()) / 2);
    centerImage->setZValue(PACK_LAYER);
    centerImage->setMouseEnabled(false);
    addChild(centerImage);

    auto button = [this](const QString &caption) {
        ImageButton *b = newTableActionButton(caption, BUTTON_WIDTH, BUTTON_HEIGHT, BUTTON_FONT);
        addChild(b);
        return b;
    };
    const qreal top = centerImage->y() - BUTTON_HEIGHT * r;
    startDealingButton = button(QStringLiteral("Chia bài"));
    startDealingButton->setPos((w - startDealingButton->width()) / 2, top);
    swapSeatButton = button(QStringLiteral("Bốc chỗ"));
    swapSeatButton->setPos(startDealingButton->x() + startDealingButton->width() + BUTTON_GAP * r, top);
    if (hostWithPot()) {
        splitPotButton = button(QStringLiteral("Chia gà"));
        splitPotButton->setPos(startDealingButton->x() - BUTTON_GAP * r - splitPotButton->width(), top);
        splitPotButton->onClick([this] { splitPot_clickHandler(); }, this);
    }

    startDealingButton->onClick(once([this] { startDealing_clickHandler(); }), this);
    swapSeatButton->onClick([this] { swapSeat_clickHandler(); }, this);
}

bool TableCardDealingGroup::hostWithPot()
{
    const auto &m = CData::models.match.currentMatchObj;
    if (!m)
        return false;
    const QString own = JsonRead::id(CData::userHandshakeData.value(QLatin1String("uid")));
    return JsonRead::number(m->value(QLatin1String("pv"))).value_or(0) > 0 && !own.isEmpty() &&
           JsonRead::id(m->value(QLatin1String("hostid"))) == own;
}

void TableCardDealingGroup::showStartDealingButton(int players)
{
    startDealingButton->setVisible(true);
    startDealingButton->setEnabled(true);
    swapSeatButton->setVisible(players > 2);
    swapSeatButton->setEnabled(true);
}

void TableCardDealingGroup::hideStartDealingButton()
{
    startDealingButton->setVisible(false);
    swapSeatButton->setVisible(false);
}

void TableCardDealingGroup::showSplitPotButton()
{
    if (splitPotButton)
        splitPotButton->setVisible(hostWithPot());
}

void TableCardDealingGroup::hideSplitPotButton()
{
    if (splitPotButton)
        splitPotButton->setVisible(false);
}

// The requests behind the buttons come with the deal itself.
void TableCardDealingGroup::startDealing_clickHandler() {}

void TableCardDealingGroup::swapSeat_clickHandler() {}

void TableCardDealingGroup::splitPot_clickHandler() {}

void TableCardDealingGroup::startDealingAction(int) {}
