/*
 * Drives the picture cropper through its methods, mouse drags and a wheel event, then checks the
 * scale, the offset and the pixels of the PNG it cuts out. Crop builds a stage with one group on
 * it; quarters supplies a picture whose corners can be told apart by colour, and decode turns the
 * cut-out back into an image. A test sets the picture first and then calls centerImage, which
 * gives the starting scale and offset that the later numbers are based on. At ratio 1 the crop
 * window is 200 x 200.
 */
#include "StageTest.h"

#include "components/GestureGroup.h"
#include "views/stage/Picture.h"

#include <QWheelEvent>
#include <QtTest>

namespace {

// 400 × 300 with a colour per quarter: red, green / blue, yellow.
QPixmap quarters(int w = 400, int h = 300)
{
    // The format stores no alpha, so colours are written without it here but read back by pixel()
    // with 0xFF on top. Odd sizes are split by integer division: 37 wide gives 18 red columns and
    // 19 green ones.
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, x < w / 2 ? (y < h / 2 ? 0xFF0000 : 0x0000FF) : (y < h / 2 ? 0x00FF00 : 0xFFFF00));
    return QPixmap::fromImage(img);
}

// Gives a null image when the bytes are not a PNG, so a size check on the result also catches a
// failed encoding.
QImage decode(const QByteArray &png)
{
    QImage img;
    img.loadFromData(png, "PNG");
    return img;
}

// Declared as a local in each test, so the stage and the group last for that test.
struct Crop
{
    // The stage member is built before this body runs, so the ratio set here replaces whatever was
    // in force then. The group is created afterwards and sees the new value.
    explicit Crop(qreal ratio = 1) : stage(960, 540)
    {
        CData::ratio = ratio;
        group = new GestureGroup(500, 350);
        group->setSize(500 * ratio, 350 * ratio);
        stage->appRoot()->addChild(group);
    }
    StageFixture stage;
    GestureGroup *group;
    // Maps a point in the group's own coordinates to a viewport pixel, which is what the mouse
    // events need.
    QPoint at(QPointF local) const { return viewPointOf(stage.stage.get(), group, local); }
    // Sends the motion in two moves, through the midpoint, as a real drag arrives in several
    // steps. The picture should follow the distance between the two points, whatever the starting
    // point.
    void drag(QPointF from, QPointF to)
    {
        QWidget *vp = stage->viewport();
        QTest::mousePress(vp, Qt::LeftButton, {}, at(from));
        QTest::mouseMove(vp, at((from + to) / 2));
        QTest::mouseMove(vp, at(to));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, at(to));
    }
};

} // namespace

class TestGestureGroup : public QObject
{
    Q_OBJECT
private slots:
    // The 400 x 300 picture covers the window at 200 / 300, where it is 266.67 wide and exactly
    // 200 high. The x offset may therefore run from -66.67 to 0, while y has no room at all.
    void coverAndDragLimits()
    {
        Crop c;
        c.group->image->setSource(quarters());
        c.group->centerImage();
        QCOMPARE(c.group->imageScale(), 200.0 / 300.0);
        QCOMPARE(c.group->imageOffset(), QPointF(0, 0));
        saveShot(c.stage.stage.get(), "gesturegroup");

        // Asks for -160 and is held at -66.67, where the picture's right edge meets the window's.
        c.drag({200, 200}, {40, 200});
        QVERIFY(qAbs(c.group->imageOffset().x() - (200 - 400 * 200.0 / 300.0)) < 1e-9);
        QCOMPARE(c.group->imageOffset().y(), 0.0);
        QVERIFY(!c.group->isDragging());
        c.drag({200, 200}, {400, 200});
        QCOMPARE(c.group->imageOffset(), QPointF(0, 0));
        // The height fits exactly, so dragging up and then down must both leave y at 0.
        c.drag({200, 200}, {200, 100});
        c.drag({200, 200}, {200, 320});
        QCOMPARE(c.group->imageOffset(), QPointF(0, 0));
    }

    void aNewDragStartsWhereThePictureIs()
    {
        Crop c;
        c.group->image->setSource(quarters());
        c.group->centerImage();
        c.drag({200, 200}, {150, 200});
        QCOMPARE(c.group->imageOffset().x(), -50.0);
        // Starts from another point than the first drag and adds to the offset reached: -50 + 10 =
        // -40. Measuring from zero would make the picture jump.
        c.drag({100, 120}, {110, 120});
        QCOMPARE(c.group->imageOffset().x(), -40.0);
    }

    void zoomStaysInItsRange()
    {
        Crop c;
        c.group->image->setSource(quarters());
        c.group->centerImage();
        const qreal cover = 200.0 / 300.0;
        // Half the covering scale would leave part of the window empty, so the scale is held at
        // cover.
        c.group->zoomBy(0.5);
        QCOMPARE(c.group->imageScale(), cover);
        c.group->zoomBy(1.5);
        QCOMPARE(c.group->imageScale(), cover * 1.5);
        c.group->zoomBy(1e6);
        QCOMPARE(c.group->imageScale(), cover * GestureGroup::MAX_ZOOM);
        // Factors that are zero, negative, not a number or infinite must leave both scale and
        // offset as they were.
        for (qreal bad : {0.0, -2.0, qQNaN(), qInf()})
            c.group->zoomBy(bad);
        QCOMPARE(c.group->imageScale(), cover * GestureGroup::MAX_ZOOM);
        QCOMPARE(c.group->imageOffset(), QPointF(0, 0));

        // The mouse wheel stands for the pinch: a notch is a tenth.
        c.group->centerImage();
        // centerImage has just put the scale back from the maximum to cover, so one notch gives
        // cover x 1.1.
        QWidget *vp = c.stage->viewport();
        const QPoint p = c.at({200, 200});
        // An angle delta of 120 is one notch of a standard wheel. sendEvent delivers it before
        // returning, so the scale can be read right away.
        QWheelEvent wheel(p, vp->mapToGlobal(p), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &wheel);
        QVERIFY(qAbs(c.group->imageScale() - cover * 1.1) < 1e-9);
    }

    // What the window shows after each turn, at four points of its square.
    void turns_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("left");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<uint>>("colours"); // top left, top right, bottom left, bottom right
        const uint R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, Y = 0xFFFFFF00;
        QTest::newRow("none") << 0 << 0 << QSize(400, 300) << QList<uint>{R, G, B, Y};
        // A right turn brings the bottom left quarter to the top left: R G over B Y becomes B R
        // over Y G, and the sides swap to 300 x 400.
        QTest::newRow("right") << 1 << 0 << QSize(300, 400) << QList<uint>{B, R, Y, G};
        QTest::newRow("right twice") << 2 << 0 << QSize(400, 300) << QList<uint>{Y, B, G, R};
        // Three right turns must equal one left turn, so this row and "left" expect the same
        // colours.
        QTest::newRow("right three times") << 3 << 0 << QSize(300, 400) << QList<uint>{G, Y, R, B};
        QTest::newRow("left") << 0 << 1 << QSize(300, 400) << QList<uint>{G, Y, R, B};
        QTest::newRow("left twice") << 0 << 2 << QSize(400, 300) << QList<uint>{Y, B, G, R};
        QTest::newRow("right and left") << 1 << 1 << QSize(400, 300) << QList<uint>{R, G, B, Y};
    }
    void turns()
    {
        QFETCH(int, right);
        QFETCH(int, left);
        QFETCH(QSize, size);
        QFETCH(QList<uint>, colours);
        Crop c;
        c.group->image->setSource(quarters());
        c.group->centerImage();
        for (int i = 0; i < right; ++i)
            c.group->rotateRight();
        for (int i = 0; i < left; ++i)
            c.group->rotateLeft();
        QCOMPARE(c.group->image->source().size(), size);
        // The covering scale is worked out again for the turned size: for 300 x 400 it is the
        // larger of 200 / 300 and 200 / 400.
        QVERIFY(qAbs(c.group->imageScale() - std::max(200.0 / size.width(), 200.0 / size.height())) < 1e-9);
        const QImage out = decode(c.group->clipFromBitMapData());
        QCOMPARE(out.size(), QSize(200, 200));
        // Points well inside the quarters. At offset 0 the colour borders lie at 133 along the
        // longer side and at 100 along the shorter, so smoothing at a border does not reach them.
        const QPoint samples[] = {{50, 50}, {150, 50}, {50, 150}, {150, 150}};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(out.pixel(samples[i]), colours[i]);
    }

    void fourTurnsGiveThePictureBack()
    {
        Crop c;
        // Odd, unequal sides, so that a row or column lost in a turn would show in the comparison.
        c.group->image->setSource(quarters(37, 23));
        // Shares its data with the picture's source. QPixmap counts as detached when nobody else
        // holds the data, so the check at the end fails if the group still keeps the first pixmap.
        QPixmap replaced = c.group->image->source();
        for (int i = 0; i < 4; ++i)
            c.group->rotateRight();
        QCOMPARE(c.group->image->source().toImage().convertToFormat(QImage::Format_RGB32),
                 quarters(37, 23).toImage());
        // The replaced pictures are not kept: this copy is the last holder.
        QVERIFY(replaced.isDetached());
    }

    void clipSizeFollowsTheRatio()
    {
        Crop c(1.234);
        c.group->image->setSource(quarters());
        c.group->centerImage();
        // 200 x 1.234 = 246.8, and the size is cut down to 246, not rounded up.
        QCOMPARE(decode(c.group->clipFromBitMapData()).size(), QSize(246, 246));
    }

    void uncoveredPartOfTheWindowIsWhite()
    {
        Crop c;
        c.group->image->setSource(quarters());
        c.group->centerImage();
        // The scale is now 1.333 and the picture 533.33 x 400, so the far corner lies at offset
        // (-333.33, -200). The drag below asks for more than that in both directions.
        c.group->zoomBy(2);
        c.drag({420, 340}, {10, 10}); // to the far corner
        const qreal cover = 200.0 / 300.0;
        QVERIFY(qAbs(c.group->imageOffset().x() - (200 - 400 * cover * 2)) < 1e-9);
        // Back to scale 1, the 400 x 300 picture ends at x = 66.67 and y = 100 inside the window.
        // Pixel (195, 195) is beyond it, while (5, 5) falls on picture point (338, 205), in the
        // yellow quarter.
        c.group->zoomBy(0.75); // smaller again; the position stays
        const QImage out = decode(c.group->clipFromBitMapData());
        QCOMPARE(out.pixel(195, 195), 0xFFFFFFFF);
        QCOMPARE(out.pixel(5, 5), 0xFFFFFF00); // the yellow bottom right quarter
    }

    // A long thin picture zoomed far would be gigabytes drawn whole.
    void hugeZoomDrawsOnlyTheWindow()
    {
        // The 20 pixel height sets the covering scale: 200 / 20 = 10. At that scale the picture is
        // already 80000 wide, before the zoom multiplies it.
        Crop c;
        QImage img(8000, 20, QImage::Format_RGB32);
        img.fill(0x336699);
        c.group->image->setSource(QPixmap::fromImage(img));
        c.group->centerImage();
        c.group->zoomBy(1e9);
        QCOMPARE(c.group->imageScale(), 10.0 * GestureGroup::MAX_ZOOM);
        const QImage out = decode(c.group->clipFromBitMapData());
        QCOMPARE(out.size(), QSize(200, 200));
        QCOMPARE(out.pixel(100, 100), 0xFF336699);
        // Paints at once, so that drawing on screen is tried at this scale as well as the cut-out.
        c.stage->viewport()->repaint();
    }

    void withoutAPictureNothingHappens()
    {
        Crop c;
        // The bytes cannot be decoded, so no source is set. The calls after it must leave scale 1
        // and offset 0, and the cut-out must be empty bytes rather than a white PNG.
        QVERIFY(!c.group->image->setSourceData("not a picture"));
        c.group->centerImage();
        c.group->zoomBy(2);
        c.group->rotateRight();
        c.drag({200, 200}, {100, 100});
        QCOMPARE(c.group->imageScale(), 1.0);
        QCOMPARE(c.group->imageOffset(), QPointF(0, 0));
        QVERIFY(c.group->clipFromBitMapData().isEmpty());
    }
};

QTEST_MAIN(TestGestureGroup)
#include "tst_gesturegroup.moc"
