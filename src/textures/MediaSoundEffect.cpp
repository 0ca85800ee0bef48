/*
 * Collects the decoder's output in m_pcm and plays cuts of it through one audio sink. Decoding
 * starts in the constructor and runs on signals, so playSlice() can come before the samples are
 * complete; the request is then remembered and started by the finished handler. Only the latest
 * such request is kept.
 */
#include "textures/MediaSoundEffect.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QLoggingCategory>
#include <QMediaDevices>

Q_LOGGING_CATEGORY(lcSound, "keldora.sound")

MediaSoundEffect::MediaSoundEffect(const QString &path, QObject *parent)
    : QObject(parent), m_file(new QFile(path, this)), m_decoder(new QAudioDecoder(this)),
      m_slice(new QBuffer(this))
{
    if (!m_file->open(QIODevice::ReadOnly)) {
        qCWarning(lcSound) << "cannot open sound" << path;
        return;
    }
    connect(m_decoder, &QAudioDecoder::bufferReady, this, &MediaSoundEffect::onBufferReady);
    connect(m_decoder, &QAudioDecoder::finished, this, [this] {
        m_decoded = true;
        // -1 marks that nothing waits, since 0 is a valid start.
        if (m_pendingStart >= 0)
            startSlice(m_pendingStart, m_pendingDuration);
        m_pendingStart = -1;
    });
    connect(m_decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
            [this](QAudioDecoder::Error) { qCWarning(lcSound) << "cannot decode sound:" << m_decoder->errorString(); });
    m_decoder->setSourceDevice(m_file);
    m_decoder->start();
}

MediaSoundEffect::~MediaSoundEffect()
{
    if (m_sink)
        m_sink->stop();
}

void MediaSoundEffect::onBufferReady()
{
    const QAudioBuffer buffer = m_decoder->read();
    if (!buffer.isValid())
        return;
    // The first valid buffer fixes the format for the samples and for the sink.
    if (!m_format.isValid())
        m_format = buffer.format();
    if (buffer.format() != m_format)
        return; // a change of format mid-file is not expected; skip it
    m_pcm.append(buffer.constData<char>(), buffer.byteCount());
}

void MediaSoundEffect::playSlice(int startMs, int durationMs)
{
    if (!m_decoded) {
        m_pendingStart = startMs;
        m_pendingDuration = durationMs;
        return;
    }
    startSlice(startMs, durationMs);
}

void MediaSoundEffect::startSlice(int startMs, int durationMs)
{
    if (!m_format.isValid() || m_pcm.isEmpty())
        return;
    // The sink pulls from m_slice, so it has to stop before that buffer is closed and refilled.
    if (m_sink)
        m_sink->stop();
    if (!m_sink)
        m_sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), m_format, this);
    const qint64 frame = m_format.bytesPerFrame();
    // Offsets are whole frames, or the channels would get mixed up. In 16-bit stereo at 44100 Hz,
    // 10 ms are 441 frames of 4 bytes, so the slice starts at byte 1764. A start past the end
    // gives an empty slice, and a slice that runs over the end is shortened.
    const qint64 from = qBound<qint64>(0, m_format.bytesForDuration(qint64(startMs) * 1000) / frame * frame, m_pcm.size());
    const qint64 length =
        qBound<qint64>(0, m_format.bytesForDuration(qint64(durationMs) * 1000) / frame * frame, m_pcm.size() - from);
    // QBuffer takes no new data while it is open.
    m_slice->close();
    m_slice->setData(m_pcm.constData() + from, length);
    m_slice->open(QIODevice::ReadOnly);
    m_sink->start(m_slice);
}

qint64 MediaSoundEffect::decodedMs() const
{
    // durationForBytes() counts in microseconds.
    return m_format.isValid() ? m_format.durationForBytes(qint32(m_pcm.size())) / 1000 : 0;
}

bool MediaSoundEffect::isPlaying() const
{
    // A remembered slice counts as playing, so that callers see the player as busy.
    if (m_pendingStart >= 0)
        return true;
    return m_sink && m_sink->state() == QAudio::ActiveState;
}

void MediaSoundEffect::stop()
{
    // Also drops a remembered slice, which would otherwise start once decoding ends.
    m_pendingStart = -1;
    if (m_sink)
        m_sink->stop();
}
