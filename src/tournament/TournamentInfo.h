#pragma once

#include "tournament/TournamentRecord.h"
#include "views/base/BasicForm.h"

#include <QPointer>

class DelayedCall;
class Label;
class PushButton;
class Scroller;

// The pop-up of one tournament: name, rules and prizes, players, time and
// one action button that follows the tournament's state and the player's
// registration: register, cancel the registration, or ask for a seat at the
// tournament table. It asks for the tournament again every 10 s while open.
class TournamentInfo : public BasicForm
{
    Q_OBJECT
public:
    enum class Action { None, Register, Unregister, Join };

    static constexpr int POLL_MS = 10000;
    static constexpr qreal BASE_WIDTH = 700;
    static constexpr qreal BASE_HEIGHT = 450;
    static inline const QString CANCELLED_TEXT = QStringLiteral("GIẢI ĐẤU ĐÃ BỊ HỦY!!!");

    TournamentInfo();

    void bindData(const TournamentRecord &record);
    Action action() const { return m_action; }
    // What a tap on the action button does.
    void joinButton_clickHandler();

    TournamentRecord info;
    // True while the pop-up polls.
    bool request = false;
    Label *titleLabel;
    Label *policyLabel;
    Scroller *policyScroller;
    Label *peopleLabel;
    Label *timeLabel;
    PushButton *joinButton;

protected:
    void initialize() override;

private:
    void changeRegistration(bool registering);
    void schedulePoll();
    void poll();

    Action m_action = Action::None;
    QPointer<DelayedCall> m_poll;
};
