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
    // The end of a tournament table: the table is left.
    void tourEnded();

    UserShortInformation *userShortInformation;
    Group *gameEventListControl;
    // The four seats by screen position: 0 bottom, 1 right, 2 top, 3 left.
    QList<UserPlaying *> users;
    UserPlaying *user0 = nullptr;
    // The small chat at the bottom left.
    ChatMinimized *chatMinimized;
    // Header labels: stake, pot, lock.
    Label *currentValue = nullptr;
    Label *potValue = nullptr;
    Label *lockPassword = nullptr;
    Picture *lockTableIcon = nullptr;
    // 1 while a leave of the table is under way, else 0.
    int backKeyPressedTime = 0;
    // The host's auto-deal listener on the bottom seat's clock, 0 for none.
    int startDealing = 0;

    // Players to invite {id, a, n, cc} and the invite pop-up.
    QJsonArray inviteList;
    QPointer<InvitePeople> invitePeopleForm;
    bool invitePeopleFormCalculating = false;
    // The open house-rule form.
    QPointer<DovoTableSetup> tableSetupForm;

protected:
    void initialize() override;

private:
    void viewActivateHandler();
    void layoutSeats(const QJsonObject &m);
    void endStep(const QString &step, const QJsonObject &record, Done done);

    VGroup *m_instantMessages = nullptr;
    bool m_scorePlaying = false;
    QJsonObject m_scoreData;
};
