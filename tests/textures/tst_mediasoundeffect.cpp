#include "AssetResources.h"
#include "textures/MediaSoundEffect.h"

#include <QtTest>

// The real output over the embedded sprite. Tests run without a sound card,
// so only decoding and the idle state are checked here.
class TestMediaSoundEffect : public QObject
{
    Q_OBJECT
private slots:
    void decodesTheEmbeddedSprite()
    {
        QVERIFY(AssetResources::ensureRegistered());
        MediaSoundEffect sound(":/sounds/sprite.mp3");
        // A slice asked for while decoding counts as playing until it starts or is stopped.
        sound.playSlice(10679, 116);
        QVERIFY(sound.isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(sound.isDecoded(), 15000);
        // The last cue ends at 17.812 s.
        QVERIFY2(sound.decodedMs() >= 17812, qPrintable(QString::number(sound.decodedMs())));
        sound.stop();
        QVERIFY(!sound.isPlaying());
    }

    void missingFileStaysSilent()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot open sound"));
        MediaSoundEffect sound(":/sounds/none.mp3");
        sound.stop();
        QVERIFY(!sound.isPlaying());
    }
};

QTEST_GUILESS_MAIN(TestMediaSoundEffect)
#include "tst_mediasoundeffect.moc"
