#pragma once

#include "base/BaseView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <functional>

class ChatMinimized;
class DovoTableSetup;
class FindableGroup;
class Group;
class ImageButton;
class InvitePeople;
class Label;
class OpenCardGroup;
struct OutgoingEvent;
class Picture;
class StageEvent;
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

    // Rebuilds from a snapshot; callback runs exactly once.
    void showMatch(const QJsonObject &m, Done callback);
    void showCurrentMatch(const QJsonObject &m, const QJsonValue &acl, const QJsonValue &cl, const QJsonValue &ca,
                          const QJsonValue &pcc, Done callback);
    void stopAllUserWaitingTimer();
    void stopAllWaitingSpin();
    // Removes the winner's category chooser.
    void hideWinPrize();
    // The seat widget of screen seat 0 to 3, else null.
    UserPlaying *getUserByIndex(int index) const;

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

    // --- play: match actions, the player's hand and moves -------------------

    // Match-action effects that end in the same step.
    void actionBatDau(const QJsonObject &action);
    void actionChoi(const QJsonObject &action);
    void actionBiBao(const QJsonObject &action);
    void actionKiemTraUNotOk(const QJsonObject &action);
    void actionKiemTraUNotOkBiBao(const QJsonObject &action);
    void actionKiemTraUNotOkBoU(const QJsonObject &action);
    void actionKiemTraUOk(const QJsonObject &action);
    // The winner chooses categories (also after a win accepted at once).
    void actionChonCuoc(const QJsonObject &action);
    void actionKetQuaUViPhamBatBuocU(const QJsonObject &action);
    void actionXuong(const QJsonObject &action);
    void actionTempLeft(const QJsonObject &action);
    void actionCapNhatCardList(const QJsonObject &action);
    void actionVaoLai(const QJsonObject &action);
    // The cards left in the deck spread out; nothing when it names none.
    void actionXemNoc(const QJsonObject &action);
    void actionHaDovoNotOk(const QJsonObject &action);
    void actionGuiBaiNotOk(const QJsonObject &action);
    void actionDanhNotOk(const QJsonObject &action);

    // Card actions; each calls completion exactly once, on every road.
    void actionDanh(const QJsonObject &action, Done completion);
    void actionMo(const QJsonObject &action, Done completion);
    void actionAn(const QJsonObject &action, Done completion);
    void actionHaDovo(const QJsonObject &action, Done completion);
    void actionGuiBai(const QJsonObject &action, Done completion);
    // The card of that id on the cloth once it rests, looking again every
    // 0.5 s up to 2 s; then whatever is there (flying, or nothing).
    void findCardById(const QString &cardId, std::function<void(OpenCardGroup *)> callback, int tryIndex = 0);
    // Levels the piles once after a take lands.
    void chuyenLaBaiKhiAn();
    // Of a meld's cards on the cloth, the leftmost (the first of equal x).
    OpenCardGroup *findDovoFirstCard(const QStringList &meld) const;
    // Closes the deck view.
    void closePotCardList_clickHandler(StageEvent *event = nullptr);
    // The table no longer fits the action: its completion first, then the
    // whole table is asked for again.
    void resynchronise(const Done &completion);

    // The start of a hand: the deal, its end, the first turn.
    void thucHienChiaBai();
    void hideCardDealingGroup();
    void batDauChoi(const QJsonObject &action);

    // The player's hand, in the server's order; a drawn card is badged.
    void xoeBai(const QString &drawnId = {});
    void xoeBaiReArrange(const QString &drawnId = {});
    void cleanupMyCardList();
    // The whole hand to several-card selection, the listed cards raised.
    void selectMyCards(const QStringList &ids);
    // The whole hand back to one-card selection, every card lowered.
    void myCardsHasCardClick();
    int countSelectedCards() const;
    QList<OpenCardGroup *> myCards() const;

    // The moves. Pressed, a handler gets the press; a clock calls it with
    // none and the move is the clock's.
    void plate_open_card_button_clickHandler(StageEvent *event = nullptr);
    void actionBlockButtonLeft_clickHandler(StageEvent *event = nullptr);
    void actionAnButton_clickHandler(StageEvent *event = nullptr);
    void actionLaydownTrippleButton_clickHandler(StageEvent *event = nullptr);
    void actionGiveCardButton_clickHandler(StageEvent *event = nullptr);
    void actionUButton_clickHandler(StageEvent *event = nullptr);
    void plate_show_cards_button_clickHandler(StageEvent *event = nullptr);
    // A whole number from 0 to 999 for a move's `r`.
    int randomKey();
    // Whether the last discard, lay-down and send were pressed (true) or
    // made by a clock.
    bool isLeftCardByClick() const { return m_isLeftCardByClick; }
    bool isLaydownTrippleByClick() const { return m_isLaydownTrippleByClick; }
    bool isGiveCardByClick() const { return m_isGiveCardByClick; }

    // The moves a turn clock makes when it runs out.
    enum class ClockMove { None, Draw, Discard, LayDown, Send };
    // The player's move clock: n seconds, then the move, while the hand is
    // played.
    void startMoveClock(int seconds, ClockMove move, bool yourTurnCue = false);

    QString currentTurnUserId() const { return m_currentTurnUserId; }
    void setCurrentTurnUserId(const QString &uid) { m_currentTurnUserId = uid; }
    bool autoMoveCard() const { return m_autoMoveCard; }
    void setAutoMoveCardCopy(bool on) { m_autoMoveCard = on; }

    // --- the cloth, the deck and the action block -------------------------

    void changeState(const QString &state);
    QString currentState() const { return m_currentState; }
    bool actionBlockAnEnable() const { return m_actionBlockAnEnable; }
    void setActionBlockAnEnable(bool v);
    bool actionBlockMoEnable() const { return m_actionBlockMoEnable; }
    void setActionBlockMoEnable(bool v);
    bool actionBlockUEnable() const { return m_actionBlockUEnable; }
    void setActionBlockUEnable(bool v);
    bool actionBlockChauRia() const { return m_actionBlockChauRia; }
    void setActionBlockChauRia(bool v) { m_actionBlockChauRia = v; }
    bool actionBlockDanhEnable() const { return m_actionBlockDanhEnable; }
    void setActionBlockDanhEnable(bool v);
    // The deck: mode 0 hidden, 1 the player's draw, 2 play goes on, 3 the
    // hand is over; a count of -1 leaves the number as it is.
    void setPlateParams(int mode, int count);
    void hidePlate();
    void setDovoActionBlockParams(bool mo, bool an, bool danh, bool u);
    void hideActionBlock();
    void showActionLaydownTrippleButton();
    void hideActionLaydownTrippleButton();
    void showActionGiveCardButton();
    void hideActionGiveCardButton();
    void cleanupRemainHandCards();
    void cleanupMyWinCardList();
    void cleanupWinCardList();
    void startUserWaitingSpin(const QString &uid, int seconds, Done callback = {});
    // Empties the instant-message column at once.
    void removeAllInstantMessages();

    void openCardListReset();
    void openCardListAdd(OpenCardGroup *card, int cardIndex = 0);
    FindableGroup *openCardList() const { return m_openCardList; }
    OpenCardGroup *findOpenCard(const QString &cardId) const;
    // The newest discard, shown enlarged; the previous one goes back.
    void changeNewestCard(OpenCardGroup *card);
    OpenCardGroup *newestCard() const;
    static int getLeftDepth(int seat);
    QPointF getOpenTargetPoint(int seat) const;
    QPointF getLayDownPosition(int seat, int row) const;
    static int getLayDownDepth(int seat, int row);
    qreal getDovoCardDistance(const QStringList &meld) const;
    void setMaskForUserId(const QString &uid, const QString &text, quint32 colour = 0xFFFF00);
    void hideMaskForUserId(const QString &uid);
    void showRemainHandCards(const QString &uid, const QJsonObject &result, bool withMelds = true);
    void resetAllCardListEatLeft();
    void recalUserLeftEatPositionValue();
    UserPlaying *getUserAtPositionIndexIfVisible(int index) const;
    void showMatchIfNeeded(const QJsonObject &m, Done callback);

    void showImportantMessageFromUser(const QString &text, const QString &uid);
    void createWinPrize(int seconds = 100);
    void showMyWinCardList(const QJsonObject &win);
    void actionShowWinCardList(const QJsonObject &win);
    void showWinPrizeResultMessage(const QString &text);
    void batDauChoiViewer();

    // Elements for the play's tests and pictures.
    Group *myCardListGroup() const { return m_myCardListGroup; }
    Group *plateGroup() const { return m_plateGroup; }
    Label *plateCardCountLabel() const { return m_plate_card_count_label; }
    Picture *plateOpenCardButton() const { return m_plate_open_card_button; }
    Picture *plateShowCardsButton() const { return m_plate_show_cards_button; }
    Group *actionBlock() const { return m_actionBlock; }
    ImageButton *actionOpenButton() const { return m_actionOpenButton; }
    ImageButton *actionBlockButtonLeft() const { return m_actionBlockButtonLeft; }
    ImageButton *actionLaydownTrippleButton() const { return m_actionLaydownTrippleButton; }
    ImageButton *actionGiveCardButton() const { return m_actionGiveCardButton; }
    ImageButton *actionAnButton() const { return m_actionAnButton; }
    ImageButton *actionBlockButtonU() const { return m_actionBlockButtonU; }
    UserWaitingTimer *actionBlockWaitingTimer() const { return m_actionBlockWaitingTimer; }
    UserWaitingTimer *allowUWaitingTimer() const { return m_allowUWaitingTimer; }
    Group *tablePotCardList() const { return m_tablePotCardList; }
    ImageButton *tablePotCardListButton() const { return m_tablePotCardListButton; }
    Group *myWinCardList() const { return m_myWinCardList; }
    Group *winCardListGroup() const { return m_winCardListGroup; }
    Group *remainHandCards(int seat) const;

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
    // The play's own steps.
    void clockMove(ClockMove move);
    // Sends a move of the player's.
    void sendMove(const OutgoingEvent &event);
    void cardClick(OpenCardGroup *card);
    void selectForLayDown(OpenCardGroup *card);
    OpenCardGroup *newHandCard(const QString &id, const QStringList &taken, const QString &drawnId);
    QStringList raisedCardIds() const;
    void layMeldAtSeat(int seat, const QStringList &meld);
    void armOwnTurn(int a, const QJsonObject &action, bool takeMom);
    void showMomNote(const QJsonObject &action, bool toThePlayer);
    // The hand's end: the deck's last face, the clocks, chat and messages.
    void endOfHand(const QJsonValue &uid, int seconds);
    // Forgets the newest discard and removes every card of the cloth, the
    // hand and the winner's rows.
    void clearCloth();
    // "Bốc", "Ăn", "Đánh" and, when asked, "Ù" off.
    void movesOff(bool withU);
    void renderPlateGroup();
    void renderActionBlockElements();
    void applyActionBlockVisibility();

    void viewActivateHandler();
    void layoutSeats(const QJsonObject &m);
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

    // The play: the busy flag, the last random key, the by-click flags, the
    // player whose turn runs and the table's copy of the levelling switch.
    bool m_justClick = false;
    int m_randomKey = -1;
    bool m_isLeftCardByClick = false;
    bool m_isLaydownTrippleByClick = false;
    bool m_isGiveCardByClick = false;
    QString m_currentTurnUserId;
    bool m_autoMoveCard = true;

    // The cloth, the hand, the deck and the action block.
    QString m_currentState = QStringLiteral("stateNotPlaying");
    bool m_actionBlockAnEnable = false;
    bool m_actionBlockMoEnable = false;
    bool m_actionBlockUEnable = false;
    bool m_actionBlockChauRia = false;
    bool m_actionBlockDanhEnable = false;
    bool m_playingButShowUser0 = false;
    FindableGroup *m_openCardList = nullptr;
    Group *m_winCardListGroup = nullptr;
    Group *m_myCardListGroup = nullptr;
    Group *m_plateGroup = nullptr;
    Picture *m_plateBgImage = nullptr;
    Label *m_plate_card_count_label = nullptr;
    Picture *m_plate_open_card_button = nullptr;
    Picture *m_plate_show_cards_button = nullptr;
    UserWaitingTimer *m_allowUWaitingTimer = nullptr;
    Group *m_tablePotCardList = nullptr;
    ImageButton *m_tablePotCardListButton = nullptr;
    Group *m_actionBlock = nullptr;
    Picture *m_standupImage = nullptr;
    ImageButton *m_actionOpenButton = nullptr;
    ImageButton *m_actionBlockButtonLeft = nullptr;
    ImageButton *m_actionLaydownTrippleButton = nullptr;
    ImageButton *m_actionGiveCardButton = nullptr;
    ImageButton *m_actionAnButton = nullptr;
    ImageButton *m_actionBlockButtonU = nullptr;
    Group *m_myWinCardList = nullptr;
    UserWaitingTimer *m_actionBlockWaitingTimer = nullptr;
    QPointer<Group> m_remainHandCards[4];
    QPointer<OpenCardGroup> m_newestCard;
    bool m_chaningNewestCard = false;
    // The newest discard a change waits for.
    QPointer<OpenCardGroup> m_changingFrom;
};
