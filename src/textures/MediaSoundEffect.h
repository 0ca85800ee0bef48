#pragma once

#include "textures/SoundEffect.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QObject>

class QAudioDecoder;
class QAudioSink;
class QBuffer;
class QIODevice;

// SoundEffect over Qt Multimedia. The compressed file is decoded once into
// memory; each slice is then played from there, exact to the sample and
// without seeking.
class MediaSoundEffect : public QObject, public SoundEffect
{
    Q_OBJECT
public:
    // Decodes the sound at path (a resource path such as ":/sounds/sprite.mp3").
    explicit MediaSoundEffect(const QString &path, QObject *parent = nullptr);
    ~MediaSoundEffect() override;

    void playSlice(int startMs, int durationMs) override;
    bool isPlaying() const override;
    void stop() override;

    bool isDecoded() const { return m_decoded; }
    // Length of the decoded sound.
    qint64 decodedMs() const;

private:
    void onBufferReady();
    void startSlice(int startMs, int durationMs);

    QIODevice *m_file = nullptr;
    QAudioDecoder *m_decoder = nullptr;
    QAudioSink *m_sink = nullptr;
    QBuffer *m_slice = nullptr;
    QAudioFormat m_format;
    QByteArray m_pcm;
    bool m_decoded = false;
    // A slice asked for while the file was still decoding.
    int m_pendingStart = -1;
    int m_pendingDuration = 0;
};
