#pragma once

#include "base/BaseView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <functional>

class ChatMinimized;
class DovoTableSetup;
class Group;
class InvitePeople;
class Label;
class Picture;
class UserPlaying;
class UserShortInformation;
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
};
