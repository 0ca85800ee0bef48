#include "StageTest.h"

#include "views/stage/Box.h"
#include "views/stage/CheckBox.h"
#include "views/stage/Group.h"
#include "views/stage/Label.h"
#include "views/stage/NativeWidgetItem.h"
#include "views/stage/Picture.h"
#include "views/stage/PopUpManager.h"
#include "views/stage/RadioButton.h"
#include "views/stage/StageEvent.h"
#include "views/stage/TextInput.h"
#include "views/stage/Tween.h"
#include "views/stage/VGroup.h"

#include <QLineEdit>
#include <QPainter>
#include <QtTest>

class TestStage : public QObject
{
    Q_OBJECT
  private slots:
    void sceneFillsTheWindow()
    {
        StageFixture s(640, 400);
        QCOMPARE(s->scene()->sceneRect(), QRectF(0, 0, 640, 400));
        QCOMPARE(s->appRoot()->size(), QSizeF(640, 400));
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
        QCOMPARE(b->width(), 270.0);
        QCOMPARE(b->pos(), QPointF(10, 165));
        auto *c = new Box;
        c->setSize(50, 40);
        c->setHorizontalCenter(0);
        c->setVerticalCenter(10);
        g->addChild(c);
        QCOMPARE(c->pos(), QPointF(125, 90));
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
        QCOMPARE(g->size(), QSizeF(50, 70));
        a->setWidth(100);
        QCOMPARE(g->width(), 110.0);
        QCOMPARE(b->x(), 83.0);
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
        const qreal oneLine = l->height();
        v->setWidth(150);
        QVERIFY(l->height() > oneLine * 1.5);
        QCOMPARE(l->width(), 130.0);
        QCOMPARE(b->y(), 10 + l->height() + 5);
        QCOMPARE(v->height(), 10 + l->height() + 5 + 20 + 10);
        // A new text or size is measured again at the same width.
        l->setText("Ngắn");
        QCOMPARE(l->height(), oneLine);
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
            QCOMPARE(v->height(), 0.0);
            QCOMPARE(boxes.last()->y(), 0.0);
        });
        QCOMPARE(boxes.at(1)->y(), 15.0);
        QCOMPARE(boxes.at(2)->y(), 15.0 + 11 + 5);
        QCOMPARE(v->height(), 10.0 + 5 + 11 + 5 + 12);
        // After it, the column follows its children at once again.
        boxes.first()->setHeight(20);
        QCOMPARE(boxes.at(1)->y(), 25.0);
        QCOMPARE(v->height(), 20.0 + 5 + 11 + 5 + 12);
    }

    void initializeRunsOnceOnFirstParent()
    {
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
        clickItem(s.stage.get(), second);
        QVERIFY(!first->isSelected());
        QVERIFY(second->isSelected());

        // A disabled group takes no clicks and dims its captions.
        box->setEnabled(false);
        clickItem(s.stage.get(), check);
        clickItem(s.stage.get(), first);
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
        QCOMPARE(popUp->pos(), QPointF(350, 190));
        QTest::mouseClick(s->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(clicks, 0);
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
        Tween::stopAll(b);
        QVERIFY(b->y() < 80.0);
        // A second move of the same property replaces the first.
        Tween::to(b, {{"y", 200.0}, {"x", 10.0}}, 1000);
        Tween::to(b, {{"y", 0.0}}, 1000);
        Tween::finishAll(b);
        QCOMPARE(b->y(), 0.0);
        QCOMPARE(b->x(), 0.0);
    }

    void labelsShowTextAsPlainText()
    {
        StageFixture s;
        auto *l = new Label("<b>a</b> &amp; b");
        l->setFontSize(14);
        s->appRoot()->addChild(l);
        QCOMPARE(l->displayedLines(), QStringList({"<b>a</b> &amp; b"}));
        l->setText("một\nhai\nba");
        l->setMaxDisplayedLines(2);
        QCOMPARE(l->displayedLines().size(), 2);
        QVERIFY(l->isTruncated());
    }
};

QTEST_MAIN(TestStage)
#include "tst_stage.moc"
