// The scroller: drags scroll and press nothing, taps reach the content,
// the wheel scrolls, the bar follows, rows outside the box can be hidden.
#include "StageTest.h"

#include "views/stage/Box.h"
#include "views/stage/Scroller.h"
#include "views/stage/VGroup.h"

#include <QWheelEvent>
#include <QtTest>

// Qt Test runs the tests on one object, with init() before and cleanup() after each of them. A
// test has to call makeScroller() before it reads m_scroller or m_rows.
class TestScroller : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tapReachesContent();
    void dragScrollsWithoutClick();
    void wheelAndClamp();
    void shortContentDoesNotScroll();
    void rowsOutsideTheBoxAreHidden();

private:
    Scroller *makeScroller(int rows);
    std::unique_ptr<StageFixture> m_stage;
    Scroller *m_scroller = nullptr;
    QList<Box *> m_rows;
    // Counts clicks on all rows together, so it tells how many taps arrived but not at which row.
    int m_clicks = 0;
};

void TestScroller::init()
{
    m_stage = std::make_unique<StageFixture>(600, 360);
    m_clicks = 0;
    // The list still holds pointers from the previous test's stage, and makeScroller() only
    // appends.
    m_rows.clear();
}

void TestScroller::cleanup()
{
    m_scroller = nullptr;
    m_stage.reset();
}

// Puts rows of 50 pixels without gaps into a 200 by 200 box, so row i starts at i * 50. Ten rows
// give 500 and leave 300 to scroll; three give 150 and leave nothing.
Scroller *TestScroller::makeScroller(int rows)
{
    m_scroller = new Scroller;
    m_scroller->setSize(200, 200);
    m_scroller->setPos(50, 50);
    auto *column = new VGroup;
    column->setGap(0);
    for (int i = 0; i < rows; ++i) {
        auto *row = new Box;
        row->setFillColor(i % 2 ? 0x3366AA : 0x88AADD);
        row->setSize(200, 50);
        row->onClick([this] { ++m_clicks; });
        column->addChild(row);
        m_rows << row;
    }
    m_scroller->setContent(column);
    m_stage->stage->appRoot()->addChild(m_scroller);
    QApplication::processEvents();
    return m_scroller;
}

void TestScroller::tapReachesContent()
{
    makeScroller(10);
    QCOMPARE(m_scroller->maxVerticalScrollPosition(), 300.0);
    QVERIFY(m_scroller->scrollBar()->isVisible());
    clickItem(m_stage->stage.get(), m_rows[1]);
    QCOMPARE(m_clicks, 1);
}

void TestScroller::dragScrollsWithoutClick()
{
    makeScroller(10);
    QWidget *vp = m_stage->stage->viewport();
    const QPoint start = viewPointOf(m_stage->stage.get(), m_rows[2]);
    QTest::mousePress(vp, Qt::LeftButton, {}, start);
    QTest::mouseMove(vp, start - QPoint(0, 40));
    QTest::mouseMove(vp, start - QPoint(0, 120));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, start - QPoint(0, 120));
    QCOMPARE(m_clicks, 0);
    // Both moves are measured from the press, so the view ends at 120 and not at 40 + 120. The
    // content goes the other way, to -120.
    QCOMPARE(m_scroller->verticalScrollPosition(), 120.0);
    QCOMPARE(m_scroller->content()->y(), -120.0);
    QVERIFY(!m_rows[2]->isPressed());
    // The bar moved down with the view.
    QVERIFY(m_scroller->scrollBar()->y() > 0);

    // A small wobble is still a tap.
    const QPoint tap = viewPointOf(m_stage->stage.get(), m_rows[5]);
    // The point was worked out after the scroll: row 5 starts at 250 in the content and so at 130
    // in the box. A movement of 3 pixels leaves the press a click, and the total of 1 shows that
    // the drag before added none.
    QTest::mousePress(vp, Qt::LeftButton, {}, tap);
    QTest::mouseMove(vp, tap + QPoint(0, 3));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, tap + QPoint(0, 3));
    QCOMPARE(m_clicks, 1);
}

void TestScroller::wheelAndClamp()
{
    makeScroller(10);
    QWidget *vp = m_stage->stage->viewport();
    const QPoint at = viewPointOf(m_stage->stage.get(), m_rows[0]);
    // An angle delta of -120 is one notch of a common wheel; the pixel delta stays empty.
    // sendEvent() delivers the event before it returns, so the position can be compared at once.
    QWheelEvent down(at, vp->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vp, &down);
    QCOMPARE(m_scroller->verticalScrollPosition(), Scroller::WHEEL_STEP);
    m_scroller->setVerticalScrollPosition(1e6);
    QCOMPARE(m_scroller->verticalScrollPosition(), 300.0);
    m_scroller->setVerticalScrollPosition(-5);
    QCOMPARE(m_scroller->verticalScrollPosition(), 0.0);
    // A shorter content pulls the view back inside it.
    m_scroller->setVerticalScrollPosition(300);
    // Five rows fewer leave 250 pixels of content, so the largest position falls from 300 to 50
    // and takes the current one with it.
    for (int i = 9; i >= 5; --i) {
        m_rows[i]->setVisible(false);
        m_rows[i]->setIncludeInLayout(false);
    }
    QCOMPARE(m_scroller->maxVerticalScrollPosition(), 50.0);
    QCOMPARE(m_scroller->verticalScrollPosition(), 50.0);
}

void TestScroller::shortContentDoesNotScroll()
{
    makeScroller(3);
    QVERIFY(!m_scroller->isScrollable());
    QVERIFY(!m_scroller->scrollBar()->isVisible());
    QWidget *vp = m_stage->stage->viewport();
    const QPoint start = viewPointOf(m_stage->stage.get(), m_rows[1]);
    QTest::mousePress(vp, Qt::LeftButton, {}, start);
    QTest::mouseMove(vp, start - QPoint(0, 30));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, start - QPoint(0, 30));
    QCOMPARE(m_scroller->verticalScrollPosition(), 0.0);
}

void TestScroller::rowsOutsideTheBoxAreHidden()
{
    makeScroller(10);
    const auto shown = [this] {
        QList<int> rows;
        for (int i = 0; i < m_rows.size(); ++i)
            if (m_rows[i]->isVisible())
                rows << i;
        return rows;
    };
    m_scroller->setHidesRowsOutside(true);
    // Rows of 50 in a box of 200: a row that only touches an edge is outside.
    QCOMPARE(shown(), (QList<int>{0, 1, 2, 3}));
    // The box now shows 120 to 320. Row 2 spans 100 to 150 and row 6 spans 300 to 350, so both are
    // partly inside and count as shown.
    m_scroller->setVerticalScrollPosition(120);
    QCOMPARE(shown(), (QList<int>{2, 3, 4, 5, 6}));
    m_scroller->setVerticalScrollPosition(300);
    QCOMPARE(shown(), (QList<int>{6, 7, 8, 9}));
    clickItem(m_stage->stage.get(), m_rows[7]);
    QCOMPARE(m_clicks, 1);
    m_scroller->setHidesRowsOutside(false);
    QCOMPARE(shown().size(), 10);
    m_scroller->setHidesRowsOutside(true);
    QCOMPARE(shown(), (QList<int>{6, 7, 8, 9}));
    // A shorter content pulls the view back, and the rows now in it show.
    auto *column = qobject_cast<VGroup *>(m_scroller->content());
    // Without rows 4 to 9 the content is 4 * 50 = 200, exactly the box, so the position has to go
    // from 300 to 0.
    column->changeChildren([&] {
        for (int i = 9; i >= 4; --i)
            column->deleteChild(m_rows[i]);
    });
    // shown() reads every entry of m_rows, so the deleted rows have to leave the list before it
    // runs again.
    m_rows.resize(4);
    QCOMPARE(m_scroller->verticalScrollPosition(), 0.0);
    QCOMPARE(shown(), (QList<int>{0, 1, 2, 3}));
}

QTEST_MAIN(TestScroller)
#include "tst_scroller.moc"
