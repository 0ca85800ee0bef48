// Between hands: the dealing overlay's requests (deal once, behind the wait
// dialog, 0.1 s later; the seat draw's cool-down and question; the pot's
// split and its answers), the deal's flights from the last winner's seat,
// the seat draw's cards to their owners, and a spectator's start of play.

#include "TablePlay.h"

#include "CData.h"
#include "components/AutoScaleBitmapImage.h"
#include "components/BorderedLabel.h"
#include "components/UserWaitingTimer.h"
#include "views/ChatMinimized.h"
#include "views/WinPrizeResult.h"
#include "views/base/ImageButton.h"
#include "views/stage/Picture.h"
#include "views/stage/VGroup.h"
#include "views/table/TableCardDealingGroup.h"
#include "views/table/UserPlaying.h"

#include <QTest>

namespace {

// A table not yet dealt, the player its host unless told otherwise.
struct Deal : TablePlay
{
    explicit Deal(const QStringList &ops = {"u1", "p2"}, const QJsonObject &match = {})
    {
        QJsonObject body = snapshot("X", 0, -1, ops);
        QJsonObject m = body.value("m").toObject();
        for (auto it = match.begin(); it != match.end(); ++it)
            m.insert(it.key(), it.value());
        body.insert("m", m);
        push("table", body);
        settle(ViewNavigator::SLIDE_MS);
        // The rules pop-up of the arrival is closed again.
        CPopUp::removeAllPopUp();
        takeSent();
    }
    TableCardDealingGroup *overlay() const { return table()->tableCardDealingGroup(); }
    FakeServerLink::Sent last(const QString &name) { return link->last(PrivateEvent::getMsgTypeValue(name)); }
    QList<QJsonObject> sentWithA(int a)
    {
        QList<QJsonObject> out;
        for (const QJsonObject &m : moves())
            if (m.value("a").toInt() == a)
                out << m;
        return out;
    }
};

bool enabled(const ImageButton *b)
{
    return b && b->isEnabled();
}

// The instant messages' column: the table's own column that holds a line.
QGraphicsItem *messageColumn(const Table *t)
{
    for (DisplayObject *d : t->displayChildren())
        if (auto *column = qobject_cast<VGroup *>(d))
            for (DisplayObject *line : column->displayChildren())
                if (qobject_cast<BorderedLabel *>(line))
                    return column;
    return nullptr;
}

QPointF centred(const TableCardDealingGroup *o, const DisplayObject *d)
{
    return {(o->width() - d->width()) / 2, (o->height() - d->height()) / 2};
}

} // namespace

class TestTableDealing : public QObject
{
    Q_OBJECT
private slots:
    void init() { CData::lastSwapSeatTime.reset(); }

    // The first press asks once: buttons off, the clock's deal unhooked, the
    // wait dialog up, the request 0.1 s later; later presses and the clock's
    // end ask nothing more; any answer takes the dialog down.
    void dealRequestedOnce()
    {
        Deal f({"u1", "p2", "p3"});
        TableCardDealingGroup *o = f.overlay();
        QVERIFY(o);
        QVERIFY(f.table()->isStartDealingHooked());
        f.press(o->startDealingButton);
        QVERIFY(!enabled(o->startDealingButton) && !enabled(o->swapSeatButton));
        QVERIFY(!f.table()->isStartDealingHooked());
        QVERIFY(V::isLoadingDialogShowing);
        f.settle(TableCardDealingGroup::DEAL_REQUEST_DELAY_MS - 1);
        QVERIFY(f.moves().isEmpty());
        f.settle(1);
        const FakeServerLink::Sent deal = f.last("match action");
        QCOMPARE(deal.type, PomeloMessage::Request);
        QCOMPARE(deal.body, (QJsonObject{{"a", -1}, {"tour", false}, {"lox", "t7"}}));
        f.takeSent();

        o->startDealing_clickHandler();
        f.press(o->startDealingButton);
        f.settle(Config::MATCH_WAIT.CHIA_BAI * 1000 + 2000);
        QVERIFY(f.moves().isEmpty());
        QVERIFY(V::isLoadingDialogShowing);
        f.link->reply(deal.id, {});
        f.settle();
        QVERIFY(!V::isLoadingDialogShowing);
    }

    // A leave within the 0.1 s takes the deal request with it.
    void leaveDropsTheDealRequest()
    {
        Deal f;
        f.overlay()->startDealing_clickHandler();
        f.table()->leftTableButton_clickHandler();
        f.settle(TableCardDealingGroup::DEAL_REQUEST_DELAY_MS);
        QVERIFY(f.sentWithA(-1).isEmpty());
    }

    // Nobody presses: the host's 29 s clock deals, once.
    void dealClockAsks()
    {
        Deal f;
        f.settle(Config::MATCH_WAIT.CHIA_BAI * 1000);
        QVERIFY(f.moves().isEmpty());
        f.settle(1000 + TableCardDealingGroup::DEAL_REQUEST_DELAY_MS);
        QCOMPARE(f.sentWithA(-1).size(), 1);
        QVERIFY(f.overlay()->isDealRequested());
        QVERIFY(!enabled(f.overlay()->startDealingButton));
        f.overlay()->startDealing_clickHandler();
        f.settle(TableCardDealingGroup::DEAL_REQUEST_DELAY_MS);
        QVERIFY(f.moves().isEmpty());
    }

    // The seat draw: one every 300 s of the run, counted from the question's
    // answer, OK or cancel; the wait is named in minutes and seconds.
    void swapSeatCoolDown_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("left");
        QTest::newRow("100 s after a draw") << true << 100 << "3 phút 20 giây";
        QTest::newRow("240 s after a draw") << true << 240 << "1 phút";
        QTest::newRow("255 s after a draw") << true << 255 << "45 giây";
        QTest::newRow("10 s after a cancel") << false << 10 << "4 phút 50 giây";
        QTest::newRow("300 s after a draw") << true << 300 << "";
    }
    void swapSeatCoolDown()
    {
        QFETCH(bool, ok);
        QFETCH(int, after);
        QFETCH(QString, left);
        Deal f({"u1", "p2", "p3"});
        TableCardDealingGroup *o = f.overlay();
        o->swapSeat_clickHandler();
        Dialog *question = HubFixture::topDialog();
        QCOMPARE(question->message(), TableCardDealingGroup::SWAP_SEAT_QUESTION);
        if (ok) {
            question->okButton_clickHandler();
            QCOMPARE(f.sentWithA(200), (QList<QJsonObject>{{{"a", 200}, {"lox", "t7"}}}));
            QCOMPARE(f.last("match action").type, PomeloMessage::Notify);
            QVERIFY(!enabled(o->startDealingButton) && !enabled(o->swapSeatButton));
            QVERIFY(V::isLoadingDialogShowing);
            V::hideLoadingDialog();
        } else {
            question->close_clickHandler();
            QVERIFY(f.sentWithA(200).isEmpty());
            QVERIFY(enabled(o->swapSeatButton));
        }
        f.settle(after * 1000);
        f.takeSent();
        o->swapSeat_clickHandler();
        Dialog *d = HubFixture::topDialog();
        if (left.isEmpty()) {
            QCOMPARE(d->message(), TableCardDealingGroup::SWAP_SEAT_QUESTION);
            return;
        }
        QCOMPARE(d->currentState(), QString("state_information"));
        QCOMPARE(d->message(), "Không thể bốc chỗ liên tục được.\nVui lòng bốc chỗ sau " + left + " nữa!");
        QVERIFY(f.sentWithA(200).isEmpty());
    }

    // The pot's split: asked first; a grant hides "Chia gà", a refusal keeps
    // it off; the deal and the seat draw come back either way.
    void splitPot_data()
    {
        QTest::addColumn<bool>("granted");
        QTest::newRow("granted") << true;
        QTest::newRow("refused") << false;
    }
    void splitPot()
    {
        QFETCH(bool, granted);
        Deal f({"u1", "p2", "p3"}, {{"pv", 500}});
        TableCardDealingGroup *o = f.overlay();
        QVERIFY(o->splitPotButton && o->splitPotButton->isVisibleTo(o));
        o->splitPot_clickHandler();
        QCOMPARE(HubFixture::topDialog()->message(), TableCardDealingGroup::SPLIT_POT_QUESTION);
        HubFixture::topDialog()->okButton_clickHandler();
        QVERIFY(!enabled(o->splitPotButton) && !enabled(o->startDealingButton) && !enabled(o->swapSeatButton));
        QVERIFY(V::isLoadingDialogShowing);
        const FakeServerLink::Sent split = f.last("table event");
        QCOMPARE(split.type, PomeloMessage::Request);
        QCOMPARE(split.body, (QJsonObject{{"type", 14}, {"params", QJsonObject{{"tid", "t7"}}}, {"lox", "t7"}}));
        f.link->reply(split.id, {{"data", QJsonObject{{"s", granted}}}});
        f.settle();
        QVERIFY(!V::isLoadingDialogShowing);
        QCOMPARE(o->splitPotButton->isVisibleTo(o), !granted);
        QVERIFY(!enabled(o->splitPotButton));
        QVERIFY(enabled(o->startDealingButton) && enabled(o->swapSeatButton));
    }

    // Three players, the last winner on the right: six cards to seats 1, 0,
    // 2, 1, 0, 2, one after another in 0.3 s each.
    void dealFlights()
    {
        Deal f({"u1", "p2", "p3"}, {{"winid", "p2"}});
        QCOMPARE(CData::models.match.accountPositions, (QStringList{"u1", "p2", "p3", ""}));
        TableCardDealingGroup *o = f.overlay();
        f.play({{"a", Config::MATCH_ACTION.BAT_DAU}, {"s", 1}});
        QVERIFY(!o->startDealingButton);
        QCOMPARE(o->cards.size(), 6);
        QCOMPARE(o->centerImage->zValue(), 8.0);
        const qreal r = CData::ratio;
        const QList<int> seats{1, 0, 2, 1, 0, 2};
        for (Picture *card : std::as_const(o->cards)) {
            QCOMPARE(card->zValue(), 9.0);
            QCOMPARE(card->width(), 43.5 * r);
            QCOMPARE(card->pos(), centred(o, card));
        }
        for (int k = 0; k < 6; ++k) {
            f.settle(k == 0 ? TableCardDealingGroup::DEAL_FLIGHT_MS + 16 : TableCardDealingGroup::DEAL_FLIGHT_MS);
            Picture *card = o->cards.at(k);
            QCOMPARE(card->pos(), TableCardDealingGroup::getTargetPoint(seats.at(k), card->width(), card->height()));
            if (k + 2 < 6)
                QCOMPARE(o->cards.at(k + 2)->pos(), centred(o, card));
        }
        const qreal W = CData::screenWidth, H = CData::screenHeight, w = 43.5 * r, h = 60 * r;
        QCOMPARE(TableCardDealingGroup::getTargetPoint(0, w, h), QPointF(W / 2 - w / 2, H - h - 90 * r));
        QCOMPARE(TableCardDealingGroup::getTargetPoint(3, w, h), QPointF(90 * r, H / 2 - h / 2));
    }

    // Without a last winner the host's seat starts; from seat 0 the order is
    // 0, 3, 2, 1 and empty seats are passed over.
    void dealOrder_data()
    {
        QTest::addColumn<QStringList>("seats");
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("four from seat 0") << QStringList{"a", "b", "c", "d"} << 0 << QList<int>{0, 3, 2, 1, 0, 3, 2, 1};
        QTest::newRow("nobody holds the start")
            << QStringList{"a", "b", "c", "d"} << -1 << QList<int>{3, 2, 1, 0, 3, 2, 1, 0};
        QTest::newRow("two, from seat 2") << QStringList{"a", "", "c", ""} << 2 << QList<int>{2, 0, 2, 0};
    }
    void dealOrder()
    {
        QFETCH(QStringList, seats);
        QFETCH(int, start);
        QFETCH(QList<int>, order);
        CData::models.match.accountPositions = seats;
        QCOMPARE(TableCardDealingGroup::dealOrder(start, 8), order);
    }

    // The seat draw's cards fly face up from the centre to their owners'
    // seats, or to the corner, and go 1 s after landing; the snapshot that
    // follows at once does not cut their flights.
    void seatDrawFlights()
    {
        Deal f({"u1", "p2", "p3"});
        auto faces = [&f] {
            QList<DisplayObject *> out;
            for (DisplayObject *d : f.table()->displayChildren())
                if (qobject_cast<AutoScaleBitmapImage *>(d))
                    out << d;
            return out;
        };
        f.push("table event",
               QJsonObject{{"type", 2},
                           {"obj", QJsonObject{{"m", "Bốc chỗ xong"},
                                               {"cards",
                                                QJsonArray{QJsonObject{{"card_id", "05_1"}, {"account_id", "p2"}},
                                                           QJsonObject{{"card_id", "13_4"}, {"account_id", "zz"}}}}}}});
        f.push("table", TableHub::snapshot("X", 0, -1, {"p2", "u1", "p3"}));
        f.settle();
        QVERIFY(f.table()->instantMessages().contains("Bốc chỗ xong"));
        const QList<DisplayObject *> drawn = faces();
        QCOMPARE(drawn.size(), 2);
        DisplayObject *toSeat = drawn.at(0), *toCorner = drawn.at(1);
        QCOMPARE(toSeat->width(), qreal(CardGeometry::CARD_WIDTH));
        QCOMPARE(toSeat->pos(),
                 QPointF((CData::screenWidth - toSeat->width()) / 2, (CData::screenHeight - toSeat->height()) / 2));
        f.settle(TableCardDealingGroup::SEAT_DRAW_FLIGHT_MS + 16);
        QCOMPARE(toSeat->pos(), f.table()->getUserByIndex(1)->pos());
        QCOMPARE(toCorner->pos(), QPointF(0, 0));
        f.settle(TableCardDealingGroup::SEAT_DRAW_STAY_MS);
        f.settle();
        QVERIFY(faces().isEmpty());
        // With no overlay, a seat draw shows nothing.
        f.play({{"a", Config::MATCH_ACTION.BAT_DAU}, {"s", 1}});
        f.play({{"a", Config::MATCH_ACTION.CHOI}, {"s", 5}, {"pv", 0}, {"pcc", 20}});
        f.table()->swapSeats({QJsonObject{{"card_id", "05_1"}, {"account_id", "p2"}}});
        QVERIFY(faces().isEmpty());
    }

    // A new overlay goes under the instant messages and the chat, also when
    // something was added on top of the table since.
    void overlayUnderTheMessages()
    {
        Deal f({"u1", "p2", "p3"});
        f.table()->addInstantMessage("trên cùng");
        f.table()->doFlyLetterFromUserToUser("p2", "p3");
        f.table()->showWinPrizeResultMessage("Tí thắng Ù");
        f.push("table", TableHub::snapshot("X", 0, -1, {"u1", "p2", "p3"}));
        f.settle();
        const QList<QGraphicsItem *> layers = f.table()->childItems();
        QGraphicsItem *messages = messageColumn(f.table());
        QVERIFY(messages);
        QVERIFY(layers.indexOf(f.overlay()) >= 0);
        QVERIFY(layers.indexOf(f.overlay()) < layers.indexOf(messages));
        QVERIFY(layers.indexOf(messages) < layers.indexOf(static_cast<QGraphicsItem *>(f.table()->chatMinimized())));
        // The last hand's result panel, below the overlay, still takes its presses.
        WinPrizeResult *panel = f.table()->winPrizeResultView();
        f.press(panel->hideButton);
        QVERIFY(!panel->isVisible());
    }

    // A spectator at the start of play: no hand, nothing on the cloth, no deck.
    void spectatorStartsPlay()
    {
        Deal f({"p2", "p3"});
        QVERIFY(f.table()->actionBlockChauRia());
        f.play({{"a", Config::MATCH_ACTION.BAT_DAU}, {"s", 1}});
        f.play({{"a", Config::MATCH_ACTION.CHOI},
                {"s", 5},
                {"pv", 0},
                {"pcc", 20},
                {"next", TablePlay::turn("p2", Config::MATCH_ACTION.DANH)}});
        QVERIFY(!f.table()->tableCardDealingGroup());
        QCOMPARE(f.table()->currentState(), QString("statePlaying"));
        f.settle(200);
        QCOMPARE(CData::models.match.currentMatchObj->value("status").toInt(), Config::MATCH_STATUS.DANG_CHOI);
        QVERIFY(f.table()->myCards().isEmpty());
        QCOMPARE(CData::models.match.cardList, (QJsonObject{{"fcl", QJsonArray()}, {"ecl", QJsonArray()}}));
        QVERIFY(f.table()->openCardList()->displayChildren().isEmpty());
        QVERIFY(!f.table()->plateGroup()->isVisible());
    }
};

QTEST_MAIN(TestTableDealing)
#include "tst_tabledealing.moc"
