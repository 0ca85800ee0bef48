#include "textures/MediaSoundEffect.h"

#include <QAudioOutput>
#include <QFile>
#include <QLoggingCategory>
#include <QMediaPlayer>
#include <QUrl>

Q_LOGGING_CATEGORY(lcSound, "keldora.sound")

MediaSoundEffect::MediaSoundEffect(const QString &path, QObject *parent)
    : QObject(parent), m_file(new QFile(path, this)), m_player(new QMediaPlayer(this)),
      m_output(new QAudioOutput(this))
{
    m_player->setAudioOutput(m_output);
    if (!m_file->open(QIODevice::ReadOnly)) {
        qCWarning(lcSound) << "cannot open sound" << path;
        return;
    }
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia)
            startPending();
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [](QMediaPlayer::Error, const QString &text) { qCWarning(lcSound) << "sound error:" << text; });
    m_player->setSourceDevice(m_file, QUrl(QStringLiteral("sprite.mp3")));
}

MediaSoundEffect::~MediaSoundEffect() = default;

void MediaSoundEffect::playSlice(int startMs, int)
{
    m_pendingStart = startMs;
    m_wantPlaying = true;
    const auto status = m_player->mediaStatus();
    if (status == QMediaPlayer::NoMedia || status == QMediaPlayer::LoadingMedia)
        return; // starts when the file is ready
    startPending();
}

void MediaSoundEffect::startPending()
{
    if (m_pendingStart < 0)
        return;
    m_player->setPosition(m_pendingStart);
    m_pendingStart = -1;
    m_player->play();
}

bool MediaSoundEffect::isPlaying() const
{
    return m_wantPlaying && (m_pendingStart >= 0 || m_player->playbackState() == QMediaPlayer::PlayingState);
}

void MediaSoundEffect::stop()
{
    m_wantPlaying = false;
    m_pendingStart = -1;
    m_player->pause();
}
