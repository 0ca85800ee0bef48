#pragma once

// The sound output of the audio sprite: plays a slice of one sound file.
class SoundEffect
{
public:
    virtual ~SoundEffect() = default;
    // Plays from startMs for durationMs (the caller ends it with stop()).
    virtual void playSlice(int startMs, int durationMs) = 0;
    virtual bool isPlaying() const = 0;
    virtual void stop() = 0;
};
