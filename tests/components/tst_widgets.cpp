/*
 * Checks the on-screen building blocks by adding them to a 1280x720 stage and comparing their
 * geometry, fonts and colours with what the scale factor CData::ratio should give. Most of the
 * scaled widgets take unscaled base values first and apply the factor when they join a parent, so
 * the tests set values, call addChild() and only then measure. Animated labels run on a
 * hand-driven clock, clicks go through the stage, and the outline filter is judged from the pixels
 * of a snapshot. The stage is shared through one fixture that is rebuilt for each test, so no
 * widget carries over.
 */
#include "StageTest.h"

#include "components/AutoScaleBitmapImage.h"
#include "components/BorderedLabel.h"
#include "components/ColoredButton.h"
#include "components/FindableGroup.h"
#include "components/MenuItem.h"
#include "components/MobileAutoSizeBorderedLabel.h"
#include "components/MobileAutoSizeButton.h"
#include "components/MobileAutoSizeLabel.h"
#include "components/MobileAutoSizeRadioButton.h"
#include "components/MobileAutoSizeTextInput.h"
#include "components/MobileImageButton.h"
#include "components/SlideUpText.h"
#include "components/TextMenuItem.h"
#include "filters/BorderStrokeFilter.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

#include <QtTest>

// QtTest calls init() and cleanup() around each test function and, for outlineWeights(), around
// each data row as well.
class TestWidgets : public QObject
{
    Q_OBJECT
  private slots:
    // The size matters to the tests that hold fixed numbers: the menu row heights come from the
    // 720 and the centring of the sliding text matches the 1280.
    void init() { fixture = std::make_unique<StageFixture>(1280, 720); }
    void cleanup() { fixture.reset(); }

    // Base values are multiplied by the ratio when the label gets its parent; values set directly
    // keep their pixels. So baseTop 10 ends at 10 * r, while left stays at the 7 given with
    // setLeft().
    void labelScalesOnlyWhatIsSet()
    {
        const qreal r = CData::ratio;
        auto *parent = new Group;
        parent->setSize(600, 300);
        fixture->stage->appRoot()->addChild(parent);
        auto *l = new MobileAutoSizeLabel("Tiền cược");
        l->baseFontSize = 18;
        l->baseTop = 10;
        l->baseLeft = 0; // zero counts as unset
        l->setLeft(7);
        l->setWidth(100); // given directly: stays in pixels
        l->baseHeight = 30;
        // Still the font size from before scaling: setting baseFontSize to 18 has no effect until
        // addChild() below.
        QCOMPARE(l->fontSize(), 12.0);
        parent->addChild(l);
        QCOMPARE(l->fontSize(), 18 * r);
        QCOMPARE(l->pos(), QPointF(7, 10 * r));
        QCOMPARE(l->width(), 100.0);
        QCOMPARE(l->height(), 30 * r);
        QCOMPARE(l->verticalAlign(), "middle");
        // Initialised once: later base changes do nothing.
        l->baseFontSize = 40;
        parent->removeChild(l);
        parent->addChild(l);
        QCOMPARE(l->fontSize(), 18 * r);
    }

    // Unlike the plain label, the button also scales a size given through setSize(): 100 x 40
    // becomes 100 * r x 40 * r on joining the stage.
    void buttonScalesItsLayoutSize()
    {
        const qreal r = CData::ratio;
        auto *b = new MobileAutoSizeButton("Gửi");
        b->setSize(100, 40);
        b->baseFontSize = 20;
        b->baseRight = 5;
        fixture->stage->appRoot()->addChild(b);
        QCOMPARE(b->size(), QSizeF(100 * r, 40 * r));
        QCOMPARE(b->fontSize(), 20 * r);
        // right() is optional because an item need not be tied to the right edge; baseRight is
        // what sets it here, scaled like the other base values.
        QCOMPARE(b->right(), std::optional<qreal>(5 * r));
    }

    // Runs through the vertical alignments. "bogus" stands for an unknown value and must behave
    // like "top", with the text 5 * r below the upper edge, so a misspelt alignment still gives a
    // usable layout.
    void borderedLabelFamilyMember()
    {
        const qreal r = CData::ratio;
        for (const char *align : {"top", "bogus", "bottom", "middle"}) {
            auto *b = new MobileAutoSizeBorderedLabel;
            b->text = "Bàn 12";
            b->verticalAlign = align;
            b->setSize(120, 40);
            fixture->stage->appRoot()->addChild(b);
            QCOMPARE(b->size(), QSizeF(120 * r, 40 * r));
            // The corner radius keeps its plain 10 pixels here, although the size and the font of
            // the same widget are scaled.
            QCOMPARE(b->box()->radiusX(), 10.0);
            QCOMPARE(b->label->fontSize(), 16 * r);
            const QString a = align;
            // "bottom" leaves 5 * r under the text, the same padding that "top" leaves above it;
            // "middle" splits the spare height evenly.
            if (a == "bottom")
                QCOMPARE(b->label->y() + b->label->height(), b->height() - 5 * r);
            else if (a == "middle")
                QCOMPARE(b->label->y(), (b->height() - b->label->height()) / 2);
            else
                QCOMPARE(b->label->y(), 5 * r);
        }
    }

    // autoSize decides whether the layout size is scaled. Without it a ColoredButton stays 150 x
    // 40, yet its caption font and corner radius still follow the ratio, so the flag covers the
    // size alone.
    void coloredButtonAndImageButtonSizes()
    {
        const qreal r = CData::ratio;
        auto *fixed = new ColoredButton;
        fixed->text = "NẠP";
        fixed->baseCornerRadius = 6;
        fixed->setSize(150, 40);
        fixture->stage->appRoot()->addChild(fixed);
        QCOMPARE(fixed->size(), QSizeF(150, 40));
        QCOMPARE(fixed->caption()->fontSize(), 24 * r);
        QCOMPARE(fixed->box()->radiusX(), 6 * r);
        QCOMPARE(fixed->box()->fillColor(), 0x2B720Du);
        auto *scaled = new ColoredButton;
        scaled->autoSize = true;
        scaled->setSize(150, 40);
        fixture->stage->appRoot()->addChild(scaled);
        QCOMPARE(scaled->size(), QSizeF(150 * r, 40 * r));
        // No baseCornerRadius was set on this button, so its corners stay square.
        QCOMPARE(scaled->box()->radiusX(), 0.0);

        QPixmap given(10, 10);
        given.fill(Qt::red);
        // A pixmap handed to the constructor is kept at its own 10 x 10 resolution; the 44 x 44
        // size belongs to the item and does not resample the source.
        auto *plain = new MobileImageButton(given);
        plain->setSize(44, 44);
        fixture->stage->appRoot()->addChild(plain);
        QCOMPARE(plain->size(), QSizeF(44, 44));
        QCOMPARE(plain->source().size(), QSize(10, 10));
        auto *packaged = new MobileImageButton;
        // Here the picture is named by src instead of being passed in; the test needs it to be
        // loaded by the time the button is on the stage.
        packaged->src = "icon_close.png";
        packaged->autoSize = true;
        packaged->setSize(44, 44);
        fixture->stage->appRoot()->addChild(packaged);
        QCOMPARE(packaged->size(), QSizeF(44 * r, 44 * r));
        QVERIFY(!packaged->source().isNull());

        // The text input scales its size without any flag, and falls back to a base font of 20
        // when none is set.
        auto *input = new MobileAutoSizeTextInput;
        input->setSize(200, 30);
        fixture->stage->appRoot()->addChild(input);
        QCOMPARE(input->size(), QSizeF(200 * r, 30 * r));
        QCOMPARE(input->fontSize(), 20 * r);
        auto *radio = new MobileAutoSizeRadioButton("SMS");
        radio->baseFontSize = 16;
        fixture->stage->appRoot()->addChild(radio);
        QCOMPARE(radio->fontSize(), 16 * r);
    }

    // This label measures itself in the constructor and needs no parent. The padding is 5 * r at
    // each side, 7 * r above and 5 * r below, which gives the 10 * r and 12 * r added to the text
    // size.
    void borderedLabel()
    {
        const qreal r = CData::ratio;
        // The font size is used as passed, so the caller applies the ratio; padding, corner radius
        // and stroke weight are scaled by the label itself, as the stroke of 2 that becomes 2 * r
        // shows.
        BorderedLabel b("+ 5.000", 20 * r);
        QCOMPARE(b.label->y(), 7 * r);
        QCOMPARE(b.label->x(), 5 * r);
        QCOMPARE(b.width(), b.label->width() + 10 * r);
        QCOMPARE(b.height(), b.label->height() + 12 * r);
        QCOMPARE(b.label->fontSize(), 20 * r);
        QCOMPARE(b.box()->radiusX(), 6 * r);
        QVERIFY(!b.box()->hasStroke());
        BorderedLabel framed("x", 16, "bold", 0xFFFFFF, 0, 1, 5, 0xFFE680, 2);
        QCOMPARE(framed.box()->strokeWeight(), 2 * r);
    }

    // The label holds still for about 4 s, then rises by the given distance and leaves its parent.
    // At 3990 ms it is still at 100, at 4590 ms it is between 100 and 60, and at 5190 ms it is
    // gone.
    void slideUpFloatsAndLeaves()
    {
        ManualTime time;
        auto *parent = new Group;
        fixture->stage->appRoot()->addChild(parent);
        auto *b = new BorderedLabel("+ 5.000", 16);
        b->setY(100);
        parent->addChild(b);
        // The label deletes itself after the slide, so the raw pointer must not be used from then
        // on; the guard turns null instead.
        QPointer<BorderedLabel> guard(b);
        b->slideUp(parent, 40);
        Clock::advance(3990);
        QCOMPARE(b->y(), 100.0);
        Clock::advance(600);
        QVERIFY(b->y() < 100 && b->y() > 60);
        Clock::advance(600);
        QVERIFY(!parent->containsChild(b));
        // Polls with the event loop running, because the deletion may come later than the removal
        // from the parent.
        QTRY_VERIFY(!guard);

        // Taken away by its parent first: the end changes nothing else.
        auto *other = new BorderedLabel("x", 16);
        parent->addChild(other);
        other->slideUp(parent, 40);
        // Once removed by hand, the label belongs to the test, which is why it is deleted
        // explicitly below after the time of the slide has passed.
        parent->removeChild(other);
        Clock::advance(6000);
        QVERIFY(!parent->containsChild(other));
        delete other;
    }

    // The callback must come exactly once, between 1990 and 2030 ms after start2(), even if the
    // text was removed from its parent in the meantime. Code that waits for the callback to
    // continue would otherwise hang.
    void slideUpTextCallsBackOnceAfterTwoSeconds()
    {
        ManualTime time;
        for (bool removedEarly : {false, true}) {
            auto *parent = new Group;
            parent->setSize(1280, 720);
            fixture->stage->appRoot()->addChild(parent);
            auto *t = new SlideUpText("Chào mừng bạn!");
            int calls = 0;
            t->start2(parent, [&] { ++calls; });
            QCOMPARE(t->y(), 20.0);
            QCOMPARE(t->x(), (1280 - t->width()) / 2);
            QCOMPARE(t->label()->fontSize(), 20 * CData::ratio);
            if (removedEarly)
                parent->removeChild(t);
            Clock::advance(1990);
            QCOMPARE(calls, 0);
            Clock::advance(40);
            QCOMPARE(calls, 1);
            QVERIFY(!parent->containsChild(t));
            // Runs well past the end to catch a timer that repeats.
            Clock::advance(5000);
            QCOMPARE(calls, 1);
            delete parent;
        }
    }

    // An icon row takes its height from the screen: 0.094 * 720 = 67.68. The rest follows from
    // that height: the icon is 0.7 of it (47.376), its left margin 0.2 (13.536), the title starts
    // at 1.1 (74.448) and its font is 0.5 (33.84).
    void menuRowsFollowTheScreenHeight()
    {
        auto *menu = new Group;
        menu->setWidth(300);
        fixture->stage->appRoot()->addChild(menu);
        auto *item = new MenuItem;
        QPixmap icon(64, 64);
        icon.fill(Qt::blue);
        item->setIcon(icon);
        item->setTitle("Ghi điểm");
        menu->addChild(item);
        QCOMPARE(item->height(), 67.68);
        QCOMPARE(item->imageDisplay->size(), QSizeF(47.376, 47.376));
        QCOMPARE(item->imageDisplay->x(), 13.536);
        QCOMPARE(item->labelDisplay->x(), 74.448);
        QCOMPARE(item->labelDisplay->fontSize(), 33.84);
        // The row was given no width of its own; it takes the 300 of the menu it joined.
        QCOMPARE(item->width(), 300.0);
        QVERIFY(!item->useSeperator());
        // A null pixmap is valid input and clears the icon.
        item->setIcon(QPixmap());
        QVERIFY(item->icon().isNull());
        auto *text = new TextMenuItem;
        text->setTitle("Hướng dẫn");
        menu->addChild(text);
        // Text rows follow the ratio instead of the icon row's share of the screen height, and
        // have the separator on by default where icon rows have it off.
        QCOMPARE(text->height(), 26 * CData::ratio);
        QCOMPARE(text->labelDisplay->fontSize(), 0.7 * 26 * CData::ratio);
        QVERIFY(text->useSeperator());
        int clicks = 0;
        item->onClick([&] { ++clicks; });
        // Moves the icon row clear of the text row, which is 26 * ratio high and was added on top
        // of it, before clicking.
        item->setY(100);
        clickItem(fixture->stage.get(), item);
        QCOMPARE(clicks, 1);
    }

    // The lookup goes by item name and does not descend: "07_1" exists, but one level too deep, so
    // it gives null just like the name that is nowhere.
    void findableGroupLooksAtDirectChildrenOnly()
    {
        FindableGroup g;
        auto *card = new Box;
        card->setName("05_2");
        g.addChild(card);
        auto *inner = new Group;
        auto *grandchild = new Box;
        grandchild->setName("07_1");
        inner->addChild(grandchild);
        g.addChild(inner);
        QCOMPARE(g.findElementById("05_2"), card);
        QVERIFY(!g.findElementById("07_1"));
        QVERIFY(!g.findElementById("13_4"));
    }

    // The image is stretched to the 80 x 120 asked for, without keeping the square shape of the
    // pixmap. Listeners from addOnce() drop out after the first click; removeAll() also drops the
    // lasting ones.
    void autoScaleImageClicks()
    {
        QPixmap p(40, 40);
        p.fill(Qt::green);
        auto *img = new AutoScaleBitmapImage(p, 80, 120);
        fixture->stage->appRoot()->addChild(img);
        QCOMPARE(img->size(), QSizeF(80, 120));
        int every = 0, once = 0;
        img->clicked.add([&] { ++every; });
        img->clicked.addOnce([&] { ++once; });
        clickItem(fixture->stage.get(), img);
        clickItem(fixture->stage.get(), img);
        QCOMPARE(every, 2);
        QCOMPARE(once, 1);
        img->clicked.removeAll();
        clickItem(fixture->stage.get(), img);
        QCOMPARE(every, 2);
    }

    // Whole weights from 1 to 5 have tuned settings that follow no single formula; 4, for
    // instance, uses quality 2. The 2.5 and 0 rows show the fallback: strength is 6 * weight (6 *
    // 2.5 = 15), blur equals the weight and quality is 3.
    void outlineWeights_data()
    {
        QTest::addColumn<qreal>("weight");
        QTest::addColumn<qreal>("strength");
        QTest::addColumn<qreal>("blur");
        QTest::addColumn<int>("quality");
        QTest::newRow("1") << 1.0 << 10.0 << 1.1 << 3;
        QTest::newRow("2") << 2.0 << 20.0 << 1.5 << 3;
        QTest::newRow("3") << 3.0 << 30.0 << 3.0 << 3;
        QTest::newRow("4") << 4.0 << 44.0 << 4.6 << 2;
        QTest::newRow("5") << 5.0 << 50.0 << 4.0 << 3;
        QTest::newRow("2.5") << 2.5 << 15.0 << 2.5 << 3;
        QTest::newRow("0") << 0.0 << 0.0 << 0.0 << 3;
    }
    void outlineWeights()
    {
        QFETCH(qreal, weight);
        QFETCH(qreal, strength);
        QFETCH(qreal, blur);
        QFETCH(int, quality);
        BorderStrokeFilter f;
        QCOMPARE(f.weight(), 1.0);
        QCOMPARE(f.color(), 0xFFFFFFu);
        f.setWeight(weight);
        QCOMPARE(f.strength(), strength);
        QCOMPARE(f.blur(), blur);
        QCOMPARE(f.quality(), quality);
    }

    // Samples three points: the middle of the dot, a pixel 2 to the left of its edge at x = 100
    // and so within the outline of weight 3, and a far corner as background.
    void outlineDrawsAroundTheShapeAndFades()
    {
        Stage *s = fixture->stage.get();
        auto *dot = new Box;
        dot->setFillColor(0x0000FF);
        dot->setSize(20, 20);
        dot->setPos(100, 100);
        auto *f = new BorderStrokeFilter;
        f->setColor(0xFF0000);
        f->setWeight(3);
        dot->setGraphicsEffect(f);
        dot->setOpacity(0.5);
        s->appRoot()->addChild(dot);
        const QImage img = s->snapshot();
        const QColor inside = img.pixelColor(110, 110);
        const QColor edge = img.pixelColor(98, 110);
        // The dot is pure blue, so at half opacity its red channel must be exactly half the
        // background's. Any red from the outline beneath would raise it.
        const QColor bg = img.pixelColor(10, 10);
        // The outline never shows through the item, also when it fades.
        QCOMPARE(inside.red(), (bg.red() + 0) / 2);
        // A red outline at half alpha: green halves, the background shows through.
        QVERIFY(edge.green() < bg.green() * 0.7);
        // The lower limit proves that the outline is translucent: an opaque red would bring green
        // down to 0.
        QVERIFY(edge.green() > 40);
        QVERIFY(edge.red() >= bg.red());
    }

  private:
    std::unique_ptr<StageFixture> fixture;
};

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
