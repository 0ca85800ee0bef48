/*
 * Checks how a byte stream is cut back into packages, each a one-byte type, a three-byte length
 * and a body. stream() builds the bytes, readAll() feeds them to a PackageReader in chosen pieces
 * and collects the packages, and the tests compare the result with what went in. The same stream
 * is cut in many ways, since a read may end at any byte. After an append the reader is asked again
 * and again until it wants more bytes, because one piece can complete several packages.
 */
#include "socket/PackageReader.h"

#include <QRandomGenerator>
#include <QTest>

namespace {
// Keeps its own copy of the body, so a collected package stays valid while the reader takes in
// more bytes.
struct Pkg
{
    quint8 type;
    QByteArray body;
};

QByteArray stream(const QList<Pkg> &pkgs)
{
    QByteArray out;
    for (const Pkg &p : pkgs)
        PomeloPackage::encode(p.type, p.body, out);
    return out;
}

// Feeds the stream in the given chunk sizes and collects what comes out.
QList<Pkg> readAll(const QByteArray &bytes, const QList<int> &cuts, int *badTypes = nullptr)
{
    PackageReader reader;
    QList<Pkg> out;
    qsizetype pos = 0;
    auto drain = [&] {
        PomeloPackage p;
        for (;;) {
            const auto st = reader.next(p);
            // NeedMore is the one way out of the loop; stopping after the first package would
            // leave later ones of the same piece unread until the next append.
            if (st == PackageReader::Status::NeedMore)
                break;
            if (st == PackageReader::Status::BadType) {
                if (badTypes)
                    ++*badTypes;
                // The reader has dealt with the unknown package itself, so the loop just asks for
                // the next one.
                continue;
            }
            out.append({p.type, p.body.toByteArray()});
        }
    };
    for (int cut : cuts) {
        // A cut is limited to the bytes left, so cuts that add up to more than the stream end in
        // empty pieces instead of slicing past the end.
        reader.append(QByteArrayView(bytes).sliced(pos, std::min<qsizetype>(cut, bytes.size() - pos)));
        pos = std::min<qsizetype>(pos + cut, bytes.size());
        drain();
    }
    // Feeds whatever the cuts left over; with no cuts at all this is the whole stream in one
    // piece.
    reader.append(QByteArrayView(bytes).sliced(pos));
    drain();
    return out;
}

// Mixes empty bodies, short ones and one of 70000 bytes, whose length 01 11 70 needs all three
// length bytes.
const QList<Pkg> kMixed = {
    {PomeloPackage::Handshake, R"({"code":200,"sys":{"heartbeat":10}})"},
    {PomeloPackage::Heartbeat, {}},
    {PomeloPackage::Data, QByteArray::fromHex("06015258") + R"({"a":11})"},
    {PomeloPackage::Heartbeat, {}},
    {PomeloPackage::HandshakeAck, {}},
    {PomeloPackage::Data, QByteArray(70000, 'x')},
    {PomeloPackage::Kick, {}},
};
} // namespace

class TestPackageReader : public QObject
{
    Q_OBJECT
private slots:
    void headerBytes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("ack") << 2 << QByteArray() << QByteArray::fromHex("02000000");
        QTest::newRow("heartbeat") << 3 << QByteArray() << QByteArray::fromHex("03000000");
        // 0x010203 gives three different length bytes, so a swapped order cannot pass.
        QTest::newRow("length big-endian") << 4 << QByteArray(0x010203, 'a') << QByteArray::fromHex("04010203");
    }
    void headerBytes()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expected);
        QCOMPARE(PomeloPackage::encode(quint8(type), body).left(4), expected);
    }

    void tooLongBodyIsRefused()
    {
        QByteArray out;
        // One byte over the limit must be refused before anything is written, or a header would go
        // out without its body.
        QVERIFY(!PomeloPackage::encode(PomeloPackage::Data, QByteArray(PomeloPackage::MaxBodySize + 1, 0), out));
        QVERIFY(out.isEmpty());
    }

    void splits_data()
    {
        const QByteArray bytes = stream(kMixed);
        QTest::addColumn<QList<int>>("cuts");
        QTest::newRow("one read") << QList<int>{};
        QTest::newRow("inside first header") << QList<int>{2};
        // Ten bytes are the four of the header and six of the body.
        QTest::newRow("inside first body") << QList<int>{10};
        QTest::newRow("header of 4 then rest") << QList<int>{4};
        QList<int> bytewise(bytes.size(), 1);
        QTest::newRow("byte by byte") << bytewise;
        for (int seed = 1; seed <= 5; ++seed) {
            // The seeds are fixed, so a failing split can be run again with the same cuts.
            QRandomGenerator rng(seed);
            QList<int> cuts;
            for (qsizetype n = 0; n < bytes.size();) {
                // The upper bound is not included, so pieces are 1 to 39 bytes long. They are
                // never empty, which makes the loop end; the last may reach past the end, where
                // readAll shortens it.
                const int c = int(rng.bounded(1, 40));
                cuts << c;
                n += c;
            }
            QTest::newRow(qPrintable(QStringLiteral("random %1").arg(seed))) << cuts;
        }
    }
    void splits()
    {
        QFETCH(QList<int>, cuts);
        const QList<Pkg> got = readAll(stream(kMixed), cuts);
        // The count is checked first because the loop below uses the same index for both lists.
        QCOMPARE(got.size(), kMixed.size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            QCOMPARE(got[i].type, kMixed[i].type);
            QCOMPARE(got[i].body, kMixed[i].body);
        }
    }

    void nothingUntilComplete()
    {
        PackageReader reader;
        PomeloPackage p;
        const QByteArray bytes = stream({{PomeloPackage::Data, "hello"}});
        reader.append(QByteArrayView(bytes).first(3));
        QCOMPARE(reader.next(p), PackageReader::Status::NeedMore);
        // Seven of nine bytes are in now: a full header and three of the five body bytes, so there
        // is still no package.
        reader.append(QByteArrayView(bytes).sliced(3, 4));
        QCOMPARE(reader.next(p), PackageReader::Status::NeedMore);
        reader.append(QByteArrayView(bytes).sliced(7));
        QCOMPARE(reader.next(p), PackageReader::Status::Package);
        QCOMPARE(p.body, QByteArrayView("hello"));
        QCOMPARE(reader.next(p), PackageReader::Status::NeedMore);
    }

    // A package of unknown type is skipped by its length, even when its body
    // arrives later in pieces, and the next package reads whole.
    void unknownTypeSkipped_data()
    {
        QTest::addColumn<QList<int>>("cuts");
        QTest::newRow("one read") << QList<int>{};
        // The first package is 4 + 10 bytes, and the cuts 6, 3 and 5 end exactly with it, so its
        // body is skipped over three reads.
        QTest::newRow("body split") << QList<int>{6, 3, 5};
        QTest::newRow("byte by byte") << QList<int>(40, 1);
    }
    void unknownTypeSkipped()
    {
        QFETCH(QList<int>, cuts);
        // Types 9, 0 and 200 are the unknown ones; the one of type 0 has no body, so there is
        // nothing to skip after its header.
        const QByteArray bytes = stream({{9, "0123456789"}, {0, {}}, {PomeloPackage::Heartbeat, {}},
                                         {200, "zz"}, {PomeloPackage::Data, "ok"}});
        int bad = 0;
        const QList<Pkg> got = readAll(bytes, cuts, &bad);
        // Each unknown package is reported once, not once for each piece it arrives in.
        QCOMPARE(bad, 3);
        QCOMPARE(got.size(), 2);
        QCOMPARE(got[0].type, quint8(PomeloPackage::Heartbeat));
        QCOMPARE(got[1].body, QByteArray("ok"));
    }

    // A header that announces 16 MB reserves nothing beyond what arrived.
    void hugeLengthDoesNotAllocate()
    {
        PackageReader reader;
        PomeloPackage p;
        reader.append(QByteArray::fromHex("04ffffff") + QByteArray(100, 'a'));
        QCOMPARE(reader.next(p), PackageReader::Status::NeedMore);
        // Four header bytes and 100 of the 16777215 announced body bytes are held.
        QCOMPARE(reader.buffered(), 104);
        // Without the reset the next four bytes would count as more of the unfinished body, and
        // the heartbeat would never appear.
        reader.reset();
        QCOMPARE(reader.buffered(), 0);
        reader.append(QByteArray::fromHex("03000000"));
        QCOMPARE(reader.next(p), PackageReader::Status::Package);
        QCOMPARE(p.type, quint8(PomeloPackage::Heartbeat));
    }
};

QTEST_APPLESS_MAIN(TestPackageReader)
#include "tst_packagereader.moc"
