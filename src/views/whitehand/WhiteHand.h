#pragma once

#include "support/Clock.h"
#include "views/base/BasicGroup.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <optional>

class Box;
class Label;
class Picture;
class StageEvent;
namespace components {
class ImageButton;
}

// The dice side-game "Bạch Thủ": a full-screen pop-up over the game's board
// that follows the server's rounds (1 rolling, 2 betting, 3 result) from its
// pushes, counts the phase down, shows the dice, the recent results and the
// game's messages, and lets the player stake on low or high.
//
// Pushes wait in its queue and are handled one at a time in arrival order,
// from 0.3 s after the pop-up was first shown. Closing, by any road, sends
// the game's CLOSE once; a closed pop-up handles nothing more.
class WhiteHand : public BasicGroup
{
    Q_OBJECT
public:
    static constexpr int READY_DELAY_MS = 300;
    static constexpr int COUNT_DOWN_STEP_MS = 1000;
    static constexpr int BLINK_STEP_MS = 120;
    static constexpr int BLINK_STEPS = 40;
    static constexpr int BLINK_END_MS = 100;
    static constexpr int STRIP_ENTRIES = 22;
    // Shares of the board picture's height.
    static constexpr qreal DIE_SHARE = 0.16286645;
    static constexpr qreal STRIP_SHARE = 0.055374593;

    static inline const QString ROLLING_TEXT = QStringLiteral("Đang tung\nxúc xắc");
    static inline const QString READY_TEXT = QStringLiteral("Chuẩn bị\nnhận cược");
    static inline const QString CLOSED_TEXT = QStringLiteral("Chốt cược\nVui lòng chờ!");
    static inline const QString OPENING_TEXT = QStringLiteral("Chốt cược\nVui lòng chờ\nmở bát!");
    static inline const QString ALL_IN_TEXT = QStringLiteral("Quý khách đã chọn hết bảo trong tài khoản!");
    static inline const QString NO_COINS_TEXT = QStringLiteral("Quý khách không còn bảo trong tài khoản!");
    static inline const QString NO_STAKE_TEXT = QStringLiteral("Vui lòng chọn các mức cược trước khi đặt cược");

    WhiteHand();
    ~WhiteHand() override;

    // Closes the pop-up (close icon, idle rule, a new handshake); the event
    // may be absent. A second call does nothing.
    void buttonCancel_clickHandler(StageEvent *event = nullptr);

    // Queues a pushed event: "white hand" (the whole state), "white hand
    // action", "white hand changed", "white hand message".
    void enqueueWhiteHandEvent(const QString &kind, const QJsonValue &data);
    void processNextWhiteHandEvent();

    // The message of a template [key, argument 1, ...] from the remote
    // configuration, its "{1}", "{2}" ... replaced; none for an unknown key
    // or an empty list.
    static std::optional<QString> templateMessage(const QJsonArray &data);
    // An INFO or TEMPLATE message {t, data} in an information dialog; other
    // kinds show nothing.
    static void showMessageDialog(const QJsonObject &message);

    // Views of the round.
    void setViewIsPrepairing();
    void setViewIsBetting();
    void setViewIsClosed();
    void updateBettingView();
    void updateCountDownTimer();
    void updateDices();
    void removeDices();
    void blinkWinningTitle(bool low);
    void updateRecentSessionBulletList();

    // Stakes and bets.
    void onRaiseButtonClicked(const QString &value);
    void onEdittingClearButtonClicked();
    void onLowerBetButtonClicked();
    void onHigherBetButtonClicked();
    void onIconHelpClicked();
    void onIconHistoryClicked();
    void onIconCoinClicked();

    const QJsonObject &state() const { return serverWhiteHandObject; }
    int pendingCount() const { return int(eventList.size()) - eventQueueIndex; }
    bool isClosed() const { return m_closed; }
    bool isBlinking() const { return m_blink != nullptr; }
    bool isCountingDown() const;

    // The round state of the last full push, changed in place by the others.
    QJsonObject serverWhiteHandObject;
    bool busy = true;
    struct WhiteHandEvent
    {
        QString type;
        QJsonValue data;
    };
    QList<WhiteHandEvent> eventList;
    int eventQueueIndex = 0;
    QString currentId;
    double currentIda = -1;
    int idleCount = 0;
    double edittingAmount = 0;

    // The board and its parts, in picture coordinates scaled to the screen.
    QRectF boardRect;
    Picture *background = nullptr;
    Label *lowTitle = nullptr;
    Label *highTitle = nullptr;
    Label *lowPlayers = nullptr;
    Label *highPlayers = nullptr;
    Label *lowTotal = nullptr;
    Label *highTotal = nullptr;
    Label *lowOwn = nullptr;
    Label *highOwn = nullptr;
    components::ImageButton *lowBetButton = nullptr;
    components::ImageButton *highBetButton = nullptr;
    // Made on first use, gone in the result phase.
    QPointer<Label> statusLabel;
    QList<Picture *> dices;
    Group *recentStrip = nullptr;
    Label *edittingLabel = nullptr;
    components::ImageButton *clearButton = nullptr;
    QList<components::ImageButton *> raiseButtons;
    Picture *closeIcon = nullptr;
    Picture *coinIcon = nullptr;
    Picture *helpIcon = nullptr;
    Picture *historyIcon = nullptr;
    Group *floatingLayer = nullptr;

protected:
    void initialize() override;

private:
    void buildBoard();
    void buildSide(bool low);
    void buildMiddle();
    void buildStakes();
    void buildIcons();
    QPointF boardPoint(qreal x, qreal y) const;

    void handle(const WhiteHandEvent &event);
    void applyFullState(const QJsonObject &data);
    void applyAction(const QJsonObject &data);
    void applyChanged(const QJsonObject &data);
    void showMessage(const QJsonObject &message);
    void showFloating(const QJsonObject &data);

    void countDownStep();
    // The closed view with the dice in place of the status.
    void showResult();
    void setStatus(const QString &text, qreal baseFontSize = 22);
    void removeStatus();
    void showNumbers(bool zeros);
    void setBetButtonsVisible(bool visible);
    void setOwnStakesVisible(bool visible);
    void setEdittingAmount(double amount);
    void bet(const QString &side);
    void stopBlink();
    void closeHandler();

    QJsonValue sideValue(const QString &side, const QString &key) const;
    void setSideValue(const QString &side, const QString &key, const QJsonValue &value);

    bool m_closed = false;
    QPointer<DelayedCall> m_countDown;
    QPointer<DelayedCall> m_blink;
    QPointer<DelayedCall> m_blinkEnd;
    int m_blinkStep = 0;
    Label *m_blinkTitle = nullptr;
};
