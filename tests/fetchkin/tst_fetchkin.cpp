/*
 * Runs the picture loader against a server on the loopback interface and checks which signals
 * come, in what order and with what values. A loading test sets an answer for a path, attaches a
 * Recorder to a Fetchkin, calls load() and lets the event loop run until the awaited outcome is
 * recorded. Answers made with hold() stop partway, so a test can act between two bytes before
 * sendHeld() and finishHeld() go on. The cache, the Language addresses and the clock are shared
 * state, which init() and cleanup() reset around each test.
 */
#include "Language.h"
#include "LoopbackHttpServer.h"
#include "PictureBytes.h"
#include "fetchkin/Fetchkin.h"
#include "fetchkin/FetchkinCache.h"
#include "fetchkin/ImageType.h"
#include "support/Clock.h"

#include <QtTest>
#include <cmath>

using Answer = LoopbackHttpServer::Answer;

namespace {

// The signals of one loader, in the order they came.
struct Recorder
{
    QStringList order;
    QList<FetchkinEvent> events;
    QString error;

    // Must be attached before load(), since a cache hit completes inside that call. The handlers
    // hold this and have no context object, so the recorder must stay at its address and no signal
    // may come once it is gone.
    explicit Recorder(Fetchkin &f)
    {
        auto record = [this](const FetchkinEvent &e) {
            order << e.type;
            events << e;
        };
        QObject::connect(&f, &Fetchkin::imageTypeIdentified, record);
        QObject::connect(&f, &Fetchkin::imageSizeIdentified, record);
        QObject::connect(&f, &Fetchkin::loadComplete, record);
        // Failures carry a message and no event, so last() still returns the event before the
        // failure.
        QObject::connect(&f, &Fetchkin::ioError, [this](const QString &m) {
            order << QStringLiteral("ioError");
            error = m;
        });
        QObject::connect(&f, &Fetchkin::securityError, [this](const QString &m) {
            order << QStringLiteral("securityError");
            error = m;
        });
    }
    FetchkinEvent last() const { return events.isEmpty() ? FetchkinEvent() : events.last(); }
};

} // namespace

class TestFetchkin : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void finalUrl_data();
    void finalUrl();
    void pngSizeAfterTwentyFourBytes();
    void typeAndSizeInOrder_data();
    void typeAndSizeInOrder();
    void secondLoadIsACacheHit();
    void relativeAddressOnWebSite();
    void failures_data();
    void failures();
    void oversizePictureFails_data();
    void oversizePictureFails();
    void downloadExactlyAtTheCap();
    void stalledDownloadFails();
    void tricklingDownloadFailsAfterAMinute();
    void targetDeletedBeforePictureArrives();
    void fetchReportsOnce();
    void cacheIsBoundedLeastRecentlyUsed();

private:
    QString m_savedDomain;
    QStringList m_savedCdn;
};

// Empties the shared cache; a picture kept by an earlier test could turn a load into a hit or
// spoil the checks for a count of 0.
void TestFetchkin::init()
{
    m_savedDomain = Language::APP_DOMAIN_URL;
    m_savedCdn = Language::CDN_HOSTS;
    Fetchkin::cachedImage().clear();
}

// Runs after a failed test too, so a redirected site address, a cache cut to 4 entries or a manual
// clock does not leak into the next one. Qt Test calls a _data slot before init(), so
// finalUrl_data() relies on the values put back here.
void TestFetchkin::cleanup()
{
    Language::APP_DOMAIN_URL = m_savedDomain;
    Language::CDN_HOSTS = m_savedCdn;
    Fetchkin::cachedImage().setLimits(Fetchkin::CACHE_MAX_ENTRIES, Fetchkin::CACHE_MAX_BYTES);
    Clock::setManual(false);
}

void TestFetchkin::finalUrl_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    const QString site = Language::APP_DOMAIN_URL;
    const QString siteHost = QUrl(site).host();
    const QString cdn1 = Language::CDN_HOSTS.value(0);
    const QString sibling = QUrl(Language::SIBLING_DOMAIN_URL).host();
    QTest::newRow("relative") << "/images/a.png" << site + "/images/a.png";
    QTest::newRow("relative without slash") << "images/a.png" << site + "/images/a.png";
    QTest::newRow("http kept") << "http://x.vn/a.png" << "http://x.vn/a.png";
    QTest::newRow("https kept") << "https://x.vn/a.png" << "https://x.vn/a.png";
    QTest::newRow("share picture to first content host")
        << "http://" + siteHost + "/images/game/share/p.jpg" << "http://" + cdn1 + "/images/game/share/p.jpg";
    QTest::newRow("secure share picture keeps scheme")
        << "https://" + siteHost + "/images/game/share/p.jpg" << "https://" + cdn1 + "/images/game/share/p.jpg";
    // The share prefix appears twice; just the leading one is swapped for the content host, the
    // second stays as part of the path.
    QTest::newRow("only the first occurrence")
        << "http://" + siteHost + "/images/game/share/http://" + siteHost + "/images/game/share/"
        << "http://" + cdn1 + "/images/game/share/http://" + siteHost + "/images/game/share/";
    QTest::newRow("sibling share picture to its third content host")
        << "https://" + sibling + "/images/game/share/q.png"
        << "https://" + Language::SIBLING_CDN_HOST + "/images/game/share/q.png";
    QTest::newRow("other folder unchanged")
        << "http://" + siteHost + "/images/game/other/p.jpg" << "http://" + siteHost + "/images/game/other/p.jpg";
}

void TestFetchkin::finalUrl()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(Fetchkin::finalUrl(in), out);
}

// The height of a PNG ends at byte 24: 8 signature, 4 length, 4 chunk name, 4 width, 4 height.
// Held at 23 bytes, the load knows the type but not the size; one more byte must bring the size
// event, long before all 533 are in.
void TestFetchkin::pngSizeAfterTwentyFourBytes()
{
    LoopbackHttpServer server;
    const QByteArray png = PictureBytes::png(300, 200) + QByteArray(500, '\x42');
    server.setAnswer("/a.png", Answer::hold(png.left(23)));
    Fetchkin f;
    Recorder rec(f);
    f.load(server.url("/a.png"));
    QTRY_COMPARE(rec.order, QStringList{FetchkinEvent::IMAGE_TYPE_IDENTIFIED});
    QCOMPARE(rec.last().imageType, ImageType::PNG);
    QVERIFY(std::isnan(f.imageWidth()));

    QVERIFY(server.sendHeld(png.mid(23, 1)));
    QTRY_COMPARE(rec.order.size(), 2);
    QCOMPARE(rec.order.at(1), FetchkinEvent::IMAGE_SIZE_IDENTIFIED);
    QCOMPARE(rec.last().imageWidth, 300.0);
    QCOMPARE(rec.last().imageHeight, 200.0);
    QCOMPARE(rec.last().url, server.url("/a.png"));

    // The third event has to be the completion, so the 509 bytes after the size must not announce
    // type or size again.
    QVERIFY(server.sendHeld(png.mid(24)));
    QVERIFY(server.finishHeld());
    QTRY_COMPARE(rec.order.size(), 3);
    QCOMPARE(rec.order.at(2), FetchkinEvent::LOAD_COMPLETE);
    QCOMPARE(rec.last().imageType, ImageType::PNG);
    QCOMPARE(rec.last().imageWidth, 300.0);
    QCOMPARE(f.imageBytes(), png);
}

// NaN marks a body whose size cannot be read; such a load must still complete. The truncated PNG
// keeps 20 bytes, which takes in the width but not the height, so neither is reported.
void TestFetchkin::typeAndSizeInOrder_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    const double nan = std::nan("");
    QTest::newRow("jpeg app0 before sof0") << PictureBytes::jpeg(1280, 768) << ImageType::JPEG << 1280.0 << 768.0;
    QTest::newRow("jpeg sof5 gives no size") << PictureBytes::jpeg(64, 64, 0xC5) << ImageType::JPEG << nan << nan;
    QTest::newRow("gif") << PictureBytes::gif(88, 31) + QByteArray(100, '\0') << ImageType::GIF << 88.0 << 31.0;
    QTest::newRow("unknown") << QByteArray("BM not a picture we know") << ImageType::UNKNOWN << nan << nan;
    QTest::newRow("truncated png") << PictureBytes::png(5, 5).left(20) << ImageType::PNG << nan << nan;
}

void TestFetchkin::typeAndSizeInOrder()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, type);
    QFETCH(double, width);
    QFETCH(double, height);
    const bool sized = !std::isnan(width);
    LoopbackHttpServer server;
    // Three-byte pieces: the header arrives over many chunks.
    QList<QByteArray> pieces;
    // The sof0 JPEG has 324 bytes and makes 108 pieces. Its size ends at byte 98, in the 33rd
    // piece, so the header search has to carry on from chunk to chunk.
    for (qsizetype i = 0; i < body.size(); i += 3)
        pieces << body.mid(i, 3);
    server.setAnswer("/p", Answer::pieces(pieces, 1));
    Fetchkin f;
    Recorder rec(f);
    f.load(server.url("/p"));
    QTRY_VERIFY(rec.order.contains(FetchkinEvent::LOAD_COMPLETE));
    QStringList expected{FetchkinEvent::IMAGE_TYPE_IDENTIFIED};
    if (sized)
        expected << FetchkinEvent::IMAGE_SIZE_IDENTIFIED;
    expected << FetchkinEvent::LOAD_COMPLETE;
    QCOMPARE(rec.order, expected);
    const FetchkinEvent done = rec.last();
    QCOMPARE(done.imageType, type);
    if (sized) {
        QCOMPARE(done.imageWidth, width);
        QCOMPARE(done.imageHeight, height);
    } else {
        QVERIFY(std::isnan(done.imageWidth) && std::isnan(done.imageHeight));
    }
    QCOMPARE(f.imageBytes(), body);
}

// The first loader is destroyed at the end of its block, so the second load depends on the shared
// cache and not on a living loader.
void TestFetchkin::secondLoadIsACacheHit()
{
    LoopbackHttpServer server;
    const QByteArray png = PictureBytes::png(2, 3);
    server.setAnswer("/c.png", Answer::ok(png, "image/png"));
    {
        Fetchkin first;
        Recorder rec(first);
        first.load(server.url("/c.png"));
        QTRY_VERIFY(rec.order.contains(FetchkinEvent::LOAD_COMPLETE));
    }
    QCOMPARE(server.requestCount(), 1);
    QVERIFY(Fetchkin::cachedImage().contains(Fetchkin::hashOf(server.url("/c.png"))));

    Fetchkin second;
    Recorder rec(second);
    second.load(server.url("/c.png"));
    // Completed inside load(), with nothing but the completion.
    QCOMPARE(rec.order, QStringList{FetchkinEvent::LOAD_COMPLETE});
    // On a hit the completion has a null type and a NaN width, although the bytes are a PNG
    // header; a listener cannot count on them.
    QVERIFY(rec.last().imageType.isNull());
    QVERIFY(std::isnan(rec.last().imageWidth));
    QCOMPARE(rec.last().url, server.url("/c.png"));
    QCOMPARE(second.imageBytes(), png);
    QTest::qWait(30);
    QCOMPARE(server.requestCount(), 1);
}

// Points the site address at the test server, so a path without a host becomes a URL that can be
// fetched. The cache key is the hash of that completed URL, not of the short path given to load().
void TestFetchkin::relativeAddressOnWebSite()
{
    LoopbackHttpServer server;
    server.setAnswer("/images/avatar/7.gif", Answer::ok(PictureBytes::gif(40, 40), "image/gif"));
    Language::APP_DOMAIN_URL = server.url("");
    Fetchkin f;
    Recorder rec(f);
    f.load(QStringLiteral("/images/avatar/7.gif"));
    QTRY_VERIFY(rec.order.contains(FetchkinEvent::LOAD_COMPLETE));
    QCOMPARE(server.lastRequest().path, QByteArray("/images/avatar/7.gif"));
    QVERIFY(Fetchkin::cachedImage().contains(Fetchkin::hashOf(server.url("/images/avatar/7.gif"))));
    QCOMPARE(Fetchkin::hashOf(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
}

void TestFetchkin::failures_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("signal");
    QTest::newRow("not found") << Answer::withStatus(404, "<html>missing</html>") << "ioError";
    QTest::newRow("server error") << Answer::withStatus(500, QByteArray("\x89PNG", 4)) << "ioError";
    QTest::newRow("dropped") << Answer::drop() << "ioError";
    // Declares 5000 bytes but carries the 33 of a PNG header: the load must fail even though type
    // and size can be read.
    Answer cut = Answer::ok(PictureBytes::png(9, 9));
    cut.contentLength = 5000;
    QTest::newRow("cut short") << cut << "ioError";
}

void TestFetchkin::failures()
{
    QFETCH(Answer, answer);
    QFETCH(QString, signal);
    LoopbackHttpServer server;
    server.setAnswer("/f", answer);
    Fetchkin f;
    Recorder rec(f);
    f.load(server.url("/f"));
    QTRY_VERIFY(rec.order.contains(signal));
    // Leaves time for a completion that wrongly follows the error. Type and size events may come
    // before the failure, so just the last entry is fixed.
    QTest::qWait(20);
    QVERIFY(!rec.order.contains(FetchkinEvent::LOAD_COMPLETE));
    QCOMPARE(rec.order.last(), signal);
    QCOMPARE(Fetchkin::cachedImage().count(), 0);
}

// Covers the declared length, the bytes received, the length of a side and the pixel count. The
// rows with hold() never end by themselves, so there the failure must come from the declared
// length or the picture header.
void TestFetchkin::oversizePictureFails_data()
{
    QTest::addColumn<Answer>("answer");
    Answer declared = Answer::hold(PictureBytes::png(10, 10));
    declared.contentLength = Fetchkin::MAX_DOWNLOAD_BYTES + 1;
    QTest::newRow("declared download too large") << declared;
    // Neither piece is over the limit; together they pass it by one byte.
    QTest::newRow("download grows too large")
        << Answer::pieces({QByteArray(1, '\x42'), QByteArray(Fetchkin::MAX_DOWNLOAD_BYTES, 'x')}, 1);
    // This picture has 1,000,000 pixels, against 64,000,000 in the next row: here the side is too
    // long, there the area too large.
    QTest::newRow("declared picture too wide") << Answer::hold(PictureBytes::png(100000, 10));
    QTest::newRow("declared picture too many pixels") << Answer::hold(PictureBytes::gif(8000, 8000));
}

void TestFetchkin::oversizePictureFails()
{
    QFETCH(Answer, answer);
    LoopbackHttpServer server;
    server.setAnswer("/big", answer);
    Fetchkin f;
    Recorder rec(f);
    f.load(server.url("/big"));
    QTRY_VERIFY(rec.order.contains(QStringLiteral("ioError")));
    // The limits have to be applied before the size event goes out, so a refused size is not
    // announced.
    QVERIFY(!rec.order.contains(FetchkinEvent::IMAGE_SIZE_IDENTIFIED));
    QVERIFY(!rec.order.contains(FetchkinEvent::LOAD_COMPLETE));
    QVERIFY(f.imageBytes().size() <= Fetchkin::MAX_DOWNLOAD_BYTES);
    QCOMPARE(Fetchkin::cachedImage().count(), 0);
}

// 16 MiB, declared and sent, is the largest download taken.
void TestFetchkin::downloadExactlyAtTheCap()
{
    QByteArray body = PictureBytes::png(10, 10);
    body.append(QByteArray(Fetchkin::MAX_DOWNLOAD_BYTES - body.size(), 'x'));
    LoopbackHttpServer server;
    server.setAnswer("/cap", Answer::ok(body, "image/png"));
    Fetchkin f;
    Recorder rec(f);
    f.load(server.url("/cap"));
    // Waits for either outcome, so a refusal ends the wait at once. Moving the whole body may take
    // longer than the default wait of 5 s.
    QTRY_VERIFY_WITH_TIMEOUT(rec.order.contains(FetchkinEvent::LOAD_COMPLETE) || rec.order.contains("ioError"), 20000);
    QCOMPARE(rec.order.last(), FetchkinEvent::LOAD_COMPLETE);
    QCOMPARE(f.imageBytes().size(), Fetchkin::MAX_DOWNLOAD_BYTES);
}

// With the manual clock, the timeout moves just when advance() is called. The wait for the type
// event makes sure the 10 bytes are in before the idle period is measured; then nothing may happen
// 1 ms short of the limit, and the next millisecond must fail the load.
void TestFetchkin::stalledDownloadFails()
{
    Clock::setManual(true);
    LoopbackHttpServer server;
    server.setAnswer("/s", Answer::hold(PictureBytes::png(4, 4).left(10)));
    Fetchkin f;
    Recorder rec(f);
    f.load(server.url("/s"));
    QTRY_COMPARE(rec.order.size(), 1);
    Clock::advance(Fetchkin::IDLE_TIMEOUT_MS - 1);
    QCOMPARE(rec.order.size(), 1);
    Clock::advance(1);
    QCOMPARE(rec.order.last(), QStringLiteral("ioError"));
}

// A server that sends a byte every 9 s never leaves 10 s without data, but
// the download still ends 60 s after it started.
void TestFetchkin::tricklingDownloadFailsAfterAMinute()
{
    Clock::setManual(true);
    LoopbackHttpServer server;
    server.setAnswer("/t", Answer::hold(PictureBytes::png(4, 4).left(10)));
    Fetchkin f;
    Recorder rec(f);
    f.load(server.url("/t"));
    QTRY_COMPARE(rec.order.size(), 1);
    qint64 elapsed = 0;
    // Six steps of 9000 and one of 5999 make 59999 ms. Each byte must be in the buffer before the
    // clock moves again, or two steps would add up to 18000 ms without data and trip the idle
    // limit. The 7 bytes bring the total to 17, too few for a size event.
    for (const int step : {9000, 9000, 9000, 9000, 9000, 9000, 5999}) {
        Clock::advance(step);
        elapsed += step;
        const qsizetype before = f.imageBytes().size();
        QVERIFY(server.sendHeld(QByteArray(1, 'x')));
        QTRY_COMPARE(f.imageBytes().size(), before + 1);
        QVERIFY2(!rec.order.contains(QStringLiteral("ioError")), qPrintable(QString::number(elapsed)));
    }
    QCOMPARE(elapsed, qint64(Fetchkin::TOTAL_TIMEOUT_MS - 1));
    // The last byte came 1 ms ago, so this failure is due to the total limit and not the idle one.
    Clock::advance(1);
    QCOMPARE(rec.order.last(), QStringLiteral("ioError"));
    QCOMPARE(Fetchkin::cachedImage().count(), 0);
}

// Four bytes are enough for the type event, which shows that the load is running when the target
// goes. The loader outlives its target and must then stay silent: no size, no completion, no
// error.
void TestFetchkin::targetDeletedBeforePictureArrives()
{
    LoopbackHttpServer server;
    const QByteArray png = PictureBytes::png(30, 30);
    server.setAnswer("/t.png", Answer::hold(png.left(4)));
    auto *target = new QObject;
    Fetchkin f;
    f.setTarget(target);
    Recorder rec(f);
    f.load(server.url("/t.png"));
    QTRY_COMPARE(rec.order.size(), 1);
    delete target;
    server.sendHeld(png.mid(4));
    server.finishHeld();
    QTest::qWait(50);
    QCOMPARE(rec.order, QStringList{FetchkinEvent::IMAGE_TYPE_IDENTIFIED});

    // A loader whose target is already gone does not even ask.
    auto *gone = new QObject;
    Fetchkin late;
    late.setTarget(gone);
    delete gone;
    Recorder lateRec(late);
    const int before = server.requestCount();
    late.load(server.url("/t.png"));
    QTest::qWait(30);
    QCOMPARE(server.requestCount(), before);
    QVERIFY(lateRec.order.isEmpty());
}

// The callback is expected once per call: later for a download or an error, inside fetch() for a
// cache hit, and not at all once the target is deleted. The running size of calls shows a missing
// or doubled report.
void TestFetchkin::fetchReportsOnce()
{
    LoopbackHttpServer server;
    const QByteArray gif = PictureBytes::gif(3, 3);
    server.setAnswer("/g.gif", Answer::ok(gif, "image/gif"));
    server.setAnswer("/held.gif", Answer::hold(gif.left(2)));
    server.setAnswer("/missing.gif", Answer::withStatus(404));

    struct Call
    {
        bool error;
        QByteArray bytes;
    };
    QList<Call> calls;
    auto done = [&calls](bool error, const QByteArray &bytes) { calls.append({error, bytes}); };

    Fetchkin::fetch(server.url("/g.gif"), nullptr, done);
    QTRY_COMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0).error, false);
    QCOMPARE(calls.at(0).bytes, gif);

    // Cache hit: inside the call.
    Fetchkin::fetch(server.url("/g.gif"), nullptr, done);
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.at(1).bytes, gif);

    Fetchkin::fetch(server.url("/missing.gif"), nullptr, done);
    QTRY_COMPARE(calls.size(), 3);
    QCOMPARE(calls.at(2).error, true);
    QVERIFY(calls.at(2).bytes.isEmpty());

    // The target goes first: no call, and the loader cleans up.
    auto *target = new QObject;
    Fetchkin::fetch(server.url("/held.gif"), target, done);
    // The request must be open at the server before the target is deleted; otherwise the test
    // would cover a target lost before the download began.
    QTRY_COMPARE(server.heldCount(), 1);
    delete target;
    server.sendHeld(gif.mid(2));
    server.finishHeld();
    QTest::qWait(50);
    QCOMPARE(calls.size(), 3);
    // Polled, since a loader may be deleted in a later pass of the event loop.
    QTRY_VERIFY(QCoreApplication::instance()->findChildren<Fetchkin *>().isEmpty());
}

void TestFetchkin::cacheIsBoundedLeastRecentlyUsed()
{
    QCOMPARE(Fetchkin::cachedImage().maxEntries(), Fetchkin::CACHE_MAX_ENTRIES);

    FetchkinCache cache(3, 100);
    cache.insert("a", QByteArray(10, 'a'));
    cache.insert("b", QByteArray(10, 'b'));
    cache.insert("c", QByteArray(10, 'c'));
    QVERIFY(cache.find("a")); // a is now the most recent
    cache.insert("d", QByteArray(10, 'd'));
    QCOMPARE(cache.count(), 3);
    QVERIFY(!cache.contains("b"));
    QVERIFY(cache.contains("a") && cache.contains("c") && cache.contains("d"));

    // Replacing keeps one entry and counts the new bytes.
    cache.insert("c", QByteArray(50, 'C'));
    QCOMPARE(cache.count(), 3);
    QCOMPARE(cache.totalBytes(), 70);
    QCOMPARE(*cache.find("c"), QByteArray(50, 'C'));

    // The byte budget evicts the least recent too.
    cache.insert("e", QByteArray(45, 'e'));
    QVERIFY(cache.totalBytes() <= 100);
    QVERIFY(!cache.contains("a"));
    QVERIFY(cache.contains("e"));

    // A picture larger than the whole budget is not kept and evicts nothing.
    const int before = cache.count();
    cache.insert("huge", QByteArray(101, 'h'));
    QVERIFY(!cache.contains("huge"));
    QCOMPARE(cache.count(), before);

    // The shared cache stays within its entry limit however much is loaded.
    LoopbackHttpServer server;
    server.setDefaultAnswer(Answer::ok(PictureBytes::gif(1, 1), "image/gif"));
    // Seven different URLs meet room for 4. The counter rises on errors as well, so the final
    // count of 4 is what shows that pictures were kept.
    Fetchkin::cachedImage().setLimits(4, Fetchkin::CACHE_MAX_BYTES);
    int completed = 0;
    for (int i = 0; i < 7; ++i)
        Fetchkin::fetch(server.url(QStringLiteral("/n%1.gif").arg(i)), nullptr,
                        [&completed](bool, const QByteArray &) { ++completed; });
    QTRY_COMPARE(completed, 7);
    QCOMPARE(Fetchkin::cachedImage().count(), 4);
}

// Starts a QCoreApplication, which gives network and timers an event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestFetchkin)
#include "tst_fetchkin.moc"
