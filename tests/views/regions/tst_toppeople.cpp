// The leaderboard pop-up: size by tabs, top three and rows, tabs, the
// scrolling of long lists, blocked avatars and the profile.
#include "StageTest.h"

#include "Assets.h"
#include "CPopUp.h"
#include "base/PersistentStore.h"
#include "components/MobileAutoSizeBorderedLabel.h"
#include "views/regions/TopPeople.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/Scroller.h"
#include "views/stage/VGroup.h"
#include "views/user/UserProfile.h"

#include <QBuffer>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Ids join prefix and index, so entry 3 of "t0" is "t03". Avatar numbers repeat every three
// entries, so entries 1 and 4 share avatar1.png. The amounts fall from 20 * 125000 = 2500000,
// which keeps the list in ranking order and above zero for up to 20 entries.
QJsonArray entries(int n, const QString &prefix)
{
    QJsonArray list;
    for (int i = 0; i < n; ++i)
        list.append(QJsonObject{{"id", QString("%1%2").arg(prefix).arg(i)},
                                {"a", QString("http://pictures/avatar%1.png").arg(i % 3)},
                                {"n", QString("Người chơi %1").arg(i + 1)},
                                {"title", QString("%1 Bảo").arg((20 - i) * 125000)}});
    return list;
}

// Each tab's code is also the key under which its entries sit beside "tabs". The names do not
// depend on the tab, only the ids do: entry 0 is "Người chơi 1" in each list, with the id "t00",
// "t10" and so on.
QJsonObject answer(int tabs, int perTab)
{
    QJsonObject a;
    QJsonArray list;
    for (int t = 0; t < tabs; ++t) {
        const QString code = QString("t%1").arg(t);
        list.append(QJsonObject{{"code", code}, {"title", t == 0 ? "Đại gia" : QString("Bảng %1").arg(t + 1)}});
        a.insert(code, entries(perTab, code));
    }
    a.insert("tabs", list);
    return a;
}

// Looks at direct children only and keeps their display order. The tests take first() of the
// result, so the group passed in must have at least one label of its own.
QList<Label *> labelsIn(DisplayObject *group)
{
    QList<Label *> out;
    for (DisplayObject *d : group->displayChildren())
        if (auto *l = qobject_cast<Label *>(d))
            out << l;
    return out;
}
} // namespace

class TestTopPeople : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void widthByTabs_data();
    void widthByTabs();
    void topThreeAndRows_data();
    void topThreeAndRows();
    void longListScrolls();
    void tabs();
    void missingList();
    void blockedAvatars();
    void profile();
    void look();

private:
    TopPeople *open(const QJsonObject &a);
    std::unique_ptr<StageFixture> m_stage;
    QTemporaryDir m_dir;
    // Runs on through all the tests without being set back, so a test takes a copy first and
    // compares the difference.
    int m_fetches = 0;
};

// Runs once: all the tests share this stage, the store file and the fetcher. The store is put into
// the temporary directory, so no settings outside it are read or written.
void TestTopPeople::initTestCase()
{
    m_stage = std::make_unique<StageFixture>(600, 360);
    PersistentStore::setLocation(m_dir.filePath("store.json"));
    Assets::resetBlockedAvatars();
    // Answers inside the call itself, so pictures need neither a network nor a wait, and the count
    // is up to date as soon as the code that asked returns.
    Assets::setFetcher([this](const QString &url, QObject *, Assets::FetchDone done) {
        ++m_fetches;
        static const QColor colours[] = {QColor(0xE0, 0x8A, 0x3A), QColor(0x3A, 0x8A, 0xE0), QColor(0x6A, 0xB0, 0x4A)};
        done(true, solidPng(colours[url.back().isDigit() ? 0 : (url.size() % 3)], 64));
    });
}

void TestTopPeople::cleanup()
{
    CPopUp::removeAllPopUp();
    // Deletes what was handed to deleteLater(). Without an event loop run between tests, such
    // objects would live on into the next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Shows the board on the stage, which the tests that click or measure positions need. The others
// build a TopPeople on the stack and read it directly. The pop-up is taken down by cleanup().
TopPeople *TestTopPeople::open(const QJsonObject &a)
{
    auto *top = new TopPeople(a);
    CPopUp::addAndShowPopUp(top);
    QApplication::processEvents();
    return top;
}

// Widths are in units before scaling: up to four tabs share 480, and the fifth widens the panel to
// 580.
void TestTopPeople::widthByTabs_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<qreal>("baseWidth");
    QTest::newRow("1") << 1 << 480.0;
    QTest::newRow("3") << 3 << 480.0;
    QTest::newRow("4") << 4 << 480.0;
    QTest::newRow("5") << 5 << 580.0;
}

void TestTopPeople::widthByTabs()
{
    QFETCH(int, tabs);
    QFETCH(qreal, baseWidth);
    TopPeople top(answer(tabs, 1));
    const qreal r = CData::ratio;
    QCOMPARE(top.width(), baseWidth * r);
    QCOMPARE(top.height(), 450 * r);
    QCOMPARE(top.tabs().size(), tabs);
    // The first tab is the current one without a click.
    QCOMPARE(top.currentCode(), QString("t0"));
}

void TestTopPeople::topThreeAndRows_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("rows");
    QTest::newRow("two") << 2 << 2 << 0;
    QTest::newRow("three") << 3 << 3 << 0;
    QTest::newRow("ten") << 10 << 3 << 7;
}

// The first three entries go to the top row and the rest become rows: ten give 3 and 7, while two
// leave the column empty.
void TestTopPeople::topThreeAndRows()
{
    QFETCH(int, count);
    QFETCH(int, top);
    QFETCH(int, rows);
    TopPeople board(answer(1, count));
    QCOMPARE(board.top3Row()->numChildren(), top);
    QCOMPARE(board.rowColumn()->numChildren(), rows);
    if (rows) {
        const QList<DisplayObject *> list = board.rowColumn()->displayChildren();
        // Numbering goes on after the top three, so the first row reads "4." and, with ten
        // entries, the last reads "10.".
        QCOMPARE(labelsIn(list.first()).first()->text(), QString("4."));
        QCOMPARE(labelsIn(list.last()).first()->text(), QString("%1.").arg(count));
        // Ten entries fit without scrolling.
        QVERIFY(!board.rowScroller()->isScrollable());
    }
}

void TestTopPeople::longListScrolls()
{
    TopPeople *board = open(answer(1, 20));
    // 20 entries less the top three.
    QCOMPARE(board->rowColumn()->numChildren(), 17);
    Scroller *rows = board->rowScroller();
    QVERIFY(rows->isScrollable());
    // The rows' window ends inside the pop-up's panel.
    const QRectF window = rows->mapRectToItem(board, QRectF(0, 0, rows->width(), rows->height()));
    // Measured in the board's own coordinates, with at least 5 units left below the rows.
    QVERIFY(window.bottom() <= board->height() - 5 * CData::ratio);
    // At the far end of the scroll the last row must be wholly in view. Its rectangle is mapped
    // into the scroller, and half a pixel is allowed for rounding.
    rows->setVerticalScrollPosition(rows->maxVerticalScrollPosition());
    const DisplayObject *last = board->rowColumn()->displayChildren().last();
    const QRectF lastRect = last->mapRectToItem(rows, QRectF(0, 0, last->width(), last->height()));
    QVERIFY(lastRect.bottom() <= rows->height() + 0.5);
}

// The current tab is told apart by height, weight and font size: 45 units, bold, 18 against 40,
// normal, 14. A change must update both the tab that gains the mark and the one that loses it.
void TestTopPeople::tabs()
{
    const qreal r = CData::ratio;
    TopPeople *board = open(answer(3, 5));
    QCOMPARE(board->tabs()[0]->height(), 45 * r);
    QCOMPARE(board->tabs()[1]->height(), 40 * r);
    const QString firstName = labelsIn(board->top3Row()->displayChildren().first()).first()->text();
    // A tap on the current tab must not build the lists again, which would show as new picture
    // fetches.
    const int fetches = m_fetches;
    clickItem(m_stage->stage.get(), board->tabs()[0]);
    QCOMPARE(m_fetches, fetches);
    QCOMPARE(board->currentCode(), QString("t0"));

    clickItem(m_stage->stage.get(), board->tabs()[2]);
    QCOMPARE(board->currentCode(), QString("t2"));
    QCOMPARE(board->tabs()[2]->height(), 45 * r);
    QCOMPARE(board->tabs()[2]->label->fontWeight(), QString("bold"));
    QCOMPARE(board->tabs()[2]->label->fontSize(), 18 * r);
    QCOMPARE(board->tabs()[0]->height(), 40 * r);
    QCOMPARE(board->tabs()[0]->label->fontWeight(), QString("normal"));
    QCOMPARE(board->tabs()[0]->label->fontSize(), 14 * r);
    QCOMPARE(board->top3Row()->numChildren(), 3);
    QCOMPARE(board->rowColumn()->numChildren(), 2);
    // Names are equal in all tabs, so this stays the same; the higher fetch count below is what
    // shows that the list was built anew.
    QCOMPARE(labelsIn(board->top3Row()->displayChildren().first()).first()->text(), firstName);
    QVERIFY(m_fetches > fetches);
}

// The tab is still listed but its entries are gone. Switching to it must empty both groups, not
// leave those of the first tab. Only an absent or empty "tabs" makes an answer unfit to show.
void TestTopPeople::missingList()
{
    QJsonObject a = answer(2, 4);
    a.remove("t1");
    TopPeople board(a);
    board.tab_clickHandler(1);
    QCOMPARE(board.top3Row()->numChildren(), 0);
    QCOMPARE(board.rowColumn()->numChildren(), 0);
    QVERIFY(!TopPeople::isShowable(QJsonObject{{"tabs", QJsonArray()}}));
    QVERIFY(!TopPeople::isShowable(QJsonObject{}));
    QVERIFY(TopPeople::isShowable(a));
}

void TestTopPeople::blockedAvatars()
{
    // Copies of one pixmap share a cache key, so comparing keys tells whether an avatar shows this
    // very picture.
    const QPixmap blocked = Assets::getTexture("avatar_blocked");
    TopPeople *board = open(answer(1, 6));
    const QString url = "http://pictures/avatar1.png";
    for (Picture *p : board->avatars())
        QVERIFY(p->source().cacheKey() != blocked.cacheKey());
    Assets::blockAvatar(url);
    const int fetches = m_fetches;
    // The change is reported by the id of one user, yet the other entry with the same picture must
    // change too.
    board->avatarBlockChanged("t01");
    int shownBlocked = 0;
    for (Picture *p : board->avatars())
        shownBlocked += p->source().cacheKey() == blocked.cacheKey();
    // Entries 1 and 4 share that avatar; the others load again.
    QCOMPARE(shownBlocked, 2);
    // The six entries use avatars 0, 1, 2, 0, 1, 2. With avatar 1 blocked, entries 0, 2, 3 and 5
    // fetch, which makes four.
    QCOMPARE(m_fetches - fetches, 4);
    Assets::unBlockAvatar(url);
    board->avatarBlockChanged("t01");
    for (Picture *p : board->avatars())
        QVERIFY(p->source().cacheKey() != blocked.cacheKey());
}

void TestTopPeople::profile()
{
    TopPeople *board = open(answer(1, 5));
    clickItem(m_stage->stage.get(), board->rowColumn()->displayChildren().first());
    auto *profile = qobject_cast<UserProfile *>(CPopUp::topPopUp());
    QVERIFY(profile);
    // The first row is entry 3, after the top three. The extra parentheses keep the macro from
    // splitting the braces at the comma.
    QCOMPARE(profile->userInfo, (QJsonObject{{"id", "t03"}}));
    QVERIFY(profile->avatarBlockCallBack);
    profile->avatarBlockCallBack("t03");
    // With the first profile gone, the next cast succeeds only if the second tap opened a profile
    // of its own.
    CPopUp::removePopUp(profile);
    clickItem(m_stage->stage.get(), board->top3Row()->displayChildren().at(1));
    profile = qobject_cast<UserProfile *>(CPopUp::topPopUp());
    QVERIFY(profile);
    QCOMPARE(profile->userInfo.value("id").toString(), QString("t01"));
}

// Saves pictures for viewing and compares nothing. It is declared last and so runs last, which
// keeps the failing fetcher set here away from the other tests.
void TestTopPeople::look()
{
    QJsonObject a = answer(3, 12);
    QJsonArray tabs = a.value("tabs").toArray();
    tabs[0] = QJsonObject{{"code", "t0"}, {"title", "Đại gia"}};
    tabs[1] = QJsonObject{{"code", "t1"}, {"title", "Cao thủ"}};
    tabs[2] = QJsonObject{{"code", "t2"}, {"title", "Thắng lớn"}};
    a.insert("tabs", tabs);
    // Pictures that do not arrive leave the built-in avatar.
    Assets::setFetcher([](const QString &, QObject *, Assets::FetchDone done) { done(false, {}); });
    open(a);
    saveShot(m_stage->stage.get(), "lobby-leaderboard");
    // The pop-up is taken down before its stage is replaced by the larger one.
    CPopUp::removeAllPopUp();
    m_stage = std::make_unique<StageFixture>(1280, 720);
    open(a);
    saveShot(m_stage->stage.get(), "lobby-leaderboard-1280");
}

QTEST_MAIN(TestTopPeople)
#include "tst_toppeople.moc"
