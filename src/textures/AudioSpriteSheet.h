#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class DelayedCall;
class SoundEffect;

// Plays the app's sound cues, slices of one sound file named by the sprite
// map, one at a time: a cue asked for while another plays is dropped unless
// forced, and a forced one waits until the player is idle.
class AudioSpriteSheet : public QObject
{
    Q_OBJECT
public:
    static constexpr int IDLE_RETRY_MS = 300;
    static constexpr int RESTART_DELAY_MS = 50;

    // sheetData maps each cue name to {start, duration} in milliseconds.
    AudioSpriteSheet(std::unique_ptr<SoundEffect> sound, QObject *target, const QJsonObject &sheetData);
    ~AudioSpriteSheet() override;

    void play(const QString &name, bool force = false);
    void playList(const QStringList &names);
    void playListInOrder(const QStringList &names);

    // Busy while a cue sounds or a list is under way.
    bool isBusy() const;
    bool isListPlaying() const { return m_listPlaying; }

private:
    struct Cue
    {
        int start = 0;
        int duration = 0;
    };
    bool cueOf(const QString &name, Cue *cue) const;
    // Runs fn once the player (or, for the list's own cues, the sound) is idle.
    void whenIdle(std::function<void()> fn, bool listCue);
    void startCue(Cue cue, bool listCue);
    void beginCue(Cue cue);
    void nextCue();

    std::unique_ptr<SoundEffect> m_sound;
    QJsonObject m_sheet;
    bool m_stopped = true;
    QStringList m_list;
    int m_index = -1;
    bool m_listPlaying = false;
    // One-shot listeners of the end of a cue.
    std::vector<std::function<void()>> m_cueEnded;
    // Each cue's end timer knows its cue; a timer of an earlier cue never
    // ends a later one.
    quint64 m_cueSerial = 0;
    QPointer<DelayedCall> m_endTimer;
};
