#pragma once

#include "base/BaseView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <array>
#include <functional>

class ChatMinimized;
class DelayedCall;
class DovoTableSetup;
class FindableGroup;
class Group;
class InvitePeople;
class Label;
class OpenCardGroup;
class Picture;
class TableCardDealingGroup;
class UserPlaying;
class UserShortInformation;
class UserWaitingTimer;
class VGroup;

// The card table screen.
class Table : public BaseView
{
    Q_OBJECT
public:
    using Done = std::function<void()>;
    // How the table's animated steps (the card actions and the rebuilds from
    // a snapshot) end. Unset, each ends at once; a test that sets it gets
    // every step with its completion and ends it when it chooses.
    using StepSeam = std::function<void(const QString &step, const QJsonObject &record, Done done)>;
    static inline StepSeam stepSeam;

    static constexpr int INSTANT_MESSAGES = 3;
    static constexpr int INSTANT_MESSAGE_SHOW_MS = 3000;
    static constexpr int INSTANT_MESSAGE_FADE_MS = 600;
    static constexpr int LETTER_FLIGHT_MS = 1500;
    static constexpr int LETTER_STAY_MS = 1000;

    explicit Table(const QJsonObject &data = {});

    // Adds on top of the table: callouts, amount labels, the full chat.
    void addElement(QGraphicsItem *element);
    // A line in the table's centre message column.
    void addInstantMessage(const QString &text, bool remove = true);
    QStringList instantMessages() const;

    // The place record of the table, and the tournament's entry notice.
    void initTableInformation();
    // Redraws lock, pot and stake; showDialog opens the rules pop-up.
    void showTableInformation(bool first, bool showDialog = true);
    // Redraws the lock from the table rules.
    void updateTablePassword();

    // --- Seats and the cards on the cloth, rebuilt from snapshots ----------

    // A hand not yet dealt or being dealt. Every rebuild redraws seats,
    // masks, clocks and buttons from the record and calls back exactly once,
    // last.
    void showMatch(const QJsonObject &m, Done callback);
    // A running or finished hand: also every card on the cloth, the hand and
    // the awaited move.
    void showCurrentMatch(const QJsonObject &m, const QJsonValue &acl, const QJsonValue &cl, const QJsonValue &ca,
                          const QJsonValue &pcc, Done callback);
    // The players of a deal's start: as showMatch without the host's
    // controls and clocks, and only when the seated players changed; else
    // just the callback.
    void showMatchIfNeeded(const QJsonObject &m, Done callback);

    // Seat widgets: by screen seat 0 to 3, shown or not; by account; seat 0
    // always and seats 1 to 3 only while shown. Else null.
    UserPlaying *getUserByIndex(int index) const;
    UserPlaying *getUserByAccountId(const QString &id) const;
    UserPlaying *getUserAtPositionIndexIfVisible(int index) const;
    // Where each seat's discards start and where its pile and taken row lie.
    void recalUserLeftEatPositionValue();

    // The cards on the cloth, each named by toOpenCardId.
    FindableGroup *openCardList() const { return m_openCardList; }
    OpenCardGroup *findOpenCard(const QString &cardId) const;
    // The server's card index does not order the cards: their layers do.
    void openCardListAdd(OpenCardGroup *card, int cardIndex = 0);
    // Cleans up every card on the cloth and empties it.
    void openCardListReset();
    // Each card of the cloth resting at the seat in a pile of that type or a
    // higher one goes back to its place once landed.
    void repositionAllOpenCardAtUser(int seat, int type);
    // Every seat's discards, taken cards and melds forgotten.
    void resetAllCardListEatLeft();
    // The newest discard. A change waits for the change before it and for
    // the previous newest card to land, then sends that card back to its
    // place at normal size; a card that never lands ends the change.
    OpenCardGroup *newestCard() const;
    bool isChangingNewestCard() const { return m_chaningNewestCard; }
    void changeNewestCard(OpenCardGroup *card);
    void waitChangingNewestCard(std::function<void()> callback);

    static QString toOpenCardId(const QString &cardId);
    // The layer of a seat's discard pile.
    static int getLeftDepth(int seat);
    // The top-left corner of a card-sized box where a seat's cards come from
    // and go to.
    QPointF getOpenTargetPoint(int seat) const;
    // Where a seat's meld row starts, and its layer.
    QPointF getLayDownPosition(int seat, int row) const;
    static int getLayDownDepth(int seat, int row);
    // The step between the cards of a laid meld: wider for a set.
    qreal getDovoCardDistance(const QStringList &meld) const;

    // A seat's status mask, by account; nothing for an account without a seat.
    void setMaskForUserId(const QString &uid, const QString &text, quint32 colour = 0xFFFF00);
    void hideMaskForUserId(const QString &uid);
    // A player's melds (when withMelds) and the cards left in the hand,
    // shown beside the seat after a hand.
    void showRemainHandCards(const QString &uid, const QJsonObject &result, bool withMelds = true);
    void cleanupRemainHandCards();
    Group *remainHandCards(int seat) const;

    TableCardDealingGroup *tableCardDealingGroup() const;
    // The pile-levelling setting as the last rebuild found it.
    bool autoMoveCard() const { return m_autoMoveCard; }
    // The account whose move runs, "" for none.
    QString currentTurnUserId() const { return m_currentTurnUserId; }
    qreal openCardDistance() const { return m_openCardDistance; }

    // --- Screen states, the clocks in bulk, the host's deal clock ---------

    static inline const QString STATE_NOT_PLAYING = QStringLiteral("stateNotPlaying");
    static inline const QString STATE_DEALING = QStringLiteral("stateDealing");
    static inline const QString STATE_PLAYING = QStringLiteral("statePlaying");
    void changeState(const QString &state);
    QString currentState() const { return m_currentState; }
    // Applies the visibility of the current state.
    void updateViewByState();
    // The player watches without a seat in the match.
    bool actionBlockChauRia() const { return m_actionBlockChauRia; }
    void setActionBlockChauRia(bool spectator) { m_actionBlockChauRia = spectator; }
    void stopAllUserWaitingTimer();
    void stopAllWaitingSpin();
    void startUserWaitingSpin(const QString &uid, int seconds, std::function<void()> callback = {});
    UserWaitingTimer *actionBlockWaitingTimer() const { return m_actionBlockWaitingTimer; }
    // The host's deal clock ran out: it unhooks itself and deals.
    void startDealing();
    bool isStartDealingHooked() const { return m_startDealing != 0; }
    // The host's "Chia gà".
    void showSplitPotButton();
    void hideSplitPotButton();
    // Removes the winner's category chooser.
    void hideWinPrize();

    // --- The hand, the deck and the action block --------------------------

    void xoeBai(const QString &drawnId = {});
    void selectMyCards(const QStringList &ids);
    void cleanupMyCardList();
    void cleanupWinCardList();
    void cleanupMyWinCardList();
    void setPlateParams(int mode, const QJsonValue &count);
    void setDovoActionBlockParams(bool mo, bool an, bool danh, bool u);
    void showActionLaydownTrippleButton();
    void hideActionLaydownTrippleButton();
    void showActionGiveCardButton();
    void hideActionGiveCardButton();
    // Clock-made when called without a press.
    void actionLaydownTrippleButton_clickHandler();
    void actionGiveCardButton_clickHandler();
    void closePotCardList_clickHandler();

    // Card actions; each calls completion exactly once.
    void actionDanh(const QJsonObject &action, Done completion);
    void actionMo(const QJsonObject &action, Done completion);
    void actionAn(const QJsonObject &action, Done completion);
    void actionHaDovo(const QJsonObject &action, Done completion);
    void actionGuiBai(const QJsonObject &action, Done completion);

    // A letter flies between the seats, then callback; at once when either
    // player has no seat.
    void doFlyLetterFromUserToUser(const QString &from, const QString &to, Done callback = {});
    // Gives the player's seat a new name and picture; nothing without a seat.
    void updateAccountAvatarChanged(const QString &uid, const QString &name, const QString &avatar);
    // The seat draw's cards to the dealing overlay.
    void swapSeats(const QJsonArray &cards);
    // The score recorder's display on or off, from an "event score" body.
    void updateScorePlaying(bool on = true, const QJsonObject &body = {});
    // Score changes after a hand [{id, v, m}].
    void scoreChanged(const QJsonArray &changes);
    bool isScorePlaying() const { return m_scorePlaying; }
    const QJsonObject &scoreData() const { return m_scoreData; }
    // The end of a tournament table: the table is left by the table
    // session's one road, and the screen below comes back.
    void tourEnded();

    // The pot's new amount and its change texts, sliding up under it.
    void showPotChange(const QJsonValue &amount, const QJsonArray &texts);
    // A seat's new amount and its change texts, sliding up at the seat;
    // false when that screen seat shows no one.
    bool showSeatMoneyChange(int position, const QJsonValue &amount, const QJsonArray &texts);
    // Redraws the player's coins and the player strip from the session.
    void showOwnCoins();
    void showUserInfo();
    // Hides the chat's text input.
    void hideChatInput();
    // Stops the bottom seat's clock, unhooks the host's auto-deal from it and
    // closes the winner's chooser.
    void clearOwnSeat();
    // The house-rule form, held by the table while it is open.
    void openTableSetup();
    // The invite pop-up with the players to invite {id, a, n, cc}; only when
    // none is open or being made.
    bool canOpenInvitePeople() const;
    void openInvitePeople(const QJsonArray &people);
    // The invite pop-up goes: the table lets go of it.
    void forgetInvitePeople(const InvitePeople *form);

    // Match-action effects that end in the same step.
    void actionBiBao(const QJsonObject &action);
    void actionXuong(const QJsonObject &action);
    void actionKetQuaUViPhamBatBuocU(const QJsonObject &action);

    // 1 while a leave of the table is under way, else 0.
    int backKeyPressedTime() const { return m_backKeyPressedTime; }
    void setBackKeyPressedTime(int time) { m_backKeyPressedTime = time; }
    // The table was entered from the rooms screen.
    bool roomsShown() const;

    const UserShortInformation *userShortInformation() const { return m_userShortInformation; }
    Group *gameEventListControl() const { return m_gameEventListControl; }
    // The small chat at the bottom left.
    ChatMinimized *chatMinimized() const { return m_chatMinimized; }
    // Header labels: stake, pot, lock.
    const Label *currentValue() const { return m_currentValue; }
    const Label *potValue() const { return m_potValue; }
    const Label *lockPassword() const { return m_lockPassword; }
    const QJsonArray &inviteList() const { return m_inviteList; }
    InvitePeople *invitePeopleForm() const;
    bool isInvitePeopleFormCalculating() const { return m_invitePeopleFormCalculating; }
    DovoTableSetup *tableSetupForm() const;

protected:
    void initialize() override;

private:
    void viewActivateHandler();
    void endStep(const QString &step, const QJsonObject &record, Done done);
    void slideAmountLabels(const QJsonArray &texts, QPointF origin, qreal step, bool colourBySign, bool alignRight);

    UserShortInformation *m_userShortInformation;
    Group *m_gameEventListControl;
    // The four seats by screen position: 0 bottom, 1 right, 2 top, 3 left.
    QList<UserPlaying *> m_users;
    UserPlaying *m_user0 = nullptr;
    ChatMinimized *m_chatMinimized;
    Label *m_currentValue = nullptr;
    Label *m_potValue = nullptr;
    Label *m_lockPassword = nullptr;
    Picture *m_lockTableIcon = nullptr;
    int m_backKeyPressedTime = 0;
    // The host's auto-deal listener on the bottom seat's clock, 0 for none.
    int m_startDealing = 0;
    // Players to invite {id, a, n, cc} and the invite pop-up.
    QJsonArray m_inviteList;
    QPointer<InvitePeople> m_invitePeopleForm;
    bool m_invitePeopleFormCalculating = false;
    // The open house-rule form.
    QPointer<DovoTableSetup> m_tableSetupForm;
    VGroup *m_instantMessages = nullptr;
    bool m_scorePlaying = false;
    QJsonObject m_scoreData;

    // Seats and the cards on the cloth.
    enum class Rebuild { Match, MatchIfNeeded, CurrentMatch };
    void rebuild(Rebuild kind, const QJsonObject &m);
    void finishRebuild(const QJsonObject &m);
    void mapSeats(Rebuild kind, const QJsonObject &m);
    void showSeatCards(const QJsonArray &acl);
    void showCurrentAction(const QJsonObject &ca, const QJsonValue &pcc, const QJsonObject &m);
    // Levels the discard piles of a rebuilt running hand.
    void chuyenLaBaiKhiVaoChieu();
    // Lays a meld on the seat's next row: at once, or flying from the seat.
    void layDovoAtSeat(int seat, const QStringList &meld, bool fly);
    // Takes a card off the cloth without cleaning it up.
    void takeOutOfOpenCardList(OpenCardGroup *card);
    // Forgets the newest card and any change of it under way.
    void forgetNewestCard();
    void hookStartDealing();

    FindableGroup *m_openCardList = nullptr;
    QPointer<OpenCardGroup> m_newestCard;
    bool m_chaningNewestCard = false;
    // Changes of the newest card waiting for the one under way, in order.
    QList<std::function<void()>> m_newestCardWaiters;
    QPointer<DelayedCall> m_newestCardPoll;
    // Bumped when the cloth is cleared: a change begun before it ends quietly.
    quint64 m_newestCardEpoch = 0;
    std::array<QPointer<Group>, 4> m_remainHandCards;
    QPointer<TableCardDealingGroup> m_tableCardDealingGroup;
    bool m_autoMoveCard = true;
    QString m_currentTurnUserId;
    bool m_playingButShowUser0 = false;
    qreal m_openCardDistance = 0;

    QString m_currentState = STATE_NOT_PLAYING;
    bool m_actionBlockChauRia = false;
    UserWaitingTimer *m_actionBlockWaitingTimer = nullptr;
    DisplayObject *m_actionBlockButtonU = nullptr;
};
