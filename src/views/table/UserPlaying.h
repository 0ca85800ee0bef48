#pragma once

#include "views/base/BasicGroup.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

class AvatarLoad;
class Box;
class BorderedLabel;
class Label;
class Picture;
class UserWaitingSpinEclipse;
class UserWaitingTimer;

// One screen seat at the table: the player's name, avatar, coins and VIP
// level, a status mask, the running score, a seconds clock and a turn ring.
// It also keeps the seat's cards as data (discard pile, taken cards, melds)
// and the anchors where they lie on the cloth; it draws no card.
class UserPlaying : public BasicGroup
{
    Q_OBJECT
public:
    static constexpr qreal BASE_WIDTH = 90;
    static constexpr int WIN_BLINKS = 13;
    static constexpr int WIN_FADE_MS = 250;
    static constexpr int WIN_PAUSE_MS = 250;
    static inline const QString MASK_BI_BAO = QStringLiteral("BỊ BÁO");
    static inline const QString MASK_DA_ROI = QStringLiteral("ĐÃ RỜI");

    // A card on the discard pile or among the taken ones; uid is the player
    // who discarded it.
    struct PileEntry
    {
        QString card_id;
        int card_index = 0;
        QString uid;
    };

    UserPlaying();

    // Draws the player record {id, n, av, c, status, status_roi_ban, vip}.
    void renderInfo(const QJsonObject &record);
    void setUserCoinText(const QString &text);
    // The blocked picture for a blocked address, else the address's picture.
    // A picture asked for earlier is dropped when it arrives late.
    void setUserAvatarUrl(const QString &url);
    // Removes the mask and hides the seat; score, VIP and clocks stay.
    void setInVisible();
    // The mask of a player status and a leave status.
    void updateMask(int status, int leaveStatus);
    // Shows (also the hidden seat), changes or removes the status mask.
    void setMask(bool on, const QString &text = MASK_BI_BAO, quint32 colour = 0xFFFF00);
    // The winner's frame, blinking 13 times over 9.5 s, then gone.
    void setWinBlink();
    void showScore(const QString &text);
    void hideScore();

    void startUserWaitingTimer(int seconds, std::function<void()> callback = {}, bool playYourTurn = false,
                               bool = false);
    void stopUserWaitingTimer();
    // Removes a listener of the seat clock's "timer completed".
    void removeTimerCompletedEvent(int listener);
    void startUserWaitingSpin(int seconds, std::function<void()> callback = {});
    void stopUserWaitingSpin();

    void resetCardListEatLeft();
    void pushToCardListLeft(const PileEntry &entry);
    // Removes the first pile entry of that card, if any.
    void removeFromCardListLeft(const QString &cardId);

    // Releases the avatar picture and drops a load under way.
    void cleanup();

    // The account drawn on the seat.
    QString accountId() const { return user_id; }
    // The avatar address last asked for.
    QString avatarUrl() const { return m_avatarUrl; }
    bool hasMask() const { return m_maskRect != nullptr; }
    QString maskText() const;
    quint32 maskColour() const;
    Label *vipLabel() const { return m_vipLabel; }
    BorderedLabel *scoreLabel() const { return m_score; }
    QList<Box *> winFrames() const;
    UserWaitingSpinEclipse *userWaitingSpin() const { return m_spin; }

    QString user_id;
    QList<PileEntry> cll;
    QList<PileEntry> cle;
    QList<QStringList> dovoList;
    // The pile's target length while piles are levelled; -1 unset.
    int validLeftCount = -1;
    qreal positionLeftStartX = 0;
    qreal positionLeftStartY = 0;
    qreal positionLeftX = 0;
    qreal positionLeftY = 0;
    qreal positionEatX = 0;
    qreal positionEatY = 0;

    UserWaitingTimer *userWaitingTimer = nullptr;
    Label *userName = nullptr;
    Label *userCoin = nullptr;
    Picture *userAvatar = nullptr;

private:
    void setVip(const QJsonObject &record);
    Label *seatLabel(qreal top);

    Box *m_background = nullptr;
    UserWaitingSpinEclipse *m_spin = nullptr;
    Label *m_vipLabel = nullptr;
    Box *m_maskRect = nullptr;
    Label *m_maskLabel = nullptr;
    BorderedLabel *m_score = nullptr;
    QString m_avatarUrl;
    // The address whose picture shows now; empty for a packaged picture.
    QString m_shownUrl;
    QPointer<AvatarLoad> m_avatarLoad;
};
