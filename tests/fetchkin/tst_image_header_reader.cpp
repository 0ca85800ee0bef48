/*
 * Feeds hand-made picture headers to ImageHeaderReader and checks when it settles and on what
 * size. Each read() gets all the data so far, not just the new bytes, and answers NeedMore until
 * the reader ends in Found or NoSize. The table tests check single headers, many of them at the
 * byte where the answer changes; the last two tests feed growing prefixes of a long header and of
 * random data.
 */
#include "PictureBytes.h"
#include "fetchkin/ImageHeaderReader.h"
#include "fetchkin/ImageType.h"

#include <QRandomGenerator>
#include <QtTest>

using State = ImageHeaderReader::State;

class TestImageHeaderReader : public QObject
{
    Q_OBJECT
private slots:
    void sizeOnceHeaderIsIn_data();
    void sizeOnceHeaderIsIn();
    void noSize_data();
    void noSize();
    void resumesAcrossPieces();
    void arbitraryBytesNeverReadOutOfBounds();
};

// The needed column is the shortest prefix that holds both sides: 24 bytes for PNG, 10 for GIF (6
// signature, 2 width, 2 height) and 98 for JPEG (2 start marker, 18 APP0, 69 table, 9 up to the
// end of the width).
void TestImageHeaderReader::sizeOnceHeaderIsIn_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("needed");
    QTest::addColumn<quint32>("width");
    QTest::addColumn<quint32>("height");
    QTest::newRow("png after 24 bytes") << ImageType::PNG << PictureBytes::png(300, 200) << 24 << 300u << 200u;
    // The top bit is set, so a width kept in a signed 32-bit value would come out negative.
    QTest::newRow("png full 32 bits") << ImageType::PNG << PictureBytes::png(0x80000001u, 7) << 24 << 0x80000001u << 7u;
    // 258 is 0x0102 and is sent as 02 01; read in the wrong byte order it would give 513.
    QTest::newRow("gif little-endian") << ImageType::GIF << PictureBytes::gif(640, 258) << 10 << 640u << 258u;
    QTest::newRow("jpeg app0 before sof0")
        << ImageType::JPEG << PictureBytes::jpeg(1280, 768) << int(PictureBytes::jpegSizeEnd()) << 1280u << 768u;
    QTest::newRow("jpeg sof1") << ImageType::JPEG << PictureBytes::jpeg(50, 60, 0xC1)
                               << int(PictureBytes::jpegSizeEnd()) << 50u << 60u;
    QTest::newRow("jpeg progressive sof2") << ImageType::JPEG << PictureBytes::jpeg(640, 480, 0xC2)
                                           << int(PictureBytes::jpegSizeEnd()) << 640u << 480u;
    QTest::newRow("jpeg sof3") << ImageType::JPEG << PictureBytes::jpeg(1, 65535, 0xC3)
                               << int(PictureBytes::jpegSizeEnd()) << 1u << 65535u;
}

void TestImageHeaderReader::sizeOnceHeaderIsIn()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(int, needed);
    QFETCH(quint32, width);
    QFETCH(quint32, height);
    ImageHeaderReader reader(format);
    // The same reader gets a prefix one byte short and then the full one, so NeedMore must leave
    // it able to go on.
    QCOMPARE(reader.read(bytes.left(needed - 1)), State::NeedMore);
    QCOMPARE(reader.read(bytes.left(needed)), State::Found);
    QCOMPARE(reader.width(), width);
    QCOMPARE(reader.height(), height);
    // Settled: more data changes nothing.
    QCOMPARE(reader.read(bytes), State::Found);
    QCOMPARE(reader.width(), width);
}

void TestImageHeaderReader::noSize_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");
    const QByteArray soi("\xFF\xD8", 2);
    QTest::newRow("jpeg sof5 unsupported") << ImageType::JPEG << PictureBytes::jpeg(100, 100, 0xC5)
                                           << int(State::NoSize);
    QTest::newRow("jpeg sof9 arithmetic") << ImageType::JPEG << PictureBytes::jpeg(100, 100, 0xC9)
                                          << int(State::NoSize);
    // A segment length counts its own two bytes, so 0 and 1 are invalid; they must end in NoSize,
    // not in another wait.
    QTest::newRow("jpeg zero segment length")
        << ImageType::JPEG << soi + QByteArray("\xFF\xE0\x00\x00", 4) + QByteArray(40, '\0') << int(State::NoSize);
    QTest::newRow("jpeg segment length one")
        << ImageType::JPEG << soi + QByteArray("\xFF\xE0\x00\x01", 4) + QByteArray(40, '\0') << int(State::NoSize);
    QTest::newRow("jpeg truncated frame header")
        << ImageType::JPEG << PictureBytes::jpeg(10, 10).left(PictureBytes::jpegSizeEnd() - 1) << int(State::NeedMore);
    // The segment claims 65535 bytes, far past the data. That means not yet arrived, not broken.
    QTest::newRow("jpeg length beyond data") << ImageType::JPEG << soi + QByteArray("\xFF\xE0\xFF\xFF", 4)
                                             << int(State::NeedMore);
    QTest::newRow("unknown format") << ImageType::UNKNOWN << QByteArray("BM0123456789abcdefghijklmnop")
                                    << int(State::NoSize);
    QTest::newRow("png short") << ImageType::PNG << PictureBytes::png(1, 1).left(23) << int(State::NeedMore);
    QTest::newRow("empty") << ImageType::GIF << QByteArray() << int(State::NeedMore);
}

void TestImageHeaderReader::noSize()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    ImageHeaderReader reader(format);
    QCOMPARE(int(reader.read(bytes)), expected);
}

void TestImageHeaderReader::resumesAcrossPieces()
{
    // Many small segments before the frame header, fed a byte at a time.
    QByteArray b("\xFF\xD8", 2);
    // Payloads run from 0 to 6 bytes, so the smallest valid segment length, 2, is among them.
    for (int i = 0; i < 200; ++i)
        b += PictureBytes::segment(0xE1, QByteArray(i % 7, 'x'));
    b += PictureBytes::frameHeader(0xC0, 321, 123);
    ImageHeaderReader reader(ImageType::JPEG);
    State s = State::NeedMore;
    qsizetype n = 0;
    while (s == State::NeedMore && n < b.size())
        s = reader.read(b.left(++n));
    QCOMPARE(s, State::Found);
    // The frame header has 19 bytes and its width ends at the 9th, so the reader must settle with
    // 10 bytes still to come.
    QCOMPARE(n, b.size() - 10);
    QCOMPARE(reader.width(), 321u);
    QCOMPARE(reader.height(), 123u);
}

void TestImageHeaderReader::arbitraryBytesNeverReadOutOfBounds()
{
    // Random bodies behind each first byte: the reader ends or waits, and
    // never reads past the data (the sanitizer build checks the reads).
    QRandomGenerator rng(1234);
    for (const QString &format : {ImageType::JPEG, ImageType::PNG, ImageType::GIF}) {
        for (int round = 0; round < 300; ++round) {
            QByteArray b(int(rng.bounded(1, 300)), Qt::Uninitialized);
            for (char &c : b)
                c = char(rng.bounded(256));
            if (round % 2)
                b[4] = 0; // short segment lengths walk further
            ImageHeaderReader reader(format);
            // Prefixes of 0, 17, 34 and so on can cut a header anywhere; the read after the loop
            // adds the full length, which these steps reach just for multiples of 17.
            for (qsizetype n = 0; n <= b.size(); n += 17)
                reader.read(b.left(n));
            reader.read(b);
        }
    }
}

QTEST_GUILESS_MAIN(TestImageHeaderReader)
#include "tst_image_header_reader.moc"
