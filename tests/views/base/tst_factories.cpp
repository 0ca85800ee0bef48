/*
 * These tests call the factory methods and small widgets of the base views on a 1280 x 720 stage
 * and compare sizes, colours and positions with the design values times CData::ratio. That ratio
 * is not 1 here, so a value that was left unscaled, or scaled twice, shows up. The later tests
 * press, drag and click widgets on the stage and watch their captions, callbacks and events.
 * Widgets that are not put on the stage are freed by the test itself.
 */
#include "StageTest.h"

#include "Assets.h"
#include "views/base/BadgedIcon.h"
#include "views/base/BasicGroup.h"
#include "views/base/ExpandableListItem.h"
#include "views/base/ExpandableListItemSelectedEvent.h"
#include "views/base/ImageButton.h"
#include "views/base/components/ImageButton.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/PushButton.h"

#include <QtTest>

namespace {
// A plain picture of known size, so a result of w x h pixels shows that no scaling took place.
QPixmap picture(int w, int h, QColor c = Qt::red)
{
    QPixmap p(w, h);
    p.fill(c);
    return p;
}
} // namespace

class TestFactories : public QObject
{
    Q_OBJECT
  private slots:
    // A 1280 x 720 screen: ratio 2 / 1.33.
    void init() { fixture = std::make_unique<StageFixture>(1280, 720); }
    void cleanup() { fixture.reset(); }

    void labelsAreScaled()
    {
        const qreal r = CData::ratio;
        QVERIFY(qAbs(r - 1.5037) < 0.001);
        // Height and font size are both scaled: 40 becomes about 60.15 and 20 about 30.08.
        Label *l = BasicGroup::newStaticLabel("Đánh", 40, 20, "bold", 0x3B2007, "bottom", "center");
        QCOMPARE(l->height(), 40 * r);
        QCOMPARE(l->fontSize(), 20 * r);
        QCOMPARE(l->fontWeight(), "bold");
        QCOMPARE(l->color(), 0x3B2007u);
        QCOMPARE(l->verticalAlign(), "bottom");
        QCOMPARE(l->textAlign(), "center");
        // Height 0 leaves the label's own measurement.
        Label *free = BasicGroup::newStaticLabel("Đánh", 0, 20);
        // Had the 0 been scaled and set as a height, the label would measure 0.
        QVERIFY(free->height() > 0 && free->height() != 0 * r);
        BasicGroup g;
        Label *l2 = g.newLabel2("Bài", 30, 16, "normal", 0xFFFFFF, "middle", "left", 5, 100);
        QCOMPARE(l2->width(), 100 * r);
        // The centre offset of 5 is passed on unscaled, while the width of 100 beside it is
        // scaled.
        QCOMPARE(l2->verticalCenter(), std::optional<qreal>(5));
        Label *l3 = g.newLabel2("Bài", 30, 16);
        // Arguments left out must stay unset, since an offset of 0 would also pin the label.
        QVERIFY(!l3->verticalCenter());
        QVERIFY(!l3->explicitWidth());
        for (Label *x : {l, free, l2, l3})
            delete x;
    }

    void imagesAreScaled_data()
    {
        QTest::addColumn<qreal>("bw");
        QTest::addColumn<qreal>("bh");
        QTest::addColumn<QSizeF>("expected");
        const qreal r = 2 / 1.33;
        QTest::newRow("sized") << 70.0 << 50.0 << QSizeF(70 * r, 50 * r);
        // A height of 0 is taken literally as long as there is a width.
        QTest::newRow("zero height is a height") << 70.0 << 0.0 << QSizeF(70 * r, 0);
        // Without a width the height is ignored too, and the picture keeps its own 33 x 21 pixels,
        // unscaled.
        QTest::newRow("no width: the picture's size") << 0.0 << 50.0 << QSizeF(33, 21);
    }
    void imagesAreScaled()
    {
        QFETCH(qreal, bw);
        QFETCH(qreal, bh);
        QFETCH(QSizeF, expected);
        BasicGroup g;
        // The static and the member factory must agree for each row.
        std::unique_ptr<Picture> a(BasicGroup::newImage(picture(33, 21), bw, bh));
        std::unique_ptr<Picture> b(g.newBitmapImage(picture(33, 21), bw, bh));
        QCOMPARE(a->size(), expected);
        QCOMPARE(b->size(), expected);
        QVERIFY(a->smooth());
    }

    void buttonsAreScaled()
    {
        const qreal r = CData::ratio;
        std::unique_ptr<PushButton> b(BasicGroup::newButton("Chơi ngay"));
        QCOMPARE(b->size(), QSizeF(200 * r, 40 * r));
        QCOMPARE(b->fontSize(), 24 * r);
        BasicGroup g;
        std::unique_ptr<ImageButton> t(g.newTableActionButton("Đánh", 120, 50, 24));
        QCOMPARE(t->size(), QSizeF(120 * r, 50 * r));
        QCOMPARE(t->background()->size(), t->size());
        QCOMPARE(t->caption()->fontSize(), 24 * r);
        QCOMPARE(t->caption()->color(), 0x3B2007u);
        QCOMPARE(t->caption()->fontFamily(), "Morvane");
        QCOMPARE(t->caption()->fontWeight(), "bold");
        // The caption is as wide as the button, so its text can be aligned across the whole face.
        QCOMPARE(t->caption()->width(), t->width());
        QVERIFY(!t->background()->source().isNull());
    }

    void rects()
    {
        const qreal r = CData::ratio;
        BasicGroup g;
        g.setSize(400, 300);
        // The four zeros pin the box to all sides, so it takes the group's 400 x 300 once it has
        // been added.
        Box *frame = g.newRect(0x423129, 0xFFFFFF, 2, 10, 10, 0, 0, 0, 0);
        g.addChild(frame);
        QCOMPARE(frame->size(), QSizeF(400, 300));
        QCOMPARE(frame->strokeWeight(), 2 * r);
        QCOMPARE(frame->radiusX(), 10 * r);
        // Stroke weight 0 means no stroke at all. The last four numbers are distances from the
        // edges: 5 left and right take 10 * r off the width, 50 above and below take 100 * r off
        // the height.
        Box *panel = g.newRect(0xECE7E4, 0xFFFFFF, 0, 10, 10, 50, 5, 5, 50);
        g.addChild(panel);
        QVERIFY(!panel->hasStroke());
        QCOMPARE(panel->pos(), QPointF(5 * r, 50 * r));
        QCOMPARE(panel->size(), QSizeF(400 - 10 * r, 300 - 100 * r));
        // Without distances the box is not pinned to any side. A distance of 0 would pin it, as
        // for the frame above.
        Box *square = g.newRect(0xFFFFFF, 0xFFFFFF, 2, 0, 0, std::nullopt, std::nullopt, std::nullopt,
                                std::nullopt, 0.5);
        QCOMPARE(square->radiusX(), 0.0);
        QCOMPARE(square->fillAlpha(), 0.5);
        QVERIFY(!square->top() && !square->left());
        delete square;
    }

    void textMenuItems()
    {
        const qreal r = CData::ratio;
        BasicGroup g;
        std::unique_ptr<Group> row(g.newTextMenuItem("Ghi điểm", true, 26, 16, 26, 2));
        // The label and two separator lines. With the flag false, as in the last row, the label
        // stands alone.
        QCOMPARE(row->numChildren(), 3);
        auto *label = qobject_cast<Label *>(row->displayChildren().first());
        QCOMPARE(label->left(), std::optional<qreal>(26 * r));
        QCOMPARE(label->top(), std::optional<qreal>(-4 * r));
        QCOMPARE(label->color(), 0x231F20u);
        QCOMPARE(label->maxDisplayedLines(), 2);
        auto *dark = qobject_cast<Box *>(row->displayChildren().at(1));
        QCOMPARE(dark->fillColor(), 0x000000u);
        // The distance from the bottom is one plain pixel, while the side distance is scaled.
        QCOMPARE(dark->bottom(), std::optional<qreal>(1));
        QCOMPARE(dark->left(), std::optional<qreal>(5 * r));
        std::unique_ptr<Group> bare(g.newTextMenuItem("Luật", false));
        QCOMPARE(bare->numChildren(), 1);
    }

    void tableButtonKeepsAnEmptyCaption()
    {
        BasicGroup g;
        // The caption label is made even for empty text. Without it a later setText would have
        // nothing to write to.
        ImageButton b(Assets::getTexture("icon_button_bg"), "", 120, 50, 24);
        QVERIFY(b.caption());
        b.setText("Ù");
        QCOMPARE(b.caption()->text(), "Ù");
    }

    void componentButtonPressAndTag()
    {
        Stage *s = fixture->stage.get();
        QStringList tags;
        // The callback gets the tag "10000", not the caption "10K", so what is shown can differ
        // from what is reported.
        auto *b = new components::ImageButton(
            picture(60, 30, Qt::blue), picture(60, 30, Qt::green), 60, 30, "10K", 16, "bold", 0xFFFFFF,
            0xFFFF00, 0, "center", [&](const QString &t) { tags << t; }, "10000");
        s->appRoot()->addChild(b);
        const QPoint at = viewPointOf(s, b);
        QTest::mousePress(s->viewport(), Qt::LeftButton, {}, at);
        // The pressed look, with its own caption colour, lasts from press to release.
        QVERIFY(b->isDown());
        QCOMPARE(b->caption()->color(), 0xFFFF00u);
        QTest::mouseRelease(s->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(!b->isDown());
        QCOMPARE(b->caption()->color(), 0xFFFFFFu);
        clickItem(s, b);
        // One tag from the press and release above, one from this click.
        QCOMPARE(tags, QStringList({"10000", "10000"}));
        // Dragged off: back to normal and no click.
        QTest::mousePress(s->viewport(), Qt::LeftButton, {}, at);
        // The event names the left button as held and lies outside the button, which makes it a
        // drag off it.
        QMouseEvent move(QEvent::MouseMove, QPointF(900, 600), s->viewport()->mapToGlobal(QPointF(900, 600)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(s->viewport(), &move);
        QVERIFY(!b->isDown());
        QTest::mouseRelease(s->viewport(), Qt::LeftButton, {}, QPoint(900, 600));
        QCOMPARE(tags.size(), 2);
        // Without a caption only the picture swaps; without a callback a click does nothing.
        auto *bare = new components::ImageButton(picture(20, 20), picture(20, 20, Qt::green), 20, 20);
        bare->setPos(300, 300);
        s->appRoot()->addChild(bare);
        // No caption text was given, so there is no label for the pressed state to recolour.
        QVERIFY(!bare->caption());
        QTest::mousePress(s->viewport(), Qt::LeftButton, {}, viewPointOf(s, bare));
        QVERIFY(bare->isDown());
        QTest::mouseRelease(s->viewport(), Qt::LeftButton, {}, viewPointOf(s, bare));
    }

    void badges()
    {
        const qreal r = CData::ratio;
        BadgedIcon icon(Assets::getTexture("icon_friend"), 70, 70);
        QCOMPARE(icon.size(), QSizeF(70 * r, 70 * r));
        QVERIFY(!icon.isBadgeShowing());
        // A count of "0" means no badge, whether it is given here or to the constructor further
        // down.
        icon.showBadge("0");
        QVERIFY(!icon.isBadgeShowing());
        icon.showBadge("5");
        QVERIFY(icon.isBadgeShowing());
        QCOMPARE(icon.badgeRect()->size(), QSizeF(30 * r, 30 * r));
        QCOMPARE(icon.badgeRect()->fillColor(), 0xFF0000u);
        QVERIFY(!icon.badgeRect()->hasStroke());
        QCOMPARE(icon.badgeRect()->radiusX(), 5 * r);
        // Right edge a third of the badge beyond the icon's; a third above its top.
        QCOMPARE(icon.badgeRect()->x() + 30 * r, 70 * r + 10 * r);
        // The badge is 30 high, so a third of it, 10, stands above the icon's top.
        QCOMPARE(icon.badgeRect()->y(), -10 * r);
        QCOMPARE(icon.badgeLabel()->fontSize(), 16 * r);
        // While a badge is showing, a new call changes its text alone: the size stays 30 x 30 and
        // the place stays at the top, although 20 x 20 and "bottom" are asked for.
        icon.showBadge("7", 20, 20, "bottom", 14);
        QCOMPARE(icon.badgeText(), "7");
        QCOMPARE(icon.badgeRect()->size(), QSizeF(30 * r, 30 * r));
        QCOMPARE(icon.badgeRect()->y(), -10 * r);
        icon.showBadge("0");
        QVERIFY(!icon.isBadgeShowing());

        BadgedIcon bottom(Assets::getTexture("icon_friend_no_circle"), 50, 50, true, "3", 20, 20, "bottom",
                          14);
        // Placed at the bottom, a third of the badge's 20 stands out below the icon's 50.
        QCOMPARE(bottom.badgeRect()->y() + 20 * r, 50 * r + 20 * r / 3);
        BadgedIcon none(Assets::getTexture("icon_friend"), 70, 70, true, "0");
        QVERIFY(!none.isBadgeShowing());
        // After "cleanup" the icon has let go of its picture.
        none.dispatchEvent("cleanup");
        QVERIFY(!none.icon());
    }

    void expandableRows()
    {
        Stage *s = fixture->stage.get();
        const qreal r = CData::ratio;
        auto *list = new Group;
        // The row takes its width from this list and has none of its own.
        list->setWidth(400);
        s->appRoot()->addChild(list);
        auto *row = new ExpandableListItem(3, "Bảng 3", true, 26, 16, 26, false, "12 ván", true);
        row->render();
        list->addChild(row);
        QCOMPARE(row->width(), 400.0);
        // At least one line of 26 and 6 of padding, both scaled. The 0.01 allows for rounding.
        QVERIFY(row->height() >= 26 * r + 6 * r - 0.01);
        QList<QPair<bool, int>> seen;
        row->addEventListener("selected", [&](StageEvent &e) {
            // The cast is unchecked, so it relies on "selected" being sent as this event type.
            auto &ev = static_cast<ExpandableListItemSelectedEvent &>(e);
            seen << qMakePair(ev.selected, ev.selectedIndex);
        });
        clickItem(s, row);
        QVERIFY(row->isSelected());
        // With the last constructor argument true, the extra text goes below the title. The second
        // row passes false, and there the extra text replaces the title.
        QCOMPARE(row->titleLabel()->text(), "Bảng 3\n12 ván");
        QCOMPARE(row->background()->fillColor(), 0x00C7FAu);
        clickItem(s, row);
        // Each click sends one event with the new state and the row's index, 3.
        QCOMPARE(seen, (QList<QPair<bool, int>>{{true, 3}, {false, 3}}));
        QCOMPARE(row->titleLabel()->text(), "Bảng 3");
        // Selecting from code changes the row without sending an event, so the list stays at two
        // entries.
        row->setSelected(true);
        row->setSelected(true);
        QCOMPARE(seen.size(), 2);
        auto *alone = new ExpandableListItem(0, "Bảng 1", true, 26, 16, 26, false, "Chỉ phần mở", false);
        // Rendered before it is selected, and kept off the stage, so the test deletes it.
        alone->render();
        alone->setSelected(true);
        QCOMPARE(alone->titleLabel()->text(), "Chỉ phần mở");
        delete alone;
    }

  private:
    std::unique_ptr<StageFixture> fixture;
};

QTEST_MAIN(TestFactories)
#include "tst_factories.moc"
