// The table screen's seat mapping, its rebuilds from a snapshot and the
// cards on the cloth: the registry, the anchors, the newest discard, melds,
// masks and revealed hands.
#include "views/table/Table.h"

#include "CData.h"
#include "Common.h"
#include "Config.h"
#include "base/Vibration.h"
#include "components/FindableGroup.h"
#include "components/UserWaitingTimer.h"
#include "support/Clock.h"
#include "support/JsonRead.h"
#include "support/JsonTruth.h"
#include "views/ChatMinimized.h"
#include "views/base/ImageButton.h"
#include "views/stage/Label.h"
#include "views/stage/Tween.h"
#include "views/stage/VGroup.h"
#include "views/table/CardGeometry.h"
#include "views/table/HouseRules.h"
#include "views/table/OpenCardGroup.h"
#include "views/table/PileLevelling.h"
#include "views/table/SeatMapping.h"
#include "views/table/TableCardDealingGroup.h"
#include "views/table/UserPlaying.h"

#include <QLoggingCategory>
#include <cmath>

Q_LOGGING_CATEGORY(lcTableRebuild, "keldora.table.rebuild")

namespace {

// Callers must allow for an empty result: where the id is matched against the host or the player
// on turn, an empty one is ruled out first, so that two missing ids do not count as the same
// player.
QString ownUid()
{
    return JsonRead::id(CData::userHandshakeData.value(QLatin1String("uid")));
}

// Keeps the order of the list and drops entries without a readable id. A value that is not an
// array gives an empty list, which callers take as "no meld" or "no cards" and skip.
QStringList idsOf(const QJsonValue &list)
{
    QStringList out;
    for (const QJsonValue v : list.toArray())
        if (const QString id = JsonRead::id(v); !id.isEmpty())
            out << id;
    return out;
}

// A result's mask text: the points are left out when they are 0 or 200.
QString resultText(const QJsonObject &result)
{
    const QString text = JsonRead::text(result.value(QLatin1String("kqt")));
    const std::optional<double> p = JsonRead::number(result.value(QLatin1String("p")));
    if (!p || *p == 0 || *p == 200)
        return text;
    return text + QLatin1Char('\n') + JsonRead::numberText(*p) + QStringLiteral(" điểm");
}

// Beat of both polls for the newest discard: the queue of waiting changes and the check whether
// the previous card has landed.
constexpr int NEWEST_CARD_CHECK_MS = 100;
const QString STATE_NOT_PLAYING = QStringLiteral("stateNotPlaying");
const QString STATE_DEALING = QStringLiteral("stateDealing");
const QString STATE_PLAYING = QStringLiteral("statePlaying");

// The deck's count; -1 leaves it as it is.
int countOf(const QJsonValue &pcc)
{
    return int(JsonRead::integer(pcc).value_or(-1));
}

} // namespace

// --- the three rebuilds ------------------------------------------------------

void Table::showMatch(const QJsonObject &m, Done callback)
{
    // rebuild comes first because finishRebuild applies currentState() again, and that state is
    // chosen in rebuild. The callback is handed to endStep last, once the seats and the score are
    // in place.
    rebuild(Rebuild::Match, m);
    finishRebuild(m);
    endStep(QStringLiteral("showMatch"), m, std::move(callback));
}

void Table::showMatchIfNeeded(const QJsonObject &m, Done callback)
{
    const auto &current = CData::models.match.currentMatchObj;
    // With the same players nothing is rebuilt, and the stored match object stays the old one
    // instead of m. endStep still runs either way, so the caller's callback is not lost when there
    // was no work.
    if (!current || !SeatMapping::samePlayers(*current, m)) {
        rebuild(Rebuild::MatchIfNeeded, m);
        finishRebuild(m);
    }
    endStep(QStringLiteral("showMatchIfNeeded"), m, std::move(callback));
}

void Table::showCurrentMatch(const QJsonObject &m, const QJsonValue &acl, const QJsonValue &cl, const QJsonValue &ca,
                             const QJsonValue &pcc, Done callback)
{
    rebuild(Rebuild::CurrentMatch, m);

    // Needs the seats mapped by rebuild, since each entry is placed by its account's position. It
    // must also come before showCurrentAction, which may level the discard piles filled here.
    showSeatCards(acl.toArray());
    if (cl.isObject()) {
        CData::models.match.cardList = cl.toObject();
        xoeBai();
    }
    // All buttons go off first. showCurrentAction then turns on just those of the awaited move,
    // and without an action object none is left showing.
    setDovoActionBlockParams(false, false, false, false);
    hideActionGiveCardButton();
    hideActionLaydownTrippleButton();
    if (ca.isObject())
        showCurrentAction(ca.toObject(), pcc, m);
    finishRebuild(m);
    endStep(QStringLiteral("showCurrentMatch"), m, std::move(callback));
}

void Table::finishRebuild(const QJsonObject &m)
{
    const QJsonValue st = m.value(QLatin1String("st"));
    if (JsonRead::isPresent(st))
        updateScorePlaying(true, {{QStringLiteral("data"), st}});
    else
        updateScorePlaying(false);
    // rebuild applied this state before the seats were mapped. Here it is applied once more with
    // the seats known and, for a running match, the cards laid.
    changeState(currentState());
}

// Common part of the three rebuilds: clears what the previous match left, chooses the state, then
// maps the seats. The clearing has to come before mapSeats, which fills only what the new record
// holds.
void Table::rebuild(Rebuild kind, const QJsonObject &m)
{
    Match &match = CData::models.match;
    const int players = int(m.value(QLatin1String("ops")).toArray().size());

    m_autoMoveCard = CData::autoMoveCard;
    cleanupRemainHandCards();
    match.currentMatchObj = m;
    resetAllCardListEatLeft();
    m_actionBlockChauRia = false;
    hideSplitPotButton();
    // For the current match these two are hidden by showCurrentMatch itself, after the cards are
    // laid.
    if (kind != Rebuild::CurrentMatch) {
        hideActionLaydownTrippleButton();
        hideActionGiveCardButton();
    }
    if (HouseRules::playsPot())
        m_potValue->setText(Common::formatVND(m.value(QLatin1String("pv"))));
    hideWinPrize();
    stopAllWaitingSpin();

    delete m_tableCardDealingGroup;
    // The running hand is laid afresh from the snapshot, so the old cards are deleted here. The
    // newest card is forgotten before that: a change still waiting for it sees a new epoch and
    // ends without touching the cards.
    if (kind == Rebuild::CurrentMatch) {
        forgetNewestCard();
        openCardListReset();
    }
    // The dealing overlay belongs to a match with at least two players whose cards are not on the
    // cloth yet. A running hand goes straight to the playing state.
    if (players >= 2 && kind != Rebuild::CurrentMatch) {
        auto *overlay = new TableCardDealingGroup;
        m_tableCardDealingGroup = overlay;
        // Below the instant messages and the chat, which stay above it; what
        // was added on top since (letters, labels, flying cards) stays too.
        const int messages = int(childItems().indexOf(m_instantMessages));
        // With the messages at index 6 the overlay takes 6 and they move above it. If they are not
        // among the children, the index is two below the end, so 5 children give 3, and never less
        // than 0.
        addChildAt(overlay, messages >= 0 ? messages : std::max(0, numChildren() - 2));
        changeState(STATE_DEALING);
    } else {
        // Reached for a running hand or for fewer than two players: one player gives
        // stateNotPlaying whatever the kind, two or more give statePlaying.
        changeState(players >= 2 ? STATE_PLAYING : STATE_NOT_PLAYING);
    }

    forgetNewestCard();
    // Reset in full because mapSeats writes a position only when someone sits there. Without this,
    // the id of a player who left would still be found at the old seat.
    match.accountPositions = QStringList(4, QString());
    match.yourIndex = match.bottomIndex = match.soloIndex = -1;
    m_currentTurnUserId.clear();
    CData::models.account.isBiBao = false;
    cleanupMyCardList();
    cleanupWinCardList();
    cleanupMyWinCardList();
    closePotCardList_clickHandler();

    mapSeats(kind, m);
}

// Turns the server's order of players into the four places on the screen and then, for a full
// match rebuild, starts the deal clock and the dealing controls. The other two kinds return early,
// after the seats.
void Table::mapSeats(Rebuild kind, const QJsonObject &m)
{
    Match &match = CData::models.match;
    const QJsonArray ops = m.value(QLatin1String("ops")).toArray();
    const QJsonArray opsinfo = m.value(QLatin1String("opsinfo")).toArray();
    const QString own = ownUid();
    const SeatMapping map = SeatMapping::map(ops, opsinfo, own);
    match.yourIndex = map.yourIndex;
    match.bottomIndex = map.bottomIndex;
    match.soloIndex = map.soloIndex;
    m_actionBlockChauRia = map.isSpectator();

    for (int position = 0; position < 4; ++position) {
        UserPlaying *seat = m_users.at(position);
        // position counts places on the screen, with 0 at the bottom, while server indexes
        // opsinfo. A negative value means an empty place: its seat is hidden and its user_id
        // cleared, so no earlier player stays attached to it.
        const int server = map.serverSeat[position];
        if (server < 0) {
            seat->setInVisible();
            seat->user_id.clear();
            continue;
        }
        match.accountPositions[position] = map.accountIds[position];
        seat->setVisible(true);
        seat->stopUserWaitingTimer();
        seat->renderInfo(opsinfo.at(server).toObject());
    }
    if (map.accountIds[0].isEmpty())
        qCDebug(lcTableRebuild) << "a match record without a player at the bottom:" << ops;

    const QString host = JsonRead::id(m.value(QLatin1String("hostid")));
    const bool seated = !map.isSpectator();
    const bool ownHost = seated && !own.isEmpty() && own == host;
    const int status = int(JsonRead::integer(m.value(QLatin1String("s"))).value_or(0));
    const int players = int(ops.size());
    TableCardDealingGroup *overlay = m_tableCardDealingGroup;

    // A running hand needs no deal clock or dealing button. What remains is the player's own
    // status from the record, as rebuild has just set isBiBao to false. A spectator has no record
    // of their own, hence the test for seated.
    if (kind == Rebuild::CurrentMatch) {
        if (seated) {
            const QJsonObject record = opsinfo.at(map.yourIndex).toObject();
            if (JsonRead::integer(record.value(QLatin1String("status"))) == Config::OPPONENT_STATUS.BI_BAO)
                CData::models.account.isBiBao = true;
        }
        return;
    }
    if (kind == Rebuild::MatchIfNeeded) {
        if (overlay)
            overlay->hideStartDealingButton();
        return;
    }

    // The host of a match that has not begun gets the split pot button even when alone, but the
    // dealing button only with a second player.
    if (ownHost && status == Config::MATCH_STATUS.CHUA_CHOI) {
        if (overlay && players >= 2) {
            overlay->showStartDealingButton(players);
            Vibration::vibrate();
        }
        showSplitPotButton();
    } else if (overlay) {
        overlay->hideStartDealingButton();
    }

    // The deal clocks, whatever the match's state.
    const int seconds = Config::MATCH_WAIT.CHIA_BAI;
    // One clock at most runs for the host. The host's own screen shows it at the bottom and deals
    // when it ends; a spectator may see the host at the bottom too, but without dealing. Otherwise
    // it runs at place 1 to 3, and a host found nowhere gives -1 and no clock.
    if (ownHost && players >= 2) {
        m_user0->startUserWaitingTimer(seconds, {}, true);
        hookStartDealing();
    } else if (!seated && !host.isEmpty() && match.accountPositions.value(0) == host) {
        m_user0->startUserWaitingTimer(seconds);
    } else if (const int at = match.getPositionIndexById(host); at >= 1) {
        m_users.at(at)->startUserWaitingTimer(seconds);
    }

    if (status == Config::MATCH_STATUS.DANG_CHIA_BAI && overlay)
        overlay->startDealingAction(players);
    // Comes last so that it overrides the button the host branch may have shown. The clock started
    // above is not affected.
    if (isTournament() && overlay)
        overlay->hideStartDealingButton();
}

// At most one listener: a second rebuild before the clock ends (as "match
// changed" does, stopping no clock) would deal twice.
void Table::hookStartDealing()
{
    m_user0->removeTimerCompletedEvent(m_startDealing);
    // The returned id is kept so that the next hook, or startDealing itself, can take this
    // listener off again.
    m_startDealing = m_user0->userWaitingTimer->addEventListener(
        UserWaitingTimer::TIMER_COMPLETED, [this](StageEvent &) { startDealing(); }, this);
}

// --- the cards of a running hand --------------------------------------------

void Table::showSeatCards(const QJsonArray &acl)
{
    // Each entry is laid in a fixed order: discards, melds, then taken cards. The order matters
    // because a card id already on the cloth is refused later, so a card in both a meld and the
    // taken list is shown in the meld.
    const Match &match = CData::models.match;
    const QString own = ownUid();
    QPointer<OpenCardGroup> newest;
    std::optional<double> newestTime;

    for (const QJsonValue &value : acl) {
        const QJsonObject entry = value.toObject();
        const QString uid = JsonRead::id(entry.value(QLatin1String("uid")));
        // An entry without an account, or for one not at a mapped place, is skipped whole.
        const int s = uid.isEmpty() ? -1 : match.getPositionIndexById(uid);
        if (s < 0)
            continue;
        UserPlaying *seat = m_users.at(s);

        const QJsonArray cll = entry.value(QLatin1String("cll")).toArray();
        for (const QJsonValue &d : cll) {
            const QJsonObject discard = d.toObject();
            const QString id = JsonRead::id(discard.value(QLatin1String("card_id")));
            if (id.isEmpty() || findOpenCard(id)) {
                qCWarning(lcTableRebuild) << "discard dropped: no card id, or already on the cloth:" << discard;
                continue;
            }
            // The pile's length before the push is the new card's place in it: the first discard
            // gets 0, the third gets 2.
            const int j = int(seat->cll.size());
            auto *card = new OpenCardGroup(id, false);
            card->setName(toOpenCardId(id));
            const QPointF home = OpenCardGroup::getCalculatedPosition(s, CardGeometry::PILE_LEFT, j);
            card->setPos(home);
            // changeNewestCard relies on this point. A previous card without one is not sent home;
            // the change simply ends.
            card->originPoint = home;
            card->positionUserIndex = s;
            card->positionUserType = CardGeometry::PILE_LEFT;
            card->positionIndex = j;
            card->setZValue(getLeftDepth(s));
            const int cardIndex = int(JsonRead::integer(discard.value(QLatin1String("card_index"))).value_or(0));
            openCardListAdd(card, cardIndex);
            seat->pushToCardListLeft({id, cardIndex, uid});
            // The newest is the greatest time; a discard without one only
            // when it comes first.
            const std::optional<double> time = JsonRead::number(discard.value(QLatin1String("time")));
            // Traced with times none, 5, 3, 5: the first card is taken because there is none yet,
            // 5 replaces it because no time is held, 3 is smaller, and the last 5 is not greater.
            // The second card stays the newest.
            if (!newest || (time && (!newestTime || *time > *newestTime))) {
                newest = card;
                newestTime = time;
            }
        }
        // Run once the seat's whole pile is in, so the cards are placed again with the final pile
        // known.
        repositionAllOpenCardAtUser(s, CardGeometry::PILE_LEFT);

        for (const QJsonValue &meld : entry.value(QLatin1String("ph")).toArray()) {
            const QStringList ids = idsOf(meld);
            if (!ids.isEmpty())
                layMeldAtSeat(s, ids, false);
        }

        // The player's own taken cards are in the hand.
        if (uid == own && match.yourIndex >= 0)
            continue;
        // At the side places 1 and 3 the taken cards run downwards; at 0 and 2 they run to the
        // right. The card with index 2 lies two steps of m_openCardDistance from the seat's
        // anchor.
        const bool down = s == 1 || s == 3;
        for (const QJsonValue &t : entry.value(QLatin1String("cle")).toArray()) {
            const QJsonObject taken = t.toObject();
            const QString id = JsonRead::id(taken.value(QLatin1String("card_id")));
            // One already in a meld shows there only.
            if (id.isEmpty() || findOpenCard(id))
                continue;
            const int i = int(seat->cle.size());
            auto *card = new OpenCardGroup(id, false);
            card->setName(toOpenCardId(id));
            card->setZValue(1);
            card->positionUserIndex = s;
            card->positionUserType = CardGeometry::PILE_EAT;
            card->positionIndex = i;
            const qreal step = i * m_openCardDistance;
            card->setPos(seat->positionEatX + (down ? 0 : step), seat->positionEatY + (down ? step : 0));
            const int cardIndex = int(JsonRead::integer(taken.value(QLatin1String("card_index"))).value_or(0));
            openCardListAdd(card, cardIndex);
            seat->cle.append({id, cardIndex, uid});
        }
        repositionAllOpenCardAtUser(s, CardGeometry::PILE_EAT);
    }
    // Waits until all seats are read, as the greatest time may be at any of them. rebuild has
    // forgotten the previous newest card, so with no other change under way this one completes at
    // once.
    if (newest)
        changeNewestCard(newest);
}

void Table::showCurrentAction(const QJsonObject &ca, const QJsonValue &pcc, const QJsonObject &m)
{
    const auto &a = Config::MATCH_ACTION;
    // A truthy m means results are shown instead of an awaited move: a mask and the revealed hand
    // for each account, then a return before any clock or button.
    if (JsonTruth::isTruthy(ca.value(QLatin1String("m")))) {
        setPlateParams(3, countOf(pcc));
        const QJsonValue kq = m.value(QLatin1String("kq"));
        if (kq.isArray()) {
            cleanupRemainHandCards();
            for (const QJsonValue &r : kq.toArray()) {
                const QJsonObject result = r.toObject();
                const QString aid = JsonRead::id(result.value(QLatin1String("aid")));
                if (aid.isEmpty())
                    continue;
                const bool winner = JsonTruth::isTruthy(result.value(QLatin1String("w")));
                // Green for a result with a truthy w, yellow for the rest.
                setMaskForUserId(aid, resultText(result), winner ? 0x00FF00 : 0xFFFF00);
                // The melds are left out because showSeatCards has already laid them from the
                // snapshot's seat entries.
                showRemainHandCards(aid, result, false);
            }
        }
        m_playingButShowUser0 = true;
        return;
    }

    const QString own = ownUid();
    const double ms = JsonRead::number(ca.value(QLatin1String("time"))).value_or(Config::MATCH_WAIT.BOC_BAI * 1000.0);
    const QJsonObject subInfo = ca.value(QLatin1String("subInfo")).toObject();
    // Must be set before the piles are levelled, as the levelling reads the player on turn from
    // this member.
    m_currentTurnUserId = JsonRead::id(ca.value(QLatin1String("naid")));
    chuyenLaBaiKhiVaoChieu();
    // Whole seconds, rounded down: 15900 ms gives 15. Zero, negative and non-finite times give 0,
    // and the cap of a million keeps the conversion to int in range.
    const int n = std::isfinite(ms) && ms > 0 ? int(std::min(std::floor(ms / 1000), 1e6)) : 0;
    const int code = int(JsonRead::integer(ca.value(QLatin1String("a"))).value_or(INT_MIN));
    const bool moves = code == a.DANH || code == a.MO || code == a.HA_DOVO || code == a.GUI_BAI;

    // On the player's own turn the flags stand directly in subInfo, and the buttons and the move
    // clock follow from the code. On another's turn the method goes on below with a plain waiting
    // spin.
    if (!own.isEmpty() && m_currentTurnUserId == own) {
        const bool eat = JsonTruth::isTruthy(subInfo.value(QLatin1String("eat")));
        const bool u = JsonRead::integer(subInfo.value(QLatin1String("isU"))) == 1;
        ClockMove atEnd = ClockMove::None;
        if (code == a.DANH) {
            setPlateParams(2, countOf(pcc));
            setDovoActionBlockParams(false, eat, true, u);
        } else if (code == a.MO) {
            setPlateParams(1, countOf(pcc));
            setDovoActionBlockParams(true, eat, false, u);
        } else if (code == a.HA_DOVO || code == a.GUI_BAI) {
            // The two moves differ in where the proposed cards stand, clp for laying down and sc
            // for sending, in the button shown, and in the move handed to the clock for its end.
            const bool layDown = code == a.HA_DOVO;
            setPlateParams(2, countOf(pcc));
            setDovoActionBlockParams(false, eat, false, u);
            selectMyCards(idsOf(subInfo.value(layDown ? QLatin1String("clp") : QLatin1String("sc"))));
            if (layDown)
                showActionLaydownTrippleButton();
            else
                showActionGiveCardButton();
            atEnd = layDown ? ClockMove::LayDown : ClockMove::Send;
        } else if (code == a.XUONG) {
            setPlateParams(3, countOf(pcc));
        } else {
            qCDebug(lcTableRebuild) << "awaited move without buttons:" << code;
        }
        if (u && moves && m_actionBlockButtonU)
            blinkingObject(m_actionBlockButtonU);
        startMoveClock(n, atEnd);
        return;
    }

    // While another player is on turn, subInfo is keyed by account, so the player's own flag is
    // looked up one level deeper than above. It can show and blink the U button out of turn.
    const bool u = JsonRead::integer(subInfo.value(own).toObject().value(QLatin1String("isU"))) == 1;
    if (moves) {
        setPlateParams(2, countOf(pcc));
        setDovoActionBlockParams(false, false, false, u);
        if (u && m_actionBlockButtonU)
            blinkingObject(m_actionBlockButtonU);
    } else if (code == a.XUONG) {
        setPlateParams(3, countOf(pcc));
    }
    startUserWaitingSpin(m_currentTurnUserId, n);
}

void Table::chuyenLaBaiKhiVaoChieu()
{
    // Evens out the discard piles for the player on turn by moving last cards between seats,
    // without animation. Does nothing when automatic moving was off at the last rebuild or nobody
    // seated is on turn.
    const Match &match = CData::models.match;
    const int turn = m_currentTurnUserId.isEmpty() ? -1 : match.getPositionIndexById(m_currentTurnUserId);
    if (!m_autoMoveCard || turn < 0)
        return;
    PileLevelling::Lengths lengths{};
    PileLevelling::Shown shown{};
    for (int s = 0; s < 4; ++s) {
        lengths[s] = int(m_users.at(s)->cll.size());
        shown[s] = getUserAtPositionIndexIfVisible(s) != nullptr;
    }
    // Targets are worked out for all four places together, from the lengths before any card moves.
    // Hidden seats keep their old validLeftCount.
    const PileLevelling::Lengths targets = PileLevelling::targets(lengths, shown, turn);
    for (int s = 0; s < 4; ++s)
        if (shown[s])
            m_users.at(s)->validLeftCount = targets[s];

    // Carries out one move from the end of one pile to the end of another. The giver's pile must
    // not be empty, as last() needs an entry. The card is looked up before the entry is taken, so
    // a move that returns false leaves both piles as they were.
    PileLevelling::level(lengths, targets, [this](int from, int to) {
        UserPlaying *giver = m_users.at(from), *receiver = m_users.at(to);
        OpenCardGroup *card = findOpenCard(giver->cll.last().card_id);
        if (!card)
            return false;
        const UserPlaying::PileEntry entry = giver->cll.takeLast();
        const int index = int(receiver->cll.size());
        const QPointF home = OpenCardGroup::getCalculatedPosition(to, CardGeometry::PILE_LEFT, index);
        card->setPos(home);
        card->originPoint = home;
        card->positionUserIndex = to;
        card->positionUserType = CardGeometry::PILE_LEFT;
        card->positionIndex = index;
        takeOutOfOpenCardList(card);
        card->setZValue(getLeftDepth(to));
        openCardListAdd(card);
        // The entry moves unchanged, so its account is still that of the player who discarded the
        // card, not of the seat where it now lies.
        receiver->pushToCardListLeft(entry);
        return true;
    });
}

// --- seats ---------------------------------------------------------------------

UserPlaying *Table::getUserByIndex(int index) const
{
    // The -1 for an unknown account ends here as a null pointer, so callers need just one test.
    return index >= 0 && index < m_users.size() ? m_users.at(index) : nullptr;
}

UserPlaying *Table::getUserByAccountId(const QString &id) const
{
    return id.isEmpty() ? nullptr : getUserByIndex(CData::models.match.getPositionIndexById(id));
}

UserPlaying *Table::getUserAtPositionIndexIfVisible(int index) const
{
    UserPlaying *seat = getUserByIndex(index);
    // Place 0 counts as present whether it is shown or not. The others are judged relative to the
    // table, so a hidden table screen does not make its seats count as absent.
    if (!seat || index == 0)
        return seat;
    return seat->isVisibleTo(this) ? seat : nullptr;
}

void Table::recalUserLeftEatPositionValue()
{
    // Works from the seats' present positions, so it has to run again after the seats are moved or
    // the screen size changes. The card placing and the meld rows read the anchors stored here.
    std::array<QPointF, 4> places;
    for (int s = 0; s < 4; ++s)
        places[s] = m_users.at(s)->pos();
    const auto anchors = CardGeometry::seatAnchors(CData::screenWidth, CData::screenHeight, CData::ratio, places,
                                                   m_users.at(0)->width(), CardGeometry::sizes());
    for (int s = 0; s < 4; ++s) {
        UserPlaying *seat = m_users.at(s);
        seat->positionLeftStartX = anchors[s].leftStart.x();
        seat->positionLeftStartY = anchors[s].leftStart.y();
        seat->positionLeftX = anchors[s].left.x();
        seat->positionLeftY = anchors[s].left.y();
        seat->positionEatX = anchors[s].eat.x();
        seat->positionEatY = anchors[s].eat.y();
    }
    m_chatMinimized->setLeft(0);
    m_chatMinimized->updateSize();
}

void Table::setMaskForUserId(const QString &uid, const QString &text, quint32 colour)
{
    if (UserPlaying *seat = getUserByAccountId(uid))
        seat->setMask(true, text, colour);
}

void Table::hideMaskForUserId(const QString &uid)
{
    if (UserPlaying *seat = getUserByAccountId(uid))
        seat->setMask(false);
}

// --- the registry of the cloth -------------------------------------------------

QString Table::toOpenCardId(const QString &cardId)
{
    return CardGeometry::toOpenCardId(cardId);
}

void Table::openCardListAdd(OpenCardGroup *card, int)
{
    m_openCardList->addChild(card);
}

// Detaches without deleting: the pile levelling goes on using the card and adds it back. A card
// inside a group, such as a revealed hand, is not a direct child and is left alone.
void Table::takeOutOfOpenCardList(OpenCardGroup *card)
{
    if (m_openCardList->containsChild(card))
        m_openCardList->removeChild(card);
}

// Looks one level deep, because revealed hands are groups holding cards of their own. Cards are
// cleaned up before the deletion, and the QPointers to the groups become null by themselves.
void Table::openCardListReset()
{
    for (DisplayObject *child : m_openCardList->displayChildren()) {
        if (auto *card = qobject_cast<OpenCardGroup *>(child))
            card->cleanup();
        else
            for (DisplayObject *inner : child->displayChildren())
                if (auto *card = qobject_cast<OpenCardGroup *>(inner))
                    card->cleanup();
    }
    m_openCardList->deleteChildren();
}

// Reaches the cards lying directly on the cloth; those inside a revealed hand keep their places.
void Table::repositionAllOpenCardAtUser(int seat, int type)
{
    for (DisplayObject *child : m_openCardList->displayChildren())
        if (auto *card = qobject_cast<OpenCardGroup *>(child))
            card->resetPositionAtUser(seat, type);
}

void Table::resetAllCardListEatLeft()
{
    for (UserPlaying *seat : std::as_const(m_users))
        seat->resetCardListEatLeft();
}

// --- the newest discard ----------------------------------------------------------

OpenCardGroup *Table::newestCard() const
{
    return m_newestCard;
}

// Cuts off every change under way. The raised epoch makes a running poll or a late callback end
// without setting the newest card, and the emptied queue and lowered flag let the next change
// start at once.
void Table::forgetNewestCard()
{
    ++m_newestCardEpoch;
    m_newestCard = nullptr;
    m_chaningNewestCard = false;
    m_newestCardWaiters.clear();
    if (m_newestCardPoll)
        m_newestCardPoll->cancel();
}

void Table::waitChangingNewestCard(std::function<void()> callback)
{
    // Having nobody in the queue is part of the test: otherwise a new caller could slip in between
    // two changes and overtake those already waiting.
    if (!m_chaningNewestCard && m_newestCardWaiters.isEmpty()) {
        callback();
        return;
    }
    // One poll for all waiters keeps the changes in the order they came.
    m_newestCardWaiters.append(std::move(callback));
    if (m_newestCardPoll && m_newestCardPoll->isPending())
        return;
    m_newestCardPoll = Clock::every(this, NEWEST_CARD_CHECK_MS, [this] {
        // A callback may start a change that has to wait for its card, which raises the flag and
        // stops the loop. With A and B queued, B then stays for a later beat, after A's change has
        // ended.
        while (!m_chaningNewestCard && !m_newestCardWaiters.isEmpty())
            m_newestCardWaiters.takeFirst()();
        if (m_newestCardWaiters.isEmpty() && m_newestCardPoll)
            m_newestCardPoll->cancel();
    });
}

// Makes card the newest and sends the previous one home to its pile at normal size. Both are held
// by QPointer, since either may be deleted during the wait.
void Table::changeNewestCard(OpenCardGroup *card)
{
    const QPointer<OpenCardGroup> next(card);
    const quint64 epoch = m_newestCardEpoch;
    waitChangingNewestCard([this, next, epoch] {
        if (epoch != m_newestCardEpoch)
            return;
        m_chaningNewestCard = true;
        const QPointer<OpenCardGroup> previous = m_newestCard;
        // A card that was deleted or cleaned up in the meantime leaves no newest card at all.
        // Lowering the flag lets the next waiter run.
        auto finish = [this, next] {
            m_newestCard = next && !next->isCleanedUp() ? next.data() : nullptr;
            m_chaningNewestCard = false;
        };
        if (!previous || !previous->originPoint) {
            finish();
            return;
        }
        // Waits for the previous card to land; a card cleaned up or taken
        // off the cloth meanwhile never lands, and the change ends with it.
        auto landed = [this, previous, finish, epoch]() -> bool {
            if (epoch != m_newestCardEpoch)
                return true;
            if (!previous || previous->isCleanedUp() || !m_openCardList->containsChild(previous)) {
                finish();
                return true;
            }
            // The previous card has no seat yet, so its home cannot be worked out; ask again on
            // the next beat.
            if (previous->positionUserIndex < 0)
                return false;
            const QPointF home = previous->getResetPosition();
            previous->originPoint = home;
            // The movement and the size apart: a take's flight of this card
            // replaces the movement while it still shrinks.
            Tween::to(previous, {{QStringLiteral("pos"), home}}, CardGeometry::CARD_FLY_TIME);
            Tween::to(previous,
                      {{QStringLiteral("width"), qreal(CardGeometry::CARD_WIDTH)},
                       {QStringLiteral("height"), qreal(CardGeometry::CARD_HEIGHT)}},
                      CardGeometry::CARD_FLY_TIME);
            // The change ends as the flight home starts, not when it arrives, so the next one need
            // not wait for the movement.
            finish();
            return true;
        };
        if (landed())
            return;
        // The callback has to cancel a call that does not exist until every() returns, so both
        // share this holder, which is filled in afterwards.
        auto poll = std::make_shared<QPointer<DelayedCall>>();
        *poll = Clock::every(this, NEWEST_CARD_CHECK_MS, [poll, landed] {
            if (landed() && *poll)
                (*poll)->cancel();
        });
    });
}

// --- geometry of the cloth -------------------------------------------------------

int Table::getLeftDepth(int seat)
{
    switch (seat) {
    case 0:
    case 3:
        return 13;
    case 1:
    case 2:
        return 9;
    default:
        return 10;
    }
}

QPointF Table::getOpenTargetPoint(int seat) const
{
    const qreal r = CData::ratio;
    const qreal cw = CardGeometry::CARD_WIDTH, ch = CardGeometry::CARD_HEIGHT;
    if (seat == 0)
        return {CData::screenWidth / 2.0 - cw / 2, qreal(CData::screenHeight) - CardGeometry::MY_CARD_HEIGHT};
    if (seat < 1 || seat > 3)
        return {};
    const QPointF corner = m_users.at(seat)->pos();
    // Centres the card 45 units of r from the seat's corner: with r 1 and the corner at (100,
    // 200), the middle of the card is at (145, 245).
    return {corner.x() + 45 * r - cw / 2, corner.y() + 45 * r - ch / 2};
}

QPointF Table::getLayDownPosition(int seat, int row) const
{
    const qreal r = CData::ratio;
    const qreal w = CData::screenWidth, h = CData::screenHeight;
    const qreal cw = CardGeometry::CARD_WIDTH, ch = CardGeometry::CARD_HEIGHT;
    if (row < 0 || row > 2)
        row = 0;
    // Row offsets from row 0, in r.
    static constexpr qreal ROWS[4][3] = {{0, -20, -40}, {0, 20, -20}, {0, 20, 40}, {0, 20, -20}};
    QPointF first;
    switch (seat) {
    case 0:
        // Centres a span of 60 r plus one card width, which is three cards at a distance of 30 r
        // or four at 20 r, the two distances of getDovoCardDistance. The start is fixed, so a
        // longer meld reaches further to the right.
        first = {(w - 60 * r - cw) / 2, h - CardGeometry::MY_CARD_HEIGHT - 55 * r};
        break;
    case 1:
    case 3:
        first = {m_users.at(seat)->positionLeftX, h / 2 - ch / 2};
        break;
    case 2:
        first = {(w - 60 * r - cw) / 2, 110 * r};
        break;
    default:
        return {};
    }
    return first + QPointF(0, ROWS[seat][row] * r);
}

int Table::getLayDownDepth(int seat, int row)
{
    // Matches the row offsets of getLayDownPosition: the lower a row lies on the screen, the
    // higher its depth. At seat 1 the offsets 0, 20, -20 go with 11, 12, 10, so each row covers
    // the one above it. Change both tables together.
    static constexpr int DEPTHS[4][3] = {{12, 11, 10}, {11, 12, 10}, {10, 11, 12}, {11, 12, 10}};
    if (seat < 0 || seat > 3)
        return 10;
    if (row < 0 || row > 2)
        row = 0;
    return DEPTHS[seat][row];
}

qreal Table::getDovoCardDistance(const QStringList &meld) const
{
    return (Common::isHorizontal(meld) ? 30 : 20) * CData::ratio;
}

// --- revealed hands -------------------------------------------------------------

Group *Table::remainHandCards(int seat) const
{
    return seat >= 0 && seat < 4 ? m_remainHandCards[seat].data() : nullptr;
}

void Table::cleanupRemainHandCards()
{
    for (QPointer<Group> &group : m_remainHandCards) {
        if (!group)
            continue;
        // The cards are cleaned up while the group still exists; the group is then detached and
        // deleted.
        OpenCardGroup::cleanupAllIn(group);
        if (m_openCardList->containsChild(group))
            m_openCardList->removeChild(group);
        delete group.data();
        group = nullptr;
    }
}

void Table::showRemainHandCards(const QString &uid, const QJsonObject &result, bool withMelds)
{
    const int seat = uid.isEmpty() ? -1 : CData::models.match.getPositionIndexById(uid);
    if (seat < 0)
        return;
    // The revealed cards take the place of the player's own hand, so that hand goes first, even
    // when the result turns out to list no cards.
    if (seat == 0)
        cleanupMyCardList();
    if (withMelds)
        for (const QJsonValue &meld : result.value(QLatin1String("ph")).toArray())
            if (const QStringList ids = idsOf(meld); !ids.isEmpty())
                layMeldAtSeat(seat, ids);

    const QStringList cards = idsOf(result.value(QLatin1String("cl")));
    if (cards.isEmpty())
        return;
    const qreal r = CData::ratio, step = 20 * r;
    const qreal cw = CardGeometry::CARD_WIDTH, ch = CardGeometry::CARD_HEIGHT;
    const UserPlaying *user = m_users.at(seat);
    const bool down = seat == 1 || seat == 3;
    // Distance from the first card to the last: 4 cards with r 1 give 60, and the group is one
    // card longer than that.
    const qreal length = (cards.size() - 1) * step;

    // A seat shows one revealed hand at most; a second result replaces the first.
    if (m_remainHandCards[seat]) {
        m_openCardList->removeChild(m_remainHandCards[seat]);
        delete m_remainHandCards[seat].data();
    }
    auto *group = new Group;
    group->setName(QStringLiteral("remainHandCards") + QString::number(seat));
    group->setMouseEnabled(false);
    group->setSize(down ? cw : length + cw, down ? length + ch : ch);
    group->setPos(user->positionEatX, down ? 50 * r : user->positionEatY);
    group->setZValue(seat == 0 ? 13 : 0);
    for (qsizetype k = 0; k < cards.size(); ++k) {
        auto *card = new OpenCardGroup(cards.at(k), false);
        card->setPos(down ? 0 : k * step, down ? k * step : 0);
        group->addChild(card);
    }
    m_openCardList->addChild(group);
    m_remainHandCards[seat] = group;
}

TableCardDealingGroup *Table::tableCardDealingGroup() const
{
    return m_tableCardDealingGroup;
}

void Table::startDealing()
{
    // The listener goes before the deal, so the clock cannot deal a second time. The overlay may
    // be gone by then, in which case nothing is dealt.
    m_user0->removeTimerCompletedEvent(m_startDealing);
    m_startDealing = 0;
    if (m_tableCardDealingGroup)
        m_tableCardDealingGroup->startDealing_clickHandler();
}
