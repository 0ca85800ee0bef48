/*
 * Builds a face-up card from a picture, an optional notice badge and win frames, and moves it to
 * its resting place after it lands. Other code signals the landing by setting positionUserIndex;
 * waitCard polls that field, and resetPosition and resetPositionAtUser pass it the move to make.
 * Pending waits end in cleanup, and in itemChange when the card leaves its registry. prepareFaces
 * stands apart from the single card and scales the faces for a stage ahead of use.
 */
#include "views/table/OpenCardGroup.h"

#include "Assets.h"
#include "CData.h"
#include "Textures.h"
#include "V.h"
#include "components/FindableGroup.h"
#include "filters/BorderStrokeFilter.h"
#include "support/Clock.h"
#include "views/stage/Box.h"
#include "views/stage/ChildrenOf.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/ScaledPictures.h"
#include "views/stage/Stage.h"
#include "views/table/CardGeometry.h"
#include "views/table/Table.h"
#include "views/table/UserPlaying.h"

#include <QTimer>
#include <memory>
#include <utility>

namespace {
// Negative edges make the frame larger than its parent: with outside 4 it lies 4 pixels beyond
// each side. Its mouse input is off, so it does not take clicks meant for the card.
Box *frameAround(qreal outside, qreal weight, quint32 colour)
{
    auto *frame = new Box;
    frame->setFilled(false);
    frame->setStroke(colour, weight);
    frame->setLeft(-outside);
    frame->setRight(-outside);
    frame->setTop(-outside);
    frame->setBottom(-outside);
    frame->setMouseEnabled(false);
    return frame;
}
} // namespace

OpenCardGroup::OpenCardGroup(const QString &cardId, bool mine, ClickHandler clickHandler, const QString &notice)
    : cardId(cardId)
{
    const CardGeometry::Sizes s = CardGeometry::sizes();
    setSize(mine ? s.myCardWidth : s.cardWidth, mine ? s.myCardHeight : s.cardHeight);
    cardImage = new Picture(Assets::getTexture(CardGeometry::faceName(cardId)));
    cardImage->setSmooth(true);
    cardImage->fillParent();
    addChild(cardImage);
    if (clickHandler) {
        clicked << std::move(clickHandler);
        m_clickListener = onClick([this] {
            // A handler may clean the card up.
            const QList<ClickHandler> handlers = clicked;
            // Turns null when a handler deletes the card; without it the next round would pass on
            // a dead object.
            QPointer<OpenCardGroup> self(this);
            for (const ClickHandler &h : handlers) {
                if (!self)
                    return;
                h(this);
            }
        });
    } else {
        setMouseEnabled(false);
    }
    if (!notice.isEmpty())
        showNotice(notice);
}

void OpenCardGroup::cleanupAllIn(Group *group)
{
    if (!group)
        return;
    // Cards are cleaned while they still exist, so their waits and listeners end first;
    // deleteChildren then removes them together with children that are not cards.
    for (OpenCardGroup *card : childrenOf<OpenCardGroup>(group))
        card->cleanup();
    group->deleteChildren();
}

void OpenCardGroup::cleanup()
{
    // Raised before anything is torn down: from here on showNotice, showWinCardBorder and waitCard
    // return early, so nothing called meanwhile adds to the card again.
    m_cleanedUp = true;
    endWaits();
    clicked.clear();
    if (m_clickListener)
        removeEventListener(m_clickListener);
    m_clickListener = 0;
    if (cardImage)
        cardImage->clearSource();
    cardImage = nullptr;
    noticeLabel = nullptr;
    noticeFrame = nullptr;
    winBorders.clear();
    deleteChildren();
}

QString OpenCardGroup::notice() const
{
    return noticeLabel ? noticeLabel->text() : QString();
}

void OpenCardGroup::showNotice(const QString &text)
{
    if (m_cleanedUp)
        return;
    const qreal r = CData::ratio;
    if (text.isEmpty()) {
        deleteChild(noticeLabel);
        deleteChild(noticeFrame);
        return;
    }
    // Frame and label are made for the first notice; a later text goes into the existing label.
    if (!noticeLabel) {
        noticeFrame = frameAround(4 * r, 4 * r, 0x0000FF);
        addChild(noticeFrame);
        noticeLabel = newLabel2(QString(), 14, 12, QStringLiteral("normal"), 0xFFFFFF, QStringLiteral("middle"),
                                QStringLiteral("center"));
        noticeLabel->setMaxDisplayedLines(1);
        noticeLabel->setHorizontalCenter(0);
        noticeLabel->setTop(-NOTICE_RAISE_PX);
        noticeLabel->setMouseEnabled(false);
        auto *outline = new BorderStrokeFilter(noticeLabel);
        outline->setColor(0x0000FF);
        outline->setWeight(3 * r);
        noticeLabel->setGraphicsEffect(outline);
        addChild(noticeLabel);
    }
    noticeLabel->setText(text);
}

void OpenCardGroup::showWinCardBorder()
{
    if (m_cleanedUp)
        return;
    const qreal r = CData::ratio;
    Box *frame = frameAround(3 * r, 3 * r, 0xC1272D);
    addChild(frame);
    winBorders << frame;
}

// A finished wait stays in m_waits until the next waitCard prunes it, so each entry is asked
// whether it is still pending.
int OpenCardGroup::pendingWaits() const
{
    int n = 0;
    for (const QPointer<DelayedCall> &w : m_waits)
        n += w && w->isPending();
    return n;
}

void OpenCardGroup::endWaits()
{
    for (const QPointer<DelayedCall> &w : std::as_const(m_waits))
        if (w)
            w->cancel();
    m_waits.clear();
}

void OpenCardGroup::waitCard(std::function<void()> callback)
{
    if (m_cleanedUp)
        return;
    // A card already at a seat is served inside this call, so callers must be ready for the
    // callback before waitCard returns.
    if (positionUserIndex >= 0) {
        if (callback)
            callback();
        return;
    }
    m_waits.removeIf([](const QPointer<DelayedCall> &w) { return !w || !w->isPending(); });
    // The repeating call has to cancel itself, but its handle exists only after Clock::every
    // returns. The lambda therefore shares a holder that is filled afterwards.
    auto handle = std::make_shared<QPointer<DelayedCall>>();
    *handle = Clock::every(this, WAIT_CHECK_MS, [this, handle, callback = std::move(callback)] {
        if (positionUserIndex < 0)
            return;
        // The repetition ends before the callback runs, so one landing gives one call.
        if (*handle)
            (*handle)->cancel();
        if (callback)
            callback();
    });
    m_waits << *handle;
}

QVariant OpenCardGroup::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemParentHasChanged && !isDestroying()) {
        auto *registry = qobject_cast<FindableGroup *>(parentDisplay());
        // Coming from no registry leaves the waits running; going from a known registry to any
        // other parent ends them.
        if (m_registry && registry != m_registry)
            endWaits();
        m_registry = registry;
    }
    return BasicGroup::itemChange(change, value);
}

QPointF OpenCardGroup::getCalculatedPosition(int seat, int type, int index)
{
    Table *table = V::tableView;
    if (seat < 0 || !table)
        return {};
    const UserPlaying *user = table->getUserByIndex(seat);
    if (!user)
        return {};
    CardGeometry::SeatAnchors anchors;
    anchors.left = {user->positionLeftX, user->positionLeftY};
    anchors.eat = {user->positionEatX, user->positionEatY};
    return CardGeometry::restingPoint(anchors, seat, type, index, CardGeometry::CARD_WIDTH);
}

QPointF OpenCardGroup::getResetPosition() const
{
    return getCalculatedPosition(positionUserIndex, positionUserType, positionIndex);
}

void OpenCardGroup::resetPosition()
{
    QPointer<OpenCardGroup> self(this);
    waitCard([self] {
        // The wait may outlast the card or the table. Without a table getResetPosition would give
        // (0, 0) and the card would jump there.
        if (self && V::tableView)
            self->setPos(self->getResetPosition());
    });
}

void OpenCardGroup::resetPositionAtUser(int seat, int type)
{
    QPointer<OpenCardGroup> self(this);
    waitCard([self, seat, type] {
        // Judged at landing, not when asked: for seat 2 and type 1 a card landing there with type
        // 1 or 2 moves, while for type 2 one of type 1 stays.
        if (self && self->positionUserIndex == seat && self->positionUserType >= type)
            self->resetPosition();
    });
}

void OpenCardGroup::prepareFaces(Stage *stage)
{
    static QPointer<Stage> prepared;
    if (!stage || prepared == stage)
        return;
    // Noted before the pictures are ready, so a second call for this stage does not queue the work
    // again.
    prepared = stage;
    const QPointer<Stage> target(stage);
    auto start = [target] {
        if (!target)
            return;
        const CardGeometry::Sizes s = CardGeometry::sizesFor(CData::ratio);
        // 13 ranks, 4 suits and 2 sizes make 104 jobs, the first for 01_1 and the last for 13_4.
        QList<std::pair<QString, QSize>> jobs;
        for (int rank = 1; rank <= 13; ++rank)
            for (int suit = 1; suit <= 4; ++suit) {
                const QString face = CardGeometry::faceName(QString::asprintf("%02d_%d", rank, suit));
                jobs.append({face, QSize(s.cardWidth, s.cardHeight)});
                jobs.append({face, QSize(s.myCardWidth, s.myCardHeight)});
            }
        auto *timer = new QTimer(target);
        // A zero interval fires once per pass of the event loop, so input and painting get their
        // turn between two copies.
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, target, jobs, next = qsizetype(0)]() mutable {
            if (!target || next >= jobs.size()) {
                timer->stop();
                timer->deleteLater();
                return;
            }
            const auto &[face, size] = jobs.at(next++);
            target->scaledPictures().get(Assets::getTexture(face), size, true);
        });
        timer->start();
    };
    Textures &pictures = Assets::getTextures();
    if (pictures.isReady())
        start();
    else
        QObject::connect(&pictures, &Textures::ready, stage, start, Qt::SingleShotConnection);
}
