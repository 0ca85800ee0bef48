/*
 * Tests the Assets functions and the Textures table against the built-in resources: pictures,
 * density folders, regions and the sound sprite, then the blocked avatar list and the image
 * loaders. Much of what is tested is shared by the whole process, such as the store's location,
 * the fetcher and the screen height. So init() gives each test function its own store file, and a
 * test that changes the fetcher or the height sets it back. The order of the slots matters for the
 * first test, which wants a picture table that nobody has built yet.
 */
#include "Assets.h"
#include "FakeSecureStorage.h"
#include "LoopbackHttpServer.h"
#include "CData.h"
#include "Textures.h"
#include "base/PersistentStore.h"
#include "textures/PictureSink.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// The picture names the app relies on, written out family by family.
QStringList expectedNames()
{
    // The list is kept apart from the table on purpose: a picture added to or removed from the
    // resources has to be entered here too, and the count in everyNameResolves() changed with it.
    QStringList names;
    // Ranks are padded to two digits and suits are not, so rank 1 of suit 4 is "card200_01_4".
    // This gives 13 * 4 = 52 names.
    for (int rank = 1; rank <= 13; ++rank)
        for (int suit = 1; suit <= 4; ++suit)
            names << QString::asprintf("card200_%02d_%d", rank, suit);
    // These three have a single 0 as their rank, unlike the padded ranks above.
    names << "card200_0_1" << "card200_0_2" << "card200_0_6";
    names << "avatar" << "avatar_blocked" << "avatar_default" << "avatar300";
    names << "nha_tranh" << "nha_ngoi" << "biet_thu";
    for (const char *r : {"bac_dau_boi_tinh", "binh_bet", "binh_nhat", "binh_nhi", "chuan_tuong", "chuan_uy", "dai_ta",
                          "dai_tuong", "dai_uy", "du_bi_nhat", "du_bi_nhi", "ha_si", "nguyen_soai", "thieu_ta",
                          "thieu_tuong", "thieu_uy", "thuong_si", "trung_si", "trung_si_nhat", "trung_ta",
                          "trung_tuong", "trung_uy"})
        names << QStringLiteral("cap_bac_") + r;
    names << "chieu_choi_action_button_bg" << "chieu_choi_action_button_bg_disable" << "chieu_choi_pot";
    for (const char *i :
         {"amc", "back_no_circle", "button_bg", "chat_hide", "chat_show", "choi_ngay", "close", "coin", "contact",
          "cskh", "cskh_avatar", "cskh_coin", "event", "exp", "friend", "friend_no_circle", "get_card", "gift_code",
          "help_no_circle", "hint", "indicator", "indicator_active", "information", "invite", "invite_grey", "lock",
          "lock_open", "logout", "lucky_gift", "menu_no_circle", "mobile", "not_allow", "notify", "ok",
          "online_gift", "password", "pause", "play", "pot", "report_error", "rotate_left", "rotate_right", "score",
          "score_playing", "setting_table", "sound_mute", "sound_on", "standup", "standup_ok", "top_0", "top_1",
          "top_2", "topup_coin", "user_playing", "username", "vibration_off", "vibration_on", "view_card", "vip",
          "vip_exchange"})
        names << QStringLiteral("icon_") + i;
    for (const char *g : {"100k", "200k", "500k", "1m", "2m", "lost"})
        names << QStringLiteral("lucky_gift_item_") + g;
    // The numbers have gaps, for example no 05 or 06, so a counting loop would ask for names that
    // are not expected.
    for (const char *s : {"01", "02", "03", "04", "07", "08", "09", "10", "13", "14", "15", "18", "19", "20", "22",
                          "30", "31", "32", "33"})
        names << QStringLiteral("smiley_") + s;
    for (const char *t : {"bank_hopbao", "bank_item_bg", "bank_ruongbao", "bank_tuibao", "bank_tybao", "bank_vibao",
                          "bank_xaubao", "bg", "btn_submit", "customer_care", "fanpage", "logo_mobifone", "logo_sms",
                          "logo_viettel", "logo_vinaphone", "selected_indicator", "tab_active", "tab_normal",
                          "title_bank"})
        names << QStringLiteral("topup_") + t;
    for (const char *b : {"icon", "bg", "thap", "thap_thang", "thap_thua", "cao", "cao_thang", "cao_thua",
                          "raise_focus", "raise_normal", "help", "history", "coin", "1", "2", "3", "4", "5", "6"})
        names << QStringLiteral("bachthu_") + b;
    for (const char *b : {"tab_all", "tab_all_active", "tab_coin", "tab_coin_active", "tab_cskh", "tab_cskh_active",
                          "picker", "camera", "send_button"})
        names << QStringLiteral("inbox_") + b;
    names << "letter" << "user_dropdown" << "setup_table_tab_bg";
    names << QStringLiteral("timer_star");
    names << "splash" << "splash_login" << "login_form";
    return names;
}

// Stands in for a picture element. It is a QObject, so it can be a loader's target and be deleted
// under it, and it keeps each delivery, so a test sees how often and with what it was called.
class FakeSink : public QObject, public PictureSink
{
public:
    void showPictureBytes(const QByteArray &bytes) override { shown << bytes; }
    QList<QByteArray> shown;
};

// Lower-case hex digest of the UTF-8 text, the form in which a blocked avatar's address is
// expected in the store.
QString md5(const QString &s)
{
    return QString::fromLatin1(QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Md5).toHex());
}
} // namespace

class TestAssets : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir dir;
    // Counts the store's replacements since init(), through the beforeReplace hook. It lets a test
    // tell a call that wrote from one that found nothing to change.
    int writes = 0;

    // Reads the entry from the store itself, past whatever Assets remembers of the list.
    static QString stored() { return PersistentStore::get("blocked_avatars_string").toString(); }

private slots:
    // Qt Test runs this before each test function, and before each data row of one.
    void init()
    {
        // The file is named after the running test function, so no function finds entries left by
        // another; the rows of one function share a file.
        PersistentStore::setLocation(dir.filePath(QString("store-%1.json").arg(QTest::currentTestFunction())));
        writes = 0;
        PersistentStore::beforeReplace = [this] { ++writes; };
        // Assets keeps the list between calls, so it has to forget the previous test's list once
        // the store points at the new file.
        Assets::resetBlockedAvatars();
    }
    // The hook holds a pointer to this object, so it must not stay in the store after the test.
    void cleanup() { PersistentStore::beforeReplace = {}; }
    // Runs once, ahead of the first init(), although it is declared after it.
    void initTestCase() { PersistentStore::setSecureStorage(std::make_shared<FakeSecureStorage>()); }

    // Keep this the first test: Qt Test runs the slots in the order of their declaration, and
    // after another one the table would already be built.
    void unknownNameGivesNoneEvenAtFirstCall()
    {
        // The first call builds the table.
        QVERIFY(Assets::getTexture("icon_chat").isNull());
        // The smiley exists, but as "smiley_01"; a name has to match in full.
        QVERIFY(Assets::getTexture("emoticon_smiley_01").isNull());
        QVERIFY(Assets::getTexture("").isNull());
        // One past the highest rank, 13.
        QVERIFY(Assets::getTexture("card200_14_1").isNull());
    }

    void everyNameResolves()
    {
        const QStringList names = expectedNames();
        // The sum of the families: 52 + 3 cards, 4 avatars, 3 houses, 22 "cap_bac_", 3
        // "chieu_choi_", 60 icons, 6 gifts, 19 smileys, 19 "topup_", 19 "bachthu_", 9 "inbox_" and
        // 7 single names. The set on the next line has the same size only if no name was written
        // twice.
        QCOMPARE(names.size(), 226);
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 226);
        Textures &table = Assets::getTextures();
        // Asked one by one so that a failure names the picture.
        for (const QString &n : names)
            QVERIFY2(!Assets::getTexture(n).isNull(), qPrintable(n));
        // The table holds these and nothing else.
        QStringList sorted = names;
        // Only the expected list is sorted here, so names() itself must return its names in sorted
        // order to pass.
        sorted.sort();
        QCOMPARE(table.names(), sorted);
    }

    void flagIsIgnoredAndPicturesAreShared()
    {
        const QPixmap a = Assets::getTexture("card200_13_4");
        const QPixmap b = Assets::getTexture("card200_13_4", true);
        QVERIFY(!a.isNull());
        // Equal cache keys mean both pixmaps share one set of data; a second decode of the same
        // file would get a new key.
        QCOMPARE(a.cacheKey(), b.cacheKey());
    }

    void picturesHaveTheirShapes()
    {
        // Cards keep the table's 145:200 proportions; icons and emoticons are square.
        for (const char *n : {"card200_01_1", "card200_12_3", "card200_0_1", "card200_0_6"}) {
            const QPixmap p = Assets::getTexture(n);
            // Multiplying crosswise keeps the check in whole numbers: 145 x 200 gives 29000 on
            // both sides, and any exact multiple of that size passes too.
            QCOMPARE(p.width() * 200, p.height() * 145);
        }
        for (const char *n : {"icon_close", "smiley_33", "cap_bac_dai_ta", "bachthu_6", "avatar300"}) {
            const QPixmap p = Assets::getTexture(n);
            QCOMPARE(p.width(), p.height());
        }
        // Red suits carry red ink in their corner index, black suits dark ink.
        auto cornerInk = [](const char *name, bool red) {
            const QImage face = Assets::getTexture(name).toImage();
            int count = 0;
            for (int y = 10; y < 130; ++y)
                for (int x = 4; x < 72; ++x) {
                    const QRgb c = face.pixel(x, y);
                    // Blue is not looked at. A pixel of (200, 30, 30) counts as red and (20, 20,
                    // 20) as dark, while white counts as neither because its green is too high.
                    count += red ? (qRed(c) > 150 && qGreen(c) < 90) : (qRed(c) < 90 && qGreen(c) < 90);
                }
            return count;
        };
        // Suits 3 and 4 are the red ones, 1 and 2 the black ones. The last check asks for red ink
        // on a black suit and must find not a single pixel.
        QVERIFY(cornerInk("card200_10_4", true) > 400);
        QVERIFY(cornerInk("card200_10_3", true) > 400);
        QVERIFY(cornerInk("card200_10_1", false) > 400);
        QCOMPARE(cornerInk("card200_10_2", true), 0);
    }

    // The whole table decodes off this thread; a picture asked for before,
    // or while it runs, keeps the pixmap it got, and every picture is its
    // file's.
    void wholeTableDecodesInOneGo()
    {
        Textures table;
        const QPixmap before = table.get("card200_13_4");
        table.decodeAll();
        // decodeAll() has to return before the work is done; a decode on this thread would already
        // be ready here.
        QVERIFY(!table.isReady());
        const QPixmap during = table.get("smiley_33");
        // The spy is made after the decode was started, which misses nothing as long as ready() is
        // delivered by this thread's event loop, and that first runs in wait().
        QSignalSpy ready(&table, &Textures::ready);
        QVERIFY(ready.wait(30000));
        QVERIFY(table.isReady());
        QCOMPARE(ready.size(), 1);
        // The keys are unchanged, so the finished decode did not replace pixmaps that callers
        // already hold.
        QCOMPARE(table.get("card200_13_4").cacheKey(), before.cacheKey());
        QCOMPARE(table.get("smiley_33").cacheKey(), during.cacheKey());
        // QImage's comparison is false for two different formats, and a pixmap's image need not
        // have the format the file was read in. Both sides are therefore brought to one format
        // first.
        const auto premultiplied = [](const QImage &i) {
            return i.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        for (const QString &n : table.names()) {
            const QImage file(":/textures/" + n + ".png");
            QVERIFY2(!file.isNull(), qPrintable(n));
            QVERIFY2(premultiplied(table.get(n).toImage()) == premultiplied(file), qPrintable(n));
        }
        // Through the assets: the start-up screen's call starts the same decode.
        Assets::initAllTextures();
        // This is the table shared through Assets, not the local one, so its decode is waited for
        // separately.
        QTRY_VERIFY_WITH_TIMEOUT(Assets::getTextures().isReady(), 30000);
        // A table that is ready emits nothing more during a repeated call, so the spy still holds
        // one signal.
        table.decodeAll();
        QCOMPARE(ready.size(), 1);
    }

    // A table that goes while its decode runs stops it and waits for it:
    // nothing arrives at a table that is gone.
    void tableGoesWhileDecoding()
    {
        for (int i = 0; i < 3; ++i) {
            auto table = std::make_unique<Textures>();
            table->decodeAll();
            // Waits 0, 5 and 10 ms, so the table is destroyed at different stages of its decode.
            QTest::qWait(5 * i);
            table.reset();
            // Delivers what the worker may have queued before it stopped; a call still aimed at
            // the destroyed table would show up here.
            QCoreApplication::processEvents();
        }
    }

    void getSourceDensityFolders_data()
    {
        // The rows sit on and just below the steps: 449 is still mdpi and 450 already xmdpi, 1079
        // is still xhdpi and 1080 xxhdpi. A height between two steps takes the folder of the lower
        // one, and 0, when no height is set, takes the smallest.
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("folder");
        QTest::newRow("unset") << 0 << "mdpi";
        QTest::newRow("449") << 449 << "mdpi";
        QTest::newRow("450") << 450 << "xmdpi";
        QTest::newRow("540") << 540 << "hdpi";
        QTest::newRow("720") << 720 << "xhdpi";
        QTest::newRow("1079") << 1079 << "xhdpi";
        QTest::newRow("1080") << 1080 << "xxhdpi";
        QTest::newRow("1440") << 1440 << "xxxhdpi";
    }
    void getSourceDensityFolders()
    {
        QFETCH(int, height);
        QFETCH(QString, folder);
        Assets::getTextures(); // registers the resources
        CData::screenHeight = height;
        const QString path = Assets::getSource("icon_close.png");
        // Put back before the first check, because a failing QCOMPARE leaves the function at once
        // and the height would stay set for later tests.
        CData::screenHeight = 0;
        QCOMPARE(path, "assets/" + folder + "/icon_close.png");
        // getSource() returns the path without the resource prefix, so it is added here to open
        // the file.
        QImage img(":/" + path);
        QVERIFY2(!img.isNull(), qPrintable(path));
        QCOMPARE(img.width(), img.height());
    }

    void densityFilesGrowWithTheDensity()
    {
        Assets::getTextures();
        // Starting at 0 also catches a missing file: an image that fails to load has width 0,
        // which is not greater.
        int last = 0;
        for (const char *d : {"mdpi", "xmdpi", "hdpi", "xhdpi", "xxhdpi", "xxxhdpi"}) {
            const QImage img(QStringLiteral(":/assets/%1/icon_back_no_circle.png").arg(d));
            QVERIFY(img.width() > last);
            last = img.width();
        }
    }

    void regionsList()
    {
        const QJsonArray regions = Assets::getRegionsData();
        // Only the first two regions are checked by name; more may follow as long as their
        // locations have valid ids.
        QVERIFY(regions.size() >= 4);
        const QJsonObject first = regions[0].toObject();
        QCOMPARE(first["n"].toString(), QString("Nhà tranh"));
        QCOMPARE(first["r_id"].toInt(), 1);
        QCOMPARE(regions[1].toObject()["n"].toString(), QString("Nhà ngói"));
        QCOMPARE(regions[1].toObject()["r_id"].toInt(), 2);
        const QJsonArray locations = first["locations"].toArray();
        QCOMPARE(locations.size(), 1);
        const QJsonArray rooms = locations[0].toObject()["rooms"].toArray();
        QCOMPARE(rooms.size(), 10);
        // Exactly 24 lower-case hex digits, with nothing before or after.
        const QRegularExpression objectId("^[0-9a-f]{24}$");
        for (int i = 0; i < rooms.size(); ++i) {
            // Room names count from 1, so index 0 is "Phòng 1" and index 9 "Phòng 10".
            QCOMPARE(rooms[i].toObject()["n"].toString(), QString("Phòng %1").arg(i + 1));
            QVERIFY(objectId.match(rooms[i].toObject()["id"].toString()).hasMatch());
        }
        for (const auto &r : regions)
            for (const auto &l : r.toObject()["locations"].toArray())
                QVERIFY(objectId.match(l.toObject()["id"].toString()).hasMatch());
        // Parsed once: the same array afterwards.
        QCOMPARE(&Assets::getRegionsData(), &Assets::getRegionsData());
    }

    void spriteMapHasTheTwentyCues()
    {
        Assets::getTextures();
        QFile json(":/sounds/sprite.json");
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QJsonObject map = QJsonDocument::fromJson(json.readAll()).object()["spritemap"].toObject();
        // Name, start and duration of each cue in the one sound file. The cues do not overlap and
        // lie 199 or 200 apart: "1" ends at 0 + 433 = 433 and "2" starts at 633. A newly built
        // sprite shifts the starts, so this list has to change together with the sound file.
        const QList<std::tuple<const char *, int, int>> cues = {
            {"1", 0, 433},          {"2", 633, 505},        {"3", 1337, 505},
            {"4", 2041, 397},       {"5", 2637, 469},       {"an", 3305, 303},
            {"an_cho_so", 3808, 973}, {"an_gi_danh_nay_chang_may_ma_u", 4980, 2320},
            {"day_roi", 7499, 1045}, {"het_gio_an", 8743, 865}, {"sound_an", 9807, 335},
            {"sound_boc", 10342, 138}, {"sound_danh", 10679, 116}, {"sound_xoe", 10995, 633},
            {"thong", 11828, 613},  {"thu_mot_con_xem_sao", 12640, 1139}, {"u", 13978, 470},
            {"u_roi", 14647, 1071}, {"vao_ga_di", 15918, 1153}, {"your_turn", 17270, 542}};
        // With equal sizes and each listed name found below, the map cannot hold an extra cue. A
        // missing name would read as duration 0 and fail.
        QCOMPARE(map.size(), cues.size());
        for (const auto &[name, start, duration] : cues) {
            QCOMPARE(map[name].toObject()["start"].toInt(), start);
            QCOMPARE(map[name].toObject()["duration"].toInt(), duration);
        }
        QFile mp3(":/sounds/sprite.mp3");
        QVERIFY(mp3.open(QIODevice::ReadOnly));
        const QByteArray head = mp3.read(3);
        // An MP3 begins with an ID3 tag or directly with a frame, whose first eleven bits are set:
        // 0xFF, then for example 0xFB & 0xE0 = 0xE0. The casts are needed because a signed char of
        // that value would be -1 and never equal 0xFF.
        QVERIFY(head == "ID3" || (uchar(head[0]) == 0xFF && (uchar(head[1]) & 0xE0) == 0xE0));
    }

    void blockingIsStoredOnceAndSurvivesRestart()
    {
        const QString url = "http://example.test/avatars/Me.png";
        QVERIFY(!Assets::isAvatarBlocked(url));
        QList<bool> answers;
        Assets::blockAvatar(url, [&](bool ok) { answers << ok; });
        Assets::blockAvatar(url, [&](bool ok) { answers << ok; });
        // Read right after the calls, so both answers must arrive before blockAvatar() returns.
        // The second call finds the address already blocked: it answers true as well but leaves
        // the count of writes at 1.
        QCOMPARE(answers, QList<bool>({true, true}));
        QCOMPARE(writes, 1);
        QCOMPARE(stored(), md5(url));

        Assets::blockAvatar("http://example.test/b.png");
        // Digests are joined by a line break in the order of blocking, with none at the end.
        QCOMPARE(stored(),
                 md5(url) + "\n" + md5("http://example.test/b.png"));

        // A restart reads the stored list again.
        PersistentStore::close();
        Assets::resetBlockedAvatars();
        QVERIFY(Assets::isAvatarBlocked(url));
        // Letter case counts: "me.png" has another digest than "Me.png" and is not blocked.
        QVERIFY(!Assets::isAvatarBlocked(url.toLower()));
        QCOMPARE(*Assets::loadBlockedAvatar(), QStringList({md5(url), md5("http://example.test/b.png")}));
    }

    void unblocking()
    {
        const QString url = "http://example.test/a.png";
        bool answer = false;
        // Taking away an address that was never blocked counts as success, yet writes nothing and
        // does not create a list: loading still gives none rather than an empty one.
        Assets::unBlockAvatar(url, [&](bool ok) { answer = ok; });
        QVERIFY(answer);
        QCOMPARE(writes, 0);
        QVERIFY(!Assets::loadBlockedAvatar());

        Assets::blockAvatar(url);
        Assets::unBlockAvatar(url);
        QVERIFY(!Assets::isAvatarBlocked(url));
        // The last address is gone, so no digest and no separator may be left behind.
        QCOMPARE(stored(), QString());
        // Forces the emptied list to be read from the store again, as after a restart; it must not
        // bring the address back.
        Assets::resetBlockedAvatars();
        QVERIFY(!Assets::isAvatarBlocked(url));
    }

    void loaders_data()
    {
        // "put" means the target got the picture, "put+cb" that the callback ran as well, and "-"
        // that nothing happened. The other words tell what a bytes callback received.
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        // Each loader's report, in the order url0 url1 url2 url3 url4 check.
        QTest::newRow("picture") << true << QByteArray("\x89PNG") << "put put put+cb bytes bytes false,bytes";
        // An empty body is a successful download without a picture, so no target is touched.
        // Loader 3 reports it but stays silent on a network error, while loader 4 reports empty
        // bytes for both. The check calls both of them failed.
        QTest::newRow("empty body") << true << QByteArray() << "- - - empty empty true,null";
        QTest::newRow("network error") << false << QByteArray() << "- - - - empty true,null";
    }
    void loaders()
    {
        QFETCH(bool, ok);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        // Answers inside the call, so each loader's outcome can be read on the line after it. It
        // refers to this function's locals and therefore has to be taken out again at the end.
        Assets::setFetcher([&](const QString &, QObject *, Assets::FetchDone done) { done(ok, bytes); });
        QStringList got;
        auto sinkReport = [&](FakeSink &s, bool cb) {
            got << (s.shown.isEmpty() ? QString("-") : QString(cb ? "put+cb" : "put"));
        };
        FakeSink s0, s1, s2;
        bool called = false;
        Assets::ImageLoaderWithUrl("u", &s0);
        sinkReport(s0, false);
        Assets::ImageLoaderWithUrl1("u", &s1);
        sinkReport(s1, false);
        Assets::ImageLoaderWithUrl2("u", &s2, [&] { called = true; });
        // The callback must run exactly when a picture was shown, neither without one nor left out
        // after one.
        QCOMPARE(called, !s2.shown.isEmpty());
        sinkReport(s2, called);
        auto bytesReport = [&](const QByteArray &b) { got << (b.isEmpty() ? "empty" : "bytes"); };
        // Loader 3 may not call back at all. The flag turns that silence into a "-", which keeps
        // the six reports in their places.
        bool reported = false;
        Assets::ImageLoaderWithUrl3("u", [&](const QByteArray &b) {
            bytesReport(b);
            reported = true;
        });
        if (!reported)
            got << "-";
        Assets::ImageLoaderWithUrl4("u", bytesReport);
        Assets::ImageLoaderURLCheck("u", [&](bool failed, const QByteArray &b) {
            // Asks for null, not empty, because a failed check has to hand over a null array.
            got << QString(failed ? "true," : "false,") + (b.isNull() ? "null" : "bytes");
        });
        QCOMPARE(got.join(' '), expected);
        // Absent callbacks call nothing.
        Assets::ImageLoaderWithUrl3("u", {});
        // The fetcher still answers with this row's data, so the loaders do come to the point
        // where they would call back.
        Assets::ImageLoaderWithUrl4("u", {});
        Assets::ImageLoaderURLCheck("u", {});
        Assets::setFetcher({});
    }

    void loadersOverTheNetwork()
    {
        // The loaders' default download is the remote image loader.
        LoopbackHttpServer server;
        // These bytes are only compared with what arrives; the test does not decode them.
        const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000020000000308060000");
        server.setAnswer("/pic.png", LoopbackHttpServer::Answer::ok(png, "image/png"));
        server.setAnswer("/empty.png", LoopbackHttpServer::Answer::ok(QByteArray(), "image/png"));
        server.setAnswer("/gone.png", LoopbackHttpServer::Answer::withStatus(404));

        // The three downloads run at the same time and may finish in any order, so the results are
        // looked up by content and not by position.
        QList<QPair<bool, QByteArray>> checks;
        for (const char *path : {"/pic.png", "/empty.png", "/gone.png"})
            Assets::ImageLoaderURLCheck(server.url(path), [&](bool failed, const QByteArray &b) {
                checks << qMakePair(failed, b);
            });
        QTRY_COMPARE_WITH_TIMEOUT(checks.size(), 3, 5000);
        QVERIFY(checks.contains(qMakePair(false, png)));
        // The empty body and the 404 give the same result. An empty array equals a null one in
        // this comparison, which is why the loop below asks for null separately.
        QCOMPARE(checks.count(qMakePair(true, QByteArray())), 2);
        for (const auto &c : checks)
            if (c.first)
                QVERIFY(c.second.isNull());

        FakeSink sink;
        bool loaded = false;
        Assets::ImageLoaderWithUrl2(server.url("/pic.png"), &sink, [&] { loaded = true; });
        QTRY_VERIFY_WITH_TIMEOUT(loaded, 5000);
        // One delivery with the bytes unchanged; a second one would make the list longer and fail.
        QCOMPARE(sink.shown, QList<QByteArray>({png}));
    }

    void targetDeletedBeforeThePictureArrives()
    {
        Assets::FetchDone pending;
        // Keeps the answer back instead of giving it, so the download is still under way when the
        // target is deleted.
        Assets::setFetcher([&](const QString &, QObject *, Assets::FetchDone done) { pending = std::move(done); });
        auto *sink = new FakeSink;
        bool called = false;
        Assets::ImageLoaderWithUrl2("u", sink, [&] { called = true; });
        delete sink;
        // The late answer must neither reach the deleted target nor run the callback, though the
        // download itself succeeded.
        pending(true, QByteArray("\x89PNG"));
        QVERIFY(!called);
        // A target that is no picture element is refused, not misused.
        QObject plain;
        // Answers at once and with data, so a refusal can only come from the kind of target.
        Assets::setFetcher([](const QString &, QObject *, Assets::FetchDone done) { done(true, "x"); });
        // Has to stand before the call that warns. It also demands the warning: Qt Test fails the
        // function if the message never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot show pictures"));
        Assets::ImageLoaderWithUrl("u", &plain);
        Assets::setFetcher({});
    }
};

// Pixmaps need a GUI application object, which this macro creates before it runs the slots. The
// moc file is included below because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
