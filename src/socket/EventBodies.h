#pragma once

#include "socket/OutgoingEvent.h"

#include <QJsonArray>
#include <QJsonValue>
#include <optional>

// The bodies of every sent event variant, in one place. Ids, "tour" and
// "lox" are taken as JSON values: a missing one is null and is sent as null.
// Match-action codes come from the caller's match-action table.
class EventBodies
{
public:
    // "table event" {type, params, lox}
    static OutgoingEvent resync(const QJsonValue &tid, const QJsonValue &tour, const QJsonValue &lox);
    static OutgoingEvent lagCheck(const QJsonValue &tid, const QJsonValue &mid, const QJsonValue &ida,
                                  const QJsonValue &tour, const QJsonValue &lox);
    static OutgoingEvent swapSeatRequest(const QJsonValue &toAid, const QJsonValue &tid, const QJsonValue &lox);
    static OutgoingEvent swapSeatAccept(const QJsonValue &fromAid, const QJsonValue &tid, const QJsonValue &lox);
    static OutgoingEvent scoreStartNew(const QJsonValue &tid, const QJsonValue &pass, const QJsonValue &lox);
    static OutgoingEvent scoreStartContinue(const QJsonValue &tid, const QJsonValue &pass, const QJsonValue &pid,
                                            const QJsonValue &lox);
    static OutgoingEvent scoreConfirm(const QJsonValue &tid, const QJsonValue &pid, bool isplay,
                                      const QJsonValue &lox);
    static OutgoingEvent scoreList(const QJsonValue &lox);
    static OutgoingEvent scoreStop(const QJsonValue &tid, const QJsonValue &lox);
    static OutgoingEvent scoreFindOld(const QJsonArray &accountIds, const QJsonValue &lox);
    static OutgoingEvent splitPot(const QJsonValue &tid, const QJsonValue &lox);
    static OutgoingEvent lockTable(const QJsonValue &tid, const QJsonValue &pass, const QJsonValue &lox);
    static OutgoingEvent lockPot(const QJsonValue &tid, const QJsonValue &pass, const QJsonValue &lox);
    static OutgoingEvent unlockTable(const QJsonValue &tid, const QJsonValue &lox);

    // "account event"
    static OutgoingEvent changeName(const QString &displayName, const QString &deviceId);
    static OutgoingEvent changeAvatar(const QString &avatarUrl);
    static OutgoingEvent tableInviteSend(const QJsonValue &invitedAid);
    static OutgoingEvent tableInviteAccept(const QJsonValue &invitingAid);
    static OutgoingEvent accountInfo(const QJsonValue &aid);
    static OutgoingEvent changePassword(const QString &current, const QString &next, const QString &nextAgain);

    // "game event"
    static OutgoingEvent eventList();
    static OutgoingEvent reliefPackage(const QJsonValue &accountId);
    static OutgoingEvent eventDetail(const QJsonValue &code);
    static OutgoingEvent topupBonus();
    static OutgoingEvent vipExchange(const QJsonValue &code);
    static OutgoingEvent giftCode(const QString &code);

    // "tournament event" {type, params}
    static OutgoingEvent tournamentRegister(const QJsonValue &tourId);
    static OutgoingEvent tournamentUnregister(const QJsonValue &tourId);
    static OutgoingEvent tournamentJoin(const QJsonValue &tourId, int joinType);

    // "match event"
    static OutgoingEvent leaveAfterHand(const QJsonValue &tid, bool isOut, const QJsonValue &lox);

    // Dice side-game, on its own full route.
    static const QString &whiteHandRoute();
    static OutgoingEvent whiteHandOpen();
    static OutgoingEvent whiteHandClose();
    static OutgoingEvent whiteHandBetLow(double amount);
    static OutgoingEvent whiteHandBetHigh(double amount);
    static OutgoingEvent whiteHandHistory();

    // "match action" {a, ...}; bc is 1 for a button press, 0 when the table
    // acts on its own; r is drawn anew for each body.
    static OutgoingEvent startHand(int a, const QJsonValue &tour, const QJsonValue &lox);
    static OutgoingEvent discard(int a, const QString &cardId, int bc, const QJsonValue &tour, const QJsonValue &lox);
    static OutgoingEvent draw(int a, int bc, const QJsonValue &tour, const QJsonValue &lox);
    static OutgoingEvent take(int a, const QJsonValue &tour, const QJsonValue &lox);
    static OutgoingEvent declareWin(int a, const QJsonValue &tour, const QJsonValue &lox);
    static OutgoingEvent winCategories(int a, const QString &shownText, const QJsonValue &cuocU,
                                       const QJsonValue &tour);
    static OutgoingEvent lookAtDeck(int a, const QJsonValue &tour, const QJsonValue &lox);
    static OutgoingEvent seatDraw(const QJsonValue &lox);
    // Nullopt for one or two raised cards: a lay-down is empty or of 3 or more.
    static std::optional<OutgoingEvent> layDown(int a, const QJsonArray &cardIds, int bc, const QJsonValue &tour,
                                                const QJsonValue &lox);
    static OutgoingEvent sendCards(int a, const QJsonArray &cardIds, int bc, const QJsonValue &tour,
                                   const QJsonValue &lox);

    // A whole number from 0 to 999, drawn for each match action that carries r.
    static int randomR();
};
