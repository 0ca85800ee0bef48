/*
 * Builds one seat from children added once in the constructor, then redraws it from player
 * records. renderInfo is the main entry: it sets coins, account, mask, name, avatar and VIP label
 * in turn. The VIP label, mask and score are built on first need and deleted when dropped, so
 * their null pointers mean "not shown". Avatar loading runs asynchronously, and the seat's address
 * fields and the current load decide whether a picture is kept, fetched or ignored. Clock and spin
 * calls go straight to their child objects, while the card lists are plain data.
 */
#include "views/table/UserPlaying.h"

#include "Assets.h"
#include "CData.h"
#include "Common.h"
#include "Config.h"
#include "V.h"
#include "components/BorderedLabel.h"
#include "components/UserWaitingSpinEclipse.h"
#include "components/UserWaitingTimer.h"
#include "filters/BorderStrokeFilter.h"
#include "support/JsonRead.h"
#include "textures/PictureSink.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/vip/VipStatus.h"

#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

// One avatar download on its way to the seat. The seat drops it when it asks
// for another picture, and a dropped load's picture never arrives.
class AvatarLoad : public QObject, public PictureSink
{
public:
    // The owner becomes the QObject parent, so a load still under way is destroyed together with
    // its seat.
    AvatarLoad(QObject *owner, Picture *avatar) : QObject(owner), m_avatar(avatar) {}
    // Becomes true if the picture still exists and accepted the bytes; the seat reads it before
    // recording the address as shown.
    void showPictureBytes(const QByteArray &bytes) override { shown = m_avatar && m_avatar->setSourceData(bytes); }
    bool shown = false;

private:
    QPointer<Picture> m_avatar;
};

namespace {
int statusOf(const QJsonValue &v)
{
    // A value that yields no integer counts as status 0.
    return int(JsonRead::integer(v).value_or(0));
}

void outline(Label *label, quint32 colour, qreal weight)
{
    auto *stroke = new BorderStrokeFilter(label);
    stroke->setColor(colour);
    stroke->setWeight(weight);
    label->setGraphicsEffect(stroke);
}
} // namespace

UserPlaying::UserPlaying()
{
    const qreal r = CData::ratio;
    setWidth(BASE_WIDTH * r);

    m_background = newRect(0xFFFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0.1);
    addChild(m_background);
    userName = seatLabel(0);
    addChild(userName);
    userAvatar = newImage(Assets::getTexture(QStringLiteral("avatar")), 50, 50);
    userAvatar->setPos(20 * r, 20 * r);
    addChild(userAvatar);
    userCoin = seatLabel(70 * r);
    addChild(userCoin);
    m_spin = new UserWaitingSpinEclipse;
    m_spin->setHorizontalCenter(0);
    m_spin->setVerticalCenter(0);
    addChild(m_spin);
    userWaitingTimer = new UserWaitingTimer;
    userWaitingTimer->setVerticalCenter(0);
    addChild(userWaitingTimer);
}

Label *UserPlaying::seatLabel(qreal top)
{
    Label *label = newLabel2(QString(), 20, 12, QStringLiteral("normal"), 0xFFFF00, QStringLiteral("middle"),
                             QStringLiteral("center"));
    label->setMaxDisplayedLines(1);
    label->setLeft(0);
    label->setRight(0);
    label->setTop(top);
    outline(label, 0x000000, 2 * CData::ratio);
    return label;
}

void UserPlaying::renderInfo(const QJsonObject &record)
{
    setUserCoinText(Common::formatVND(record.value(QLatin1String("c"))));
    user_id = JsonRead::id(record.value(QLatin1String("id")));
    const QString own = JsonRead::id(CData::userHandshakeData.value(QLatin1String("uid")));
    // Without the empty check, a record lacking an id would match a session lacking a uid, and its
    // coins would be taken for the user's own. The new "cc" is stored before updateMoney is
    // called.
    if (!own.isEmpty() && user_id == own) {
        CData::userHandshakeData.insert(QStringLiteral("cc"), record.value(QLatin1String("c")));
        V::updateMoney();
    }
    updateMask(statusOf(record.value(QLatin1String("status"))),
               statusOf(record.value(QLatin1String("status_roi_ban"))));
    const QString name = record.value(QLatin1String("n")).toString();
    userName->setText(name);
    userName->setPlainToolTip(name);
    setUserAvatarUrl(record.value(QLatin1String("av")).toString());
    setVip(record);
}

void UserPlaying::setVip(const QJsonObject &record)
{
    if (!VipStatus::mark(record)) {
        deleteChild(m_vipLabel);
        return;
    }
    if (!m_vipLabel) {
        m_vipLabel = newLabel2(QString(), 10, 10, QStringLiteral("bold"), 0xFFFF00, QStringLiteral("middle"),
                               QStringLiteral("left"));
        m_vipLabel->setRight(0);
        m_vipLabel->setVerticalCenter(0);
        m_vipLabel->setMouseEnabled(false);
        outline(m_vipLabel, 0xCF272E, 4 * CData::ratio);
        // Index 4 follows the background, name, avatar and coins added by the constructor, so the
        // label goes in just before the spin ring. Changing the order there changes this index
        // too.
        addChildAt(m_vipLabel, 4);
    }
    // Going through QVariant lets the level arrive as a number or a string; QJsonValue::toString
    // alone would give an empty text for a number.
    m_vipLabel->setText(record.value(QLatin1String("vip")).toObject().value(QLatin1String("c")).toVariant().toString());
}

void UserPlaying::setUserCoinText(const QString &text)
{
    userCoin->setText(text);
}

void UserPlaying::setUserAvatarUrl(const QString &url)
{
    m_avatarUrl = url;
    // The earlier load goes before the early return below as well. If A is showing and A is asked
    // for again, nothing is fetched; if A is still loading, m_shownUrl is empty and A is fetched
    // anew.
    delete m_avatarLoad;
    const bool blocked = Assets::isAvatarBlocked(url);
    // The same picture again keeps showing, without the default in between.
    if (!blocked && !url.isEmpty() && url == m_shownUrl)
        return;
    // Stays empty until a picture has really been set, so after a failed load the same address can
    // be tried again.
    m_shownUrl.clear();
    userAvatar->setSource(Assets::getTexture(blocked ? QStringLiteral("avatar_blocked") : QStringLiteral("avatar")));
    if (blocked || url.isEmpty())
        return;
    auto *load = new AvatarLoad(this, userAvatar);
    m_avatarLoad = load;
    QPointer<AvatarLoad> guard(load);
    Assets::ImageLoaderWithUrl2(url, load, [this, guard, url] {
        // The guard is tested before the seat is touched: it is null once the load was replaced or
        // its owning seat destroyed, and then neither may be used.
        if (guard && guard->shown)
            m_shownUrl = url;
    });
}

void UserPlaying::setInVisible()
{
    setMask(false);
    setVisible(false);
}

void UserPlaying::updateMask(int status, int leaveStatus)
{
    const bool biBao = status == Config::OPPONENT_STATUS.BI_BAO;
    const bool left = leaveStatus == Config::OPPONENT_STATUS.DA_ROI_BAN;
    if (biBao && left)
        setMask(true, MASK_BI_BAO + QLatin1Char('\n') + MASK_DA_ROI);
    else if (biBao)
        setMask(true, MASK_BI_BAO);
    else if (left)
        setMask(true, MASK_DA_ROI);
    else
        setMask(false);
}

void UserPlaying::setMask(bool on, const QString &text, quint32 colour)
{
    // Removing the mask leaves visibility alone, so a hidden seat stays hidden; setting one shows
    // the seat.
    if (!on) {
        deleteChild(m_maskLabel);
        deleteChild(m_maskRect);
        return;
    }
    setVisible(true);
    // Rectangle and label are created and deleted as a pair, so testing one covers both. An
    // existing pair is reused and just takes the new colour and text below.
    if (!m_maskRect) {
        m_maskRect = newRect(colour, 0, 0, 0, 0, 0, 0, 0, 0, 0.4);
        m_maskRect->setMouseEnabled(false);
        addChild(m_maskRect);
        m_maskLabel = newLabel2(QString(), 0, 20, QStringLiteral("normal"), 0xFF0000, QStringLiteral("middle"),
                                QStringLiteral("center"));
        m_maskLabel->setHorizontalCenter(0);
        m_maskLabel->setVerticalCenter(0);
        m_maskLabel->setMouseEnabled(false);
        outline(m_maskLabel, 0xFFFFFF, 3 * CData::ratio);
        addChild(m_maskLabel);
    }
    m_maskRect->setFillColor(colour);
    m_maskLabel->setText(text);
}

QString UserPlaying::maskText() const
{
    return m_maskLabel ? m_maskLabel->text() : QString();
}

quint32 UserPlaying::maskColour() const
{
    // 0 is also the value of black; hasMask tells the two cases apart.
    return m_maskRect ? m_maskRect->fillColor() : 0;
}

void UserPlaying::setWinBlink()
{
    auto *frame = newRect(0, 0xC1272D, 3, 0, 0, -3, -3, -3, -3);
    frame->setFilled(false);
    frame->setMouseEnabled(false);
    frame->setProperty("winFrame", true);
    addChild(frame);
    // As a child of the frame, the animation is destroyed with it. Each call makes its own frame,
    // so two calls can blink side by side.
    auto *blink = new QSequentialAnimationGroup(frame);
    for (int i = 0; i < WIN_BLINKS; ++i) {
        // Fades out, then back in, so every round ends fully visible.
        for (qreal to : {0.0, 1.0}) {
            auto *fade = new QPropertyAnimation(frame, "alpha", blink);
            fade->setDuration(WIN_FADE_MS);
            fade->setStartValue(1.0 - to);
            fade->setEndValue(to);
            blink->addAnimation(fade);
        }
        // No hold follows the last round: 13 rounds of 2 × 250 ms plus 12 holds of 250 ms make
        // 9500 ms.
        if (i + 1 < WIN_BLINKS) {
            // A hold rather than a pause, so that the frame clock times it.
            auto *hold = new QPropertyAnimation(frame, "alpha", blink);
            hold->setDuration(WIN_PAUSE_MS);
            hold->setStartValue(1.0);
            hold->setEndValue(1.0);
            blink->addAnimation(hold);
        }
    }
    QPointer<Box> done(frame);
    connect(blink, &QAbstractAnimation::finished, this, [this, done] {
        if (!done)
            return;
        removeChild(done);
        // Deletion is deferred because this runs inside a signal of the animation, which the frame
        // owns; deleting at once would destroy the sender while it is still emitting.
        done->deleteLater();
    });
    blink->start();
}

QList<Box *> UserPlaying::winFrames() const
{
    QList<Box *> out;
    // The cast relies on the "winFrame" property being set on Box objects alone, as setWinBlink
    // does.
    for (DisplayObject *d : displayChildren())
        if (d->property("winFrame").toBool())
            out << static_cast<Box *>(d);
    return out;
}

void UserPlaying::showScore(const QString &text)
{
    const qreal r = CData::ratio;
    if (!m_score) {
        m_score = new BorderedLabel(text, 20 * r, QStringLiteral("normal"), 0x2BA404, 0xFFFFFF, 1, 3, 0x2BA404, 1);
        m_score->setLeft(0);
        m_score->setVerticalCenter(0);
        m_score->setMouseEnabled(false);
        addChild(m_score);
        return;
    }
    m_score->setText(text);
}

void UserPlaying::hideScore()
{
    deleteChild(m_score);
}

void UserPlaying::startUserWaitingTimer(int seconds, std::function<void()> callback, bool playYourTurn, bool flag)
{
    userWaitingTimer->startClock(seconds, std::move(callback), playYourTurn, flag);
}

void UserPlaying::stopUserWaitingTimer()
{
    userWaitingTimer->stopClock();
}

void UserPlaying::removeTimerCompletedEvent(int listener)
{
    if (userWaitingTimer->hasEventListener(UserWaitingTimer::TIMER_COMPLETED))
        userWaitingTimer->removeEventListener(listener);
}

void UserPlaying::startUserWaitingSpin(int seconds, std::function<void()> callback)
{
    m_spin->startClock(seconds, std::move(callback));
}

void UserPlaying::stopUserWaitingSpin()
{
    m_spin->stopClock();
}

void UserPlaying::resetCardListEatLeft()
{
    // Clears the card data and the levelling target; the position anchors keep their values.
    cle.clear();
    cll.clear();
    dovoList.clear();
    validLeftCount = -1;
}

void UserPlaying::pushToCardListLeft(const PileEntry &entry)
{
    cll.append(entry);
}

void UserPlaying::removeFromCardListLeft(const QString &cardId)
{
    for (qsizetype i = 0; i < cll.size(); ++i)
        if (cll.at(i).card_id == cardId) {
            cll.removeAt(i);
            return;
        }
}

void UserPlaying::cleanup()
{
    // The load is dropped first, so that no late picture fills the released avatar. Clearing
    // m_shownUrl makes a later request for the same address load again instead of returning early.
    delete m_avatarLoad;
    m_shownUrl.clear();
    if (userAvatar)
        userAvatar->clearSource();
}
