/*
 * Shows a gift icon with a time below it that counts down once a second and ends in a ready text.
 * startCountDown() dims the icon and starts a repeating call; tick() lowers the time until none is
 * left, then stops the call and enables the icon again.
 */
#include "components/CountDownTimer.h"

#include "Assets.h"
#include "CData.h"
#include "filters/BorderStrokeFilter.h"
#include "support/Clock.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

CountDownTimer::CountDownTimer(qreal baseSize)
{
    const qreal r = CData::ratio;
    setSize(baseSize * r, baseSize * r);
    timerImage = newImage(Assets::getTexture(QStringLiteral("icon_online_gift")), baseSize, baseSize);
    timerImage->setButtonMode(true);
    timerImage->setPressFade(true);
    addChild(timerImage);
    timerLabel = newLabel2(QString(), 0, 15, QStringLiteral("bold"), 0xFFFFFF, QStringLiteral("middle"),
                           QStringLiteral("center"));
    timerLabel->setHorizontalCenter(0);
    timerLabel->setBottom(-2 * r);
    timerLabel->setMouseEnabled(false);
    auto *outline = new BorderStrokeFilter(timerLabel);
    outline->setColor(0x5A1E00);
    outline->setWeight(1.5);
    // The label takes ownership of the effect.
    timerLabel->setGraphicsEffect(outline);
    addChild(timerLabel);
}

QString CountDownTimer::format(int seconds)
{
    // Leading parts that are zero are left out: 5 gives "05", 65 gives "01:05" and 3725 gives
    // "01:02:05". Minutes stay once there are hours, so 3600 gives "01:00:00".
    if (seconds < 0)
        return QString();
    const int s = seconds % 60;
    const int m = (seconds / 60) % 60;
    const int h = seconds / 3600;
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    QString text;
    if (h > 0)
        text += two(h) + QLatin1Char(':');
    if (m > 0 || h > 0)
        text += two(m) + QLatin1Char(':');
    return text + two(s);
}

void CountDownTimer::setImageEnabled(bool enabled)
{
    m_enabled = enabled;
    timerImage->setAlpha(enabled ? 1.0 : 0.6);
    timerImage->setButtonMode(enabled);
}

void CountDownTimer::showReady()
{
    timerLabel->setText(READY_TEXT);
    timerLabel->setVisible(true);
}

// Ends the ticks only; label and icon keep their state.
void CountDownTimer::stop()
{
    if (m_ticks)
        m_ticks->cancel();
    m_ticks.clear();
}

void CountDownTimer::showTime()
{
    // A time below zero leaves the label as it is.
    if (remainSeconds < 0)
        return;
    timerLabel->setText(format(remainSeconds));
    timerLabel->setVisible(true);
}

void CountDownTimer::startCountDown(int seconds)
{
    // A countdown still running is cancelled first, or two calls would tick at once.
    stop();
    remainSeconds = std::max(0, seconds);
    m_ticksLeft = remainSeconds;
    setImageEnabled(false);
    showTime();
    m_ticks = Clock::every(this, 1000, [this] { tick(); });
}

void CountDownTimer::tick()
{
    // The ready text comes one tick after zero: a start at 3 shows 03, 02, 01, 00 and is ready at
    // the fourth tick.
    if (m_ticksLeft > 0) {
        --m_ticksLeft;
        --remainSeconds;
        showTime();
        return;
    }
    stop();
    setImageEnabled(true);
    showReady();
}
