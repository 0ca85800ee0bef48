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
class DovoTableSetup;
class FindableGroup;
class Group;
class HGroup;
class ImageButton;
class InvitePeople;
class Label;
class LockMenu;
class OpenCardGroup;
class Picture;
class UserPlaying;
class UserShortInformation;
class UserWaitingTimer;
class VGroup;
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

    static constexpr int INSTANT_MESSAGES = 3;
    static constexpr int INSTANT_MESSAGE_SHOW_MS = 3000;
    static constexpr int INSTANT_MESSAGE_FADE_MS = 600;
    static constexpr int LETTER_FLIGHT_MS = 1500;
    static constexpr int LETTER_STAY_MS = 1000;
    // The deck's count after a hand is cleared away.
    static constexpr int FULL_DECK_LEFT = 23;

    static inline const QString DICE_ERROR_TEXT =
        QStringLiteral("Có lỗi khi mở trò chơi Bạch Thủ, quý khách vui lòng thử lại sau!!!");
    static inline const QString SPLIT_POT_QUESTION = QStringLiteral("Quý khách có chắc chắn muốn CHIA GÀ hay không?");

    explicit Table(const QJsonObject &data = {});
    ~Table() override;

    // --- view states ---
    // Switches the view state; the visibility rules run every time.
    void changeState(const QString &state);
    const QString &currentState() const { return m_currentState; }
    // The five stored switches of the action block.
    bool actionBlockAnEnable() const { return m_actionBlockAnEnable; }
    void setActionBlockAnEnable(bool v);
    bool actionBlockMoEnable() const { return m_actionBlockMoEnable; }
    void setActionBlockMoEnable(bool v);
    bool actionBlockUEnable() const { return m_actionBlockUEnable; }
    void setActionBlockUEnable(bool v);
    // True while the player watches without a seat in the match.
    bool actionBlockChauRia() const { return m_actionBlockChauRia; }
    void setActionBlockChauRia(bool v) { m_actionBlockChauRia = v; }
    bool actionBlockDanhEnable() const { return m_actionBlockDanhEnable; }
    void setActionBlockDanhEnable(bool v);
    // Shows the bottom seat the next time the play state's rules run.
    void setPlayingButShowUser0(bool v) { m_playingButShowUser0 = v; }
    bool playingButShowUser0() const { return m_playingButShowUser0; }

    // --- the deck and the action block ---
    // Mode 0 hides the deck; 1 the player's draw, 2 play goes on, 3 the
    // hand is over. A count other than -1 is written.
    void setPlateParams(int mode, double count);
    void hidePlate();
    void setDovoActionBlockParams(bool mo, bool an, bool danh, bool u);
    void hideActionBlock();
    void showActionLaydownTrippleButton();
    void hideActionLaydownTrippleButton();
    void showActionGiveCardButton();
    void hideActionGiveCardButton();

    // --- clocks ---
    // The action clock and the four seats' turn rings.
    void stopAllWaitingSpin();
    // Unhooks the host's deal from the bottom seat's clock, then stops the
    // four seats' clocks; the deck's clock runs on.
    void stopAllUserWaitingTimer();
    // The ring of the seat that shows uid; nothing when none does.
    void startUserWaitingSpin(const QString &uid, int seconds, Done callback = {});

    // --- header ---
    // The place record of the table, and the tournament's entry notice.
    void initTableInformation();
    // Redraws lock, pot and stake; showDialog opens the rules pop-up.
    void showTableInformation(bool first, bool showDialog = true);
    // Redraws the lock from the table rules.
    void updateTablePassword();
    void showTableInformation_clickHandler();
    // The host opens or closes the lock menu; others learn the password.
    void lockPassword_clickHandler();
    // The host's "Chia gà" while no hand has started.
    void showSplitPotButton();
    void splitPot_clickHandler();
    void hideSplitPotButton();

    // --- presses ---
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
    // The leave, the player's moves and the deck list come with their own
    // parts of the table; until then they do nothing.
    void leftTableButton_clickHandler() {}
    void standUp_handler() {}
    void plate_open_card_button_clickHandler() {}
    void plate_show_cards_button_clickHandler() {}
    void actionBlockButtonLeft_clickHandler() {}
    void actionAnButton_clickHandler() {}
    void actionLaydownTrippleButton_clickHandler() {}
    void actionGiveCardButton_clickHandler() {}
    void actionUButton_clickHandler() {}
    void closePotCardList_clickHandler();
    // The step between the cards of a laid meld: 30r for a set, 20r for a run.
    qreal getDovoCardDistance(const QJsonArray &meld) const;
    // The house-rule form goes.
    void hideTableSetup();

    // --- the cloth ---
    // Cleans up every card on the cloth and empties it.
    void openCardListReset();
    void cleanupMyCardList();
    void cleanupRemainHandCards();
    void cleanupMyWinCardList();
    void cleanupWinCardList();

    // Adds on top of the table: callouts, amount labels, the full chat.
    void addElement(QGraphicsItem *element);
    // A line in the table's centre message column.
    void addInstantMessage(const QString &text, bool remove = true);
    QStringList instantMessages() const;

    // Rebuilds from a snapshot; callback runs exactly once.
    void showMatch(const QJsonObject &m, Done callback);
    void showCurrentMatch(const QJsonObject &m, const QJsonValue &acl, const QJsonValue &cl, const QJsonValue &ca,
                          const QJsonValue &pcc, Done callback);
    // Removes the winner's category chooser.
    void hideWinPrize();
    // The seat widget of screen seat 0 to 3, else null.
    UserPlaying *getUserByIndex(int index) const;

    // Card actions; each calls completion exactly once.
    void actionDanh(const QJsonObject &action, Done completion);
    void actionMo(const QJsonObject &action, Done completion);
    void actionAn(const QJsonObject &action, Done completion);
    void actionHaDovo(const QJsonObject &action, Done completion);
    void actionGuiBai(const QJsonObject &action, Done completion);

    // A letter flies between the seats, then callback; at once when either
    // player has no seat. The callback runs also when the table goes first.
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
    // The end of a tournament table: the table is left.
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
    bool isTournament() const { return m_tournament; }

    // The host's auto-deal listener on the bottom seat's clock, 0 for none.
    int startDealing() const { return m_startDealing; }
    void setStartDealing(int listener) { m_startDealing = listener; }

    const UserShortInformation *userShortInformation() const { return m_userShortInformation; }
    Group *gameEventListControl() const;
    // The small chat at the bottom left.
    ChatMinimized *chatMinimized() const { return m_chatMinimized; }
    // Header labels: stake, pot, lock.
    const Label *currentValue() const { return m_currentValue; }
    const Label *potValue() const { return m_potValue; }
    const Label *lockPassword() const { return m_lockPassword; }
    const Picture *lockTableIcon() const { return m_lockTableIcon; }
    const QJsonArray &inviteList() const { return m_inviteList; }
    InvitePeople *invitePeopleForm() const;
    bool isInvitePeopleFormCalculating() const { return m_invitePeopleFormCalculating; }
    DovoTableSetup *tableSetupForm() const;
    LockMenu *lockMenu() const;
    ImageButton *splitPotButton() const;

    // What tests and the table's pictures look at.
    const QList<UserPlaying *> &users() const { return m_users; }
    Picture *bgImage() const { return m_bgImage; }
    BadgedIcon *friendBadge() const { return m_friendBadge; }
    DisplayObject *inviteUserGroup(int seat) const;
    FindableGroup *openCardList() const { return m_openCardList; }
    Group *winCardListGroup() const { return m_winCardListGroup; }
    Group *myCardListGroup() const { return m_myCardListGroup; }
    Group *plateGroup() const { return m_plateGroup; }
    const Label *plateCardCountLabel() const { return m_plate_card_count_label; }
    Picture *plateOpenCardButton() const { return m_plate_open_card_button; }
    Picture *plateShowCardsButton() const { return m_plate_show_cards_button; }
    UserWaitingTimer *allowUWaitingTimer() const { return m_allowUWaitingTimer; }
    UserWaitingTimer *actionBlockWaitingTimer() const { return m_actionBlockWaitingTimer; }
    Group *tablePotCardList() const { return m_tablePotCardList; }
    ImageButton *tablePotCardListButton() const { return m_tablePotCardListButton; }
    Group *actionBlock() const { return m_actionBlock; }
    Picture *standupImage() const { return m_standupImage; }
    ImageButton *actionOpenButton() const { return m_actionOpenButton; }
    ImageButton *actionBlockButtonLeft() const { return m_actionBlockButtonLeft; }
    ImageButton *actionLaydownTrippleButton() const { return m_actionLaydownTrippleButton; }
    ImageButton *actionGiveCardButton() const { return m_actionGiveCardButton; }
    ImageButton *actionAnButton() const { return m_actionAnButton; }
    ImageButton *actionBlockButtonU() const { return m_actionBlockButtonU; }
    HGroup *myWinCardList() const { return m_myWinCardList; }
    Picture *whiteHandIcon() const { return m_whiteHandIcon; }
    Picture *helpImage() const { return m_helpImage; }
    Picture *menuImage() const { return m_menuImage; }
    Picture *backImage() const { return m_backImage; }
    Group *winPrizeGroup() const { return m_winPrizeGroup; }
    WinPrizeResult *winPrizeResultView() const { return m_winPrizeResultView; }
    VGroup *instantMessageColumn() const { return m_instantMessages; }

protected:
    void initialize() override;

private:
    // Layout.
    void renderElements();
    void renderUsers();
    void renderPlateGroup();
    void renderActionBlockElements();
    void renderPotInformationGroup();
    void renderGameEventList();
    // The anchors of the four seats' piles and taken rows; the chat strip
    // goes to x 0 and takes its size again.
    void recalUserLeftEatPositionValue();
    void chooseBackground();
    void onMouseDownOutsideHandler();
    // Releases.
    void cleanupHandler();
    void cleanupUsers();
    void cleanupPlateGroup();
    void cleanupPotInformationGroup();

    void tableView_viewActivateHandler();
    void leavePlaying();
    void applyVisibility();
    void removeWhiteHandIcon();
    void layoutSeats(const QJsonObject &m);
    void endStep(const QString &step, const QJsonObject &record, Done done);
    void slideAmountLabels(const QJsonArray &texts, QPointF origin, qreal step, bool colourBySign, bool alignRight);
    QList<UserWaitingTimer *> clocks() const;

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
    // The four seats by screen position: 0 bottom, 1 right, 2 top, 3 left.
    QList<UserPlaying *> m_users;
    // The invite spots of seats 1 to 3 (index 0 unused); none at tournament tables.
    std::array<VGroup *, 4> m_inviteUserGroup{};
    std::array<Picture *, 4> m_inviteUserIcon{};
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
    HGroup *m_myWinCardList = nullptr;
    UserWaitingTimer *m_actionBlockWaitingTimer = nullptr;
    HGroup *m_gameEventListControl = nullptr;
    Picture *m_helpImage = nullptr;
    Picture *m_menuImage = nullptr;
    Picture *m_backImage = nullptr;
    std::array<Group *, 4> m_remainHandCards{};
    Group *m_winPrizeGroup = nullptr;
    WinPrizeResult *m_winPrizeResultView = nullptr;
    VGroup *m_instantMessages = nullptr;
    ChatMinimized *m_chatMinimized = nullptr;

    // Players to invite {id, a, n, cc} and the invite pop-up.
    QJsonArray m_inviteList;
    bool m_invitePeopleFormCalculating = false;
    QPointer<InvitePeople> m_invitePeopleForm;
    bool m_actionBlockAnEnable = false;
    bool m_actionBlockMoEnable = false;
    bool m_actionBlockUEnable = false;
    bool m_actionBlockChauRia = false;
    bool m_actionBlockDanhEnable = false;
    QPointer<OpenCardGroup> m_newestCard;
    qreal m_openCardDistance = 0;
    bool m_playingButShowUser0 = false;
    int m_backKeyPressedTime = 0;
    QPointer<ImageButton> m_splitPotButton;
    qreal m_myCardListDistance = 0;
    bool m_autoMoveCard = true;
    // The open house-rule form.
    QPointer<DovoTableSetup> m_tableSetupForm;
    QString m_currentState = STATE_NOT_PLAYING;
    int m_menuShowIndex = -1;
    QPointer<LockMenu> m_lockMenu;
    bool m_scorePlaying = false;
    QJsonObject m_scoreData;
    bool m_standup = false;
    int m_startDealing = 0;
    bool m_cleanedUp = false;
};
