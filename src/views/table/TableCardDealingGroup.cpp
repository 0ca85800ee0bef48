/*
 * Lays out the pack and its buttons, sends the requests behind them and flies cards from the
 * centre to the seats. A press disables the buttons, shows the loading dialog and sends through
 * ServerLink; the handlers move no card themselves. The flights start separately, through
 * startDealingAction and swapSeats. Match data and seat positions are read from CData at the time
 * of use, and the current table from V::tableView. The overlay can be gone before an answer comes,
 * so callbacks that touch it hold a QPointer and test it first.
 */
#include "views/table/TableCardDealingGroup.h"

#include "Assets.h"
#include "CData.h"
#include "Common.h"
#include "Config.h"
#include "V.h"
#include "components/AutoScaleBitmapImage.h"
#include "socket/EventBodies.h"
#include "socket/ServerLink.h"
#include "socket/SocketLogic.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/Dialog.h"
#include "views/base/ImageButton.h"
#include "views/stage/Picture.h"
#include "views/stage/Tween.h"
#include "views/table/CardGeometry.h"
#include "views/table/Table.h"
#include "views/table/UserPlaying.h"

#include <QAbstractAnimation>
#include <QPointer>
#include <algorithm>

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
    // Scaled by the ratio, this puts the button row one button height above the top edge of the
    // pack.
    const qreal top = centerImage->y() - BUTTON_HEIGHT * r;
    startDealingButton = button(QStringLiteral("Chia bài"));
    startDealingButton->setPos((w - startDealingButton->width()) / 2, top);
    swapSeatButton = button(QStringLiteral("Bốc chỗ"));
    swapSeatButton->setPos(startDealingButton->x() + startDealingButton->width() + BUTTON_GAP * r, top);
    // Decided once, at construction: showSplitPotButton can show or hide this button later but
    // never creates it.
    if (hostWithPot()) {
        splitPotButton = button(QStringLiteral("Chia gà"));
        splitPotButton->setPos(startDealingButton->x() - BUTTON_GAP * r - splitPotButton->width(), top);
        splitPotButton->onClick([this] { splitPot_clickHandler(); }, this);
    }

    startDealingButton->onClick([this] { startDealing_clickHandler(); }, this);
    swapSeatButton->onClick([this] { swapSeat_clickHandler(); }, this);
}

// Reads the current match on each call, so the result follows a changing pot or host. A match
// without a usable "pv" counts as a pot of 0. The test for an empty own id matters because two
// missing ids would otherwise compare equal and make the player host.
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
    // Null after startDealingAction has removed the button, while swapSeatButton is never cleared
    // by this class and goes unchecked.
    if (startDealingButton) {
        startDealingButton->setVisible(true);
        startDealingButton->setEnabled(true);
    }
    swapSeatButton->setVisible(players > 2);
    swapSeatButton->setEnabled(true);
}

void TableCardDealingGroup::hideStartDealingButton()
{
    if (startDealingButton)
        startDealingButton->setVisible(false);
    swapSeatButton->setVisible(false);
}

void TableCardDealingGroup::showSplitPotButton()
{
    // Asks hostWithPot again, since pot and host may have changed after the button was made.
    if (splitPotButton)
        splitPotButton->setVisible(hostWithPot());
}

void TableCardDealingGroup::hideSplitPotButton()
{
    if (splitPotButton)
        splitPotButton->setVisible(false);
}

QString TableCardDealingGroup::swapSeatWaitText(int seconds)
{
    return QStringLiteral("Không thể bốc chỗ liên tục được.\nVui lòng bốc chỗ sau ") +
           Common::secondsToMinuteAndSeconds(seconds) + QStringLiteral(" nữa!");
}

void TableCardDealingGroup::setButtonsEnabled(bool enabled)
{
    for (ImageButton *b : {startDealingButton, swapSeatButton, splitPotButton})
        if (b)
            b->setEnabled(enabled);
}

void TableCardDealingGroup::startDealing_clickHandler()
{
    // The flag is never reset here, so a press and the deal clock together still yield one
    // request.
    if (m_dealRequested)
        return;
    m_dealRequested = true;
    setButtonsEnabled(false);
    QPointer<Table> table = V::tableView;
    // Cancels the table's timer for the automatic deal, so it doesn't fire after the request is
    // already under way.
    if (table)
        table->removeStartDealingListener();
    V::showLoadingDialog();
    // The table sends it: the overlay may be replaced meanwhile.
    QObject *owner = table ? static_cast<QObject *>(table) : this;
    Clock::callLater(owner, DEAL_REQUEST_DELAY_MS, [table] {
        // A table being left deals no more.
        if (table && (table->isLeaving() || table->isLeft()))
            return;
        // The reply's content is ignored and the callback captures nothing, so it works even when
        // overlay and table are gone.
        ServerLink::send(EventBodies::startHand(Config::MATCH_ACTION.BAT_DAU,
                                                CData::objTableInfo.value(QLatin1String("first")),
                                                SocketLogic::tableLox()),
                         [](const QJsonValue &) { V::hideLoadingDialog(); });
    });
}

void TableCardDealingGroup::swapSeat_clickHandler()
{
    // A positive result is the number of seconds still to wait; the player then gets the notice
    // instead of the question.
    if (const int left = CData::checkAllowSwapSeat(); left > 0) {
        Dialog::showInfoDialog(nullptr, swapSeatWaitText(left));
        return;
    }
    const QPointer<TableCardDealingGroup> self(this);
    // The overlay's questions are about its table: they close with it.
    Table::askAboutShownTable(SWAP_SEAT_QUESTION, [self] {
        if (!self)
            return;
        self->setButtonsEnabled(false);
        V::showLoadingDialog();
        ServerLink::send(EventBodies::seatDraw(SocketLogic::tableLox()));
    });
}

void TableCardDealingGroup::splitPot_clickHandler()
{
    const QPointer<TableCardDealingGroup> self(this);
    Table::askAboutShownTable(
        SPLIT_POT_QUESTION, [self] {
            if (!self)
                return;
            self->setButtonsEnabled(false);
            V::showLoadingDialog();
            ServerLink::send(
                EventBodies::splitPot(CData::objTableInfo.value(QLatin1String("id")), SocketLogic::tableLox()),
                [self](const QJsonValue &reply) {
                    // Comes before the test of self, so the loading dialog closes even if the
                    // overlay was replaced while waiting.
                    V::hideLoadingDialog();
                    if (!self)
                        return;
                    // A reply that isn't an object, or has no "data", gives an empty object here,
                    // so the lookup of "s" stays harmless.
                    const QJsonObject data = reply.toObject().value(QLatin1String("data")).toObject();
                    if (JsonTruth::isTruthy(data.value(QLatin1String("s")))) {
                        self->hideSplitPotButton();
                        if (Table *table = V::tableView)
                            table->hideSplitPotButton();
                    }
                    // These two come back whatever the answer was. The deal button may have been
                    // removed by startDealingAction in the meantime, hence the null test.
                    for (ImageButton *b : {self->startDealingButton, self->swapSeatButton})
                        if (b)
                            b->setEnabled(true);
                });
        });
}

// Gives the card's top left corner: seat 0 is at the bottom, 1 right, 2 top, 3 left, and any other
// number gives the origin. With a screen width of 1000, ratio 1 and a card 43.5 wide, seat 1 gets
// x = 1000 - 90 - 43.5 = 866.5.
QPointF TableCardDealingGroup::getTargetPoint(int seat, qreal width, qreal height)
{
    const qreal W = CData::screenWidth, H = CData::screenHeight, inset = DEAL_TARGET_INSET * CData::ratio;
    switch (seat) {
    case 0:
        return {W / 2 - width / 2, H - height - inset};
    case 1:
        return {W - inset - width, H / 2 - height / 2};
    case 2:
        return {W / 2 - width / 2, inset};
    case 3:
        return {inset, H / 2 - height / 2};
    default:
        return {0, 0};
    }
}

// Steps down from start, wrapping at 0, and stops once count cards are placed. With four players,
// start 1 and count 8 the order is 1, 0, 3, 2, 1, 0, 3, 2; with only seats 0 and 2 taken, start 0
// and count 4 it is 0, 2, 0, 2.
QList<int> TableCardDealingGroup::dealOrder(int start, int count)
{
    const QStringList &seats = CData::models.match.accountPositions;
    QList<int> order;
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < 4 && order.size() < count; ++k) {
            // C++ keeps the sign in %, so 4 is added to bring negatives into 0..3: start -1 with k
            // = 0 gives -1, then 3.
            const int seat = ((start - k) % 4 + 4) % 4;
            if (!seats.value(seat).isEmpty())
                order << seat;
        }
    }
    return order;
}

void TableCardDealingGroup::startDealingAction(int players)
{
    // The field is nulled at once while deletion waits for the event loop, so the other methods
    // already skip the button.
    if (startDealingButton) {
        removeChild(startDealingButton);
        startDealingButton->deleteLater();
        startDealingButton = nullptr;
    }
    const Match &match = CData::models.match;
    const auto &m = match.currentMatchObj;
    QString first = m ? JsonRead::id(m->value(QLatin1String("winid"))) : QString();
    if (first.isEmpty() && m)
        first = JsonRead::id(m->value(QLatin1String("hostid")));
    // With neither winner nor host known, -1 makes dealOrder begin at seat 3.
    const int start = first.isEmpty() ? -1 : match.getPositionIndexById(first);

    // Drops the pack from layer 10 to 8, below the flying cards on layer 9, which would otherwise
    // start out hidden behind it.
    centerImage->setZValue(PACK_DEALING_LAYER);
    // Only the cards that have a seat to go to are dealt.
    const QList<int> order = dealOrder(start, 2 * std::max(players, 0));
    // Each card leaves as the one before it lands. For four players that is eight cards: the last
    // leaves at 7 * 300 = 2100 ms and lands at 2400 ms.
    for (qsizetype k = 0; k < order.size(); ++k)
        dealCard(order.at(k), int(k) * DEAL_FLIGHT_MS);
}

Picture *TableCardDealingGroup::dealCard(int seat, int delayMs)
{
    Picture *card = newImage(Assets::getTexture(QStringLiteral("card200_0_1")), DEAL_CARD_WIDTH, DEAL_CARD_HEIGHT);
    card->setMouseEnabled(false);
    card->setZValue(DEAL_CARD_LAYER);
    // The card waits at the centre, over the pack, until its delay has passed.
    card->setPos((width() - card->width()) / 2, (height() - card->height()) / 2);
    addChild(card);
    cards << card;
    Tween::to(card, {{QStringLiteral("pos"), getTargetPoint(seat, card->width(), card->height())}}, DEAL_FLIGHT_MS,
              QEasingCurve::OutQuad, delayMs);
    return card;
}

// No delay is passed on, so all drawn cards fly at the same time.
void TableCardDealingGroup::swapSeats(const QJsonArray &drawn)
{
    for (const QJsonValue &card : drawn)
        swapSeat(card.toObject());
}

void TableCardDealingGroup::swapSeat(const QJsonObject &card)
{
    auto *face = new AutoScaleBitmapImage(
        Assets::getTexture(CardGeometry::faceName(JsonRead::id(card.value(QLatin1String("card_id"))))),
        CardGeometry::CARD_WIDTH, CardGeometry::CARD_HEIGHT);
    face->setMouseEnabled(false);
    face->setZValue(DEAL_CARD_LAYER);
    // On the table, above the overlay: the snapshot that follows a seat draw
    // replaces the overlay at once.
    Table *table = V::tableView;
    DisplayObject *layer = table ? static_cast<DisplayObject *>(table) : this;
    // The card's parent is the table or, without one, this overlay, so both ends of the flight are
    // converted to that parent's coordinates.
    const QPointF centre = mapToItem(layer, QPointF((width() - face->width()) / 2, (height() - face->height()) / 2));
    // Fallback when there is no table, no owner id or no seat found: the card flies to the
    // overlay's top left corner.
    QPointF target = mapToItem(layer, QPointF(0, 0));
    const QString owner = JsonRead::id(card.value(QLatin1String("account_id")));
    if (const UserPlaying *seat = table && !owner.isEmpty()
                                      ? table->getUserByIndex(CData::models.match.getPositionIndexById(owner))
                                      : nullptr)
        target = seat->mapToItem(layer, QPointF(0, 0));
    if (table)
        table->addElement(face);
    else
        addChild(face);
    face->setPos(centre);
    QAbstractAnimation *flight = Tween::to(face, {{QStringLiteral("pos"), target}}, SEAT_DRAW_FLIGHT_MS);
    // The callbacks use face as context and capture only face, not this, so the card finishes its
    // stay after the overlay is replaced. It is removed about 2000 ms after the start: 1000 of
    // flight, 1000 at the seat.
    QObject::connect(flight, &QAbstractAnimation::finished, face, [face] {
        Clock::callLater(face, SEAT_DRAW_STAY_MS, [face] {
            face->setVisible(false);
            face->removeFromParent();
            face->deleteLater();
        });
    });
}
