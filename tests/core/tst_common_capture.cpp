/*
 * Checks the two asynchronous JPEG captures, of the whole screen and of a single group, against
 * scenes built from flat coloured boxes. Each test starts a capture under ManualTime, so the
 * callback comes only once Clock::advance() has moved the time on by 200 ms. The bytes are then
 * decoded with QImage, and size and pixels are compared.
 */
#include "Common.h"
#include "StageTest.h"

#include "views/stage/Box.h"
#include "views/stage/Group.h"

#include <QtTest>

namespace {

Box *box(qreal x, qreal y, qreal w, qreal h, quint32 rgb)
{
    auto *b = new Box;
    b->setFillColor(rgb);
    b->setSize(w, h);
    b->setPos(x, y);
    return b;
}

// JPEG is lossy, so each channel may be off by up to 39; a difference of 40 already counts as
// another colour.
bool near(QRgb a, QColor b)
{
    return std::abs(qRed(a) - b.red()) < 40 && std::abs(qGreen(a) - b.green()) < 40 &&
           std::abs(qBlue(a) - b.blue()) < 40;
}

} // namespace

class TestCommonCapture : public QObject
{
    Q_OBJECT
private slots:
    void screenIsScaledToSixHundredWide();
    void groupAtItsOwnSize();
    void goneGroupGivesEmptyBytes();
};

void TestCommonCapture::screenIsScaledToSixHundredWide()
{
    StageFixture s(900, 500);
    s->appRoot()->addChild(box(0, 0, 450, 500, 0x0000FF));
    ManualTime time;
    int calls = 0;
    QByteArray bytes;
    Common::screenCaptureToBytes([&](const QByteArray &b) {
        ++calls;
        bytes = b;
    });
    Clock::advance(199);
    QCOMPARE(calls, 0);
    Clock::advance(1);
    QCOMPARE(calls, 1);
    QVERIFY(bytes.startsWith("\xFF\xD8"));
    const QImage image = QImage::fromData(bytes, "JPEG");
    // 600 wide, 500 * 600 / 900 = 333.3 cut to 333 high.
    QCOMPARE(image.size(), QSize(600, 333));
    // The box covers 450 of 900 units, so the left 300 of the 600 pixels: x = 100 lies inside it,
    // x = 500 outside.
    QVERIFY(near(image.pixel(100, 150), Qt::blue));
    QVERIFY(!near(image.pixel(500, 150), Qt::blue));
}

void TestCommonCapture::groupAtItsOwnSize()
{
    StageFixture s(800, 480);
    auto *panel = new Group;
    panel->setSize(200, 100);
    panel->setPos(300, 200);
    panel->addChild(box(0, 0, 100, 100, 0xFF0000));
    auto *hidden = box(100, 0, 100, 100, 0x00FF00);
    hidden->setVisible(false);
    panel->addChild(hidden);
    s->appRoot()->addChild(panel);
    // Something of another group over the panel is not part of the picture.
    s->appRoot()->addChild(box(300, 200, 200, 100, 0x000000));

    ManualTime time;
    QByteArray bytes;
    Common::captureGroupToBytes(panel, [&](const QByteArray &b) { bytes = b; });
    Clock::advance(200);
    const QImage image = QImage::fromData(bytes, "JPEG");
    QCOMPARE(image.size(), QSize(200, 100));
    QVERIFY(near(image.pixel(50, 50), Qt::red));
    // The hidden box would be green here. White shows that it is skipped and that bare area is
    // filled, as JPEG has no transparency.
    QVERIFY(near(image.pixel(150, 50), Qt::white));
}

void TestCommonCapture::goneGroupGivesEmptyBytes()
{
    ManualTime time;
    auto *group = new Group;
    int calls = 0;
    QByteArray bytes = "unset";
    Common::captureGroupToBytes(group, [&](const QByteArray &b) {
        ++calls;
        bytes = b;
    });
    // The group dies while its capture is pending. The callback must still run once, and the start
    // value "unset" tells an empty result from none.
    delete group;
    Clock::advance(200);
    QCOMPARE(calls, 1);
    QVERIFY(bytes.isEmpty());
}

QTEST_MAIN(TestCommonCapture)
#include "tst_common_capture.moc"
