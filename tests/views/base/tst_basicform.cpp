/*
 * These tests show a small form, and later the image viewer, as pop-ups on an 800 x 480 stage and
 * close them with real mouse clicks. They check the frame's geometry against the screen ratio,
 * that each way of closing sends one "close" and lets go of the icon, and how the thumbnail
 * address is built. The viewer test asks a local server that answers 404, so nothing leaves the
 * machine.
 */
#include "LoopbackHttpServer.h"
#include "StageTest.h"

#include "CPopUp.h"
#include "Config.h"
#include "views/ImageViewer.h"
#include "views/base/BasicForm.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/PopUpManager.h"
#include "views/stage/StageEvent.h"

#include <QUrlQuery>
#include <QtTest>

namespace {
class Form : public BasicForm
{
    Q_OBJECT
public:
    explicit Form(bool shortBottom = false)
    {
        // The frame tests count on this size: the expected panel and icon positions are worked out
        // from 400 x 240.
        setSize(400, 240);
        renderBasic("Bắt đầu ghi điểm", this, shortBottom);
        addEventListener("close", [this](StageEvent &) { ++closes; });
    }
    int closes = 0;
    using BasicForm::buttonCancel_clickHandler;
};

// Relies on the order in which renderBasic adds its children: the panel at index 1 and the title
// at 2. Another type at that index gives null.
Box *innerPanel(DisplayObject *form)
{
    return qobject_cast<Box *>(form->displayChildren().at(1));
}
} // namespace

class TestBasicForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<StageFixture> stage;

    // Takes viewport pixels and not an item, so a test can press where no form lies.
    void pressAt(QPoint viewPoint) { QTest::mouseClick(stage->stage->viewport(), Qt::LeftButton, {}, viewPoint); }

private slots:
    void init() { stage = std::make_unique<StageFixture>(800, 480); }
    void cleanup()
    {
        CPopUp::removeAllPopUp();
        stage.reset();
    }

    void frameTitleAndCloseIcon()
    {
        auto *form = new Form;
        CPopUp::addAndShowPopUp(form);
        const qreal r = CData::ratio;
        QCOMPARE(innerPanel(form)->pos(), QPointF(5 * r, 50 * r));
        // Margins of 50 above and 50 below, both scaled. The short bottom further down leaves 50
        // and 5, hence 55.
        QCOMPARE(innerPanel(form)->height(), 240 - 100 * r);
        QVERIFY(form->imageCloseIcon);
        // The icon is 44 wide, so starting 47 from the right edge leaves a gap of 3, the same as
        // above it.
        QCOMPARE(form->imageCloseIcon->pos(), QPointF(400 - 47 * r, 3 * r));
        QCOMPARE(form->imageCloseIcon->size(), QSizeF(44 * r, 44 * r));
        auto *title = qobject_cast<Label *>(form->displayChildren().at(2));
        QCOMPARE(title->text(), QString("Bắt đầu ghi điểm"));
        QCOMPARE(title->fontWeight(), QString("bold"));
        // The middle of the label must lie within a pixel of the form's middle, 200.
        QVERIFY(qAbs(title->x() + title->width() / 2 - 200) < 1);
        saveShot(stage->stage.get(), "basicform");

        auto *shortForm = new Form(true);
        QCOMPARE(innerPanel(shortForm)->height(), 240 - 55 * r);
        // Not shown as a pop-up, so the test deletes it itself.
        delete shortForm;
    }

    void closeIconClosesOnce()
    {
        // The form outlives its closing, so its counter and icon field can still be read after the
        // click.
        QPointer<Form> form = new Form;
        CPopUp::addAndShowPopUp(form);
        QPointer<Picture> icon = form->imageCloseIcon.data();
        clickItem(stage->stage.get(), icon);
        QCOMPARE(form->closes, 1);
        QVERIFY(!CPopUp::hasPopUp());
        QVERIFY(!form->imageCloseIcon);
        // Closing empties the picture and removes its click listener even while the icon object
        // still exists.
        QVERIFY(!icon->hasSource());
        QVERIFY(!icon->hasEventListener("click"));
    }

    void outsidePressCloses()
    {
        QPointer<Form> form = new Form;
        CPopUp::addAndShowPopUp(form);
        // Called twice on purpose: one outside press must still give one "close".
        form->haveMouseDownOutsideClose();
        form->haveMouseDownOutsideClose();
        // Inside the form: nothing.
        pressAt(viewPointOf(stage->stage.get(), form, {200, 150}));
        QCOMPARE(form->closes, 0);
        QVERIFY(CPopUp::isOnStack(form));
        pressAt({10, 10});
        QCOMPARE(form->closes, 1);
        QVERIFY(!CPopUp::hasPopUp());
        QVERIFY(!form->imageCloseIcon);
    }

    void closedByIconAfterOutsideCloseIsEnabled()
    {
        QPointer<Form> form = new Form;
        CPopUp::addAndShowPopUp(form);
        // Closing by the icon has to end the watch for outside presses as well, or it would still
        // act when the form is shown again.
        form->haveMouseDownOutsideClose();
        clickItem(stage->stage.get(), form->imageCloseIcon.data());
        QCOMPARE(form->closes, 1);
        // Shown again, an outside press no longer closes it.
        CPopUp::addAndShowPopUp(form);
        pressAt({10, 10});
        QCOMPARE(form->closes, 1);
        QVERIFY(CPopUp::isOnStack(form));
    }

    void thumbnailAddressEncodesThePicture_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "http://cdn.example/a.jpg" << qreal(780)
                               << "T?width=780&height=410.5&url=http%3A%2F%2Fcdn.example%2Fa.jpg";
        // Left as they are, "&" would start a new parameter and "#" would end the query, so the
        // server would get a shortened picture address.
        QTest::newRow("with & and #") << "http://h/p.png?x=1&width=9#frag" << qreal(746.6666666666666)
                                      << "T?width=746.6666666666666&height=410.5&url=http%3A%2F%2Fh%2Fp.png%3Fx%3D1"
                                         "%26width%3D9%23frag";
        QTest::newRow("spaces and Vietnamese") << "http://h/ảnh 1.jpg" << qreal(780)
                                               << "T?width=780&height=410.5&url=http%3A%2F%2Fh%2F%E1%BA%A3nh%201.jpg";
    }
    void thumbnailAddressEncodesThePicture()
    {
        QFETCH(QString, picture);
        QFETCH(qreal, width);
        QFETCH(QString, expected);
        const QString old = Config::THUMB_URL;
        // A one-letter base keeps the expected strings short. The setting is global, so the old
        // value is put back below.
        Config::THUMB_URL = "T";
        QCOMPARE(ImageViewer::thumbnailUrl(picture, width, 410.5), expected);
        Config::THUMB_URL = old;
    }

    void imageViewerThatCannotLoadKeepsItsFrame()
    {
        LoopbackHttpServer server;
        // Every request fails, so the viewer is left with its frame and no picture.
        server.setDefaultAnswer(LoopbackHttpServer::Answer::withStatus(404));
        const QString old = Config::THUMB_URL;
        Config::THUMB_URL = server.url("/thumb");
        QPointer<ImageViewer> viewer = new ImageViewer("http://pics.example/a b.jpg?s=1&t=2");
        CPopUp::addAndShowPopUp(viewer);
        QVERIFY(server.waitForRequests(1));
        const QUrlQuery query(QString::fromLatin1(server.lastRequest().query));
        QCOMPARE(server.lastRequest().path, QByteArray("/thumb"));
        // Decoding must give back the exact address, with its space, "?" and "&". The count of
        // three below shows that "t=2" did not become a parameter of its own.
        QCOMPARE(query.queryItemValue("url", QUrl::FullyDecoded), QString("http://pics.example/a b.jpg?s=1&t=2"));
        QCOMPARE(query.queryItemValue("width").toDouble(), 800 - 20 * CData::ratio);
        QCOMPARE(query.queryItemValue("height").toDouble(), 480 - 70 * CData::ratio);
        QCOMPARE(query.queryItems().size(), 3);
        // The request has arrived, but its answer may not have. The wait lets the viewer handle
        // the 404 before its picture is checked.
        QTest::qWait(50);
        QVERIFY(!viewer->image->hasSource());
        QCOMPARE(viewer->size(), QSizeF(800, 480));
        saveShot(stage->stage.get(), "imageviewer_empty");
        // The close icon must work although no picture came.
        clickItem(stage->stage.get(), viewer->imageCloseIcon.data());
        QVERIFY(!CPopUp::hasPopUp());
        Config::THUMB_URL = old;
    }
};

QTEST_MAIN(TestBasicForm)
#include "tst_basicform.moc"
