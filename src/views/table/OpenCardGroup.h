#pragma once

#include "views/base/BasicGroup.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

class Box;
class DelayedCall;
class FindableGroup;
class Label;
class Picture;
class Stage;

// A face-up card: in the player's hand, on a discard pile, in a taken row,
// in a laid meld. It knows the place it rests in (seat, pile type, index)
// and goes back there; the parts that fly cards set the place when a card
// lands.
class OpenCardGroup : public BasicGroup
{
    Q_OBJECT
public:
    using ClickHandler = std::function<void(OpenCardGroup *card)>;
    static constexpr int WAIT_CHECK_MS = 100;
    // The notice label's top stands this many pixels above the card, whatever the scale.
    static constexpr qreal NOTICE_RAISE_PX = 22;

    // A card of the hand's size when mine, else of the cloth's; a card made
    // without a handler ignores clicks.
    OpenCardGroup(const QString &cardId, bool mine, ClickHandler clickHandler = {}, const QString &notice = {});

    // Drops the click handlers, the picture, the children and every wait.
    void cleanup();
    // Cleans up every card among the group's children, then empties it
    // (a null group is left alone).
    static void cleanupAllIn(Group *group);
    bool isCleanedUp() const { return m_cleanedUp; }
    // Shows, changes or (with "") removes the notice badge.
    void showNotice(const QString &text = {});
    // One more winning-card frame.
    void showWinCardBorder();

    // Calls back once the card rests at a seat. The wait ends without a call
    // when the card is cleaned up or leaves the cloth's registry.
    void waitCard(std::function<void()> callback);
    int pendingWaits() const;
    // After landing: to the resting place, at once.
    void resetPosition();
    // After landing: to the resting place, when the card rests at that seat
    // in a pile of that type or a higher one.
    void resetPositionAtUser(int seat, int type);
    QPointF getResetPosition() const;
    // The resting point of a place at a seat of the current table; (0, 0)
    // for no seat or no table.
    static QPointF getCalculatedPosition(int seat, int type, int index);
    // Once the picture table is decoded, makes the stage's copies of the 52
    // faces at the cloth's and the hand's sizes, one copy at a time between
    // the app's other events, so that a first table only blits them. Once
    // per stage.
    static void prepareFaces(Stage *stage);

    QString notice() const;

    // The handlers that hear the card's clicks.
    QList<ClickHandler> clicked;
    // The card's place in its pile or row, from 0.
    int positionIndex = 0;
    // The screen seat whose pile or row holds the card; -1 for none (in
    // flight, in the hand, in a meld).
    int positionUserIndex = -1;
    // 1 discard pile, 2 taken row; -1 for none.
    int positionUserType = -1;
    // The resting point last computed.
    std::optional<QPointF> originPoint;
    QString cardId;
    Picture *cardImage = nullptr;
    Label *noticeLabel = nullptr;
    Box *noticeFrame = nullptr;
    QList<Box *> winBorders;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void endWaits();

    QList<QPointer<DelayedCall>> m_waits;
    QPointer<FindableGroup> m_registry;
    int m_clickListener = 0;
    bool m_cleanedUp = false;
};
