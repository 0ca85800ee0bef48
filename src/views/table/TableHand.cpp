// The player's side of a hand: the fanned cards and their selection, and the
// moves the player (or a run-out turn clock) sends.

#include "views/table/Table.h"

#include "CData.h"
#include "Config.h"
#include "components/UserWaitingTimer.h"
#include "socket/EventBodies.h"
#include "socket/ServerLink.h"
#include "socket/SocketLogic.h"
#include "support/JsonRead.h"
#include "views/base/ImageButton.h"
#include "views/stage/Picture.h"
#include "views/table/AutoLeftTable.h"
#include "views/table/OpenCardGroup.h"
#include "views/table/PlayRules.h"

#include <QJsonArray>

namespace {

// The result is empty when the value is missing or is no array, because toArray() then gives an
// empty array. Callers can loop over it without a check.
QStringList idsIn(const QJsonValue &list)
{
    QStringList out;
    for (const QJsonValue &v : list.toArray())
        out << JsonRead::id(v);
    return out;
}

// The order of "fcl" is the order of the fan: xoeBai and xoeBaiReArrange put the id at index i in
// slot i. The list is read from the model at each call, so a caller that needs one consistent view
// keeps its own copy.
QStringList handIds()
{
    return idsIn(CData::models.match.cardList.value(QLatin1String("fcl")));
}

// A hand card whose id is in "ecl" is marked "Lá ăn" and cannot be raised by selectForLayDown.
QStringList takenIds()
{
    return idsIn(CData::models.match.cardList.value(QLatin1String("ecl")));
}

// Shown by its own switch, whatever its parents show.
bool ownVisible(const QGraphicsItem *item)
{
    return item->parentItem() ? item->isVisibleTo(item->parentItem()) : item->isVisible();
}

// The handlers ask this as well as the stage, because the clock calls them directly and no real
// press has proved that the button was on offer.
bool usable(const QGraphicsItem *item)
{
    return ownVisible(item) && item->isEnabled();
}

QJsonValue tour()
{
    return CData::objTableInfo.value(QLatin1String("first"));
}

// A card's y is the whole record of its selection: 0 is down, anything else is raised. Code that
// moves a hand card must therefore leave y at 0 unless it means to select the card.
bool isRaised(const OpenCardGroup *card)
{
    return card->y() != 0;
}

} // namespace

// --- the hand ---------------------------------------------------------------

QList<OpenCardGroup *> Table::myCards() const
{
    // The list follows the child order of the group, which is the order of the fan. It is a
    // separate list, so callers may remove cards from the group while they walk it.
    QList<OpenCardGroup *> out;
    for (DisplayObject *child : m_myCardListGroup->displayChildren())
        if (auto *card = qobject_cast<OpenCardGroup *>(child))
            out << card;
    return out;
}

// The drawn card's notice wins over the taken one: an id that equals drawnId reads "Lá bốc" even
// when it is also in taken. The card is not added to the group here; the caller does that and
// places it.
OpenCardGroup *Table::newHandCard(const QString &id, const QStringList &taken, const QString &drawnId)
{
    const bool isTaken = taken.contains(id);
    const QString notice = id == drawnId ? QStringLiteral("Lá bốc") : isTaken ? QStringLiteral("Lá ăn") : QString();
    // Every hand card hears taps, so that its mode can change later.
    auto *card = new OpenCardGroup(
        id, true, [](OpenCardGroup *) {}, notice);
    // A taken card starts with the empty handler, so a tap on it does nothing until a change of
    // mode gives it another.
    if (!isTaken)
        card->clicked = {[this](OpenCardGroup *c) { cardClick(c); }};
    return card;
}

// Builds the fan only when no card is shown; with cards on the table it hands over to
// xoeBaiReArrange, which keeps the card objects that still belong. Either way the selection is
// dropped.
void Table::xoeBai(const QString &drawnId)
{
    if (!myCards().isEmpty()) {
        xoeBaiReArrange(drawnId);
        return;
    }
    cleanupMyCardList();
    CData::models.match.selectedCardId.clear();
    const QStringList fcl = handIds(), ecl = takenIds();
    // Cards overlap, each showing a strip of 30 scaled units. With a ratio of 2 the step is 60, so
    // the third card (i = 2) stands at x = 120.
    const qreal step = 30 * CData::ratio;
    for (qsizetype i = 0; i < fcl.size(); ++i) {
        OpenCardGroup *card = newHandCard(fcl.at(i), ecl, drawnId);
        card->setPos(i * step, 0);
        m_myCardListGroup->addChild(card);
    }
}

// Settles one slot after another, so that slots before i already hold the right cards. Hand A B C
// over shown cards B A D: A is found and stacked before B, B already fits, C is made and stacked
// before D, giving A B C D. The loop at the end then drops D.
void Table::xoeBaiReArrange(const QString &drawnId)
{
    CData::models.match.selectedCardId.clear();
    const QStringList fcl = handIds(), ecl = takenIds();
    const qreal step = 30 * CData::ratio;
    for (qsizetype i = 0; i < fcl.size(); ++i) {
        const QString &id = fcl.at(i);
        const QList<OpenCardGroup *> cards = myCards();
        OpenCardGroup *card = nullptr;
        // The search starts at i because earlier slots are settled. A repeated id thus finds its
        // own second card and does not take the first one again.
        for (qsizetype k = i; k < cards.size() && !card; ++k)
            if (cards.at(k)->cardId == id)
                card = cards.at(k);
        if (card) {
            // A card that stays loses its "Lá bốc" notice here; only a card made anew in this pass
            // can show it.
            card->showNotice(ecl.contains(id) ? QStringLiteral("Lá ăn") : QString());
        } else {
            card = newHandCard(id, ecl, drawnId);
            m_myCardListGroup->addChild(card);
        }
        // The children are read again because a new card was just appended at the end, and the
        // stacking must be judged against the list as it now stands.
        const QList<OpenCardGroup *> now = myCards();
        if (i < now.size() && now.at(i) != card)
            card->stackBefore(now.at(i));
        // Setting y to 0 also lowers a raised card, in step with the selectedCardId cleared at the
        // start.
        card->setPos(i * step, 0);
    }
    // Cards no longer in the hand sit after the hand's own.
    QList<OpenCardGroup *> cards = myCards();
    // Walking backwards meets the surplus cards first. Once the counts agree and a card of the
    // hand is reached, nothing further forward needs removing.
    for (qsizetype k = cards.size() - 1; k >= 0; --k) {
        OpenCardGroup *card = cards.at(k);
        if (fcl.contains(card->cardId) && myCards().size() == fcl.size())
            break;
        if (fcl.contains(card->cardId))
            continue;
        card->cleanup();
        // Leaving the group at once makes the next pass count one card fewer, while deleteLater
        // puts off the destruction to the event loop, so a handler of this card that is still
        // running can finish.
        m_myCardListGroup->removeChild(card);
        card->deleteLater();
    }
}

void Table::cleanupMyCardList()
{
    for (OpenCardGroup *card : myCards())
        card->cleanup();
    m_myCardListGroup->deleteChildren();
}

// Single choice, used for the discard: a tap on a raised card lowers it and clears the choice, a
// tap on another card moves the choice there. The raised card and selectedCardId change together,
// since the discard sends the id and not the position.
void Table::cardClick(OpenCardGroup *card)
{
    Match &match = CData::models.match;
    if (isRaised(card)) {
        card->setY(0);
        match.selectedCardId.clear();
        return;
    }
    for (OpenCardGroup *other : myCards())
        other->setY(0);
    // The y axis points down, so a negative y lifts the card: with a ratio of 2 it stands at -60.
    card->setY(-30 * CData::ratio);
    match.selectedCardId = card->cardId;
}

// Multiple choice, used for laying down and sending: each tap flips one card and leaves the others
// alone. The choice lives only in the raised cards, which raisedCardIds reads later;
// selectedCardId is not touched.
void Table::selectForLayDown(OpenCardGroup *card)
{
    if (takenIds().contains(card->cardId))
        return;
    card->setY(isRaised(card) ? 0 : -30 * CData::ratio);
    // Counted after the flip, so the captions already reflect this tap. With nothing raised they
    // turn to "Bỏ gửi" and "Bỏ hạ".
    const bool some = countSelectedCards() > 0;
    if (ownVisible(m_actionGiveCardButton))
        m_actionGiveCardButton->setText(some ? QStringLiteral("Gửi bài") : QStringLiteral("Bỏ gửi"));
    if (ownVisible(m_actionLaydownTrippleButton))
        m_actionLaydownTrippleButton->setText(some ? QStringLiteral("Hạ phỏm") : QStringLiteral("Bỏ hạ"));
}

// Switches the hand to multiple choice and starts it from the given ids: cards named there are
// raised, the rest lowered. Ids that are not in the hand have no effect.
void Table::selectMyCards(const QStringList &ids)
{
    const qreal raise = -30 * CData::ratio;
    for (OpenCardGroup *card : myCards()) {
        card->clicked = {[this](OpenCardGroup *c) { selectForLayDown(c); }};
        card->setY(ids.contains(card->cardId) ? raise : 0);
    }
}

// Returns the hand to single choice. Lowering the cards matters, because one left raised from the
// other mode would still be counted as selected.
void Table::myCardsHasCardClick()
{
    for (OpenCardGroup *card : myCards()) {
        card->clicked = {[this](OpenCardGroup *c) { cardClick(c); }};
        card->setY(0);
    }
}

int Table::countSelectedCards() const
{
    int n = 0;
    for (const OpenCardGroup *card : myCards())
        n += isRaised(card);
    return n;
}

// Ids come in the order of the fan, from left to right, and are empty when nothing is raised.
QStringList Table::raisedCardIds() const
{
    QStringList out;
    for (const OpenCardGroup *card : myCards())
        if (isRaised(card))
            out << card->cardId;
    return out;
}

// --- the moves --------------------------------------------------------------

void Table::movesOff(bool withU)
{
    // Draw, take and discard are always switched off together. The "Ù" button goes off only with
    // withU, which the lay-down and send handlers pass; after a draw, discard or take it is left
    // as it was.
    setActionBlockMoEnable(false);
    setActionBlockAnEnable(false);
    setActionBlockDanhEnable(false);
    if (withU)
        setActionBlockUEnable(false);
}

int Table::randomKey()
{
    m_randomKey = EventBodies::randomR();
    return m_randomKey;
}

// The body's "r" is stored before the event goes out, so m_randomKey already matches the move when
// anything comes back for it. A body without a numeric "r" leaves the previous key standing.
void Table::sendMove(const OutgoingEvent &event)
{
    const QJsonValue r = event.body.value(QLatin1String("r"));
    if (r.isDouble())
        m_randomKey = r.toInt();
    ServerLink::send(event);
}

// A null event means that the clock made the move. The difference goes to the server as 1 for a
// press or 0 for the clock, and to AutoLeftTable as a bool.
void Table::plate_open_card_button_clickHandler(StageEvent *event)
{
    // m_justClick is set while a move is being handled, so a second move started from within the
    // first is ignored. It must be reset on each way out, or later moves that test it would be
    // refused.
    if (m_justClick)
        return;
    if (!m_plate_open_card_button->isEnabled() && !ownVisible(m_plate_open_card_button))
        return;
    const bool pressed = event != nullptr;
    m_justClick = true;
    // The deck icon and the "Bốc" button both lead here, so both go off before the draw is sent.
    m_plate_open_card_button->setEnabled(false);
    m_actionOpenButton->setEnabled(false);
    movesOff(false);
    sendMove(EventBodies::draw(Config::MATCH_ACTION.MO, pressed ? 1 : 0, tour(), SocketLogic::tableLox()));
    AutoLeftTable::applyAction(pressed);
    m_justClick = false;
}

void Table::actionBlockButtonLeft_clickHandler(StageEvent *event)
{
    if (m_justClick || !usable(m_actionBlockButtonLeft))
        return;
    const bool pressed = event != nullptr;
    Match &match = CData::models.match;
    m_justClick = true;
    // Only a press needs a chosen card. The clock goes on with whatever selectedCardId holds, even
    // an empty id, so a run-out turn still sends its move.
    if (pressed && match.selectedCardId.isEmpty()) {
        addInstantMessage(QStringLiteral("Vui lòng chọn cây trong bài để ĐÁNH"));
        m_justClick = false;
        return;
    }
    m_isLeftCardByClick = pressed;
    sendMove(EventBodies::discard(Config::MATCH_ACTION.DANH, match.selectedCardId, pressed ? 1 : 0, tour(),
                                  SocketLogic::tableLox()));
    movesOff(false);
    hidePlate();
    m_justClick = false;
    AutoLeftTable::applyAction(pressed);
}

// The clock has no route to this handler, which is why it reports a player's action without
// looking at the event.
void Table::actionAnButton_clickHandler(StageEvent *)
{
    if (m_justClick)
        return;
    m_justClick = true;
    movesOff(false);
    hidePlate();
    AutoLeftTable::applyAction(true);
    sendMove(EventBodies::take(Config::MATCH_ACTION.AN, tour(), SocketLogic::tableLox()));
    m_justClick = false;
}

void Table::actionLaydownTrippleButton_clickHandler(StageEvent *event)
{
    if (m_justClick || !usable(m_actionLaydownTrippleButton))
        return;
    const bool pressed = event != nullptr;
    m_isLaydownTrippleByClick = pressed;
    m_justClick = true;
    movesOff(true);
    hideActionLaydownTrippleButton();
    // The selection is read from the raised cards at the moment of the press. Hiding the button
    // first does not disturb it, as the choice is kept in the cards.
    const QStringList raised = raisedCardIds();
    if (PlayRules::layDownOf(int(raised.size())) == PlayRules::LayDown::TooFew) {
        addInstantMessage(QStringLiteral("Chọn lá bài để hạ chưa đủ, vui lòng chọn lại!"));
        hidePlate();
        // With too few cards nothing is sent, and the button hidden above comes back so that the
        // player can choose again.
        showActionLaydownTrippleButton();
    } else if (const std::optional<OutgoingEvent> body =
                   EventBodies::layDown(Config::MATCH_ACTION.HA_DOVO, QJsonArray::fromStringList(raised),
                                        pressed ? 1 : 0, tour(), SocketLogic::tableLox())) {
        // This is reached only when layDown returned a body; without one, nothing is sent and the
        // plate is not hidden.
        sendMove(*body);
        hidePlate();
    }
    m_justClick = false;
    AutoLeftTable::applyAction(pressed);
}

void Table::actionGiveCardButton_clickHandler(StageEvent *event)
{
    if (m_justClick || !usable(m_actionGiveCardButton))
        return;
    const bool pressed = event != nullptr;
    m_isGiveCardByClick = pressed;
    m_justClick = true;
    movesOff(true);
    hideActionGiveCardButton();
    // An empty list is sent too: it is what the button stands for when no card is raised and its
    // caption reads "Bỏ gửi".
    sendMove(EventBodies::sendCards(Config::MATCH_ACTION.GUI_BAI, QJsonArray::fromStringList(raisedCardIds()),
                                    pressed ? 1 : 0, tour(), SocketLogic::tableLox()));
    hidePlate();
    m_justClick = false;
    AutoLeftTable::applyAction(pressed);
}

// This handler does not test m_justClick; the button is switched off first instead, before the
// move goes out.
void Table::actionUButton_clickHandler(StageEvent *)
{
    setActionBlockUEnable(false);
    AutoLeftTable::applyAction(true);
    sendMove(EventBodies::declareWin(Config::MATCH_ACTION.U, tour(), SocketLogic::tableLox()));
}

void Table::plate_show_cards_button_clickHandler(StageEvent *)
{
    if (m_justClick)
        return;
    m_justClick = true;
    sendMove(EventBodies::lookAtDeck(Config::MATCH_ACTION.XEM_NOC, tour(), SocketLogic::tableLox()));
    AutoLeftTable::applyAction(true);
    m_justClick = false;
}

// --- moves made by the clock ------------------------------------------------

void Table::startMoveClock(int seconds, ClockMove move, bool yourTurnCue)
{
    // The timer holds the callback for the whole countdown. The QPointer turns null if the table
    // is destroyed meanwhile, and the callback then does nothing.
    QPointer<Table> self(this);
    m_actionBlockWaitingTimer->startClock(
        seconds,
        [self, move] {
            if (self)
                self->clockMove(move);
        },
        yourTurnCue);
}

// The handlers are called without an event, which is how they know the clock from a press. Their
// own checks still apply, so a button that is no longer usable stops the discard, lay-down or
// send.
void Table::clockMove(ClockMove move)
{
    if (!PlayRules::clockMayMove(CData::models.match.currentMatchObj))
        return;
    switch (move) {
    case ClockMove::Draw:
        plate_open_card_button_clickHandler();
        break;
    case ClockMove::Discard:
        actionBlockButtonLeft_clickHandler();
        break;
    case ClockMove::LayDown:
        actionLaydownTrippleButton_clickHandler();
        break;
    case ClockMove::Send:
        actionGiveCardButton_clickHandler();
        break;
    // A clock may run only for show: it counts down and then makes no move.
    case ClockMove::None:
        break;
    }
}
