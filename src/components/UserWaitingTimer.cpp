/*
 * Counts seconds down over a star picture, driven by one repeating call a second. startClock goes
 * through stopClock first, then shows the full number, and tick lowers it, switches the blink and
 * finally ends the run. m_run changes with each stop, and so with each start, which lets tick
 * notice that its callback has replaced or stopped the run.
 */
#include "components/UserWaitingTimer.h"

#include "Assets.h"
#include "CData.h"
#include "filters/BorderStrokeFilter.h"
#include "support/Clock.h"
#include "textures/AudioSpriteSheet.h"
#include "views/stage/Blink.h"
#include "views/stage/Group.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

UserWaitingTimer::UserWaitingTimer()
{
    const qreal r = CData::ratio;
    setSize(BASE_SIZE * r, BASE_SIZE * r);
    setMouseEnabled(false);
    m_face = new Group;
    m_face->fillParent();
    starImage = newImage(Assets::getTexture(QStringLiteral("timer_star")), BASE_SIZE, BASE_SIZE);
    m_face->addChild(starImage);
    timeSecondLabel = newLabel2(QString(), 0, 18, QStringLiteral("bold"), 0xFFFFFF, QStringLiteral("middle"),
                                QStringLiteral("center"));
    timeSecondLabel->setHorizontalCenter(0);
    timeSecondLabel->setVerticalCenter(r);
    auto *outline = new BorderStrokeFilter(timeSecondLabel);
    outline->setColor(0x3B2007);
    outline->setWeight(2 * r);
    // The label takes ownership of the effect.
    timeSecondLabel->setGraphicsEffect(outline);
    m_face->addChild(timeSecondLabel);
    addChild(m_face);

    fader = new Blink(m_face, 0.2, BLINK_FADE_MS);
    setVisible(false);
}

bool UserWaitingTimer::isRunning() const
{
    // A run of 0 or less seconds has no ticks, so it is visible but not running.
    return !m_ticks.isNull();
}

bool UserWaitingTimer::isBlinking() const
{
    return fader->isRunning();
}

void UserWaitingTimer::showDuration()
{
    timeSecondLabel->setText(QString::number(duration));
}

void UserWaitingTimer::stopClock()
{
    ++m_run;
    if (m_ticks)
        m_ticks->cancel();
    m_ticks.clear();
    m_callback = nullptr;
    fader->stop();
    setVisible(false);
}

void UserWaitingTimer::startClock(int seconds, std::function<void()> callback, bool playYourTurn, bool)
{
    stopClock();
    duration = 0;
    // Has to come after stopClock, which clears m_callback.
    m_callback = std::move(callback);
    setVisible(true);
    duration = seconds;
    m_seconds = seconds;
    m_elapsed = 0;
    showDuration();
    if (seconds <= 0)
        return;
    if (playYourTurn)
        Assets::getAudioSpriteSheets(this)->play(QStringLiteral("your_turn"), true);
    m_ticks = Clock::every(this, 1000, [this] { tick(); }, Clock::Timing::Precise);
}

void UserWaitingTimer::tick()
{
    // With 3 seconds the ticks show 2, 1 and 0, and the fourth tick, 4 seconds after the start,
    // ends the run.
    ++m_elapsed;
    if (m_elapsed <= m_seconds) {
        duration = m_seconds - m_elapsed;
        showDuration();
        if (duration == BLINK_FROM)
            fader->start();
        else if (duration == BLINK_UNTIL)
            fader->stop();
        return;
    }
    // "0" has shown for a second: the run ends.
    if (m_ticks)
        m_ticks->cancel();
    m_ticks.clear();
    // Noted before the callback so that the comparison afterwards shows any start or stop made
    // inside it.
    const quint64 run = m_run;
    auto callback = std::move(m_callback);
    m_callback = nullptr;
    QPointer<UserWaitingTimer> self(this);
    if (callback)
        callback();
    // The callback may have left the table, or started a run of its own.
    if (!self || m_run != run)
        return;
    // Hides the clock before the event goes out, so a run started by a listener is not stopped
    // here.
    stopClock();
    dispatchEvent(TIMER_COMPLETED);
}
