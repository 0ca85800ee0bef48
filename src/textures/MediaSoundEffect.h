#pragma once

#include "textures/SoundEffect.h"

#include <QObject>

class QAudioOutput;
class QIODevice;
class QMediaPlayer;

// SoundEffect over Qt Multimedia, playing from an embedded compressed file.
class MediaSoundEffect : public QObject, public SoundEffect
{
    Q_OBJECT
public:
    // Opens the sound at path (a resource path such as ":/sounds/sprite.mp3").
    explicit MediaSoundEffect(const QString &path, QObject *parent = nullptr);
    ~MediaSoundEffect() override;

    void playSlice(int startMs, int durationMs) override;
    bool isPlaying() const override;
    void stop() override;

private:
    void startPending();

    QIODevice *m_file = nullptr;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    // A slice asked for before the file was ready.
    int m_pendingStart = -1;
    bool m_wantPlaying = false;
};
