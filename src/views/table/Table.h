#pragma once

#include "base/BaseView.h"
#include "views/table/CardGeometry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <array>
#include <functional>

class BadgedIcon;
class ChatMinimized;
class DelayedCall;
class DovoTableSetup;
class FindableGroup;
class Group;
class HGroup;
class ImageButton;
class InvitePeople;
class Label;
class LockMenu;
class OpenCardGroup;
struct OutgoingEvent;
class Picture;
class StageEvent;
class TableCardDealingGroup;
class UserPlaying;
class UserShortInformation;
class UserWaitingTimer;
class VGroup;
class WinPrizeList;
class WinPrizeResult;

// The card table screen: one table from the moment the player sits down (or
// watches) until the table is left. It shows the header (player strip,
// stake, pot, lock), four seats, invite spots, the deck, the action block,
// the icon row and the chat strip, in one of three view states.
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

    // The view states.
    static inline const QString STATE_NOT_PLAYING = QStringLiteral("stateNotPlaying");
    static inline const QString STATE_DEALING = QStringLiteral("stateDealing");
    static inline const QString STATE_PLAYING = QStringLiteral("statePlaying");

    // Card sizes in whole pixels, written by each table screen's construction.
    static inline int &CARD_WIDTH = CardGeometry::CARD_WIDTH;
    static inline int &CARD_HEIGHT = CardGeometry::CARD_HEIGHT;
    static inline int &MY_CARD_WIDTH = CardGeometry::MY_CARD_WIDTH;
    static inline int &MY_CARD_HEIGHT = CardGeometry::MY_CARD_HEIGHT;
    static inline const QString &CARD_PREFIX = CardGeometry::CARD_PREFIX;
    static constexpr int CARD_FLY_TIME = CardGeometry::CARD_FLY_TIME;
    static constexpr qreal NEWEST_CARD_RATIO = CardGeometry::NEWEST_CARD_RATIO;
    // The table background when no downloaded one is cached.
    static QPixmap BanChoiBG_0();
    // The deck's count after a hand is cleared away.
    static constexpr int FULL_DECK_LEFT = 23;
    static inline const QString DICE_ERROR_TEXT =
        QStringLiteral("Có lỗi khi mở trò chơi Bạch Thủ, quý khách vui lòng thử lại sau!!!");
    static inline const QString SPLIT_POT_QUESTION = QStringLiteral("Quý khách có chắc chắn muốn CHIA GÀ hay không?");

    static constexpr int INSTANT_MESSAGES = 3;
    static constexpr int INSTANT_MESSAGE_SHOW_MS = 3000;
    static constexpr int INSTANT_MESSAGE_FADE_MS = 600;
    // Inside a message line's box (two more at the top).
    static constexpr qreal INSTANT_MESSAGE_MARGIN = 10;
    static constexpr int BIG_MESSAGE_SLIDE_MS = 800;
    static constexpr int BIG_MESSAGE_STAY_MS = 2000;
    static constexpr int LETTER_FLIGHT_MS = 1500;
    static constexpr int LETTER_STAY_MS = 1000;

    explicit Table(const QJsonObject &data = {});
    ~Table() override;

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
    void showTableInformation_clickHandler();
    // The host opens or closes the lock menu; others learn the password.
    void lockPassword_clickHandler();
    // The host's "Chia gà": asks, then asks the server to split the pot.
    void splitPot_clickHandler();

    // --- presses of the screen ---
    void buttonSetupTable_clickHandler();
    void buttonInvite_clickHandler();
    void topup_clickHandler();
    void showMiniWhiteHand();
    // The pile-levelling switch takes effect at the next snapshot.
    void setAutoMoveCard() {}
    // The profile of the player on a screen seat.
    void showMenu(int index);
    void user0_clickHandler() { showMenu(0); }
    void user1_clickHandler() { showMenu(1); }
    void user2_clickHandler() { showMenu(2); }
    void user3_clickHandler() { showMenu(3); }
    void backKeyPressed();
    // The house-rule form goes.
    void hideTableSetup();
    // The current table record names a tournament table.
    bool isTournament() const;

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

    // The dealing overlay, while the table waits for a deal.
    TableCardDealingGroup *tableCardDealingGroup() const;
    // The host's deal clock ran out: it unhooks itself and deals.
    void startDealing();
    // The clock can no longer deal: the host asked already.
    void removeStartDealingListener();
    bool isStartDealingHooked() const { return m_startDealing != 0; }
    // The host's "Chia gà".
    void showSplitPotButton();
    void hideSplitPotButton();
    qreal openCardDistance() const { return m_openCardDistance; }

    void stopAllUserWaitingTimer();
    void stopAllWaitingSpin();
    // Removes the winner's category chooser.
    void hideWinPrize();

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

    // A "money changed" push begins: each place (the pot, a seat) shows at
    // most the change labels that fit between it and the bottom of the table
    // for the whole push; the texts beyond are logged, not shown.
    void beginMoneyChange();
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
    // A pop-up that acts on this table, shown on the pop-up stack, or one
    // shown already and tied to the table: it closes when the table is left.
    void showTablePopUp(DisplayObject *popUp);
    void tiePopUp(DisplayObject *popUp);
    // An OK/Cancel question about this table; it closes with the table.
    void askAboutTable(const QString &question, std::function<void()> onOk);
    // The same about the table shown; a plain question without one.
    static void askAboutShownTable(const QString &question, std::function<void()> onOk);
    // Every road off the table, before the next screen shows: the pop-ups
    // tied to the table and its overlay menus close, the winner's chooser
    // goes. What does not act on the table (a top-up, the dice game, a
    // message) stays.
    void closeTablePopUps();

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
    // A press on the screen anywhere but on the deck view closes it. The
    // list never takes the keyboard focus on a desktop, so no focus-out
    // closes it there.
    void onMouseDownOutsideHandler(StageEvent &event);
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
    // Shows the bottom seat the next time the play state's rules run.
    void setPlayingButShowUser0(bool v) { m_playingButShowUser0 = v; }
    bool playingButShowUser0() const { return m_playingButShowUser0; }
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
    void cleanupMyWinCardList();
    void cleanupWinCardList();
    void startUserWaitingSpin(const QString &uid, int seconds, Done callback = {});
    // Empties the instant-message column at once.
    void removeAllInstantMessages();

    void showImportantMessageFromUser(const QString &text, const QString &uid);
    void createWinPrize(int seconds = 100);
    void showMyWinCardList(const QJsonObject &win);
    void actionShowWinCardList(const QJsonObject &win);
    void showWinPrizeResultMessage(const QString &text);
    // The spread winning hand widens to its full width in this time.
    static constexpr int WIN_SPREAD_MS = 400;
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
    const QList<UserPlaying *> &users() const { return m_users; }
    Picture *bgImage() const { return m_bgImage; }
    BadgedIcon *friendBadge() const { return m_friendBadge; }
    DisplayObject *inviteUserGroup(int seat) const;
    Picture *whiteHandIcon() const { return m_whiteHandIcon; }
    Picture *helpImage() const { return m_helpImage; }
    Picture *menuImage() const { return m_menuImage; }
    Picture *backImage() const { return m_backImage; }
    Group *winPrizeGroup() const { return m_winPrizeGroup; }
    WinPrizeResult *winPrizeResultView() const { return m_winPrizeResultView; }
    VGroup *instantMessageColumn() const { return m_instantMessages; }
    const Picture *lockTableIcon() const { return m_lockTableIcon; }
    LockMenu *lockMenu() const;
    ImageButton *splitPotButton() const;

    // 1 while a leave of the table is under way, else 0. The hub sets 0
    // when the link closes: a leave under way then ends without effect.
    int backKeyPressedTime() const { return m_backKeyPressedTime; }
    void setBackKeyPressedTime(int time);
    // The table was entered from the rooms screen.
    bool roomsShown() const;

    const UserShortInformation *userShortInformation() const { return m_userShortInformation; }
    Group *gameEventListControl() const { return m_gameEventListControl; }
    // The small chat at the bottom left.
    ChatMinimized *chatMinimized() const { return m_chatMinimized; }
    // Header labels (stake, pot, lock) and the score recorder's icon and pot.
    const Label *currentValue() const { return m_currentValue; }
    const Label *potValue() const { return m_potValue; }
    const Label *lockPassword() const { return m_lockPassword; }
    const Picture *iconScore() const { return m_iconScore; }
    const HGroup *scorePotGroup() const { return m_scorePotGroup; }
    const Label *scorePotValue() const { return m_scorePotValue; }
    const QJsonArray &inviteList() const { return m_inviteList; }
    InvitePeople *invitePeopleForm() const;
    bool isInvitePeopleFormCalculating() const { return m_invitePeopleFormCalculating; }
    DovoTableSetup *tableSetupForm() const;

    // --- leaving the table, standing up ------------------------------------

    static inline const QString STANDUP_FAILED_TEXT = QStringLiteral("Không thành công, vui lòng thử lại sau!");

    // The header's back icon and the back key: a running hand asks for a
    // second tap first.
    void leftTableButton_clickHandler();
    // Leaves the table and calls back once the screen has gone. A screen is
    // left once: false, and no callback, while a leave of it is under way.
    bool doLeftTable(Done callback);
    bool isLeaving() const { return m_backKeyPressedTime == 1; }
    // The table was left through its own leave or the tournament's end.
    bool isLeft() const { return m_left; }
    // Clears what a leave takes off the screen: the cloth, the hand, the
    // winner's rows and chooser, and the bottom seat's clock with the host's
    // auto-deal on it.
    void clearForLeave();
    // The stand-up icon: asks to leave, or to stay, when the hand ends.
    void standUp_handler();
    bool standup() const { return m_standup; }
    Picture *standupImage() const { return m_standupImage; }

protected:
    void initialize() override;

private:
    // The server answered the leave; run tells a leave from one dropped since.
    void leftTableAnswered(quint64 run, const QJsonValue &reply);
    void setStandup(bool on);
    // Frames the winning card of a win record when the cloth shows it.
    void borderWinningCard(const QJsonObject &win);

    // The play's own steps.
    void clockMove(ClockMove move);
    // Sends a move of the player's.
    void sendMove(const OutgoingEvent &event);
    void cardClick(OpenCardGroup *card);
    void selectForLayDown(OpenCardGroup *card);
    OpenCardGroup *newHandCard(const QString &id, const QStringList &taken, const QString &drawnId);
    QStringList raisedCardIds() const;
    // Lays a meld on the seat's next row, flying from the seat or at once.
    void layMeldAtSeat(int seat, const QStringList &meld, bool fly = true);
    void armOwnTurn(int a, const QJsonObject &action, bool takeMom);
    void showMomNote(const QJsonObject &action, bool toThePlayer);
    // The hand's end: the deck's last face, the clocks, chat and messages.
    void endOfHand(const QJsonValue &uid, int seconds);
    // Forgets the newest discard and removes every card of the cloth, the
    // hand and the winner's rows.
    void clearCloth();
    // "Bốc", "Ăn", "Đánh" and, when asked, "Ù" off.
    void movesOff(bool withU);
    // The layout.
    void renderElements();
    void renderUsers();
    void renderPlateGroup();
    void renderActionBlockElements();
    void renderPotInformationGroup();
    void renderGameEventList();
    void chooseBackground();
    // The releases of cleanup.
    void cleanupHandler();
    void cleanupUsers();
    void cleanupPlateGroup();
    void cleanupPotInformationGroup();
    void applyActionBlockVisibility();
    // The visibility rules of the view state.
    void applyVisibility();
    void removeWhiteHandIcon();
    QList<UserWaitingTimer *> clocks() const;

    void tableView_viewActivateHandler();
    void endStep(const QString &step, const QJsonObject &record, Done done);
    void slideAmountLabels(const QJsonArray &texts, QPointF origin, qreal step, bool colourBySign, bool alignRight,
                           int place);

    // Change labels shown in this push, by place (-1 the pot, else the seat).
    std::array<int, 5> m_moneyLabels{};
    // Built as a tournament table: no friends badge, no invite spots.
    const bool m_tournament;
    Picture *m_bgImage = nullptr;
    BadgedIcon *m_friendBadge = nullptr;
    Picture *m_whiteHandIcon = nullptr;
    HGroup *m_potInformationGroup = nullptr;
    UserShortInformation *m_userShortInformation = nullptr;
    Picture *m_topupCoinImage = nullptr;
    Label *m_currentValue = nullptr;
    Picture *m_potImage = nullptr;
    Label *m_potValue = nullptr;
    Picture *m_lockTableIcon = nullptr;
    Label *m_lockPassword = nullptr;
    Picture *m_showTableInformationIcon = nullptr;
    Picture *m_iconScore = nullptr;
    DisplayObject *m_scoreColumn = nullptr;
    HGroup *m_scorePotGroup = nullptr;
    Picture *m_iconScorePot = nullptr;
    Label *m_scorePotValue = nullptr;
    Group *m_gameEventListControl = nullptr;
    Picture *m_helpImage = nullptr;
    Picture *m_menuImage = nullptr;
    Picture *m_backImage = nullptr;
    // The four seats by screen position: 0 bottom, 1 right, 2 top, 3 left.
    QList<UserPlaying *> m_users;
    UserPlaying *m_user0 = nullptr;
    // The invite spots of seats 1 to 3 (index 0 unused); none at tournament tables.
    std::array<VGroup *, 4> m_inviteUserGroup{};
    std::array<Picture *, 4> m_inviteUserIcon{};
    ChatMinimized *m_chatMinimized = nullptr;
    QPointer<ImageButton> m_splitPotButton;
    QPointer<LockMenu> m_lockMenu;
    qreal m_myCardListDistance = 0;
    int m_menuShowIndex = -1;
    bool m_cleanedUp = false;
    int m_backKeyPressedTime = 0;
    // The leave under way: its callback, and its number (a leave dropped by a
    // lost link is answered by nothing).
    Done m_leaveCallback;
    quint64 m_leaveRun = 0;
    bool m_left = false;
    bool m_standup = false;
    // The host's auto-deal listener on the bottom seat's clock, 0 for none.
    int m_startDealing = 0;
    // Players to invite {id, a, n, cc} and the invite pop-up.
    QJsonArray m_inviteList;
    QPointer<InvitePeople> m_invitePeopleForm;
    bool m_invitePeopleFormCalculating = false;
    // The pop-ups tied to the table, oldest first.
    QList<QPointer<DisplayObject>> m_tablePopUps;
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
    QString m_currentState = STATE_NOT_PLAYING;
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
    int m_pressOutsideListener = -1;
    Group *m_actionBlock = nullptr;
    Picture *m_standupImage = nullptr;
    ImageButton *m_actionOpenButton = nullptr;
    ImageButton *m_actionBlockButtonLeft = nullptr;
    ImageButton *m_actionLaydownTrippleButton = nullptr;
    ImageButton *m_actionGiveCardButton = nullptr;
    ImageButton *m_actionAnButton = nullptr;
    ImageButton *m_actionBlockButtonU = nullptr;
    Group *m_myWinCardList = nullptr;
    // The winner's chooser lives in this group while it shows.
    Group *m_winPrizeGroup = nullptr;
    QPointer<WinPrizeList> m_winPrize;
    WinPrizeResult *m_winPrizeResultView = nullptr;
    UserWaitingTimer *m_actionBlockWaitingTimer = nullptr;

    // Seats and the cards on the cloth, rebuilt from snapshots.
    enum class Rebuild { Match, MatchIfNeeded, CurrentMatch };
    void rebuild(Rebuild kind, const QJsonObject &m);
    void mapSeats(Rebuild kind, const QJsonObject &m);
    void showSeatCards(const QJsonArray &acl);
    void showCurrentAction(const QJsonObject &ca, const QJsonValue &pcc, const QJsonObject &m);
    void finishRebuild(const QJsonObject &m);
    // Levels the discard piles of a rebuilt running hand.
    void chuyenLaBaiKhiVaoChieu();
    void takeOutOfOpenCardList(OpenCardGroup *card);
    // Forgets the newest card and any change of it under way.
    void forgetNewestCard();
    void hookStartDealing();

    QPointer<Group> m_remainHandCards[4];
    QPointer<OpenCardGroup> m_newestCard;
    bool m_chaningNewestCard = false;
    // Changes of the newest card waiting for the one under way, in order.
    QList<std::function<void()>> m_newestCardWaiters;
    QPointer<DelayedCall> m_newestCardPoll;
    // Bumped when the cloth is cleared: a change begun before it ends quietly.
    quint64 m_newestCardEpoch = 0;
    QPointer<TableCardDealingGroup> m_tableCardDealingGroup;
    qreal m_openCardDistance = 0;
};
