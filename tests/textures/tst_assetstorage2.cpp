/*
 * Runs AssetStorage2 through whole starts against a scripted network and a throwaway cache folder.
 * init() points the cache at a new temporary folder and swaps the fetcher for one that only
 * records requests in m_requests. A test then fills the "table_bgs" list, places cache files if it
 * needs them, builds an instance with start() and answers a recorded request by calling its done.
 * A second start() over the same folder stands for the next run of the app and shows what was
 * kept. The list, the fetcher, the folder and CData::assetStorage are shared by the whole process,
 * so cleanup() puts them back.
 */
#include "Assets.h"
#include "CData.h"
#include "Config.h"
#include "textures/AssetStorage2.h"

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

QJsonObject entry(const QString &url, const QString &color)
{
    return {{QStringLiteral("url"), url}, {QStringLiteral("color"), color}};
}

// Builds the 12 bytes that precede a cached picture: three big-endian 32-bit numbers, the last
// being the body's length. header(1280, 768, 6) gives 00000500 00000300 00000006 in hex.
QByteArray header(qint32 w, qint32 h, qint32 n)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::BigEndian);
    s << w << h << n;
    return out;
}

// A real picture, a different one for each name.
QByteArray pictureOf(const QString &name)
{
    // One pixel wider than the name is long, so even an empty name gives a valid image. "a" and
    // "b" are both 2x1 and differ only in colour. qHash without a seed repeats its value, so two
    // calls with one name give equal bytes, which the comparisons rely on.
    QImage image(int(name.size()) + 1, 1, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(qHash(name) & 0xFFFFFF));
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

} // namespace

class TestAssetStorage2 : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void threeEntriesOverTwoStarts();
    void everythingCachedCallsBackBeforeReturning();
    void noListOrEmptyList_data();
    void noListOrEmptyList();
    void corruptFilesAreDownloadedAgain_data();
    void corruptFilesAreDownloadedAgain();
    void fileNamesStayInsideTheFolder_data();
    void fileNamesStayInsideTheFolder();
    void sameFileNameSharesOneFile();
    void failedDownloadTriesAgainNextStart();
    void bodyThatIsNoPictureIsNotKept_data();
    void bodyThatIsNoPictureIsNotKept();
    void earlierInstanceStillCompletes();
    void fileLayout();

private:
    // A fetch that was asked for but not carried out. The test decides when and how it ends by
    // calling done.
    struct Request
    {
        QString url;
        Assets::FetchDone done;
    };
    std::unique_ptr<QTemporaryDir> m_dir;
    // In the order asked. Tests clear it between two starts so that index 0 is the later start's
    // first request.
    QList<Request> m_requests;
    QJsonObject m_savedConfig;

    QString path(const QString &name) const { return QDir(m_dir->path()).filePath(name); }
    // Goes around writeCacheFile() so that a test can put a malformed file in the cache.
    void writeRaw(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void setList(const QJsonArray &list) { Config::REMOTE_CONFIG[QStringLiteral("table_bgs")] = list; }
    // A start: the instance and how often its callback ran by the time the constructor returned.
    std::unique_ptr<AssetStorage2> start(int *callsAtReturn)
    {
        // The counter is shared with the callback, which the instance may still hold after start()
        // has returned. The value copied out below counts only calls made inside the constructor.
        auto calls = std::make_shared<int>(0);
        auto s = std::make_unique<AssetStorage2>([calls] { ++*calls; });
        *callsAtReturn = *calls;
        return s;
    }
    QStringList colours(const AssetStorage2 &s) const
    {
        QStringList out;
        for (const auto &b : s.backgrounds())
            out << b.color.toString();
        return out;
    }
};

void TestAssetStorage2::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    AssetStorage2::setCacheDirectory(m_dir->path());
    m_requests.clear();
    m_savedConfig = Config::REMOTE_CONFIG;
    // The QObject argument is ignored, so a recorded done stays callable after the instance that
    // asked has gone. earlierInstanceStillCompletes() depends on that.
    Assets::setFetcher([this](const QString &url, QObject *, Assets::FetchDone done) {
        m_requests.append({url, std::move(done)});
    });
}

void TestAssetStorage2::cleanup()
{
    Assets::setFetcher({});
    Config::REMOTE_CONFIG = m_savedConfig;
    AssetStorage2::setCacheDirectory(QString());
    CData::assetStorage = nullptr;
}

// With a and c cached and b missing, the first start shows only A and asks only for b. C stays out
// even after b arrives, although its file is there; the next start finds all three files and shows
// them in list order.
void TestAssetStorage2::threeEntriesOverTwoStarts()
{
    setList({entry("http://h/bg/a.png", "A"), entry("http://h/bg/b.png", "B"), entry("http://h/bg/c.png", "C")});
    QVERIFY(AssetStorage2::writeCacheFile(path("a.png"), pictureOf("a")));
    QVERIFY(AssetStorage2::writeCacheFile(path("c.png"), pictureOf("c")));

    int calls = -1;
    auto first = start(&calls);
    // The callback has already run once although b is still outstanding: a start does not wait for
    // its download.
    QCOMPARE(calls, 1);
    QCOMPARE(CData::assetStorage, first.get());
    QCOMPARE(colours(*first), QStringList{"A"});
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(m_requests[0].url, QStringLiteral("http://h/bg/b.png"));

    // Attached after construction, so it counts the arrival of b and not the entry loaded from the
    // cache.
    QSignalSpy added(first.get(), &AssetStorage2::backgroundAdded);
    m_requests[0].done(true, pictureOf("b"));
    QCOMPARE(added.size(), 1);
    QCOMPARE(colours(*first), (QStringList{"A", "B"}));
    QCOMPARE(first->backgrounds().last().bitmap, pictureOf("b"));
    QCOMPARE(AssetStorage2::readCacheFile(path("b.png")).value_or(QByteArray()), pictureOf("b"));

    m_requests.clear();
    auto second = start(&calls);
    QCOMPARE(calls, 1);
    QCOMPARE(colours(*second), (QStringList{"A", "B", "C"}));
    QVERIFY(m_requests.isEmpty());
    QVERIFY(!second->isDownloading());
}

void TestAssetStorage2::everythingCachedCallsBackBeforeReturning()
{
    setList({entry("http://h/1.jpg", "x"), entry("http://h/2.jpg", "y")});
    QVERIFY(AssetStorage2::writeCacheFile(path("1.jpg"), pictureOf("1")));
    QVERIFY(AssetStorage2::writeCacheFile(path("2.jpg"), pictureOf("2")));
    int calls = -1;
    auto s = start(&calls);
    QCOMPARE(calls, 1);
    QVERIFY(m_requests.isEmpty());
    QSet<QByteArray> seen;
    // getBG() varies its pick. If both pictures are equally likely, 200 draws miss one of them
    // with a chance of 2 x (1/2)^200.
    for (int i = 0; i < 200; ++i)
        seen.insert(s->getBG()->bitmap);
    QCOMPARE(seen, (QSet<QByteArray>{pictureOf("1"), pictureOf("2")}));
}

void TestAssetStorage2::noListOrEmptyList_data()
{
    QTest::addColumn<QJsonValue>("list");
    // Undefined marks the row in which the key is missing altogether; the test removes the key and
    // then leaves it out.
    QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("empty") << QJsonValue(QJsonArray());
    QTest::newRow("not a list") << QJsonValue(QStringLiteral("bg.png"));
    QTest::newRow("entries without address") << QJsonValue(QJsonArray{1, QJsonObject{{"color", "0x00"}}});
}

// Whatever the list looks like, the callback must still run once, with no background to give and
// nothing requested.
void TestAssetStorage2::noListOrEmptyList()
{
    QFETCH(QJsonValue, list);
    Config::REMOTE_CONFIG.remove(QStringLiteral("table_bgs"));
    if (!list.isUndefined())
        Config::REMOTE_CONFIG[QStringLiteral("table_bgs")] = list;
    int calls = -1;
    auto s = start(&calls);
    QCOMPARE(calls, 1);
    QVERIFY(!s->getBG());
    QVERIFY(m_requests.isEmpty());
}

void TestAssetStorage2::corruptFilesAreDownloadedAgain_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray body = pictureOf("bg");
    QTest::newRow("empty file") << QByteArray();
    // Seven of the header's twelve bytes, so the length field is not even reached.
    QTest::newRow("short header") << header(1280, 768, 4).left(7);
    QTest::newRow("length beyond the file") << header(1280, 768, int(body.size()) + 1) + body;
    // The largest qint32. Adding the 12 header bytes to it in 32-bit arithmetic would overflow, so
    // a reader that compares sizes that way would be caught here.
    QTest::newRow("huge length") << header(1280, 768, 0x7FFFFFFF) + body;
    QTest::newRow("negative length") << header(1280, 768, -5) + body;
    QTest::newRow("zero length") << header(1280, 768, 0);
    QTest::newRow("truncated write") << (header(1280, 768, 4096) + body);
}

// A damaged file counts as missing: it is not shown, its address is requested, and the fresh body
// replaces it under the same name.
void TestAssetStorage2::corruptFilesAreDownloadedAgain()
{
    QFETCH(QByteArray, content);
    setList({entry("http://h/bg.png", "c")});
    writeRaw("bg.png", content);
    int calls = -1;
    auto s = start(&calls);
    QCOMPARE(calls, 1);
    QVERIFY(s->backgrounds().isEmpty());
    QCOMPARE(m_requests.size(), 1);
    m_requests[0].done(true, pictureOf("fresh"));
    QCOMPARE(AssetStorage2::readCacheFile(path("bg.png")).value_or(QByteArray()), pictureOf("fresh"));
}

void TestAssetStorage2::fileNamesStayInsideTheFolder_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name"); // empty: the address's digest
    QTest::newRow("plain") << "http://h/img/bg/0.png" << "0.png";
    QTest::newRow("query ignored") << "http://h/bg.png?f=../../x" << "bg.png";
    // The name is cut at the last real slash before %2F is decoded; decoding first would leave
    // just "passwd". The decoded separators then become underscores.
    QTest::newRow("encoded separators") << "http://h/a/..%2F..%2Fetc%2Fpasswd" << ".._.._etc_passwd";
    QTest::newRow("encoded backslash") << "http://h/a%5C..%5Cb.png" << "a_.._b.png";
    QTest::newRow("dot dot") << "http://h/x/.." << "";
    QTest::newRow("encoded dot dot") << "http://h/x/%2e%2e" << "";
    QTest::newRow("single dot") << "http://h/x/." << "";
    QTest::newRow("no segment") << "http://h/" << "";
    QTest::newRow("no path") << "http://h" << "";
    QTest::newRow("not an address") << "  " << "__";
    QTest::newRow("nul and spaces") << "http://h/a%00b%20c.png" << "a_b_c.png";
    // Three encoded bytes form one UTF-8 letter and give one underscore, so replacement works on
    // characters, not bytes.
    QTest::newRow("letters with accents") << "http://h/n%E1%BB%81n.jpg" << "n_n.jpg";
    QTest::newRow("very long") << "http://h/" + QString(300, QLatin1Char('a')) << "";
}

void TestAssetStorage2::fileNamesStayInsideTheFolder()
{
    QFETCH(QString, url);
    QFETCH(QString, name);
    const QString got = AssetStorage2::cacheFileName(url);
    if (name.isEmpty()) {
        // For a digest only the shape is checked: 32 lowercase hex digits, whatever the address.
        QCOMPARE(got.size(), 32);
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(got).hasMatch());
    } else {
        QCOMPARE(got, name);
    }
    QVERIFY(!got.contains('/') && !got.contains('\\') && got != "." && got != "..");

    // A start with that address writes its file in the folder and nowhere else.
    setList({entry(url, "c")});
    int calls = -1;
    auto s = start(&calls);
    QCOMPARE(m_requests.size(), 1);
    m_requests[0].done(true, pictureOf("x"));
    // Hidden files are listed too, since a name such as ".._.._etc_passwd" starts with a dot and
    // Unix would otherwise leave it out.
    const QStringList files = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(files, QStringList{got});
    QCOMPARE(QDir(m_dir->path() + "/..").entryList({".._.._etc_passwd"}), QStringList());
}

// The cache goes by file name alone, so both addresses map to bg.png. After the first download the
// second entry is satisfied as well, and it shows the picture fetched from the first address.
void TestAssetStorage2::sameFileNameSharesOneFile()
{
    setList({entry("http://one/x/bg.png", "first"), entry("http://two/y/bg.png", "second")});
    int calls = -1;
    auto s1 = start(&calls);
    QCOMPARE(m_requests.size(), 1);
    m_requests[0].done(true, pictureOf("one"));
    m_requests.clear();
    auto s2 = start(&calls);
    QVERIFY(m_requests.isEmpty());
    QCOMPARE(colours(*s2), (QStringList{"first", "second"}));
    QCOMPARE(s2->backgrounds()[1].bitmap, pictureOf("one"));
}

// A failure leaves no file behind, so the next start stops at a.png again instead of moving on to
// b.png.
void TestAssetStorage2::failedDownloadTriesAgainNextStart()
{
    setList({entry("http://h/a.png", "A"), entry("http://h/b.png", "B")});
    int calls = -1;
    auto s1 = start(&calls);
    QCOMPARE(m_requests.size(), 1);
    m_requests[0].done(false, QByteArray());
    QVERIFY(s1->backgrounds().isEmpty());
    QVERIFY(!QFile::exists(path("a.png")));
    m_requests.clear();
    auto s2 = start(&calls);
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(m_requests[0].url, QStringLiteral("http://h/a.png"));
}

void TestAssetStorage2::bodyThatIsNoPictureIsNotKept_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("an error page") << QByteArray("<html><body>Không tìm thấy</body></html>");
    // A PNG's signature and first chunk take 33 bytes, so 30 keep a recognisable start but no
    // pixel data.
    QTest::newRow("a cut picture") << pictureOf("cut").left(30);
    // The size 16 takes in the 15 characters and the closing NUL. The first four bytes match a PNG
    // signature, the rest do not.
    QTest::newRow("a picture's first byte only") << QByteArray("\x89PNG-not really", 16);
}

// A download that does not decode as a picture is dropped: nothing shown,
// nothing cached, and the next start asks for it again.
void TestAssetStorage2::bodyThatIsNoPictureIsNotKept()
{
    QFETCH(QByteArray, body);
    setList({entry("http://h/a.png", "A")});
    int calls = -1;
    auto s1 = start(&calls);
    QCOMPARE(m_requests.size(), 1);
    QSignalSpy added(s1.get(), &AssetStorage2::backgroundAdded);
    m_requests[0].done(true, body);
    QVERIFY(s1->backgrounds().isEmpty());
    QCOMPARE(added.size(), 0);
    QVERIFY(!QFile::exists(path("a.png")));
    m_requests.clear();
    auto s2 = start(&calls);
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(m_requests[0].url, QStringLiteral("http://h/a.png"));
}

// Two live instances each make their own request for one address. An answer reaches only the
// instance that asked: s1 gains the picture while s2 stays empty, although the file now exists.
void TestAssetStorage2::earlierInstanceStillCompletes()
{
    setList({entry("http://h/a.png", "A")});
    int calls = -1;
    auto s1 = start(&calls);
    auto s2 = start(&calls);
    QCOMPARE(CData::assetStorage, s2.get());
    QCOMPARE(m_requests.size(), 2);
    m_requests[0].done(true, pictureOf("a"));
    QCOMPARE(s1->backgrounds().size(), 1);
    QVERIFY(s2->backgrounds().isEmpty());
    QVERIFY(QFile::exists(path("a.png")));
    // A download that completes after its instance has gone is dropped.
    s2.reset();
    // Destroying the current instance clears the pointer; it does not fall back to s1, which is
    // still alive.
    QCOMPARE(CData::assetStorage, nullptr);
    // Nothing is compared afterwards. The check is that this call returns without touching the
    // destroyed instance.
    m_requests[1].done(true, pictureOf("late"));
}

// Pins the bytes on disk: 12 of header, then the body unchanged, 18 here. Six bytes of GIF
// signature hold no dimensions, so 1280 and 768 are not measured from the body, and
// writeCacheFile() does not insist on a complete picture.
void TestAssetStorage2::fileLayout()
{
    QVERIFY(AssetStorage2::writeCacheFile(path("f.gif"), QByteArray("GIF89a", 6)));
    QFile f(path("f.gif"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), header(1280, 768, 6) + QByteArray("GIF89a", 6));
}

QTEST_GUILESS_MAIN(TestAssetStorage2)
#include "tst_assetstorage2.moc"
