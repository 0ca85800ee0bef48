// The announcements pop-up: which are due, the show counts in the store
// across runs, tiles and content.
#include "StageTest.h"

#include "Assets.h"
#include "CPopUp.h"
#include "Config.h"
#include "V.h"
#include "base/BaseView.h"
#include "base/PersistentStore.h"
#include "views/regions/AnnouncementItem.h"
#include "views/regions/Announcements.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/Scroller.h"
#include "views/stage/VGroup.h"

#include <QBuffer>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Builds one record as the hello answer would carry it. An Undefined checkCount leaves the key out
// altogether, which the due rule treats differently from a number. By default there is one text
// message without a type.
QJsonObject announcement(const QString &id, int numShow, QJsonValue checkCount = QJsonValue::Undefined,
                         QJsonArray messages = {{QJsonObject{{"content", "Nội dung"}}}})
{
    QJsonObject a{{"id", id}, {"title", "Tiêu đề " + id}, {"num_show", numShow}, {"messages", messages}};
    if (!checkCount.isUndefined())
        a.insert("check_count", checkCount);
    return a;
}

// A plain one-colour picture in encoded form, as the asset fetcher has to deliver it. The tests
// depend on its pixel size alone.
QByteArray pngOf(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(QColor(0xD6, 0x27, 0x05));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// Takes direct children only, in display order, so picture rows are left out and an index counts
// labels rather than messages. With a heading present, index 0 is the heading and index 1 the
// first text.
QList<Label *> labelsOf(VGroup *column)
{
    QList<Label *> out;
    for (DisplayObject *d : column->displayChildren())
        if (auto *l = qobject_cast<Label *>(d))
            out << l;
    return out;
}
} // namespace

// Each test fills Config::ANNOUNCEMENTS, opens the pop-up through open() and compares what it
// shows with the counts written to the store. The stage is shared by all tests, while init() gives
// each test and data row its own store file and cleanup() empties the pop-up stack. restart()
// stands for a new run of the app inside one test: it keeps the stored counts but drops what the
// records remember of the run.
class TestAnnouncements : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void dueRule_data();
    void dueRule();
    void countsAcrossRuns();
    void twoDue();
    void reopenedInTheSameRun();
    void oneDue();
    void fourDueScroll();
    void messageKinds();
    void imageSizes();
    void badRecords();
    void look();

private:
    void restart();
    Announcements *open();
    std::unique_ptr<StageFixture> m_stage;
    // Holds the store files and removes them when the test object goes.
    QTemporaryDir m_dir;
};

void TestAnnouncements::initTestCase()
{
    m_stage = std::make_unique<StageFixture>(600, 360);
    // The fetcher answers within the call, so pictures need neither network nor waiting. The
    // address picks the result: "missing" fails, "wide" gives 700 by 143 pixels, and others give
    // 100 by 40.
    Assets::setFetcher([](const QString &url, QObject *, Assets::FetchDone done) {
        if (url.contains("missing"))
            done(false, {});
        else
            done(true, pngOf(url.contains("wide") ? 700 : 100, url.contains("wide") ? 143 : 40));
    });
}

void TestAnnouncements::init()
{
    // The name is made of test function and row, for example "store-dueRule-count_reached.json",
    // so counts saved by one row cannot make the next one's announcement look spent.
    PersistentStore::setLocation(m_dir.filePath(
        QString("store-%1-%2.json").arg(QTest::currentTestFunction(), QString(QTest::currentDataTag()).replace(' ', '_'))));
    Config::ANNOUNCEMENTS = {};
    // A global flag that opening the pop-up sets; it is cleared here so that a test which failed
    // halfway does not pass it on.
    V::isShowingAnnouncement = false;
}

void TestAnnouncements::cleanup()
{
    CPopUp::removeAllPopUp();
    // Objects given to deleteLater() are destroyed now, since there is no return to a main event
    // loop between tests that would do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestAnnouncements::restart()
{
    // A new run: the store is read again from its file, the hello answer anew.
    const QString file = PersistentStore::location();
    // The path is read before closing and set again afterwards, so the next run continues from the
    // same file with the counts written so far.
    PersistentStore::close();
    PersistentStore::setLocation(file);
    QJsonArray fresh;
    for (const QJsonValue &v : std::as_const(Config::ANNOUNCEMENTS)) {
        QJsonObject o = v.toObject();
        // announcement() does not set this key; it is dropped so that the records look freshly
        // received. The object is a copy of the array's value, which is why a new array is built
        // and assigned.
        o.remove("increased");
        fresh.append(o);
    }
    Config::ANNOUNCEMENTS = fresh;
}

// Goes through CPopUp as the app does, then handles pending events before a test reads sizes or
// clicks. Opening already raises the count of the first due announcement, so tests must expect 1
// for it without a tap.
Announcements *TestAnnouncements::open()
{
    auto *a = new Announcements;
    CPopUp::addAndShowPopUp(a);
    QApplication::processEvents();
    return a;
}

// An announcement is due while its stored count is below num_show and, if it has a check_count,
// max_pc has reached that number. The rows change one side at a time.
void TestAnnouncements::dueRule_data()
{
    QTest::addColumn<int>("numShow");
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<QJsonValue>("maxPc");
    QTest::addColumn<QJsonValue>("checkCount");
    QTest::addColumn<bool>("due");
    // Undefined means that the key is absent from the store or the record, not that it holds zero
    // or null.
    const QJsonValue none(QJsonValue::Undefined);
    // Due because 1 is below 2 and 5 is at least 3.
    QTest::newRow("shown once of two, play count enough") << 2 << QJsonValue(1) << QJsonValue(5) << QJsonValue(3) << true;
    QTest::newRow("count reached") << 2 << QJsonValue(2) << QJsonValue(5) << none << false;
    QTest::newRow("num_show 0") << 0 << none << none << none << false;
    QTest::newRow("num_show negative") << -1 << none << none << none << false;
    QTest::newRow("no check_count, no max_pc") << 1 << none << none << none << true;
    // A missing max_pc does not satisfy even a check_count of 1.
    QTest::newRow("check_count 1, no max_pc") << 1 << none << none << QJsonValue(1) << false;
    QTest::newRow("play count too low") << 3 << none << QJsonValue(2) << QJsonValue(3) << false;
    // Texts are read as numbers, and 4 against 4 shows that an equal play count is enough.
    QTest::newRow("numbers as texts") << 3 << QJsonValue("1") << QJsonValue("4") << QJsonValue("4") << true;
}

void TestAnnouncements::dueRule()
{
    QFETCH(int, numShow);
    QFETCH(QJsonValue, stored);
    QFETCH(QJsonValue, maxPc);
    QFETCH(QJsonValue, checkCount);
    QFETCH(bool, due);
    if (!stored.isUndefined())
        BaseView::savePersistenceData("ANNOUNCE_a1", stored);
    if (!maxPc.isUndefined())
        BaseView::savePersistenceData("max_pc", maxPc);
    Config::ANNOUNCEMENTS = {announcement("a1", numShow, checkCount)};
    QCOMPARE(Announcements::checkAllToShow(), due);
    // With a single record the number due is 0 or 1 and must agree with checkAllToShow().
    QCOMPARE(Announcements::countShowNumber(), due ? 1 : 0);
}

void TestAnnouncements::countsAcrossRuns()
{
    // The play count of 5 meets a1's check_count of 3, so from here on only the show counts
    // decide. a1 starts at 1 of 2 and b2 has no entry yet.
    BaseView::savePersistenceData("max_pc", 5);
    BaseView::savePersistenceData("ANNOUNCE_a1", 1);
    Config::ANNOUNCEMENTS = {announcement("a1", 2, 3), announcement("b2", 2)};
    // Run 1: a1 shows first and reaches its count; b2's tile is never tapped.
    QCOMPARE(Announcements::countShowNumber(), 2);
    open();
    CPopUp::removeAllPopUp();
    QCOMPARE(Announcements::storedCount("a1"), 2);
    // Null means no entry was written at all: being due and listed as a tile does not count as
    // shown.
    QVERIFY(BaseView::getPersistenceData("ANNOUNCE_b2").isNull());
    restart();
    // Run 2: only b2.
    QCOMPARE(Announcements::countShowNumber(), 1);
    auto *a = open();
    QCOMPARE(a->currentId(), QString("b2"));
    // b2 is now the first due announcement, so opening alone counts it, without a tap.
    QCOMPARE(Announcements::storedCount("b2"), 1);
    CPopUp::removeAllPopUp();
    restart();
    // Run 3: b2 once more, then never again.
    QCOMPARE(Announcements::countShowNumber(), 1);
    open();
    CPopUp::removeAllPopUp();
    restart();
    QCOMPARE(Announcements::storedCount("b2"), 2);
    // Both stand at 2 of 2, so nothing is left to show.
    QVERIFY(!Announcements::checkAllToShow());
}

void TestAnnouncements::twoDue()
{
    Config::ANNOUNCEMENTS = {announcement("x", 3), announcement("y", 3)};
    auto *a = open();
    QVERIFY(V::isShowingAnnouncement);
    QCOMPARE(a->items().size(), 2);
    QVERIFY(a->titleList());
    QVERIFY(a->items()[0]->isShownSelected());
    QVERIFY(!a->items()[1]->isShownSelected());
    QCOMPARE(a->currentId(), QString("x"));
    QCOMPARE(Announcements::storedCount("x"), 1);
    // Only the selected announcement is counted on opening; y waits for its tap.
    QCOMPARE(BaseView::getPersistenceData("ANNOUNCE_y").isNull(), true);
    // The list stands right of the panel.
    const qreal r = CData::ratio;
    // The panel takes two thirds of the width left after 40 scaled units. At ratio 1 and a width
    // of 640 that is (640 - 40) * 2 / 3 = 400.
    QCOMPARE(a->contentPanel()->width(), (a->width() - 40 * r) * 2 / 3);
    QVERIFY(a->titleList()->x() > a->contentPanel()->x() + a->contentPanel()->width());
    // No heading with tiles: the content starts with the first message.
    QCOMPARE(labelsOf(a->contentColumn()).first()->text(), QString("Nội dung"));

    clickItem(m_stage->stage.get(), a->items()[0]);
    // Tapping the tile that is already selected must not count again.
    QCOMPARE(Announcements::storedCount("x"), 1);
    clickItem(m_stage->stage.get(), a->items()[1]);
    QVERIFY(a->items()[1]->isShownSelected());
    QVERIFY(!a->items()[0]->isShownSelected());
    QCOMPARE(Announcements::storedCount("y"), 1);
    // Going back to x selects it once more, but its count stays at 1 because it was already raised
    // in this run.
    clickItem(m_stage->stage.get(), a->items()[0]);
    QCOMPARE(a->currentId(), QString("x"));
    QCOMPARE(Announcements::storedCount("x"), 1);
    QCOMPARE(Announcements::storedCount("y"), 1);

    // The close icon takes it off the stack and clears the flag.
    clickItem(m_stage->stage.get(), a->imageCloseIcon);
    QVERIFY(!CPopUp::isOnStack(a));
    QVERIFY(!V::isShowingAnnouncement);
}

void TestAnnouncements::reopenedInTheSameRun()
{
    Config::ANNOUNCEMENTS = {announcement("once", 1), announcement("twice", 2)};
    auto *first = open();
    // Calls the click handler directly to count "twice" as well, so both announcements stand at 1
    // before the pop-up is reopened.
    first->announcementItem_click(first->items().at(1));
    CPopUp::removeAllPopUp();
    QCOMPARE(Announcements::storedCount("once"), 1);
    QCOMPARE(Announcements::storedCount("twice"), 1);
    // From the help menu later: "once" is spent; "twice" shows without a new count.
    QCOMPARE(Announcements::countShowNumber(), 1);
    auto *again = open();
    // There is no restart() in between. One due announcement remains, so the pop-up uses its
    // layout without tiles.
    QVERIFY(again->items().isEmpty());
    QCOMPARE(again->currentId(), QString("twice"));
    QCOMPARE(Announcements::storedCount("twice"), 1);
}

void TestAnnouncements::oneDue()
{
    // A num_show of 0 is never due, so two records still give the single layout.
    Config::ANNOUNCEMENTS = {announcement("solo", 1), announcement("spent", 0)};
    auto *a = open();
    const qreal r = CData::ratio;
    QVERIFY(a->items().isEmpty());
    QVERIFY(!a->titleList());
    // Without the list the panel takes the full width less 30 scaled units.
    QCOMPARE(a->contentPanel()->width(), a->width() - 30 * r);
    const QList<Label *> labels = labelsOf(a->contentColumn());
    // The heading and the one default message. The heading appears here because no tile carries
    // the title.
    QCOMPARE(labels.size(), 2);
    QCOMPARE(labels[0]->text(), QString("Tiêu đề solo"));
    QCOMPARE(labels[0]->color(), 0xD62705u);
    QCOMPARE(labels[0]->fontWeight(), QString("bold"));
    QCOMPARE(Announcements::storedCount("solo"), 1);
}

void TestAnnouncements::fourDueScroll()
{
    Config::ANNOUNCEMENTS = {announcement("1", 1), announcement("2", 1), announcement("3", 1), announcement("4", 1)};
    auto *a = open();
    const qreal r = CData::ratio;
    QCOMPARE(a->items().size(), 4);
    // Tiles are sized so that 3.4 of them fill the height less 76 scaled units. At ratio 1 and a
    // height of 416 a tile is 340 / 3.4 = 100 high, and four need 400 against 340, so the list has
    // to scroll.
    QCOMPARE(a->items()[0]->height(), (a->height() - 76 * r) / 3.4);
    QVERIFY(a->titleList()->isScrollable());
}

void TestAnnouncements::messageKinds()
{
    const QJsonArray messages{
        QJsonObject{{"content", "không kiểu"}},
        QJsonObject{{"type", "text"},
                    {"content", "kiểu chữ"},
                    {"style", QJsonObject{{"fontSize", 20}, {"fontWeight", "bold"}, {"align", "center"},
                                          {"color", 0x0000FF}, {"height", 40}}}},
        QJsonObject{{"type", "video"}, {"content", "bỏ qua"}},
        QJsonObject{{"type", "image"}, {"url", "http://pictures/missing.png"}},
    };
    Config::ANNOUNCEMENTS = {announcement("m", 1, QJsonValue::Undefined, messages)};
    auto *a = open();
    const qreal r = CData::ratio;
    const QList<DisplayObject *> items = a->contentColumn()->displayChildren();
    // Heading, two texts, the image row; the video is skipped.
    QCOMPARE(items.size(), 4);
    const QList<Label *> labels = labelsOf(a->contentColumn());
    QCOMPARE(labels[1]->text(), QString("không kiểu"));
    // Without a style a text gets size 16, scaled by the ratio, in black.
    QCOMPARE(labels[1]->fontSize(), 16 * r);
    QCOMPARE(labels[1]->color(), 0u);
    QCOMPARE(labels[2]->fontSize(), 20 * r);
    QCOMPARE(labels[2]->fontWeight(), QString("bold"));
    QCOMPARE(labels[2]->textAlign(), QString("center"));
    QCOMPARE(labels[2]->color(), 0x0000FFu);
    // Sizes from a style are in design units too: both the font size and the height are multiplied
    // by the ratio.
    QCOMPARE(labels[2]->height(), 40 * r);
    // A picture that does not arrive leaves its item empty.
    auto *pic = items[3]->findChild<Picture *>();
    // Passes either with no Picture in the row or with one that has no source.
    QVERIFY(!pic || !pic->hasSource());
}

void TestAnnouncements::imageSizes()
{
    const QJsonArray messages{
        QJsonObject{{"type", "image"},
                    {"url", "http://pictures/wide.png"},
                    {"style", QJsonObject{{"originWidth", 700}, {"originHeight", 143}}}},
        QJsonObject{{"type", "image"},
                    {"url", "http://pictures/small.png"},
                    {"style", QJsonObject{{"width", 60}, {"align", "right"}}}},
        QJsonObject{{"type", "image"}, {"url", "http://pictures/plain.png"}},
    };
    Config::ANNOUNCEMENTS = {announcement("i", 1, QJsonValue::Undefined, messages)};
    auto *a = open();
    const qreal r = CData::ratio;
    QList<Picture *> pics;
    // Pictures sit one level down, inside a row of the column, hence the two loops.
    for (DisplayObject *row : a->contentColumn()->displayChildren())
        for (DisplayObject *d : row->displayChildren())
            if (auto *p = qobject_cast<Picture *>(d))
                pics << p;
    QCOMPARE(pics.size(), 3);
    const qreal column = a->contentColumn()->width();
    QCOMPARE(pics[0]->width(), column);
    // No width is given, so the picture fills the column and its height follows the origin sizes:
    // a column 350 wide gives 143 * 350 / 700 = 71.5.
    QCOMPARE(pics[0]->height(), 143 * column / 700);
    QCOMPARE(pics[1]->width(), 60 * r);
    // The given width is scaled, but without origin sizes the height stays at the 40 pixels of the
    // fetched picture, neither scaled nor kept in proportion.
    QCOMPARE(pics[1]->height(), 40.0);
    // Aligned right, its right edge meets the column's edge.
    QCOMPARE(pics[1]->x() + pics[1]->width(), column);
    QCOMPARE(pics[2]->width(), column);
    QCOMPARE(pics[2]->height(), 40.0);
    QCOMPARE(pics[2]->x(), 0.0);
}

void TestAnnouncements::badRecords()
{
    Config::ANNOUNCEMENTS = {QJsonObject{{"title", "no id"}, {"num_show", 3}},
                             QJsonObject{{"id", 42}, {"title", "numeric id"}, {"num_show", 1}},
                             QJsonValue("not a record"),
                             QJsonObject{{"id", "nomsg"}, {"title", "no messages"}, {"num_show", 1}}};
    // The record without an id and the plain text are passed over; the numeric id and the record
    // without messages count.
    QCOMPARE(Announcements::countShowNumber(), 2);
    auto *a = open();
    QCOMPARE(a->items().size(), 2);
    // The numeric id 42 is stored under its text form.
    QCOMPARE(Announcements::storedCount("42"), 1);
    // Index 1 is "nomsg", since the records passed over leave no empty tile.
    a->announcementItem_click(a->items()[1]);
    // No messages: an empty column, the count still raised.
    QCOMPARE(a->contentColumn()->numChildren(), 0);
    QCOMPARE(Announcements::storedCount("nomsg"), 1);
}

// Takes pictures of both layouts, with tiles and with a single announcement, and compares nothing
// itself.
void TestAnnouncements::look()
{
    const QJsonArray rich{
        QJsonObject{{"type", "image"},
                    {"url", "http://pictures/wide.png"},
                    {"style", QJsonObject{{"originWidth", 700}, {"originHeight", 143}}}},
        QJsonObject{{"content", "Từ ngày 1/1 đến 7/1, mỗi ván thắng được cộng thêm 10% số Bảo. Chúc quý khách may mắn!"}},
        QJsonObject{{"content", "Chi tiết xem tại trang chủ."},
                    {"style", QJsonObject{{"fontWeight", "bold"}, {"color", 0xD62705}, {"align", "center"}}}},
    };
    Config::ANNOUNCEMENTS = {announcement("k1", 1, QJsonValue::Undefined, rich),
                             announcement("k2", 1), announcement("k3", 1)};
    // The array holds values, so the record is copied out, given its new title and written back;
    // changing the copy alone would leave the list as it was.
    QJsonObject t = Config::ANNOUNCEMENTS[0].toObject();
    t["title"] = "Tuần lễ vàng";
    Config::ANNOUNCEMENTS[0] = t;
    open();
    saveShot(m_stage->stage.get(), "lobby-announcements");
    CPopUp::removeAllPopUp();
    restart();
    // One record with the same messages, so the second picture shows the heading and the wide
    // panel.
    Config::ANNOUNCEMENTS = {announcement("solo-look", 1, QJsonValue::Undefined, rich)};
    open();
    saveShot(m_stage->stage.get(), "lobby-announcements-one");
}

QTEST_MAIN(TestAnnouncements)
#include "tst_announcements.moc"
