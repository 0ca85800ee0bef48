// The seat widget: drawing a player, masks, VIP, avatars, score, the
// winner's frame, the pile list and the clocks it carries.
#include "StageTest.h"

#include "Assets.h"
#include "Config.h"
#include "V.h"
#include "base/PersistentStore.h"
#include "components/BorderedLabel.h"
#include "components/UserWaitingSpinEclipse.h"
#include "components/UserWaitingTimer.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/StageEvent.h"
#include "views/table/Table.h"
#include "views/table/UserPlaying.h"
#include "views/user/UserShortInformation.h"

#include <QtTest>

namespace {
// Makes a player record with the plain values a seat needs and no mask. Keys in extra overwrite
// the defaults, which lets a test replace even the id, as with the number 1234 below.
QJsonObject player(const QString &id, const QString &name, qint64 coins, const QJsonObject &extra = {})
{
    QJsonObject p{{"id", id}, {"n", name}, {"av", ""}, {"c", coins}, {"status", 0}, {"status_roi_ban", 0}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        p.insert(it.key(), it.value());
    return p;
}

// Returns 0 when there is no picture. That is a transparent pixel, so it can't equal the opaque
// colours the tests compare with.
QRgb centreOf(const Picture *p)
{
    const QImage img = p->source().toImage();
    return img.isNull() ? 0 : img.pixel(img.width() / 2, img.height() / 2);
}
} // namespace

// Every test gets a new manual clock and a new 1280 by 720 stage. Avatar requests are caught and
// held in a list, so a test decides when each picture arrives, in which order, and whether the
// load fails.
class TestUserPlaying : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualTime> time;
    std::unique_ptr<StageFixture> stage;
    QTemporaryDir dir;
    // A caught avatar request: the address asked for and the callback that delivers its result.
    struct Fetch
    {
        QString url;
        Assets::FetchDone done;
    };
    // Requests not yet answered, oldest first. Tests take an entry out as they answer it, so the
    // size tells how many new requests a step has made.
    QList<Fetch> fetches;

    // Puts an empty seat on the stage, without a record. It is on the display tree from the start,
    // since tests check its visibility and its children.
    UserPlaying *seat()
    {
        auto *s = new UserPlaying;
        s->setPos(100, 100);
        (*stage)->appRoot()->addChild(s);
        return s;
    }

private slots:
    void initTestCase()
    {
        // Moves the store into the temporary directory before anything else is done, so the run
        // doesn't write to the user's own store.
        PersistentStore::setLocation(dir.filePath("store.json"));
        Assets::resetBlockedAvatars();
    }
    void init()
    {
        // The clock is put in place before the stage that runs on it, and cleanup() takes them
        // down the other way round.
        time = std::make_unique<ManualTime>();
        stage = std::make_unique<StageFixture>(1280, 720);
        fetches.clear();
        // Nothing is loaded here; the request waits in the list until a test calls done. The
        // lambda holds this object, so cleanup() takes it out again.
        Assets::setFetcher([this](const QString &url, QObject *, Assets::FetchDone done) {
            fetches.append({url, std::move(done)});
        });
        Config::REMOTE_CONFIG = {};
        // The uid "me" decides which record counts as the player's own. The 500 coins are a
        // starting value that shows whether a record has overwritten them.
        CData::userHandshakeData = {{"uid", "me"}, {"cc", 500}};
    }
    void cleanup()
    {
        Assets::setFetcher(nullptr);
        // The table made in a test stands on the stage, so the global pointer is let go before the
        // stage is destroyed.
        V::tableView.clear();
        stage.reset();
        time.reset();
        Config::REMOTE_CONFIG = {};
        CData::userHandshakeData = {};
    }

    void children()
    {
        UserPlaying *s = seat();
        const qreal r = CData::ratio;
        QCOMPARE(s->width(), 90 * r);
        QCOMPARE(s->height(), 90 * r);
        QVERIFY(s->isVisible());
        const QList<DisplayObject *> kids = s->displayChildren();
        // Six is the bare seat, and other tests count from it: a mask adds two children, a VIP
        // label or a score one each. The order is the drawing order, with the clocks on top.
        QCOMPARE(kids.size(), 6);
        auto *bg = qobject_cast<Box *>(kids.at(0));
        QVERIFY(bg);
        QCOMPARE(bg->fillColor(), 0xFFFFFFu);
        QCOMPARE(bg->fillAlpha(), 0.1);
        QCOMPARE(bg->size(), s->size());
        QCOMPARE(kids.at(1), s->userName);
        QCOMPARE(kids.at(2), s->userAvatar);
        QCOMPARE(kids.at(3), s->userCoin);
        QCOMPARE(kids.at(4), s->userWaitingSpin());
        QCOMPARE(kids.at(5), s->userWaitingTimer);
        // The 50 unit avatar sits in the middle of the 90 unit seat: 20 + 50 + 20. That leaves 20
        // units above it for the name and puts the coins at 70, right under the picture.
        QCOMPARE(s->userAvatar->pos(), QPointF(20 * r, 20 * r));
        QCOMPARE(s->userAvatar->size(), QSizeF(50 * r, 50 * r));
        QCOMPARE(s->userCoin->y(), 70 * r);
        QCOMPARE(s->userName->height(), 20 * r);
        QCOMPARE(s->userName->width(), 90 * r);
        QCOMPARE(s->userName->color(), 0xFFFF00u);
        QCOMPARE(s->userWaitingSpin()->pos(), QPointF(0, 0));
        QVERIFY(!s->userWaitingSpin()->isVisible());
        QVERIFY(!s->userWaitingTimer->isVisible());
    }

    void masks_data()
    {
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<QJsonValue>("left");
        QTest::addColumn<QString>("mask");
        QTest::newRow("penalised and gone") << QJsonValue(1) << QJsonValue(5) << "BỊ BÁO\nĐÃ RỜI";
        QTest::newRow("penalised") << QJsonValue(1) << QJsonValue(0) << "BỊ BÁO";
        // Statuses may come as text; "5" must count just like the number 5.
        QTest::newRow("gone, as text") << QJsonValue("0") << QJsonValue("5") << "ĐÃ RỜI";
        QTest::newRow("neither") << QJsonValue(0) << QJsonValue(0) << "";
        // Only status 1 and status_roi_ban 5 give a mask. Other values, even non-zero ones, leave
        // the seat plain.
        QTest::newRow("other statuses") << QJsonValue(3) << QJsonValue(2) << "";
    }
    void masks()
    {
        QFETCH(QJsonValue, status);
        QFETCH(QJsonValue, left);
        QFETCH(QString, mask);
        UserPlaying *s = seat();
        s->renderInfo(player("p2", "Lan", 1000, {{"status", status}, {"status_roi_ban", left}}));
        QCOMPARE(s->hasMask(), !mask.isEmpty());
        QCOMPARE(s->maskText(), mask);
        if (!mask.isEmpty()) {
            QCOMPARE(s->maskColour(), 0xFFFF00u);
            // Rectangle and label on top.
            const QList<DisplayObject *> kids = s->displayChildren();
            QCOMPARE(qobject_cast<Label *>(kids.last())->text(), mask);
            // The half-clear rectangle lies just under its label and above everything else, so it
            // dims the clocks as well as the avatar.
            QCOMPARE(qobject_cast<Box *>(kids.at(kids.size() - 2))->fillAlpha(), 0.4);
        }
        // The same seat drawn from a record with normal statuses has none.
        s->renderInfo(player("p2", "Lan", 1000));
        QVERIFY(!s->hasMask());
        // Back to six: both parts of the mask are gone, not merely hidden.
        QCOMPARE(s->displayChildren().size(), 6);
    }

    void maskChangesAndShowsHiddenSeat()
    {
        UserPlaying *s = seat();
        s->setVisible(false);
        s->setMask(true);
        // Setting a mask brings a hidden seat back into view, so a caller doesn't have to show the
        // seat first.
        QVERIFY(s->isVisible());
        QCOMPARE(s->maskText(), QString("BỊ BÁO"));
        s->setMask(true, "kqt\n12 điểm", 0x00FF00);
        QCOMPARE(s->maskText(), QString("kqt\n12 điểm"));
        QCOMPARE(s->maskColour(), 0x00FF00u);
        // Six children plus one rectangle and one label. A second mask that was laid over the
        // first would make it ten.
        QCOMPARE(s->displayChildren().size(), 8);
        s->setMask(false);
        // Taking off a mask that is already gone changes nothing.
        s->setMask(false);
        QCOMPARE(s->displayChildren().size(), 6);
    }

    // setInVisible: mask gone, seat hidden, score and clock kept.
    void setInVisibleKeepsScore()
    {
        UserPlaying *s = seat();
        s->renderInfo(player("p2", "Lan", 1000, {{"status", 1}}));
        s->showScore("+12");
        s->startUserWaitingTimer(10);
        s->setInVisible();
        QVERIFY(!s->isVisible());
        QVERIFY(!s->hasMask());
        QVERIFY(s->scoreLabel());
        QCOMPARE(s->scoreLabel()->label->text(), QString("+12"));
        // Hiding the seat doesn't stop its clock, nor does it clear the player's id. Whoever frees
        // a seat for good has to do both separately.
        QVERIFY(s->userWaitingTimer->isRunning());
        QCOMPARE(s->user_id, QString("p2"));
    }

    // The own record writes the player's coins and refreshes the strip;
    // another account's never does.
    void ownRecordRefreshesStrip()
    {
        auto *table = new Table;
        (*stage)->appRoot()->addChild(table);
        // The strip with the player's coins belongs to the table, and the seat reaches it through
        // this global, so it must be set before the own record is drawn.
        V::tableView = table;
        UserPlaying *s = seat();
        s->renderInfo(player("p9", "Khách", 77000));
        // "p9" is not the handshake's uid, so the 77.000 appear on the seat only and the player's
        // coins stay at 500.
        QCOMPARE(CData::userHandshakeData.value("cc").toInteger(), 500);
        QCOMPARE(s->userCoin->text(), QString("77.000"));
        s->renderInfo(player("me", "Tôi", 1234567));
        QCOMPARE(CData::userHandshakeData.value("cc").toInteger(), 1234567);
        QCOMPARE(s->userCoin->text(), QString("1.234.567"));
        QCOMPARE(table->userShortInformation()->userCoin->text(), QString("1.234.567"));
        QCOMPARE(s->userName->text(), QString("Tôi"));
        QCOMPARE(s->userName->plainToolTip(), QString("Tôi"));
        QCOMPARE(s->user_id, QString("me"));
        // Sets the shown text alone. The handshake check further down still finds 1234567 after
        // this.
        s->setUserCoinText("9");
        QCOMPARE(s->userCoin->text(), QString("9"));
        // A name that looks like markup shows as written.
        s->renderInfo(player("p9", "<b>Khách</b>", 1));
        QCOMPARE(s->userName->text(), QString("<b>Khách</b>"));
        // Qt shows tool tips as rich text when they look like markup, so the name has to be
        // escaped there, while the label's own text keeps it unchanged.
        QVERIFY(s->userName->toolTip().contains("&lt;b&gt;Khách&lt;/b&gt;"));
        QCOMPARE(CData::userHandshakeData.value("cc").toInteger(), 1234567);
        // A number id reads as its digits.
        s->renderInfo(player("x", "Số", 1, {{"id", 1234}}));
        // QJsonValue::toString() gives an empty string for a number, so a plain conversion would
        // lose this id.
        QCOMPARE(s->user_id, QString("1234"));
    }

    void vipLabel_data()
    {
        QTest::addColumn<QJsonValue>("enabled");
        QTest::addColumn<bool>("shown");
        QTest::newRow("switch on") << QJsonValue(true) << true;
        QTest::newRow("switch 1") << QJsonValue(1) << true;
        QTest::newRow("switch off") << QJsonValue(false) << false;
        // A null value stands for a missing key: the test turns it into an empty configuration.
        QTest::newRow("no switch") << QJsonValue() << false;
    }
    void vipLabel()
    {
        QFETCH(QJsonValue, enabled);
        QFETCH(bool, shown);
        UserPlaying *s = seat();
        // The label is first drawn with the switch on. The rows with the switch off thus check
        // that an existing label is removed, not just that none is made.
        Config::REMOTE_CONFIG = {{"vip_enable", true}};
        // Drawn earlier while the switch was on.
        s->renderInfo(player("p2", "Lan", 1, {{"vip", QJsonObject{{"c", 3}}}}));
        QVERIFY(s->vipLabel());
        Config::REMOTE_CONFIG = enabled.isNull() ? QJsonObject{} : QJsonObject{{"vip_enable", enabled}};
        s->renderInfo(player("p2", "Lan", 1, {{"vip", QJsonObject{{"c", 4}}}}));
        QCOMPARE(s->vipLabel() != nullptr, shown);
        if (shown) {
            QCOMPARE(s->vipLabel()->text(), QString("4"));
            // The fifth child, under the clocks.
            QCOMPARE(s->displayChildren().at(4), s->vipLabel());
            // The label is aligned to the seat's right edge, so its x depends on its width.
            QCOMPARE(s->vipLabel()->x() + s->vipLabel()->width(), s->width());
            QCOMPARE(s->vipLabel()->height(), 10 * CData::ratio);
            // A record without VIP drops it.
            s->renderInfo(player("p2", "Lan", 1));
            QVERIFY(!s->vipLabel());
        }
        // Without the label the count is six again; with it, seven. A redraw must not leave an old
        // label behind.
        QCOMPARE(s->displayChildren().size(), 6 + (s->vipLabel() ? 1 : 0));
    }

    void avatars()
    {
        // The two stock pictures are told apart by cacheKey(), which is equal for copies of one
        // pixmap, so no pixels have to be compared.
        const QPixmap fallback = Assets::getTexture("avatar");
        const QPixmap blockedPicture = Assets::getTexture("avatar_blocked");
        UserPlaying *s = seat();
        s->renderInfo(player("p2", "Lan", 1, {{"av", "http://127.0.0.1:1/lan.png"}}));
        // The default picture is shown as soon as the record is drawn and stays until the request
        // is answered.
        QCOMPARE(s->userAvatar->source().cacheKey(), fallback.cacheKey());
        QCOMPARE(fetches.size(), 1);
        fetches.takeFirst().done(true, solidPng(Qt::red));
        QCOMPARE(centreOf(s->userAvatar), QColor(Qt::red).rgb());
        // The same record again keeps the picture and asks nothing.
        s->renderInfo(player("p2", "Lan", 1, {{"av", "http://127.0.0.1:1/lan.png"}}));
        QCOMPARE(centreOf(s->userAvatar), QColor(Qt::red).rgb());
        // An unchanged address is not asked for again, so redrawing a seat on each update costs no
        // request and causes no flicker back to the default.
        QCOMPARE(fetches.size(), 0);

        // A failed load leaves the default.
        s->setUserAvatarUrl("http://127.0.0.1:1/broken.png");
        QCOMPARE(s->userAvatar->source().cacheKey(), fallback.cacheKey());
        fetches.takeFirst().done(false, {});
        QCOMPARE(s->userAvatar->source().cacheKey(), fallback.cacheKey());

        // A blocked address loads nothing.
        Assets::blockAvatar("http://127.0.0.1:1/rude.png");
        s->renderInfo(player("p3", "Tuấn", 1, {{"av", "http://127.0.0.1:1/rude.png"}}));
        QCOMPARE(s->userAvatar->source().cacheKey(), blockedPicture.cacheKey());
        QCOMPARE(fetches.size(), 0);
        Assets::unBlockAvatar("http://127.0.0.1:1/rude.png");
        // The address is the same one the seat already has, yet once it is unblocked it must be
        // asked for. The rule that a repeated address asks nothing holds only for one that was not
        // blocked.
        s->setUserAvatarUrl("http://127.0.0.1:1/rude.png");
        QCOMPARE(s->avatarUrl(), QString("http://127.0.0.1:1/rude.png"));
        QCOMPARE(fetches.size(), 1);

        s->cleanup();
        // cleanup() takes the picture away altogether instead of going back to the default.
        QVERIFY(!s->userAvatar->hasSource());
    }

    // The seat changes hands before the previous player's picture arrives:
    // that picture is dropped.
    void staleAvatarDropped()
    {
        UserPlaying *s = seat();
        s->renderInfo(player("p2", "Lan", 1, {{"av", "http://127.0.0.1:1/lan.png"}}));
        s->renderInfo(player("p3", "Tuấn", 1, {{"av", "http://127.0.0.1:1/tuan.png"}}));
        // Both requests are out at once: changing the player doesn't withdraw the first one, so
        // its answer can still come.
        QCOMPARE(fetches.size(), 2);
        Fetch lan = fetches.takeFirst(), tuan = fetches.takeFirst();
        // Answered in the reverse order. If the last answer simply won, Lan's red picture would
        // end up on Tuấn's seat.
        tuan.done(true, solidPng(Qt::blue));
        lan.done(true, solidPng(Qt::red));
        QCOMPARE(centreOf(s->userAvatar), QColor(Qt::blue).rgb());
        // And to an empty avatar: the late picture is not shown either.
        s->renderInfo(player("p4", "Mai", 1, {{"av", "http://127.0.0.1:1/mai.png"}}));
        s->renderInfo(player("p5", "Hoa", 1));
        // "p5" has no avatar and asks for nothing, so the one request left is Mai's. Its answer
        // must be dropped although no newer request has replaced it.
        fetches.takeFirst().done(true, solidPng(Qt::green));
        QCOMPARE(s->userAvatar->source().cacheKey(), Assets::getTexture("avatar").cacheKey());
    }

    void scoreLabel()
    {
        UserPlaying *s = seat();
        // Hiding a score that was not shown does nothing.
        s->hideScore();
        s->showScore("0");
        BorderedLabel *box = s->scoreLabel();
        // A score of "0" is still a score and gets its label.
        QVERIFY(box);
        QCOMPARE(box->x(), 0.0);
        QCOMPARE(box->label->color(), 0x2BA404u);
        s->showScore("-30");
        // The second score reuses the label and changes its text, so pointers to it stay good
        // until hideScore().
        QCOMPARE(s->scoreLabel(), box);
        QCOMPARE(box->label->text(), QString("-30"));
        QCOMPARE(s->displayChildren().last(), box);
        s->hideScore();
        QVERIFY(!s->scoreLabel());
        QCOMPARE(s->displayChildren().size(), 6);
    }

    // Thirteen blinks with pauses: 9.5 s, then the frame is gone; a second
    // call runs a frame of its own.
    void winFrame()
    {
        UserPlaying *s = seat();
        const qreal r = CData::ratio;
        s->setWinBlink();
        QCOMPARE(s->winFrames().size(), 1);
        Box *frame = s->winFrames().first();
        // The frame stands 3 units outside the seat on every side, which makes it 6 units wider.
        QCOMPARE(frame->pos(), QPointF(-3 * r, -3 * r));
        QCOMPARE(frame->width(), s->width() + 6 * r);
        QCOMPARE(frame->strokeColor(), 0xC1272Du);
        QVERIFY(!frame->isFilled());
        Clock::advance(125);
        // An eighth of a second in, the frame is already fading, so the blink is a gradual change
        // of alpha.
        QVERIFY(frame->alpha() < 0.7);
        Clock::advance(4000);
        s->setWinBlink();
        QCOMPARE(s->winFrames().size(), 2);
        // Brings the clock to 9400 ms, just before the first frame ends at 9500. The second began
        // at 4125 and ends at 13625: at 9600 one is left, and at 13700 none.
        Clock::advance(9400 - 4125);
        QCOMPARE(s->winFrames().size(), 2);
        Clock::advance(200);
        QCOMPARE(s->winFrames().size(), 1);
        Clock::advance(4100);
        QCOMPARE(s->winFrames().size(), 0);
    }

    void pileList()
    {
        UserPlaying *s = seat();
        s->pushToCardListLeft({"05_1", 3, "p2"});
        s->pushToCardListLeft({"07_2", 4, "p3"});
        s->pushToCardListLeft({"05_1", 9, "p4"});
        // Takes out the first entry with this card and no other. From 05_1 (p2), 07_2 (p3), 05_1
        // (p4) the list becomes 07_2 (p3), 05_1 (p4).
        s->removeFromCardListLeft("05_1");
        QCOMPARE(s->cll.size(), 2);
        QCOMPARE(s->cll.at(0).card_id, QString("07_2"));
        QCOMPARE(s->cll.at(1).uid, QString("p4"));
        // A card that is not in the list leaves it as it was.
        s->removeFromCardListLeft("13_4");
        QCOMPARE(s->cll.size(), 2);
        s->cle << UserPlaying::PileEntry{"09_1", 1, "p2"};
        s->dovoList << QStringList{"01_1", "01_2", "01_3"};
        s->validLeftCount = 3;
        s->resetCardListEatLeft();
        QVERIFY(s->cll.isEmpty() && s->cle.isEmpty() && s->dovoList.isEmpty());
        // The count goes back to -1, not 0, so code that reads it must be ready for a negative
        // value.
        QCOMPARE(s->validLeftCount, -1);
    }

    // The clock operations reach the seat's own clock and ring.
    void clocks()
    {
        UserPlaying *s = seat();
        int ended = 0, heard = 0;
        // A second listener next to the callback given to startUserWaitingTimer(), to show that
        // the two are separate: removing this one leaves the callback in place.
        const int listener = s->userWaitingTimer->addEventListener(UserWaitingTimer::TIMER_COMPLETED,
                                                                   [&heard](StageEvent &) { ++heard; });
        s->startUserWaitingTimer(3, [&ended] { ++ended; });
        QCOMPARE(s->userWaitingTimer->timeSecondLabel->text(), QString("3"));
        s->removeTimerCompletedEvent(listener);
        // Removing the same listener twice is allowed and touches nothing else.
        s->removeTimerCompletedEvent(listener);
        // One second past the end of the 3 s clock, so a callback that fired again would be
        // counted.
        Clock::advance(4000);
        QCOMPARE(ended, 1);
        QCOMPARE(heard, 0);
        s->startUserWaitingTimer(10, [&ended] { ++ended; });
        s->stopUserWaitingTimer();
        // Runs past the 10 s the stopped clock had. The count stays at 1, so stopping also drops
        // the callback.
        Clock::advance(12000);
        QCOMPARE(ended, 1);

        int spun = 0;
        s->startUserWaitingSpin(5, [&spun] { ++spun; });
        QVERIFY(s->userWaitingSpin()->isVisible());
        // Two seconds past the ring's 5 s; its callback has run once. The ring is hidden after the
        // explicit stop below.
        Clock::advance(7000);
        QCOMPARE(spun, 1);
        s->stopUserWaitingSpin();
        QVERIFY(!s->userWaitingSpin()->isVisible());
    }

    // Makes pictures for looking at and compares nothing. It draws seven seats, covering VIP, the
    // masks, the winner, a score and the clocks, once for each screen size.
    void looks()
    {
        for (const LookScreen &sc : TABLE_LOOK_SCREENS) {
            // The old stage goes first. Assigning the new one directly would build it while the
            // old one still existed, and two stages would be alive together.
            stage.reset();
            stage = std::make_unique<StageFixture>(sc.w, sc.h);
            // Read again for each screen, after its stage is built, so that the positions follow
            // the scale of that screen.
            const qreal r = CData::ratio;
            Config::REMOTE_CONFIG = {{"vip_enable", true}};
            addCloth(stage->stage.get());
            auto place = [&](int i, const QJsonObject &record) {
                auto *s = new UserPlaying;
                // Four seats to a row, 160 units apart, rows 110 apart. Seat 5 is in column 1 of
                // row 1, at 170, 120.
                s->setPos((10 + (i % 4) * 160) * r, (10 + (i / 4) * 110) * r);
                (*stage)->appRoot()->addChild(s);
                s->renderInfo(record);
                return s;
            };
            place(0, player("a", "Nguyễn Văn An", 1250000, {{"vip", QJsonObject{{"c", 5}}}}));
            place(1, player("b", "Bình", 40000, {{"status", 1}}));
            place(2, player("c", "Chi", 3000, {{"status_roi_ban", 5}}));
            place(3, player("d", "Dũng", 800, {{"status", 1}, {"status_roi_ban", 5}}));
            UserPlaying *win = place(4, player("e", "Em", 99000));
            win->setMask(true, "Ù", 0x00FF00);
            win->setWinBlink();
            UserPlaying *score = place(5, player("f", "Phương", 120));
            score->showScore("+24");
            UserPlaying *clocked = place(6, player("g", "Giang", 52000));
            clocked->userWaitingTimer->setRight(-50 * r);
            clocked->startUserWaitingTimer(29);
            clocked->startUserWaitingSpin(30);
            // Three seconds in, the winner's frame is still blinking (it lasts 9.5 s), and the 29
            // s clock and the 30 s ring are both part way round.
            Clock::advance(3000);
            // The cut-out holds the whole grid: the last column ends at 10 + 3 * 160 + 90 = 580
            // units and the second row at 10 + 110 + 90 = 210.
            saveShot(stage->stage.get(), QString("table-seats-%1").arg(sc.name),
                     QRect(0, 0, int(650 * r), int(220 * r)));
        }
    }
};

QTEST_MAIN(TestUserPlaying)
#include "tst_userplaying.moc"
