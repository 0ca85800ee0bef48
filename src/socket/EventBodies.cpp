/*
 * Builds the name, body and kind of each outgoing event and sends nothing itself. The public
 * functions fill in their own fields and mostly leave the envelope to four helpers: tableEvent()
 * puts "lox" beside "params", withParams() has "params" alone, whiteHand() uses "args" on a full
 * route, and matchAction() sends a flat body keyed by "a". A few bodies with fields directly
 * beside "type" are built by hand. Request is for events that await a reply, Notification for
 * those that are only announced.
 */
#include "socket/EventBodies.h"

#include "Config.h"
#include "socket/EventVariants.h"
#include "support/JsonRead.h"

#include <QRandomGenerator>
#include <QStringList>
#include <cmath>

namespace {
using Kind = OutgoingEvent::Kind;

const QString kTableEvent = QStringLiteral("table event");
const QString kAccountEvent = QStringLiteral("account event");
const QString kGameEvent = QStringLiteral("game event");
const QString kTournamentEvent = QStringLiteral("tournament event");
const QString kMatchEvent = QStringLiteral("match event");
const QString kMatchAction = QStringLiteral("match action");

// A value that is missing is sent as null, never dropped.
QJsonValue orNull(const QJsonValue &v)
{
    // Qt removes a key whose value is set to Undefined, so without this step a missing id would
    // vanish from the body instead of arriving as null.
    return v.isUndefined() ? QJsonValue(QJsonValue::Null) : v;
}

// Wraps lox itself, so callers need orNull() only for the values inside params.
OutgoingEvent tableEvent(int type, const QJsonObject &params, const QJsonValue &lox, Kind kind)
{
    return {kTableEvent, QJsonObject{{"type", type}, {"params", params}, {"lox", orNull(lox)}}, kind, false};
}

// Adds no lox; an event that needs one has to put it into params, as leaveAfterHand() does.
OutgoingEvent withParams(const QString &name, int type, const QJsonObject &params, Kind kind)
{
    return {name, QJsonObject{{"type", type}, {"params", params}}, kind, false};
}

// The closing true goes with a name that is already a full route; the other helpers pass false
// with their short event names.
OutgoingEvent whiteHand(int type, const QJsonObject &args)
{
    return {EventBodies::whiteHandRoute(), QJsonObject{{"type", type}, {"args", args}}, Kind::Request, true};
}

// Notification is the default because nearly all match actions are only announced; startHand() is
// the one that overrides it.
OutgoingEvent matchAction(QJsonObject body, Kind kind = Kind::Notification)
{
    return {kMatchAction, std::move(body), kind, false};
}

} // namespace

OutgoingEvent EventBodies::resync(const QJsonValue &tid, const QJsonValue &tour, const QJsonValue &lox)
{
    return tableEvent(TABLE_EVENT::RESYNC, {{"tid", orNull(tid)}, {"tour", orNull(tour)}}, lox, Kind::Notification);
}

OutgoingEvent EventBodies::lagCheck(const QJsonValue &tid, const QJsonValue &mid, const QJsonValue &ida,
                                    const QJsonValue &tour, const QJsonValue &lox)
{
    return tableEvent(TABLE_EVENT::LAG_CHECK, {{"tid", orNull(tid)}, {"mid", orNull(mid)}, {"ida", orNull(ida)}, {"tour", orNull(tour)}}, lox,
                      Kind::Notification);
}

// Carries the asked player's id as "to_aid"; the accepting side answers with "from_aid" under its
// own type, so the two keys must not be swapped.
OutgoingEvent EventBodies::swapSeatRequest(const QJsonValue &toAid, const QJsonValue &tid, const QJsonValue &lox)
{
    return tableEvent(TABLE_EVENT::SWAP_SEAT_REQUEST, {{"to_aid", orNull(toAid)}, {"tid", orNull(tid)}}, lox, Kind::Request);
}

OutgoingEvent EventBodies::swapSeatAccept(const QJsonValue &fromAid, const QJsonValue &tid, const QJsonValue &lox)
{
    return tableEvent(TABLE_EVENT::SWAP_SEAT_ACCEPT, {{"from_aid", orNull(fromAid)}, {"tid", orNull(tid)}}, lox, Kind::Request);
}

// Shares its type with scoreStartContinue(). The two differ in the body: here psub is 4 and pid is
// an explicit null, there psub is 0 and pid is the caller's.
OutgoingEvent EventBodies::scoreStartNew(const QJsonValue &tid, const QJsonValue &pass, const QJsonValue &lox)
{
    return tableEvent(TABLE_EVENT::SCORE_START,
                      {{"tid", orNull(tid)}, {"pass", orNull(pass)}, {"psub", 4}, {"pid", QJsonValue::Null}}, lox,
                      Kind::Notification);
}

OutgoingEvent EventBodies::scoreStartContinue(const QJsonValue &tid, const QJsonValue &pass, const QJsonValue &pid,
                                              const QJsonValue &lox)
{
    return tableEvent(TABLE_EVENT::SCORE_START, {{"tid", orNull(tid)}, {"pass", orNull(pass)}, {"psub", 0}, {"pid", orNull(pid)}}, lox,
                      Kind::Notification);
}

// Like both start variants this is only announced, while the list, stop and find-old events are
// requests.
OutgoingEvent EventBodies::scoreConfirm(const QJsonValue &tid, const QJsonValue &pid, bool isplay,
                                        const QJsonValue &lox)
{
    return tableEvent(TABLE_EVENT::SCORE_CONFIRM, {{"tid", orNull(tid)}, {"pid", orNull(pid)}, {"isplay", isplay}}, lox,
                      Kind::Notification);
}

OutgoingEvent EventBodies::scoreList(const QJsonValue &lox)
{
    return tableEvent(TABLE_EVENT::SCORE_LIST, {{"s", QJsonValue::Null}}, lox, Kind::Request);
}

OutgoingEvent EventBodies::scoreStop(const QJsonValue &tid, const QJsonValue &lox)
{
    return tableEvent(TABLE_EVENT::SCORE_STOP, {{"tid", orNull(tid)}, {"isClient", true}}, lox, Kind::Request);
}

OutgoingEvent EventBodies::scoreFindOld(const QJsonArray &accountIds, const QJsonValue &lox)
{
    // The ids travel as one comma-joined text, not as a JSON array: ids reading 12 and 34 become
    // "12,34", and an empty array becomes an empty text.
    QStringList ids;
    for (const QJsonValue &id : accountIds)
        ids << JsonRead::id(id);
    return tableEvent(TABLE_EVENT::SCORE_FIND_OLD, {{"s", QJsonValue::Null}, {"ex", true}, {"aids", ids.join(',')}},
                      lox, Kind::Request);
}

OutgoingEvent EventBodies::splitPot(const QJsonValue &tid, const QJsonValue &lox)
{
    return tableEvent(TABLE_EVENT::SPLIT_POT, {{"tid", orNull(tid)}}, lox, Kind::Request);
}

// Has the same fields as lockPot(), so the type alone tells them apart. isBlock is fixed to true
// because unlocking a table is an event of its own, not this one with false.
OutgoingEvent EventBodies::lockTable(const QJsonValue &tid, const QJsonValue &pass, const QJsonValue &lox)
{
    return tableEvent(TABLE_EVENT::LOCK_TABLE, {{"tid", orNull(tid)}, {"isBlock", true}, {"pass", orNull(pass)}}, lox,
                      Kind::Notification);
}

OutgoingEvent EventBodies::lockPot(const QJsonValue &tid, const QJsonValue &pass, const QJsonValue &lox)
{
    return tableEvent(TABLE_EVENT::LOCK_POT, {{"tid", orNull(tid)}, {"isBlock", true}, {"pass", orNull(pass)}}, lox,
                      Kind::Notification);
}

OutgoingEvent EventBodies::unlockTable(const QJsonValue &tid, const QJsonValue &lox)
{
    return tableEvent(TABLE_EVENT::UNLOCK_TABLE, {{"tid", orNull(tid)}}, lox, Kind::Notification);
}

OutgoingEvent EventBodies::changeName(const QString &displayName, const QString &deviceId)
{
    return withParams(kAccountEvent, ACCOUNT_EVENT::CHANGE_NAME, {{"dname", displayName}, {"device_id", deviceId}},
                      Kind::Request);
}

OutgoingEvent EventBodies::changeAvatar(const QString &avatarUrl)
{
    return withParams(kAccountEvent, ACCOUNT_EVENT::CHANGE_AVATAR, {{"avatar", avatarUrl}, {"is_old", false}},
                      Kind::Request);
}

// There are two "type" fields: the outer one selects the table invite among the account events,
// the inner one selects sending or accepting. The other player's id is "aid_r" when sending and
// "aid_s" when accepting.
OutgoingEvent EventBodies::tableInviteSend(const QJsonValue &invitedAid)
{
    return withParams(kAccountEvent, ACCOUNT_EVENT::TABLE_INVITE, {{"type", TABLE_INVITE::SEND}, {"aid_r", orNull(invitedAid)}},
                      Kind::Request);
}

OutgoingEvent EventBodies::tableInviteAccept(const QJsonValue &invitingAid)
{
    return withParams(kAccountEvent, ACCOUNT_EVENT::TABLE_INVITE,
                      {{"type", TABLE_INVITE::ACCEPT}, {"aid_s", orNull(invitingAid)}}, Kind::Request);
}

OutgoingEvent EventBodies::accountInfo(const QJsonValue &aid)
{
    return withParams(kAccountEvent, ACCOUNT_EVENT::ACCOUNT_INFO, {{"aid", orNull(aid)}}, Kind::Request);
}

OutgoingEvent EventBodies::changePassword(const QString &current, const QString &next, const QString &nextAgain)
{
    // The three passwords sit directly beside "type", so withParams() cannot build this body. Both
    // entries of the new password are sent as given; they are not compared here.
    return {kAccountEvent,
            QJsonObject{{"type", ACCOUNT_EVENT::CHANGE_PASSWORD}, {"cp", current}, {"np", next}, {"rnp", nextAgain}},
            Kind::Request, false};
}

OutgoingEvent EventBodies::eventList()
{
    // This body has no "params" key at all, unlike topupBonus(), which sends an empty object under
    // that key.
    return {kGameEvent, QJsonObject{{"type", GAME_EVENT::EVENT_LIST}}, Kind::Request, false};
}

OutgoingEvent EventBodies::reliefPackage(const QJsonValue &accountId)
{
    // The inner "type" is a field of params and independent of the event type outside it.
    return withParams(kGameEvent, GAME_EVENT::RELIEF_PACKAGE, {{"type", 2}, {"account_id", orNull(accountId)}},
                      Kind::Request);
}

OutgoingEvent EventBodies::eventDetail(const QJsonValue &code)
{
    return withParams(kGameEvent, GAME_EVENT::EVENT_DETAIL, {{"code", orNull(code)}}, Kind::Request);
}

OutgoingEvent EventBodies::topupBonus()
{
    return withParams(kGameEvent, GAME_EVENT::TOPUP_BONUS, {}, Kind::Request);
}

OutgoingEvent EventBodies::vipExchange(const QJsonValue &code)
{
    return withParams(kGameEvent, GAME_EVENT::VIP_EXCHANGE, {{"code", orNull(code)}}, Kind::Request);
}

OutgoingEvent EventBodies::giftCode(const QString &code)
{
    // Outer white space is cut, so " AB12 " goes out as "AB12"; spaces inside the code stay. The
    // code sits beside "type", not in params as in eventDetail() and vipExchange().
    return {kGameEvent, QJsonObject{{"type", GAME_EVENT::GIFT_CODE}, {"code", code.trimmed()}}, Kind::Request, false};
}

OutgoingEvent EventBodies::tournamentRegister(const QJsonValue &tourId)
{
    return withParams(kTournamentEvent, TOURNAMENT_EVENT::REGISTER, {{"tour_id", orNull(tourId)}}, Kind::Request);
}

OutgoingEvent EventBodies::tournamentUnregister(const QJsonValue &tourId)
{
    return withParams(kTournamentEvent, TOURNAMENT_EVENT::UNREGISTER, {{"tour_id", orNull(tourId)}}, Kind::Request);
}

OutgoingEvent EventBodies::tournamentJoin(const QJsonValue &tourId, int joinType)
{
    // Entering a tournament table is only announced; the other joins await a reply.
    return withParams(kTournamentEvent, TOURNAMENT_EVENT::JOIN, {{"tour_id", orNull(tourId)}, {"join_type", joinType}},
                      joinType == TOUR_JOIN_TYPE::ENTER ? Kind::Notification : Kind::Request);
}

OutgoingEvent EventBodies::leaveAfterHand(const QJsonValue &tid, bool isOut, const QJsonValue &lox)
{
    // Here lox belongs inside params, unlike in the table events, where it stands next to them.
    return withParams(kMatchEvent, MATCH_EVENT::LEAVE_AFTER_HAND, {{"tid", orNull(tid)}, {"isOut", isOut}, {"lox", orNull(lox)}},
                      Kind::Request);
}

// The static is built on the first call and lives until the program ends, so the returned
// reference stays valid for callers that keep it.
const QString &EventBodies::whiteHandRoute()
{
    static const QString route = QStringLiteral("minigame.minigameHandler.taixiuGame");
    return route;
}

OutgoingEvent EventBodies::whiteHandOpen()
{
    return whiteHand(WHITE_HAND_REQUEST::OPEN, {});
}

OutgoingEvent EventBodies::whiteHandClose()
{
    return whiteHand(WHITE_HAND_REQUEST::CLOSE, {});
}

// Both bets use the same request type, and only the key names the side: "l" here, "h" in
// whiteHandBetHigh(). The amount is passed on without a range check.
OutgoingEvent EventBodies::whiteHandBetLow(double amount)
{
    return whiteHand(WHITE_HAND_REQUEST::BET, {{"l", amount}});
}

OutgoingEvent EventBodies::whiteHandBetHigh(double amount)
{
    return whiteHand(WHITE_HAND_REQUEST::BET, {{"h", amount}});
}

OutgoingEvent EventBodies::whiteHandHistory()
{
    return whiteHand(WHITE_HAND_REQUEST::HISTORY, {});
}

// Apart from its kind this event looks like declareWin() and lookAtDeck(): all three carry just a,
// tour and lox, so the code in a must be the right one for the action.
OutgoingEvent EventBodies::startHand(int a, const QJsonValue &tour, const QJsonValue &lox)
{
    return matchAction({{"a", a}, {"tour", orNull(tour)}, {"lox", orNull(lox)}}, Kind::Request);
}

OutgoingEvent EventBodies::discard(int a, const QString &cardId, int bc, const QJsonValue &tour,
                                   const QJsonValue &lox)
{
    // r is drawn while the body is built, so sending the same event object twice repeats it, while
    // calling discard() again draws anew.
    return matchAction({{"a", a}, {"i", cardId}, {"bc", bc}, {"r", randomR()}, {"tour", orNull(tour)}, {"lox", orNull(lox)}});
}

// Carries bc but no r; take() is the reverse, with r and no bc.
OutgoingEvent EventBodies::draw(int a, int bc, const QJsonValue &tour, const QJsonValue &lox)
{
    return matchAction({{"a", a}, {"bc", bc}, {"tour", orNull(tour)}, {"lox", orNull(lox)}});
}

OutgoingEvent EventBodies::take(int a, const QJsonValue &tour, const QJsonValue &lox)
{
    return matchAction({{"a", a}, {"r", randomR()}, {"tour", orNull(tour)}, {"lox", orNull(lox)}});
}

OutgoingEvent EventBodies::declareWin(int a, const QJsonValue &tour, const QJsonValue &lox)
{
    return matchAction({{"a", a}, {"tour", orNull(tour)}, {"lox", orNull(lox)}});
}

OutgoingEvent EventBodies::winCategories(int a, const QString &shownText, const QJsonValue &cuocU,
                                         const QJsonValue &tour)
{
    // The one match action here without lox.
    return matchAction({{"a", a}, {"m", shownText}, {"cuocU", orNull(cuocU)}, {"tour", orNull(tour)}});
}

OutgoingEvent EventBodies::lookAtDeck(int a, const QJsonValue &tour, const QJsonValue &lox)
{
    return matchAction({{"a", a}, {"tour", orNull(tour)}, {"lox", orNull(lox)}});
}

OutgoingEvent EventBodies::seatDraw(const QJsonValue &lox)
{
    // Takes its code from Config instead of the caller, and has no tour.
    return matchAction({{"a", Config::MATCH_ACTION.BOC_CHO}, {"lox", orNull(lox)}});
}

std::optional<OutgoingEvent> EventBodies::layDown(int a, const QJsonArray &cardIds, int bc, const QJsonValue &tour,
                                                  const QJsonValue &lox)
{
    // An empty selection passes and is sent as an empty "dsc" array, so only sizes 1 and 2 give
    // nullopt. Callers must test the result before using it.
    if (cardIds.size() == 1 || cardIds.size() == 2)
        return std::nullopt;
    return matchAction({{"a", a}, {"dsc", cardIds}, {"bc", bc}, {"r", randomR()}, {"tour", orNull(tour)}, {"lox", orNull(lox)}});
}

// Builds the same body as layDown() but without the check on the number of cards, so one or two
// cards can be sent this way.
OutgoingEvent EventBodies::sendCards(int a, const QJsonArray &cardIds, int bc, const QJsonValue &tour,
                                     const QJsonValue &lox)
{
    return matchAction({{"a", a}, {"dsc", cardIds}, {"bc", bc}, {"r", randomR()}, {"tour", orNull(tour)}, {"lox", orNull(lox)}});
}

int EventBodies::randomR()
{
    // bounded() excludes its upper limit, so 999 is the largest result. Successive draws may
    // repeat, so r is no unique id.
    return int(QRandomGenerator::global()->bounded(1000));
}
