// The drop-down event banner: one chain of steps every 300 s however often
// the lobby starts it, none shown at a table while the rhythm goes on, the
// chain stopped by an empty list; the banner's shape, slide and taps.
#include "StageTest.h"

#include "Assets.h"
#include "CData.h"
#include "CPopUp.h"
#include "Config.h"
#include "V.h"
#include "base/BaseView.h"
#include "events/CEvent.h"
#include "views/Dialog.h"
#include "views/base/BasicGroup.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/table/Table.h"

#include <QJsonArray>
#include <QtTest>

namespace {
const QJsonObject kEvent{{"code", "tet"}, {"title", "Tết sum vầy nhận quà"}, {"info", "Luật của sự kiện Tết"}};
} // namespace

// Runs the banner chain on a manual clock, so waits of 300 s take no real time. CEvent, V, Config
// and CData are static, so init() puts them in a known state; the clock is made before the stage
// and dropped after it.
class TestCEvent : public QObject
{
    Q_OBJECT
    std::unique_ptr<ManualTime> time;
    std::unique_ptr<StageFixture> stage;
    QPointer<BaseView> screen;
    int shown = 0;

    // Looks at the screen's direct children by name; gives an empty list once the screen is
    // deleted, as the guarded pointer is then null.
    QList<BasicGroup *> banners() const
    {
        QList<BasicGroup *> out;
        if (screen)
            for (DisplayObject *c : screen->displayChildren())
                if (c->name() == CEvent::BANNER_NAME)
                    out << qobject_cast<BasicGroup *>(c);
        return out;
    }
    // Moves time on in steps of a second, counting the banners that appear.
    void run(qint64 ms)
    {
        // Steps are needed because a banner lives about 6.2 s: one jump over 300 s could miss it
        // coming and going. run(1500) advances 1000, then 500 ms.
        for (qint64 t = 0; t < ms; t += 1000) {
            const int before = banners().size();
            Clock::advance(std::min<qint64>(1000, ms - t));
            // A banner that leaves makes the difference negative; max() keeps that from lowering
            // the total.
            shown += std::max<int>(0, banners().size() - before);
        }
    }

private slots:
    void init()
    {
        time = std::make_unique<ManualTime>();
        stage = std::make_unique<StageFixture>(1280, 720);
        screen = new BaseView;
        screen->setSize(1280, 720);
        stage->stage->appRoot()->addChild(screen);
        // Banners are looked for on this screen, so it has to be V's current one.
        V::currentViewControl = screen;
        V::currentView = "Regions";
        Config::REMOTE_CONFIG = {{"pop_down_event_list", true}};
        CData::eventList = {kEvent};
        CEvent::stop();
        shown = 0;
    }
    void cleanup()
    {
        CEvent::stop();
        CPopUp::removeAllPopUp();
        V::tableView = nullptr;
        stage.reset();
        time.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void startNeedsTheSwitch()
    {
        Config::REMOTE_CONFIG = {{"pop_down_event_list", false}};
        CEvent::startShowEventAtTop();
        QVERIFY(!CEvent::isArmed());
        // A missing key counts as off, like false.
        Config::REMOTE_CONFIG = {};
        CEvent::startShowEventAtTop();
        QVERIFY(!CEvent::isArmed());
        run(CEvent::INTERVAL_MS + 1000);
        QCOMPARE(shown, 0);
    }

    // Five returns to the lobby within 300 s: still one banner every 300 s.
    void oneChain()
    {
        CEvent::startShowEventAtTop();
        for (int i = 0; i < 5; ++i) {
            run(50000);
            CEvent::startShowEventAtTop();
        }
        QCOMPARE(shown, 0);
        // 300000 - 250000 + 1000 = 51000 ms, so the time is now 301 s. Had the restarts reset the
        // timer, the first banner would come at 550 s.
        run(CEvent::INTERVAL_MS - 250000 + 1000);
        QCOMPARE(shown, 1);
        CEvent::startShowEventAtTop();
        // Ends at 601 s, just past the second step at 600 s; extra chains from the earlier starts
        // would have raised the count above 2.
        run(CEvent::INTERVAL_MS);
        QCOMPARE(shown, 2);
        QVERIFY(CEvent::isArmed());
    }

    // At the table nothing drops down, and the next step comes 300 s later.
    void notAtTheTable()
    {
        auto *table = new Table;
        V::tableView = table;
        V::currentView = "TableView";
        CEvent::startShowEventAtTop();
        run(CEvent::INTERVAL_MS + 1000);
        QCOMPARE(shown, 0);
        QVERIFY(CEvent::isArmed());
        V::tableView = nullptr;
        delete table;
        // Back on a screen of the lobby.
        V::currentViewControl = screen;
        V::currentView = "RoomsView";
        // From 301 s to exactly 600 s: the step skipped at the table still set the next one 300 s
        // on.
        run(CEvent::INTERVAL_MS - 1000);
        QCOMPARE(shown, 1);
    }

    void emptyListStops()
    {
        CEvent::startShowEventAtTop();
        // Emptied after the start, so the chain finds out at its own step, and that step ends it.
        CData::eventList = {};
        run(CEvent::INTERVAL_MS + 1000);
        QVERIFY(!CEvent::isArmed());
        CData::eventList = {kEvent};
        run(2 * CEvent::INTERVAL_MS);
        QCOMPARE(shown, 0);
        CEvent::startShowEventAtTop();
        QVERIFY(CEvent::isArmed());
        run(CEvent::INTERVAL_MS + 1000);
        QCOMPARE(shown, 1);
    }

    // As wide as the screen; in from 100 px above, 0.6 s down, 5 s, 0.6 s up, gone.
    void bannerShapeAndSlide()
    {
        // Shown directly, without the chain; with one event in the list the random pick is fixed.
        CEvent::showRandomEventAtTop();
        QCOMPARE(banners().size(), 1);
        BasicGroup *banner = banners().first();
        const qreal r = CData::ratio;
        QCOMPARE(banner->width(), 1280.0);
        QCOMPARE(banner->y(), -CEvent::OFFSET);
        auto *frame = findDisplay<Box>(banner);
        QCOMPARE(frame->fillColor(), 0xD5D8DEu);
        QCOMPARE(frame->strokeColor(), 0x391301u);
        QCOMPARE(frame->strokeWeight(), 2.0);
        QCOMPARE(frame->radiusX(), 10.0);
        auto *title = findDisplay<Label>(banner, "title");
        QCOMPARE(title->text(), kEvent["title"].toString());
        QCOMPARE(title->fontSize(), 18 * r);
        QCOMPARE(title->pos(), QPointF(12, 10));
        // The label fills what the paddings and the close picture leave: at ratio 1 that is 1280 -
        // 24 - 32 = 1224.
        QCOMPARE(title->width(), 1280 - 12 - 12 - 32 * r);
        QCOMPARE(banner->height(), 10 + title->height() + 6);
        auto *close = findDisplay<Picture>(banner, "close");
        QCOMPARE(close->width(), 32 * r);
        QCOMPARE(close->x() + close->width(), 1280.0 - 5);
        QCOMPARE(close->y() + close->height() / 2, banner->height() / 2);
        // Tweens end on an animation frame.
        Clock::advance(CEvent::SLIDE_MS + 40);
        QCOMPARE(banner->y(), 0.0);
        // 640 + 4940 = 5580 ms since the banner appeared, 20 ms before the stay ends at 5600. The
        // next advance reaches 6220, past the end of the slide up at 6200.
        Clock::advance(CEvent::STAY_MS - 60);
        QCOMPARE(banner->y(), 0.0);
        Clock::advance(CEvent::SLIDE_MS + 40);
        QVERIFY(banners().isEmpty());
    }

    void bannerTaps()
    {
        CEvent::showRandomEventAtTop();
        BasicGroup *banner = banners().first();
        Clock::advance(CEvent::SLIDE_MS + 20);
        clickItem(stage->stage.get(), findDisplay<Label>(banner, "title"));
        auto *dialog = qobject_cast<Dialog *>(CPopUp::topPopUp());
        QVERIFY(dialog);
        QCOMPARE(dialog->message(), kEvent["info"].toString());
        QCOMPARE(dialog->title(), QString("Thông báo"));
        CPopUp::removeAllPopUp();
        clickItem(stage->stage.get(), findDisplay<Picture>(banner, "close"));
        // Closing just hides the banner; it stays a child of the screen until its normal run ends.
        QVERIFY(!banner->isVisible());
        QCOMPARE(banners().size(), 1);
        Clock::advance(CEvent::STAY_MS + CEvent::SLIDE_MS);
        QVERIFY(banners().isEmpty());
    }

    // The screen that holds a banner goes: the banner goes with it, the chain goes on.
    void screenGoesFirst()
    {
        CEvent::startShowEventAtTop();
        run(CEvent::INTERVAL_MS + 1000);
        QCOMPARE(shown, 1);
        delete screen;
        // The banner had been up for about 1 s. This goes past the times its stay and slide up
        // would have ended, so whatever is left of its run must cope with it being gone.
        Clock::advance(CEvent::STAY_MS + 2 * CEvent::SLIDE_MS);
        QVERIFY(CEvent::isArmed());
    }

    // Makes a picture to look at and checks nothing; the event has a title but no code or info.
    void look()
    {
        CData::eventList = {QJsonObject{{"title", "Nạp thẻ x2 cả tuần: nhận gấp đôi Bảo"}}};
        auto *bg = new Box;
        bg->setFillColor(0x0C3F22);
        bg->fillParent();
        screen->addChildAt(bg, 0);
        CEvent::showRandomEventAtTop();
        Clock::advance(CEvent::SLIDE_MS + 20);
        saveShot(stage->stage.get(), "events-drop-down-banner", QRect(0, 0, 1280, 160));
    }
};

QTEST_MAIN(TestCEvent)
#include "tst_cevent.moc"
