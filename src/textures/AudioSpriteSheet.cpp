/*
 * Runs each cue through the same chain: whenIdle() waits for the player, startCue() lets the
 * previous cue finish, and beginCue() starts the sound and a timer for its end. That timer stops
 * the sound and calls the listeners in m_cueEnded, which is how nextCue() moves a list on.
 * m_stopped tells whether the end timer of the last cue has run, while m_listPlaying stays true
 * between the cues of a list.
 */
#include "textures/AudioSpriteSheet.h"

#include "CData.h"
#include "support/Clock.h"
#include "textures/SoundEffect.h"

AudioSpriteSheet::AudioSpriteSheet(std::unique_ptr<SoundEffect> sound, QObject *target, const QJsonObject &sheetData)
    : QObject(target), m_sound(std::move(sound)), m_sheet(sheetData)
{
}

AudioSpriteSheet::~AudioSpriteSheet() = default;

bool AudioSpriteSheet::isBusy() const
{
    // The list flag covers the gaps between two cues, when no sound plays.
    return m_listPlaying || (m_sound && m_sound->isPlaying());
}

bool AudioSpriteSheet::cueOf(const QString &name, Cue *cue) const
{
    const QJsonValue v = m_sheet.value(name);
    if (!v.isObject())
        return false;
    const QJsonObject o = v.toObject();
    cue->start = o.value(QStringLiteral("start")).toInt();
    cue->duration = o.value(QStringLiteral("duration")).toInt();
    // An entry without a positive duration counts as no cue.
    return cue->duration > 0;
}

void AudioSpriteSheet::play(const QString &name, bool force)
{
    if (CData::mute)
        return;
    if (isBusy() && !force)
        return;
    Cue cue;
    if (!cueOf(name, &cue))
        return;
    whenIdle([this, cue] { startCue(cue, false); }, false);
}

void AudioSpriteSheet::playList(const QStringList &names)
{
    if (CData::mute || isBusy())
        return;
    // A single name is played as a plain cue and never sets m_listPlaying.
    if (names.size() == 1)
        play(names.first());
    else if (names.size() > 1)
        playListInOrder(names);
}

void AudioSpriteSheet::playListInOrder(const QStringList &names)
{
    whenIdle(
        [this, names] {
            m_list = names;
            m_index = -1;
            nextCue();
        },
        false);
}

void AudioSpriteSheet::whenIdle(std::function<void()> fn, bool listCue)
{
    // A cue of the running list waits for the sound only: the list itself
    // keeps the player busy.
    const bool busy = listCue ? (m_sound && m_sound->isPlaying()) : isBusy();
    if (!busy) {
        fn();
        return;
    }
    Clock::callLater(this, IDLE_RETRY_MS, [this, fn = std::move(fn), listCue]() mutable {
        whenIdle(std::move(fn), listCue);
    });
}

void AudioSpriteSheet::startCue(Cue cue, bool listCue)
{
    if (m_stopped) {
        beginCue(cue);
        return;
    }
    // The previous cue has not ended yet: give it a moment.
    Clock::callLater(this, RESTART_DELAY_MS, [this, cue, listCue] {
        whenIdle([this, cue] { beginCue(cue); }, listCue);
    });
}

void AudioSpriteSheet::beginCue(Cue cue)
{
    if (m_endTimer)
        m_endTimer->cancel();
    if (m_sound)
        m_sound->playSlice(cue.start, cue.duration);
    m_stopped = false;
    const quint64 serial = ++m_cueSerial;
    m_endTimer = Clock::callLater(this, cue.duration, [this, serial] {
        // If cue 5 has begun, the timer of cue 4 finds 4 != 5 and leaves the sound alone.
        if (serial != m_cueSerial || m_stopped)
            return;
        m_stopped = true;
        if (m_sound && m_sound->isPlaying())
            m_sound->stop();
        // Moved out first, because nextCue() adds a listener for the following cue while this loop
        // runs.
        auto listeners = std::move(m_cueEnded);
        m_cueEnded.clear();
        for (auto &fn : listeners)
            fn();
    });
}

void AudioSpriteSheet::nextCue()
{
    Cue cue;
    // Names without a usable cue are skipped, and the index moves on before each look, which is
    // why a list starts at -1.
    while (++m_index < m_list.size()) {
        if (cueOf(m_list.at(m_index), &cue)) {
            m_listPlaying = true;
            m_cueEnded.push_back([this] { nextCue(); });
            startCue(cue, true);
            return;
        }
    }
    m_listPlaying = false;
    m_index = -1;
}
