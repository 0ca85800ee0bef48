// Cards: sizes, pictures, seat anchors and resting places, notices and
// frames, waiting for a card to land.
#include "StageTest.h"

#include "Assets.h"
#include "V.h"
#include "components/FindableGroup.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/ScaledPictures.h"
#include "views/table/CardGeometry.h"
#include "views/table/OpenCardGroup.h"
#include "views/table/Table.h"
#include "views/table/UserPlaying.h"

#include <QtTest>

namespace {
// The seats' top-left corners as the table lays them out.
std::array<QPointF, 4> seatPlaces(qreal w, qreal h, qreal r)
{
    // Seats are squares of side 90 * r set 3 * r from their edge, listed bottom, right, top, left
    // to match the seat indexes. At 800 x 480, where r is about 1.0025, the bottom seat starts
    // near (354.9, 386.8).
    return {QPointF((w - 90 * r) / 2, h - 93 * r), QPointF(w - 93 * r, (h - 90 * r) / 2),
            QPointF((w - 90 * r) / 2, 3 * r), QPointF(3 * r, (h - 90 * r) / 2)};
}
} // namespace

// Every test runs on a fresh stage with a hand-driven clock: nothing timed by Clock moves until
// Clock::advance() is called, so movements and waits can be checked at exact moments. Card sizes
// and V::tableView are shared by all cards and must be set before cards or places are worked out.
class TestOpenCardGroup : public QObject
{
    Q_OBJECT

    std::unique_ptr<ManualTime> time;
    // Declared after the clock, so it is destroyed before it if the fixture itself goes; cleanup()
    // keeps the same order.
    std::unique_ptr<StageFixture> stage;
    // Does not own the table; it turns null by itself once the table is deleted.
    QPointer<Table> table;

    // A table whose seats carry their anchors.
    void tableWithAnchors()
    {
        table = new Table;
        (*stage)->appRoot()->addChild(table);
        // getCalculatedPosition() is static and finds the seats through this global; without it
        // every place comes out as (0, 0).
        V::tableView = table;
        const qreal r = CData::ratio;
        const auto anchors = CardGeometry::seatAnchors(CData::screenWidth, CData::screenHeight, r,
                                                       seatPlaces(CData::screenWidth, CData::screenHeight, r), 90 * r,
                                                       CardGeometry::sizes());
        for (int i = 0; i < 4; ++i) {
            // Only the two anchors that resting places are built from are copied; leftStart is
            // checked in seatAnchors() alone.
            UserPlaying *seat = table->getUserByIndex(i);
            seat->positionLeftX = anchors[i].left.x();
            seat->positionLeftY = anchors[i].left.y();
            seat->positionEatX = anchors[i].eat.x();
            seat->positionEatY = anchors[i].eat.y();
        }
    }

private slots:
    void init()
    {
        // The clock is replaced before the stage exists, so whatever the stage starts already runs
        // on the manual time.
        time = std::make_unique<ManualTime>();
        stage = std::make_unique<StageFixture>(800, 480);
        // The sizes are static and sizes() changes them, so they are set back to this stage's
        // ratio before each test.
        CardGeometry::setSizes(CardGeometry::sizesFor(CData::ratio));
    }
    void cleanup()
    {
        // Cleared first, so the global no longer names a table while the stage is taken down.
        V::tableView.clear();
        stage.reset();
        time.reset();
    }

    void sizes_data()
    {
        QTest::addColumn<qreal>("r");
        QTest::addColumn<QList<int>>("expected"); // card w, h, own w, h
        QTest::newRow("r 1.5") << 1.5 << QList<int>{87, 120, 108, 150};
        QTest::newRow("800 x 480") << (480.0 / 360) / 1.33 << QList<int>{58, 80, 72, 100};
        // Here r is about 1.504, yet the result equals the row for 1.5: sizes are whole pixels,
        // and so small a difference is lost.
        QTest::newRow("1280 x 720") << (720.0 / 360) / 1.33 << QList<int>{87, 120, 108, 150};
    }
    void sizes()
    {
        QFETCH(qreal, r);
        QFETCH(QList<int>, expected);
        const CardGeometry::Sizes s = CardGeometry::sizesFor(r);
        QCOMPARE((QList<int>{s.cardWidth, s.cardHeight, s.myCardWidth, s.myCardHeight}), expected);
        // Set before the two cards are made, because their size comes from the shared values. The
        // second argument of the constructor picks the hand's larger size.
        CardGeometry::setSizes(s);
        OpenCardGroup cloth("13_4", false), mine("13_4", true);
        QCOMPARE(cloth.size(), QSizeF(s.cardWidth, s.cardHeight));
        QCOMPARE(mine.size(), QSizeF(s.myCardWidth, s.myCardHeight));
    }

    void faceAndNames()
    {
        OpenCardGroup card("13_4", false);
        // Equal cache keys mean that the card uses the shared picture itself and not a copy of it.
        QCOMPARE(card.cardImage->source().cacheKey(), Assets::getTexture("card200_13_4").cacheKey());
        QCOMPARE(card.cardImage->size(), card.size());
        QCOMPARE(CardGeometry::toOpenCardId("13_4"), QString("cardid_13_4"));
        QCOMPARE(CardGeometry::rankOf("07_3"), QString("07"));
        // A seat of -1 means the card has not landed yet. The waits further down depend on this
        // starting value, as 0 is already a real seat.
        QCOMPARE(card.positionUserIndex, -1);
        QCOMPARE(card.positionUserType, -1);
        QCOMPARE(card.positionIndex, 0);
        QVERIFY(!card.originPoint);
        // The shared face stays usable after one card lets it go.
        card.cleanup();
        QVERIFY(!Assets::getTexture("card200_13_4").isNull());
    }

    // The anchors of each seat at 800 x 480.
    void seatAnchors_data()
    {
        QTest::addColumn<int>("seat");
        QTest::addColumn<QPointF>("leftStart");
        QTest::addColumn<QPointF>("left");
        QTest::addColumn<QPointF>("eat");
        const qreal w = 800, h = 480, r = (480.0 / 360) / 1.33, cw = 58, ch = 80, mh = 100, sw = 90 * r;
        const auto s = seatPlaces(w, h, r);
        // For the bottom seat, left works out near (550.4, 297.0): 400 + 150 * r across, and one
        // card height plus 3 * r above the hand's top edge. Only this seat starts its cards from
        // the middle of the hand; the others start from their own corner.
        QTest::newRow("bottom") << 0 << QPointF(w / 2, h - mh) << QPointF(w / 2 + 150 * r, h - mh - ch - 3 * r)
                                << QPointF(s[0].x() + sw + 2 * r, s[0].y() + (sw - ch) / 2);
        // Taken cards of the side seats lie above the seat, with a gap of 20 * r; those of the top
        // and bottom seats lie to its right.
        QTest::newRow("right") << 1 << s[1] << QPointF(w / 2 + 150 * r, mh + 3 * r)
                               << QPointF(s[1].x() + (sw - cw) / 2, s[1].y() - ch - 20 * r);
        QTest::newRow("top") << 2 << s[2] << QPointF(w / 2 - 150 * r - cw - 80 * r, mh + 3 * r)
                             << QPointF(s[2].x() + sw + 2 * r, (sw - ch) / 2);
        QTest::newRow("left") << 3 << s[3] << QPointF(w / 2 - 150 * r - cw - 80 * r, h - mh - ch - 3 * r)
                              << QPointF((sw - cw) / 2, s[3].y() - ch - 20 * r);
    }
    void seatAnchors()
    {
        QFETCH(int, seat);
        QFETCH(QPointF, leftStart);
        QFETCH(QPointF, left);
        QFETCH(QPointF, eat);
        const qreal r = CData::ratio;
        const auto a =
            CardGeometry::seatAnchors(800, 480, r, seatPlaces(800, 480, r), 90 * r, CardGeometry::sizesFor(r));
        QCOMPARE(a[seat].leftStart, leftStart);
        QCOMPARE(a[seat].left, left);
        QCOMPARE(a[seat].eat, eat);
    }

    void restingPlaces()
    {
        tableWithAnchors();
        // Cards in a row overlap, each a third of a card width further on: with a width of 58 that
        // is about 19.3, so index 2 lies about 38.7 from the anchor.
        const qreal step = CardGeometry::CARD_WIDTH / 3.0;
        const UserPlaying *right = table->getUserByIndex(1), *top = table->getUserByIndex(2);
        // Seat 1's third taken card goes down; seat 2's third discard goes right.
        QCOMPARE(OpenCardGroup::getCalculatedPosition(1, 2, 2),
                 QPointF(right->positionEatX, right->positionEatY + 2 * step));
        QCOMPARE(OpenCardGroup::getCalculatedPosition(2, 1, 2),
                 QPointF(top->positionLeftX + 2 * step, top->positionLeftY));
        QCOMPARE(OpenCardGroup::getCalculatedPosition(2, 2, 1), QPointF(top->positionEatX + step, top->positionEatY));
        QCOMPARE(OpenCardGroup::getCalculatedPosition(-1, 1, 2), QPointF());
        OpenCardGroup card("05_1", false);
        card.positionUserIndex = 1;
        card.positionUserType = 1;
        card.positionIndex = 3;
        // The card's own three fields lead to the same formula. Discards run to the right even at
        // a side seat; index 3 is exactly one card width along.
        QCOMPARE(card.getResetPosition(), QPointF(right->positionLeftX + 3 * step, right->positionLeftY));
        // With no table there are no anchors to ask, and the answer must be the origin rather than
        // a crash.
        V::tableView.clear();
        QCOMPARE(card.getResetPosition(), QPointF());
    }

    // A reposition of seat 1's taken row moves only the cards resting there.
    void repositionAtUser()
    {
        tableWithAnchors();
        auto *cloth = new FindableGroup;
        table->addChild(cloth);
        struct Place
        {
            int seat, type;
            bool moves;
        };
        // Only the first place matches both seat 1 and row 2. The next two each differ in one of
        // them, and the last has no seat, as a card still in flight.
        const Place places[] = {{1, 2, true}, {1, 1, false}, {2, 2, false}, {-1, 2, false}};
        QList<OpenCardGroup *> cards;
        for (const Place &p : places) {
            auto *c = new OpenCardGroup("09_" + QString::number(cards.size() + 1), false);
            c->positionUserIndex = p.seat;
            c->positionUserType = p.type;
            c->positionIndex = 1;
            // A start away from every resting place, so an unmoved card can be told from a moved
            // one.
            c->setPos(5, 5);
            cloth->addChild(c);
            cards << c;
        }
        // The call goes to all the cards: each decides for itself whether it rests in that row.
        for (OpenCardGroup *c : cards)
            c->resetPositionAtUser(1, 2);
        Clock::advance(1000);
        for (int i = 0; i < cards.size(); ++i) {
            const QPointF expected = places[i].moves ? OpenCardGroup::getCalculatedPosition(1, 2, 1) : QPointF(5, 5);
            QCOMPARE(cards[i]->pos(), expected);
        }
        // The card in flight lands later and then moves.
        cards[3]->positionUserIndex = 1;
        // The request made before this card had a seat is still waiting; it notices the seat and
        // completes the move within these 100 ms.
        Clock::advance(100);
        QCOMPARE(cards[3]->pos(), OpenCardGroup::getCalculatedPosition(1, 2, 1));
    }

    void notices()
    {
        const qreal r = CData::ratio;
        auto *card = new OpenCardGroup("10_2", true, {}, "Lá bốc");
        (*stage)->appRoot()->addChild(card);
        card->setPos(100, 100);
        QVERIFY(card->noticeLabel && card->noticeFrame);
        QCOMPARE(card->notice(), QString("Lá bốc"));
        card->showNotice("Lá ăn");
        const QList<DisplayObject *> kids = card->displayChildren();
        // Counts the frames among the children, since a second notice must replace the first frame
        // and not lay another over it.
        const int frames =
            int(std::count_if(kids.begin(), kids.end(), [](DisplayObject *d) { return qobject_cast<Box *>(d); }));
        QCOMPARE(frames, 1);
        QCOMPARE(card->notice(), QString("Lá ăn"));
        // The label's offset is a fixed 22 pixels, while its height and the frame's offset grow
        // with r.
        QCOMPARE(card->noticeLabel->y(), -22.0);
        QCOMPARE(card->noticeLabel->height(), 14 * r);
        QCOMPARE(card->noticeFrame->pos(), QPointF(-4 * r, -4 * r));
        QCOMPARE(card->noticeFrame->strokeColor(), 0x0000FFu);
        card->showNotice("");
        QVERIFY(!card->noticeLabel && !card->noticeFrame);
        // Only the picture of the face is left once the text is empty.
        QCOMPARE(card->displayChildren().size(), 1);
        card->showNotice();
        QCOMPARE(card->displayChildren().size(), 1);

        card->showWinCardBorder();
        card->showWinCardBorder();
        QCOMPARE(card->winBorders.size(), 2);
        QCOMPARE(card->winBorders.first()->strokeColor(), 0xC1272Du);
        QCOMPARE(card->winBorders.first()->pos(), QPointF(-3 * r, -3 * r));
    }

    void clicks()
    {
        QList<QString> heard;
        auto *card = new OpenCardGroup("03_3", true, [&heard](OpenCardGroup *c) { heard << c->cardId; });
        // Made without a handler: a click on it must pass without effect and must not reach the
        // other card's handler.
        auto *still = new OpenCardGroup("04_3", true);
        card->setPos(50, 50);
        still->setPos(300, 50);
        (*stage)->appRoot()->addChild(card);
        (*stage)->appRoot()->addChild(still);
        clickItem(stage->stage.get(), card);
        clickItem(stage->stage.get(), still);
        QCOMPARE(heard, QList<QString>{"03_3"});
        card->cleanup();
        // cleanup() drops the listeners, so the click below on the same card adds nothing to the
        // list.
        QVERIFY(card->clicked.isEmpty());
        clickItem(stage->stage.get(), card);
        QCOMPARE(heard.size(), 1);
    }

    // A wait calls back once the card has a seat, and ends without a call
    // when the card is cleaned up or leaves the cloth.
    void waits()
    {
        auto *cloth = new FindableGroup;
        (*stage)->appRoot()->addChild(cloth);
        // The number of clock jobs before any wait. Every way a wait can end must bring the count
        // back to this, or a job would be left running for a card that is gone.
        const int idle = Clock::pendingCount();
        auto *card = new OpenCardGroup("06_1", false);
        cloth->addChild(card);
        int landed = 0;
        card->waitCard([&landed] { ++landed; });
        // Two waits on one card are kept apart, and both are called when it lands.
        card->waitCard([&landed] { ++landed; });
        Clock::advance(1000);
        QCOMPARE(landed, 0);
        card->positionUserIndex = 0;
        Clock::advance(100);
        QCOMPARE(landed, 2);
        card->waitCard([&landed] { ++landed; });
        // A card that already has a seat calls back at once: the count goes from 2 to 3 without
        // advancing the clock.
        QCOMPARE(landed, 3);
        QCOMPARE(Clock::pendingCount(), idle);

        // A meld card never gets a seat: cleanup ends its waits.
        auto *meld = new OpenCardGroup("07_1", false);
        cloth->addChild(meld);
        // Both calls need a seat to work out the place, so on this card each leaves one wait open.
        meld->resetPosition();
        meld->resetPositionAtUser(1, 1);
        QCOMPARE(meld->pendingWaits(), 2);
        meld->cleanup();
        QCOMPARE(Clock::pendingCount(), idle);
        // After cleanup a new wait must not start, as nothing would be left to end it.
        meld->waitCard([&landed] { ++landed; });
        QCOMPARE(Clock::pendingCount(), idle);

        // Taken off the cloth (into the hand): the wait ends.
        auto *taken = new OpenCardGroup("08_1", false);
        cloth->addChild(taken);
        taken->waitCard([&landed] { ++landed; });
        auto *hand = new Group;
        (*stage)->appRoot()->addChild(hand);
        // Joining another group takes the card off the cloth. The wait ends at that moment, with
        // no clock step between.
        hand->addChild(taken);
        QCOMPARE(Clock::pendingCount(), idle);
        // Gaining a seat afterwards must not revive the ended wait, so landed stays at 3.
        taken->positionUserIndex = 0;
        Clock::advance(500);
        QCOMPARE(landed, 3);
    }

    // The faces at the cloth's and the hand's sizes are made ahead, once the
    // picture table is decoded, once per stage; cards made after draw them
    // without a copy of their own.
    void facesPreparedAhead()
    {
        Stage *s = stage->stage.get();
        // Asked twice before the pictures are decoded and once after; the repeats must not add to
        // the count.
        OpenCardGroup::prepareFaces(s);
        OpenCardGroup::prepareFaces(s);
        Assets::initAllTextures();
        // 52 faces at two sizes make 104. Decoding takes real time, which the manual clock does
        // not drive, hence the polling with a limit of 30 s.
        QTRY_COMPARE_WITH_TIMEOUT(s->scaledPictures().made(), 104, 30000);
        QTest::qWait(20);
        QCOMPARE(s->scaledPictures().made(), 104);
        OpenCardGroup::prepareFaces(s);
        QTest::qWait(20);
        QCOMPARE(s->scaledPictures().made(), 104);
        const QStringList ids{"01_1", "07_3", "13_4"};
        for (int i = 0; i < ids.size(); ++i) {
            // The first card has the hand's size and the others the cloth's, so both prepared
            // sizes are drawn.
            auto *c = new OpenCardGroup(ids[i], i == 0);
            c->setPos(10 + i * 100, 10);
            s->appRoot()->addChild(c);
        }
        // Grabbing forces the cards to be painted. A face not prepared at its exact size would be
        // made now and push the count above 104.
        s->grab();
        QCOMPARE(s->scaledPictures().made(), 104);
    }

    void looks()
    {
        for (const LookScreen &sc : TABLE_LOOK_SCREENS) {
            // Taken down before the next is built; a plain assignment would create the new stage
            // while the old one still existed.
            stage.reset();
            stage = std::make_unique<StageFixture>(sc.w, sc.h);
            const qreal r = CData::ratio;
            // The ratio changes with each new stage, so the sizes are worked out after it is made
            // and before any card.
            CardGeometry::setSizes(CardGeometry::sizesFor(r));
            addCloth(stage->stage.get());
            const QStringList ids{"01_1", "05_2", "12_3", "13_4"};
            for (int i = 0; i < ids.size(); ++i) {
                auto *c = new OpenCardGroup(ids[i], i < 2, {}, i == 0 ? "Lá bốc" : i == 1 ? "Lá ăn" : "");
                c->setPos((20 + i * 120) * r, 40 * r);
                // The last card wears the border and is scaled up, so the picture also shows how
                // the border grows with the card.
                if (i == 3) {
                    c->showWinCardBorder();
                    c->setScale(CardGeometry::NEWEST_CARD_RATIO);
                }
                (*stage)->appRoot()->addChild(c);
            }
            // The crop follows the ratio too: the last card starts at 380 * r, well inside the
            // width of 520 * r.
            saveShot(stage->stage.get(), QString("table-cards-%1").arg(sc.name),
                     QRect(0, 0, int(520 * r), int(160 * r)));
        }
    }
};

QTEST_MAIN(TestOpenCardGroup)
#include "tst_opencardgroup.moc"
