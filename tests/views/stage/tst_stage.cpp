/*
 * Checks the stage through its items: placing and measuring, events, pop-ups, native widgets,
 * shared scaled pictures, tweens and labels. Each test builds its own items and compares exact
 * positions, counters or drawn pixels. Two tests run over the containers that fillings()
 * describes: one fills a pair with equal children from child() and compares the two with
 * differences(), the other counts whole measures through Probe. The picture tests draw with
 * frameOf() and hold the result against smoothlyScaled(). Tests that follow a tween over time hold
 * a ManualTime and advance Clock before they look.
 */
#include "StageTest.h"

#include "Assets.h"

#include "views/stage/Box.h"
#include "views/stage/CheckBox.h"
#include "views/stage/Group.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/NativeWidgetItem.h"
#include "views/stage/Picture.h"
#include "views/stage/PopUpManager.h"
#include "views/stage/RadioButton.h"
#include "views/stage/ScaledPictures.h"
#include "views/stage/StageEvent.h"
#include "views/stage/TextInput.h"
#include "views/stage/Tween.h"
#include "views/stage/VGroup.h"

#include <QLineEdit>
#include <QPainter>
#include <QtTest>

namespace {

// A container that counts its whole measures and can be laid out in full on
// demand, as every added child once had it.
template <class Base> struct Probe : Base
{
    // Mutable because the const measure() has to raise it. A size found without a call to
    // measure() leaves it unchanged, which is how fillingMeasuresNotPerChild() tells the two ways
    // apart.
    mutable int measures = 0;
    QSizeF measure() const override
    {
        ++measures;
        return Base::measure();
    }
    void layOutInFull()
    {
        // this-> is needed here: the functions come from a base that depends on the template
        // parameter, and the compiler would not look for them there by their bare names.
        this->invalidateSize();
        this->invalidateLayout();
    }
};

// The containers to fill, each with the children it is filled with.
struct Filling
{
    // Returns a new container without a parent; the test adds it to a stage itself. The two
    // functions below may be given only containers that came from the make of the same Filling.
    std::function<DisplayObject *()> make;
    std::function<void(DisplayObject *container)> layOutInFull;
    std::function<int(DisplayObject *container)> measures;
    // True for rows and columns, which place their children themselves. child() then gives sizes
    // and shares of the breadth instead of positions and constraints.
    bool linear = false;
};

// Hides the type Probe<Base> behind DisplayObject pointers so that groups, rows and columns fit in
// one map. The static casts back are right only because make creates exactly that type.
template <class Base> Filling filling(std::function<void(Base *)> setUp, bool linear)
{
    // setUp is captured by value, since make is called long after filling() has returned.
    return {[setUp] {
                auto *c = new Probe<Base>;
                setUp(c);
                return static_cast<DisplayObject *>(c);
            },
            [](DisplayObject *c) { static_cast<Probe<Base> *>(c)->layOutInFull(); },
            [](DisplayObject *c) { return static_cast<Probe<Base> *>(c)->measures; }, linear};
}

// The keys serve as names of the data rows, and both data-driven tests look their Filling up by
// them. A key changed here has to change in the list of fillingMeasuresNotPerChild_data() too,
// because value() returns an empty Filling for an unknown key and calling its make would throw.
QMap<QString, Filling> fillings()
{
    // A width of 0 means that none is set, so the column takes its width from its children.
    const auto column = [](const QString &align, qreal width) {
        return filling<VGroup>(
            [align, width](VGroup *v) {
                v->setPadding(4);
                v->setGap(3);
                v->setHorizontalAlign(align);
                if (width > 0)
                    v->setWidth(width);
            },
            true);
    };
    // As with the column, a height of 0 leaves the row to measure its own.
    const auto row = [](const QString &hAlign, const QString &vAlign, qreal height) {
        return filling<HGroup>(
            [hAlign, vAlign, height](HGroup *h) {
                h->setGap(2);
                h->setPaddingTop(5);
                h->setHorizontalAlign(hAlign);
                h->setVerticalAlign(vAlign);
                if (height > 0)
                    h->setHeight(height);
            },
            true);
    };
    QMap<QString, Filling> f;
    f["fixed group"] = filling<Group>([](Group *g) { g->setSize(300, 200); }, false);
    f["growing group"] = filling<Group>([](Group *) {}, false);
    // Left and right together fix the width from outside: the parent's width less 10 on each side.
    // The height still comes from the children.
    f["group given its width"] = filling<Group>([](Group *g) { g->setLeft(10), g->setRight(10); }, false);
    f["column"] = column("left", 0);
    f["column, centred"] = column("center", 0);
    f["column, right"] = column("right", 0);
    f["column, justified"] = column("justify", 0);
    f["column, justified, fixed width"] = column("justify", 120);
    f["row"] = row("left", "top", 0);
    f["row, middle"] = row("left", "middle", 0);
    f["row, bottom, fixed height"] = row("left", "bottom", 30);
    f["row, centred"] = row("center", "justify", 30);
    return f;
}

// The i-th child: of several sizes; in a group some placed by constraints
// and some moved after they came (outwards, now and then inwards); in a row
// or column some taking a share of the breadth, now and then a label.
DisplayObject *child(int i, bool linear, std::function<void()> *afterAdding)
{
    *afterAdding = {};
    // A label gets no size here, so its text and font decide it. With 60 children these are
    // numbers 7, 17, 27, 37, 47 and 57.
    if (linear && i % 10 == 7) {
        auto *l = new Label(QStringLiteral("một dòng chữ %1").arg(i));
        l->setFontSize(12);
        return l;
    }
    auto *b = new Box;
    // Widths run from 10 to 32 and heights from 5 to 15, without any random numbers, so the same i
    // gives the same child in both containers. For i = 5 this is 10 + 35 % 23 = 22 by 5 + 25 % 11
    // = 8.
    b->setSize(10 + (i * 7) % 23, 5 + (i * 5) % 11);
    if (linear) {
        // Children 4, 13, 22 and so on give up the width just set before they ask for half of the
        // breadth.
        if (i % 9 == 4)
            b->clearExplicitWidth(), b->setPercentWidth(50);
        return b;
    }
    // In a group every fourth child is held by its right edge, the next by its centre, the next
    // has a position before it is added, and the last is moved afterwards.
    switch (i % 4) {
    case 0:
        b->setRight(3);
        b->setTop(i % 30);
        break;
    case 1:
        b->setHorizontalCenter(0);
        b->setVerticalCenter(i % 7);
        break;
    case 2:
        b->setPos((i * 3) % 50, (i * 2) % 40);
        break;
    // Here i is 3, 7, 11 and so on. Child 3 moves to (23, 11), child 7 back to (1, 1) and child 11
    // out to (31, 15). The box and i are captured by value because the caller runs this after
    // child() has returned.
    default:
        *afterAdding = [b, i] { b->setPos(i % 8 == 7 ? 1 : 20 + i, i % 8 == 7 ? 1 : 10 + i / 2); };
        break;
    }
    return b;
}

// Returns an empty string when both containers and their children agree in size and place. The
// first argument is the container under test, the second the one laid out in full, and children
// are paired by index.
QString differences(const DisplayObject *a, const DisplayObject *b)
{
    QStringList out;
    // Sums made in another order may differ in their last digits, so 1e-6 of a pixel is let pass.
    // Sizes are compared as points too.
    const auto near = [](QPointF p, QPointF q) { return std::abs(p.x() - q.x()) < 1e-6 && std::abs(p.y() - q.y()) < 1e-6; };
    if (!near({a->width(), a->height()}, {b->width(), b->height()}))
        out << QStringLiteral("size %1x%2, full %3x%4").arg(a->width()).arg(a->height()).arg(b->width()).arg(b->height());
    const auto ka = a->displayChildren(), kb = b->displayChildren();
    for (int i = 0; i < ka.size() && i < kb.size(); ++i) {
        if (!near(ka[i]->pos(), kb[i]->pos()))
            out << QStringLiteral("child %1 at %2,%3, full %4,%5")
                       .arg(i)
                       .arg(ka[i]->x())
                       .arg(ka[i]->y())
                       .arg(kb[i]->x())
                       .arg(kb[i]->y());
        if (!near({ka[i]->width(), ka[i]->height()}, {kb[i]->width(), kb[i]->height()}))
            out << QStringLiteral("child %1 sized %2x%3, full %4x%5")
                       .arg(i)
                       .arg(ka[i]->width())
                       .arg(ka[i]->height())
                       .arg(kb[i]->width())
                       .arg(kb[i]->height());
    }
    return out.join(QStringLiteral("; "));
}

// An opaque picture of a card's size with fine detail, so that any other
// way of scaling it shows.
QPixmap detailedPicture()
{
    // With 290 by 400 pixels, a size of 87 by 120 is exactly 0.3 of it, while 104 by 144 is 0.36
    // with the width rounded from 104.4.
    QImage image(290, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < 40; ++k) {
        // The hue reaches 39 * 9 = 351 and so stays below the limit of 360; the pen widths go
        // round 1, 2 and 3.
        p.setPen(QPen(QColor::fromHsv(k * 9, 200, 180), 1 + k % 3));
        p.drawLine(0, k * 10, 290, 400 - k * 10);
    }
    p.setBrush(QColor(30, 30, 120));
    p.drawEllipse(QRectF(60, 120, 170, 170));
    p.setPen(Qt::black);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 40, QFont::Bold));
    p.drawText(QRect(10, 10, 120, 80), Qt::AlignCenter, QStringLiteral("Q7"));
    // Painting has to end before the image is read to make the pixmap.
    p.end();
    return QPixmap::fromImage(image);
}

// The scene drawn once, as a frame of the view.
QImage frameOf(Stage *stage)
{
    QImage frame(stage->viewport()->size(), QImage::Format_RGB32);
    QPainter p(&frame);
    // Source and target are the same rectangle, so one stage unit is one pixel and a test can use
    // stage coordinates in the frame. The drawing is done when the call returns, without waiting
    // for a paint event.
    stage->scene()->render(&p, QRectF(frame.rect()), QRectF(frame.rect()));
    return frame;
}

// Mean difference per channel, 0 to 255, of a frame's box from a picture.
double meanDifference(const QImage &frame, QPoint at, const QImage &expected)
{
    // The box at the given point, as large as the expected picture, has to lie inside the frame,
    // and the picture must not be empty, as its area is divided by. If red alone is off by 30 in
    // every pixel, the result is 30 / 3 = 10.
    qint64 sum = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = frame.pixel(at.x() + x, at.y() + y), b = expected.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    return double(sum) / (3.0 * expected.width() * expected.height());
}

// The reference that the stage's drawing is held against. It ignores the aspect ratio so that the
// result has exactly the size asked for, even where that was rounded.
QImage smoothlyScaled(const QPixmap &source, QSize size)
{
    return source.toImage().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
} // namespace

// Each private slot is a test, and a slot whose name ends in _data supplies the rows for the test
// of the same name. No state is kept between tests: every one makes its own objects.
class TestStage : public QObject
{
    Q_OBJECT
  private slots:
    void sceneFillsTheWindow()
    {
        StageFixture s(640, 400);
        QCOMPARE(s->scene()->sceneRect(), QRectF(0, 0, 640, 400));
        QCOMPARE(s->appRoot()->size(), QSizeF(640, 400));
        // Events are processed after this, so that the resize has reached the stage before its
        // root is measured.
        s->resize(700, 420);
        QApplication::processEvents();
        QCOMPARE(s->appRoot()->size(), QSizeF(700, 420));
    }

    void constraintsPlaceChildren()
    {
        StageFixture s;
        auto *g = new Group;
        g->setSize(300, 200);
        s->appRoot()->addChild(g);
        auto *b = new Box;
        b->setLeft(10);
        b->setRight(20);
        b->setBottom(5);
        b->setHeight(30);
        g->addChild(b);
        // Left and right give the width, 300 - 10 - 20 = 270; bottom and height give the top, 200
        // - 5 - 30 = 165.
        QCOMPARE(b->width(), 270.0);
        QCOMPARE(b->pos(), QPointF(10, 165));
        auto *c = new Box;
        c->setSize(50, 40);
        c->setHorizontalCenter(0);
        c->setVerticalCenter(10);
        g->addChild(c);
        // Centred means (300 - 50) / 2 = 125 across and (200 - 40) / 2 = 80 down, and the vertical
        // offset of 10 makes that 90.
        QCOMPARE(c->pos(), QPointF(125, 90));
        // No child is touched, yet both must follow: 400 - 30 = 370 for the width, (400 - 50) / 2
        // = 175 for the centred one.
        g->setWidth(400);
        QCOMPARE(b->width(), 370.0);
        QCOMPARE(c->x(), 175.0);
    }

    void groupMeasuresItsContent()
    {
        StageFixture s;
        auto *g = new Group;
        s->appRoot()->addChild(g);
        auto *a = new Box;
        a->setSize(40, 30);
        a->setPos(10, 5);
        g->addChild(a);
        auto *b = new Box;
        b->setSize(20, 20);
        b->setRight(7);
        b->setTop(50);
        g->addChild(b);
        // The first box needs 10 + 40 = 50 across. The second, held by its right edge, needs 20 +
        // 7 = 27 across and 50 + 20 = 70 down, and the larger need wins each way.
        QCOMPARE(g->size(), QSizeF(50, 70));
        a->setWidth(100);
        QCOMPARE(g->width(), 110.0);
        // The wider group carries the right-held box along: 110 - 7 - 20 = 83.
        QCOMPARE(b->x(), 83.0);
        // Deleting a child directly has to make the group measure again, which leaves the 20 + 7
        // of the other one.
        delete a;
        QCOMPARE(g->width(), 27.0);
    }

    void columnStacksAndJustifies()
    {
        StageFixture s;
        auto *v = new VGroup;
        s->appRoot()->addChild(v);
        v->setPadding(10);
        v->setGap(5);
        v->setHorizontalAlign("justify");
        auto *l = new Label("Một dòng chữ khá dài để thử xuống dòng khi hẹp");
        l->setFontSize(16);
        auto *b = new Box;
        b->setSize(80, 20);
        v->addChild(l);
        v->addChild(b);
        // Taken before the column has a width, while the text still stands on one line; the later
        // heights are compared with it.
        const qreal oneLine = l->height();
        v->setWidth(150);
        QVERIFY(l->height() > oneLine * 1.5);
        // The column's 150 less its padding of 10 on both sides.
        QCOMPARE(l->width(), 130.0);
        QCOMPARE(b->y(), 10 + l->height() + 5);
        QCOMPARE(v->height(), 10 + l->height() + 5 + 20 + 10);
        // A new text or size is measured again at the same width.
        l->setText("Ngắn");
        QCOMPARE(l->height(), oneLine);
        // The short text needs no second line for this: twice the font size is enough to pass one
        // and a half times the old height.
        l->setFontSize(32);
        QVERIFY(l->height() > oneLine * 1.5);
    }

    // A column filled in one change is laid out once, after the change.
    void changedChildrenLaidOutOnceAfterTheChange()
    {
        StageFixture s;
        auto *v = new VGroup;
        s->appRoot()->addChild(v);
        v->setGap(5);
        v->setWidth(100);
        QList<Box *> boxes;
        v->changeChildren([&] {
            for (int i = 0; i < 3; ++i) {
                auto *b = new Box;
                b->setSize(40, 10 + i);
                v->addChild(b);
                boxes << b;
            }
            // Still inside the change, so nothing has been placed or measured yet, although all
            // three boxes are already children.
            QCOMPARE(v->height(), 0.0);
            QCOMPARE(boxes.last()->y(), 0.0);
        });
        QCOMPARE(boxes.at(1)->y(), 15.0);
        // The second box ends at 15 + 11 = 26, and the gap of 5 puts the third at 31.
        QCOMPARE(boxes.at(2)->y(), 15.0 + 11 + 5);
        QCOMPARE(v->height(), 10.0 + 5 + 11 + 5 + 12);
        // After it, the column follows its children at once again.
        boxes.first()->setHeight(20);
        QCOMPARE(boxes.at(1)->y(), 25.0);
        QCOMPARE(v->height(), 20.0 + 5 + 11 + 5 + 12);
    }

    // Children added one by one stand and measure, after each of them, as a
    // full layout after each of them places them.
    void addedChildrenPlacedAsByAFullLayout_data()
    {
        QTest::addColumn<QString>("kind");
        // keys() returns a list of its own, so the loop may go on after the temporary map is gone.
        for (const QString &kind : fillings().keys())
            QTest::newRow(qPrintable(kind)) << kind;
    }
    void addedChildrenPlacedAsByAFullLayout()
    {
        QFETCH(QString, kind);
        const Filling f = fillings().value(kind);
        StageFixture s;
        // Twins from one Filling: the first only ever gets its children added, the second is also
        // laid out in full after each of them.
        DisplayObject *added = f.make(), *full = f.make();
        s->appRoot()->addChild(added);
        s->appRoot()->addChild(full);
        for (int i = 0; i < 60; ++i) {
            std::function<void()> moveA, moveB;
            // Two calls with the same i make two equal children, as an item can have only one
            // parent. Each call hands back the move for its own child.
            added->addChild(child(i, f.linear, &moveA));
            full->addChild(child(i, f.linear, &moveB));
            f.layOutInFull(full);
            // The moves come after the full layout, so both containers take them in the ordinary
            // way, as a change to a child they already hold.
            if (moveA) {
                moveA();
                moveB();
            }
            const QString diff = differences(added, full);
            // Checking after every child makes the failure name the first step at which the two
            // part, not just a wrong end.
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("after child %1: %2").arg(i).arg(diff)));
        }
    }

    // Filling a container takes no whole measure per child, and emptying a
    // fixed one none per child either.
    void fillingMeasuresNotPerChild_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"fixed group", "growing group", "column", "row", "column, justified, fixed width"})
            QTest::newRow(kind) << QString(kind);
    }
    void fillingMeasuresNotPerChild()
    {
        QFETCH(QString, kind);
        const Filling f = fillings().value(kind);
        StageFixture s;
        DisplayObject *c = f.make();
        s->appRoot()->addChild(c);
        // Making the container and adding it to the stage may already have measured it, so only
        // what comes after counts.
        const int before = f.measures(c);
        QList<Box *> boxes;
        // With 3000 boxes, one measure per child would give thousands of calls against the 2
        // allowed below.
        for (int i = 0; i < 3000; ++i) {
            auto *b = new Box;
            b->setSize(10, 4);
            b->setPos(i % 100, i % 50);
            c->addChild(b);
            boxes << b;
        }
        QVERIFY2(f.measures(c) - before <= 2, qPrintable(QString::number(f.measures(c) - before)));
        if (kind == QLatin1String("column"))
            QCOMPARE(boxes.last()->y(), 4 + 2999 * (4 + 3.0));
        if (kind == QLatin1String("fixed group")) {
            const int filled = f.measures(c);
            // Deleted directly, not through the container, so the list holds dead pointers from
            // here on and must not be read again.
            for (Box *b : boxes)
                delete b;
            QVERIFY2(f.measures(c) - filled <= 2, qPrintable(QString::number(f.measures(c) - filled)));
            QCOMPARE(c->numChildren(), 0);
        }
    }

    void initializeRunsOnceOnFirstParent()
    {
        // A local type that hides the Probe template above inside this test.
        struct Probe : DisplayObject
        {
            int inits = 0;
            void initialize() override { ++inits; }
        };
        StageFixture s;
        auto *p = new Probe;
        QCOMPARE(p->inits, 0);
        auto *g1 = new Group;
        auto *g2 = new Group;
        // Neither group is on a stage, so a parent alone is enough to run initialize(). The move
        // to the second group below must not run it again.
        g1->addChild(p);
        QCOMPARE(p->inits, 1);
        g2->addChild(p);
        QCOMPARE(p->inits, 1);
        delete g1;
        delete g2;
    }

    void clicksBubbleFromChildren()
    {
        StageFixture s;
        auto *row = new Group;
        row->setSize(200, 50);
        s->appRoot()->addChild(row);
        auto *text = new Label("Bấm vào đây");
        text->setFontSize(16);
        text->setPos(10, 10);
        row->addChild(text);
        QStringList seen;
        row->onClick([&] { seen << "row"; });
        text->onClick([&] { seen << "text"; });
        clickItem(s.stage.get(), text);
        // One click reaches both listeners, the child's before its parent's.
        QCOMPARE(seen, QStringList({"text", "row"}));
        seen.clear();
        // The empty part of a listening row takes the click too.
        clickItem(s.stage.get(), row, QPointF(190, 45));
        QCOMPARE(seen, QStringList({"row"}));
    }

    void togglesFollowClicksWhileEnabled()
    {
        StageFixture s;
        auto *box = new Group;
        box->setSize(400, 200);
        s->appRoot()->addChild(box);
        auto *check = new CheckBox("Ù khan");
        auto *first = new RadioButton("Bài 9 lá");
        auto *second = new RadioButton("Bài 8 lá");
        first->setGroupName("cards");
        second->setGroupName("cards");
        first->setPos(0, 40);
        second->setPos(0, 80);
        // The list needs one element type, hence the casts to the common base.
        for (ToggleButton *t : {static_cast<ToggleButton *>(check), static_cast<ToggleButton *>(first),
                                static_cast<ToggleButton *>(second)})
            box->addChild(t);
        QList<bool> changes;
        connect(check, &CheckBox::changed, this, [&](bool on) { changes << on; });
        clickItem(s.stage.get(), check);
        clickItem(s.stage.get(), check);
        QCOMPARE(changes, QList<bool>({true, false}));
        clickItem(s.stage.get(), first);
        clickItem(s.stage.get(), second);
        // A second click on the chosen button must leave it chosen, where a check box would switch
        // off.
        clickItem(s.stage.get(), second);
        QVERIFY(!first->isSelected());
        QVERIFY(second->isSelected());

        // A disabled group takes no clicks and dims its captions.
        box->setEnabled(false);
        clickItem(s.stage.get(), check);
        clickItem(s.stage.get(), first);
        // Still the two changes from before the group was disabled.
        QCOMPARE(changes.size(), 2);
        QVERIFY(!check->isSelected());
        QVERIFY(second->isSelected());
        QVERIFY(check->captionLabel()->alpha() < 1);
        // The program still sets what the record says.
        check->setSelected(true);
        QCOMPARE(changes.last(), true);
        box->setEnabled(true);
        QCOMPARE(check->captionLabel()->alpha(), 1.0);
    }

    void pressDraggedOffIsNoClick()
    {
        StageFixture s;
        auto *b = new Box;
        b->setSize(100, 40);
        s->appRoot()->addChild(b);
        int clicks = 0, outs = 0;
        b->onClick([&] { ++clicks; });
        b->addEventListener("rollOut", [&](StageEvent &) { ++outs; });
        QTest::mousePress(s->viewport(), Qt::LeftButton, {}, QPoint(50, 20));
        // Built by hand to state the left button as held while no button changes, as in a real
        // drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(300, 300), s->viewport()->mapToGlobal(QPointF(300, 300)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(s->viewport(), &move);
        QTest::mouseRelease(s->viewport(), Qt::LeftButton, {}, QPoint(300, 300));
        QCOMPARE(outs, 1);
        QCOMPARE(clicks, 0);
    }

    void listenerMayDeleteTarget()
    {
        StageFixture s;
        auto *b = new Box;
        b->setSize(100, 40);
        s->appRoot()->addChild(b);
        int later = 0;
        // The first listener destroys the object whose event is being dispatched, so
        // dispatchEvent() has to stop without calling the second one. The QPointer turns null by
        // itself when that happens, while b would keep the old address.
        b->addEventListener("ping", [&](StageEvent &) { delete b; });
        b->addEventListener("ping", [&](StageEvent &) { ++later; });
        QPointer<DisplayObject> guard(b);
        b->dispatchEvent("ping");
        QVERIFY(!guard);
        QCOMPARE(later, 0);
    }

    void modalBlockerSwallowsPresses()
    {
        StageFixture s;
        auto *under = new Box;
        under->setSize(800, 480);
        s->appRoot()->addChild(under);
        int clicks = 0;
        under->onClick([&] { ++clicks; });
        auto *popUp = new Box;
        popUp->setSize(100, 100);
        s->popUps()->addPopUp(popUp);
        s->popUps()->centrePopUp(popUp);
        // On the stage of 800 by 480 this is (800 - 100) / 2 and (480 - 100) / 2.
        QCOMPARE(popUp->pos(), QPointF(350, 190));
        // The point is outside the pop-up and over the box below, so what keeps the click away is
        // not the pop-up's own area.
        QTest::mouseClick(s->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(clicks, 0);
        // Taking the pop-up out does not delete it; the test does that itself. The same click then
        // has to arrive.
        s->popUps()->removePopUp(popUp);
        delete popUp;
        QTest::mouseClick(s->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(clicks, 1);
    }

    void nativeWidgetFollowsItsStandIn()
    {
        StageFixture s;
        auto *panel = new Group;
        panel->setPos(100, 50);
        s->appRoot()->addChild(panel);
        auto *input = new TextInput;
        input->setSize(200, 30);
        input->setPos(10, 20);
        QLineEdit *edit = input->lineEdit();
        QVERIFY(!edit->isVisible());
        panel->addChild(input);
        QVERIFY(edit->isVisible());
        QCOMPARE(edit->parentWidget(), s->viewport());
        // The line edit is a child of the viewport, so it needs stage coordinates: 100 + 10 across
        // and 50 + 20 down.
        QCOMPARE(edit->geometry(), QRect(110, 70, 200, 30));
        panel->setPos(300, 100);
        QCOMPARE(edit->geometry().topLeft(), QPoint(310, 120));
        panel->setVisible(false);
        QVERIFY(!edit->isVisible());
        panel->setVisible(true);
        QVERIFY(edit->isVisible());
        input->freeze();
        QVERIFY(!edit->isVisible());
        input->unfreeze();
        QVERIFY(edit->isVisible());
        QPointer<QLineEdit> guard(edit);
        delete panel;
        QVERIFY(!guard);
    }

    // Pictures of one source drawn at one size share one scaled copy, made
    // as a smooth scale; another size or filter is another copy.
    void picturesShareTheirScaledCopies()
    {
        StageFixture s(640, 400);
        const QPixmap source = detailedPicture();
        auto place = [&](QPointF at, QSizeF size, bool smooth) {
            auto *p = new Picture(source);
            p->setSmooth(smooth);
            p->setSize(size.width(), size.height());
            p->setPos(at);
            s->appRoot()->addChild(p);
        };
        for (int k = 0; k < 4; ++k)
            place(QPointF(10 + 95 * k, 10), QSizeF(87, 120), true);
        place(QPointF(400, 10), QSizeF(104, 144), true);
        // The size of the first four but without smoothing, so it may not share their copy.
        place(QPointF(10, 200), QSizeF(87, 120), false);
        const QImage frame = frameOf(s.stage.get());
        // Six pictures and three copies: 87 by 120 smooth, 104 by 144 smooth and 87 by 120 without
        // smoothing. Both counts are read after a frame, and the second frame below must add none.
        QCOMPARE(s->scaledPictures().made(), 3);
        QCOMPARE(s->scaledPictures().count(), 3);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(frame.copy(10 + 95 * k, 10, 87, 120), smoothlyScaled(source, {87, 120}));
        QCOMPARE(frame.copy(400, 10, 104, 144), smoothlyScaled(source, {104, 144}));
        frameOf(s.stage.get());
        QCOMPARE(s->scaledPictures().made(), 3);
    }

    // The copies stay within their budget, the least recently used going first.
    void scaledCopiesKeepToTheirBudget()
    {
        // At 4 bytes a pixel a copy of 50 by 50 takes about 10 KB, so 20 of them cannot all stay
        // within 100 KB.
        ScaledPictures copies(100);
        QList<QPixmap> sources;
        for (int k = 0; k < 20; ++k) {
            QPixmap p(100, 100);
            p.fill(QColor::fromHsv(k * 15, 255, 255));
            sources << p;
            QCOMPARE(copies.get(p, {50, 50}, true).size(), QSize(50, 50));
            QVERIFY(copies.costKb() <= 100);
        }
        QCOMPARE(copies.made(), 20);
        QVERIFY(copies.count() < 20);
        // The newest copy is still held, so the number made stays at 20. The oldest has been
        // dropped, and asking for it makes number 21.
        copies.get(sources.last(), {50, 50}, true);
        QCOMPARE(copies.made(), 20);
        copies.get(sources.first(), {50, 50}, true);
        QCOMPARE(copies.made(), 21);
        copies.clear();
        QCOMPARE(copies.count(), 0);
    }

    // While a card's size is tweened its picture draws a copy it has to each
    // new size, close to a fresh scale and without a copy a frame; once the
    // size rests it blits an exact copy again. Growing and shrinking.
    void sizeTweenDrawsItsCopyUntilTheSizeRests()
    {
        StageFixture s(300, 220);
        ManualTime time;
        const QPixmap face = Assets::getTexture(QStringLiteral("card200_12_1"));
        // Builds the expected pixels: the face scaled afresh and laid over the scene's background
        // colour, so that any see-through parts match the frame as well.
        auto onCloth = [&](QSize px) {
            QImage e(px, QImage::Format_RGB32);
            e.fill(s->scene()->backgroundBrush().color());
            QPainter p(&e);
            p.drawImage(0, 0, smoothlyScaled(face, px));
            return e;
        };
        auto *card = new Group;
        card->setSize(87, 120);
        card->setPos(10, 10);
        auto *picture = new Picture(face);
        picture->fillParent();
        card->addChild(picture);
        s->appRoot()->addChild(card);
        // Draws the card once at rest, so that its copy exists before the tween is counted.
        frameOf(s.stage.get());

        for (const QSizeF &to : {QSizeF(104, 144), QSizeF(87, 120)}) {
            const int made = s->scaledPictures().made();
            Tween::to(card, {{QStringLiteral("width"), to.width()}, {QStringLiteral("height"), to.height()}}, 800);
            double worst = 0;
            int frames = 0;
            // At 16 ms a frame the 800 ms take about 50 frames. The limit of 60 ends the loop if
            // the tween never does, and the check for more than 40 shows that the sizes between
            // were really drawn.
            for (; frames < 60 && Tween::runningCount(card) > 0; ++frames) {
                Clock::advance(16);
                const QImage frame = frameOf(s.stage.get());
                // Sizes in mid-tween are fractions, so the reference is made for the nearest whole
                // pixels.
                const QSize px(qRound(picture->width()), qRound(picture->height()));
                worst = std::max(worst, meanDifference(frame, {10, 10}, onCloth(px)));
            }
            QCOMPARE(picture->size(), to);
            QVERIFY(frames > 40);
            QVERIFY2(worst < 7, qPrintable(QString::number(worst)));
            // At most the first frame's copy and one to stand in.
            QVERIFY(s->scaledPictures().made() - made <= 2);

            // Once this time has passed without a change of size the picture counts as at rest,
            // and the frame must match the fresh scale exactly, not just closely.
            Clock::advance(Picture::SETTLE_MS);
            QCOMPARE(frameOf(s.stage.get()).copy(10, 10, to.width(), to.height()), onCloth(to.toSize()));
        }
    }

    void frozenWidgetLeavesAStillPicture()
    {
        StageFixture s;
        auto *w = new QWidget;
        w->setAttribute(Qt::WA_StyledBackground, true);
        w->setStyleSheet("background-color: #0000ff;");
        auto *item = new NativeWidgetItem(w);
        item->setSize(100, 60);
        item->setPos(200, 100);
        s->appRoot()->addChild(item);
        QVERIFY(w->isVisible());
        item->freeze();
        QVERIFY(!w->isVisible());
        // Drawn by the stage now, so a pop-up can cover it.
        QImage img(800, 480, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&img);
        // A real widget is no part of the scene, so blue in this image can come only from the
        // still picture. The point checked below is the item's middle: 200 + 50 and 100 + 30.
        s->scene()->render(&p, QRectF(0, 0, 800, 480), QRectF(0, 0, 800, 480));
        p.end();
        QCOMPARE(img.pixelColor(250, 130), QColor(0, 0, 255));
        item->unfreeze();
        QVERIFY(w->isVisible());
    }

    void tweensFollowTheManualClock()
    {
        ManualTime time;
        StageFixture s;
        auto *b = new Box;
        b->setSize(10, 10);
        s->appRoot()->addChild(b);
        Tween::to(b, {{"x", 100.0}, {"alpha", 0.5}}, 1000, QEasingCurve::Linear, 500);
        // This uses up the delay of 500, so the box has not moved yet. The next 500 are half of
        // the run, with some room allowed around 50, and the last 600 go 100 past the end.
        Clock::advance(500);
        QCOMPARE(b->x(), 0.0);
        Clock::advance(500);
        QVERIFY(qAbs(b->x() - 50) < 4);
        Clock::advance(600);
        QCOMPARE(b->x(), 100.0);
        QCOMPARE(b->opacity(), 0.5);
        QCOMPARE(Tween::runningCount(b), 0);
    }

    void finishJumpsToTheEnd()
    {
        StageFixture s;
        auto *b = new Box;
        s->appRoot()->addChild(b);
        Tween::to(b, {{"y", 40.0}}, 1000);
        Tween::finishAll(b);
        QCOMPARE(b->y(), 40.0);
        Tween::to(b, {{"y", 80.0}}, 1000);
        // Unlike finishAll(), this leaves the property where it is, short of its target.
        Tween::stopAll(b);
        QVERIFY(b->y() < 80.0);
        // A second move of the same property replaces the first.
        Tween::to(b, {{"y", 200.0}, {"x", 10.0}}, 1000);
        Tween::to(b, {{"y", 0.0}}, 1000);
        Tween::finishAll(b);
        QCOMPARE(b->y(), 0.0);
        // The second tween names only y, yet x has not gone to 10: the first tween was dropped
        // whole, not just its y.
        QCOMPARE(b->x(), 0.0);
    }

    void labelsShowTextAsPlainText()
    {
        StageFixture s;
        auto *l = new Label("<b>a</b> &amp; b");
        l->setFontSize(14);
        s->appRoot()->addChild(l);
        // Tags and the entity come back as typed, on a single line.
        QCOMPARE(l->displayedLines(), QStringList({"<b>a</b> &amp; b"}));
        // The line breaks alone give three lines, so a limit of two has to cut one and report it.
        l->setText("một\nhai\nba");
        l->setMaxDisplayedLines(2);
        QCOMPARE(l->displayedLines().size(), 2);
        QVERIFY(l->isTruncated());
    }
};

QTEST_MAIN(TestStage)
#include "tst_stage.moc"
