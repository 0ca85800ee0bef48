// What the table shows for a moment or for a win: the instant-message column,
// the big message from a player's side, the letter between seats, a seat's
// new name, the winner's spread hand, chooser and result, and the score
// recorder's totals and slide-up labels.

#include "StageTest.h"
#include "TablePlay.h"

#include "Assets.h"
#include "components/BorderedLabel.h"
#include "components/UserWaitingTimer.h"
#include "views/WinPrizeList.h"
#include "views/WinPrizeResult.h"
#include "views/stage/Box.h"
#include "views/stage/HGroup.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/VGroup.h"
#include "views/table/CardGeometry.h"
#include "views/table/OpenCardGroup.h"
#include "views/table/UserPlaying.h"

#include <QTest>

namespace {

// Four players at t7, the player at the bottom, a hand not yet dealt.
struct Seated : TablePlay
{
    explicit Seated(const QStringList &ops = {"u1", "p2", "p3", "p4"}, const QJsonObject &match = {})
    {
        QJsonObject body = snapshot("X", 0, -1, ops);
        QJsonObject m = body.value("m").toObject();
        for (auto it = match.begin(); it != match.end(); ++it)
            m.insert(it.key(), it.value());
        body.insert("m", m);
        push("table", body);
        settle(ViewNavigator::SLIDE_MS);
        takeSent();
        CPopUp::removeAllPopUp();
    }
    // What the table holds on top that is not one of its own parts.
    template <class T> QList<T *> added() const
    {
        QList<T *> out;
        for (DisplayObject *d : table()->displayChildren())
            if (auto *t = qobject_cast<T *>(d); t && !before.contains(d))
                out << t;
        return out;
    }
    void mark() { before = table()->displayChildren(); }
    QList<DisplayObject *> before;
};

} // namespace

class TestTableMessages : public QObject
{
    Q_OBJECT
private slots:
    // At most three lines, the oldest first out; each line goes 3.6 s after
    // it came, in its bordered look.
    void instantMessages()
    {
        Seated f;
        Table *t = f.table();
        t->addInstantMessage("một");
        f.settle(1000);
        t->addInstantMessage("hai");
        f.settle(1000);
        t->addInstantMessage("ba");
        f.settle(500);
        t->addInstantMessage("bốn");
        QCOMPARE(t->instantMessages(), (QStringList{"hai", "ba", "bốn"}));
        auto *line = qobject_cast<BorderedLabel *>(t->instantMessageColumn()->displayChildren().last());
        QVERIFY(line);
        const qreal r = CData::ratio;
        QCOMPARE(line->label->font().pixelSize(), qRound(16 * r));
        QVERIFY(line->label->font().bold());
        QCOMPARE(line->box()->fillColor(), 0x000000u);
        QCOMPARE(line->label->x(), 10 * r);
        QCOMPARE(line->label->y(), 12 * r);
        // "hai" came 1.5 s ago: it goes 2.1 s later; "bốn" 3.6 s after now.
        f.settle(2000);
        QCOMPARE(t->instantMessages(), (QStringList{"hai", "ba", "bốn"}));
        f.settle(200);
        QCOMPARE(t->instantMessages(), (QStringList{"ba", "bốn"}));
        f.settle(1500);
        QCOMPARE(t->instantMessages(), QStringList{});
    }

    // A big message slides in from the player's side in 0.8 s to 15 % and 30 %
    // of the screen, and goes 2 s later; none for a player without a seat.
    void bigMessage_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<int>("seat");
        QTest::newRow("bottom") << "u1" << 0;
        QTest::newRow("right") << "p2" << 1;
        QTest::newRow("top") << "p3" << 2;
        QTest::newRow("left") << "p4" << 3;
        QTest::newRow("no seat") << "zz" << -1;
    }
    void bigMessage()
    {
        QFETCH(QString, uid);
        QFETCH(int, seat);
        Seated f;
        f.mark();
        f.table()->showImportantMessageFromUser("Bạn bị Móm!", uid);
        const QList<Label *> labels = f.added<Label>();
        if (seat < 0) {
            QVERIFY(labels.isEmpty());
            return;
        }
        QCOMPARE(labels.size(), 1);
        Label *big = labels.first();
        const qreal W = CData::screenWidth, H = CData::screenHeight;
        QCOMPARE(big->size(), QSizeF(0.7 * W, 0.4 * H));
        const QPointF starts[] = {
            {0.15 * W, H}, {W + big->width() / 2, 0.3 * H}, {0.15 * W, -big->height()}, {-big->width() / 2, 0.3 * H}};
        QCOMPARE(big->pos(), starts[seat]);
        f.settle(Table::BIG_MESSAGE_SLIDE_MS + 16);
        QCOMPARE(big->pos(), QPointF(0.15 * W, 0.3 * H));
        if (seat == 1)
            saveShot(f.app.get(), "table-big-message");
        f.settle(Table::BIG_MESSAGE_STAY_MS);
        f.settle();
        QVERIFY(f.added<Label>().isEmpty());
    }

    // The letter flies corner to corner in 1.5 s, goes 1 s later and then
    // calls back; with an unseated player there is no picture and the
    // callback runs at once.
    void letter()
    {
        Seated f;
        int called = 0;
        f.mark();
        f.table()->doFlyLetterFromUserToUser("u1", "zz", [&called] { ++called; });
        QCOMPARE(called, 1);
        QVERIFY(f.added<Picture>().isEmpty());

        f.table()->doFlyLetterFromUserToUser("p2", "p4", [&called] { ++called; });
        const QList<Picture *> letters = f.added<Picture>();
        QCOMPARE(letters.size(), 1);
        Picture *letter = letters.first();
        QCOMPARE(letter->size(), QSizeF(100 * CData::ratio, 69 * CData::ratio));
        QCOMPARE(letter->pos(), f.table()->getUserByIndex(1)->pos());
        f.settle(Table::LETTER_FLIGHT_MS + 16);
        QCOMPARE(letter->pos(), f.table()->getUserByIndex(3)->pos());
        QCOMPARE(called, 1);
        f.settle(Table::LETTER_STAY_MS);
        f.settle();
        QCOMPARE(called, 2);
        QVERIFY(f.added<Picture>().isEmpty());
    }

    // A seated player's new name is drawn on the seat; an unseated one's
    // changes nothing.
    void seatRefresh()
    {
        Seated f;
        f.table()->updateAccountAvatarChanged("p3", "Tên mới", "http://127.0.0.1:1/a.png");
        QCOMPARE(f.table()->getUserByIndex(2)->userName->text(), QString("Tên mới"));
        QCOMPARE(f.table()->getUserByIndex(2)->avatarUrl(), QString("http://127.0.0.1:1/a.png"));
        const QJsonArray info = CData::models.match.currentMatchObj->value("opsinfo").toArray();
        QCOMPARE(info.at(2).toObject().value("n").toString(), QString("Tên mới"));
        f.table()->updateAccountAvatarChanged("zz", "Ai", "");
        QCOMPARE(CData::models.match.currentMatchObj->value("opsinfo").toArray(), info);
    }

    // The player's win: the hand gives way to the winning hand spread from
    // half a card's width, its cards as wide as nine and one more fit left of
    // the player's discard row, widening to their full width; the winning
    // card framed on the cloth; the chooser with its 100 s clock and cue.
    void playersWin()
    {
        TablePlay f;
        HeardCues heard;
        const QStringList nine{"01_1", "01_2", "01_3", "05_1", "06_1", "07_1", "10_2", "10_3", "10_4"};
        f.startHand({"u1", "p2"}, TablePlay::hand(nine), TablePlay::turn("p2", Config::MATCH_ACTION.DANH));
        Table *t = f.table();
        f.playCard(TablePlay::discard("p2", "13_4", "u1"));
        f.fly();
        CData::models.match.cuocU = {"u"};
        t->showWinPrizeResultMessage("cũ");
        QJsonArray cl;
        for (const QString &id : nine)
            cl.append(QJsonObject{{"id", id}});
        heard.starts.clear();
        f.play({{"a", Config::MATCH_ACTION.CHON_CUOC},
                {"uid", "u1"},
                {"wc", QJsonObject{{"card_id", "13_4"}}},
                {"cl", cl}});
        QVERIFY(t->myCards().isEmpty());
        QVERIFY(!t->actionBlock()->isVisible());
        QVERIFY(t->instantMessages().contains("Tuyệt vời, bạn được Ù!!!"));
        QCOMPARE(f.cloth("13_4")->winBorders.size(), 1);

        Group *row = t->myWinCardList();
        QVERIFY(row->isVisible());
        QCOMPARE(row->displayChildren().size(), 9);
        const qreal r = CData::ratio;
        const qreal left = 0.5 * CardGeometry::CARD_WIDTH;
        const qreal w = std::min((t->getUserByIndex(0)->positionLeftX - left) / 10, qreal(CardGeometry::MY_CARD_WIDTH));
        const qreal h = w * CardGeometry::MY_CARD_HEIGHT / CardGeometry::MY_CARD_WIDTH;
        QCOMPARE(row->pos(), QPointF(left, CData::screenHeight - 45 * r - h));
        QCOMPARE(row->displayChildren().at(8)->pos(), QPointF(8 * w, 0));
        QCOMPARE(row->displayChildren().at(8)->size(), QSizeF(w, h));
        QCOMPARE(row->width(), w);
        f.settle(Table::WIN_SPREAD_MS + 16);
        QCOMPARE(row->width(), 9 * w);

        QCOMPARE(t->winPrizeGroup()->displayChildren().size(), 1);
        auto *chooser = qobject_cast<WinPrizeList *>(t->winPrizeGroup()->displayChildren().first());
        QVERIFY(chooser);
        const QPointer<WinPrizeList> kept(chooser);
        QCOMPARE(chooser->tableView, QPointer<Table>(t));
        QCOMPARE(chooser->y(), 5 * r);
        QVERIFY(chooser->waitingTimer->isRunning());
        QCOMPARE(chooser->waitingTimer->duration, 100);
        QVERIFY(heard.names().contains("your_turn"));
        QVERIFY(heard.names().contains("sound_xoe"));
        QVERIFY(CData::models.match.cuocU.isEmpty());
        QCOMPARE(t->winPrizeResultView()->winPrizeMessage->text(), QString());

        // The result after the win: the chooser goes, the panel shows the text.
        f.play({{"a", Config::MATCH_ACTION.KET_QUA_U_VI_PHAM_BAT_BUOC_U}, {"uid", "u1"}, {"m", "Tí thắng Ù"}});
        QVERIFY(t->winPrizeGroup()->displayChildren().isEmpty());
        QVERIFY(!row->isVisible());
        QVERIFY(t->winPrizeResultView()->isVisible());
        QCOMPARE(t->winPrizeResultView()->winPrizeMessage->text(), QString("Tí thắng Ù"));
        f.settle();
        QVERIFY(!kept);
        // A later result replaces the text; the panel's own button hides it.
        t->showWinPrizeResultMessage("Lần sau");
        QCOMPARE(t->winPrizeResultView()->winPrizeMessage->text(), QString("Lần sau"));
    }

    // A chooser's clock that ends with nothing chosen sends nothing and the
    // chooser stays until the table takes it away; the next snapshot does.
    void chooserUntilTheNextHand()
    {
        Seated f;
        Table *t = f.table();
        t->createWinPrize();
        auto *chooser = qobject_cast<WinPrizeList *>(t->winPrizeGroup()->displayChildren().first());
        QVERIFY(chooser);
        f.takeSent();
        f.settle(101 * 1000);
        QVERIFY(!chooser->waitingTimer->isRunning());
        for (const QJsonObject &move : f.moves())
            QVERIFY(move.value("a").toInt() != Config::MATCH_ACTION.XUONG);
        QCOMPARE(t->winPrizeGroup()->displayChildren().size(), 1);
        f.push("match changed",
               QJsonObject{{"m", TableHub::snapshot("Y", 0, -1, {"u1", "p2", "p3", "p4"}).value("m")}});
        f.settle();
        QVERIFY(t->winPrizeGroup()->displayChildren().isEmpty());
    }

    // The header's score-pot group: shown while recording at a table that
    // plays the pot.
    void scorePotGroup_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QJsonValue>("rules");
        QTest::addColumn<bool>("shown");
        QTest::newRow("pot") << true << QJsonValue(QJsonObject{{"ps", 0}}) << true;
        QTest::newRow("pot as text") << true << QJsonValue(QJsonObject{{"ps", "0"}}) << true;
        QTest::newRow("no pot") << true << QJsonValue(QJsonObject{{"ps", 1}}) << false;
        QTest::newRow("no rules") << true << QJsonValue() << false;
        QTest::newRow("off") << false << QJsonValue(QJsonObject{{"ps", 0}}) << false;
    }
    void scorePotGroup()
    {
        QFETCH(bool, on);
        QFETCH(QJsonValue, rules);
        QFETCH(bool, shown);
        Seated f;
        Table *t = f.table();
        if (rules.isObject())
            CData::objTableInfo.insert("ti", rules);
        else
            CData::objTableInfo.remove("ti");
        t->updateScorePlaying(on, {{"data", QJsonObject{{"pot", 4}}}});
        QCOMPARE(t->scorePotGroup()->isVisibleTo(t->scorePotGroup()->parentItem()), shown);
        if (on)
            QCOMPARE(t->scorePotValue()->text(), QString("4"));
    }

    // The score recorder: switched on, each listed player's points on the
    // seat and the pot at 0 when absent, the lock state copied; changes move
    // a seat's total and float one label per text, 40r apart, right-aligned
    // at the right seat; an unseated player is skipped; switched off, the
    // seats' scores hide and later changes do nothing.
    void scoreRecorder()
    {
        Seated f;
        Table *t = f.table();
        const QJsonObject data{
            {"num", 3},
            {"ls", 1},
            {"lp", "1234"},
            {"d", QJsonArray{QJsonObject{{"aid", "p2"}, {"p", 12}}, QJsonObject{{"aid", "zz"}, {"p", 3}}}}};
        t->updateScorePlaying(true, {{"data", data}});
        QVERIFY(t->isScorePlaying());
        UserPlaying *right = t->getUserByIndex(1);
        QVERIFY(right->scoreLabel() && right->scoreLabel()->isVisible());
        QCOMPARE(right->scoreLabel()->label->text(), QString("12"));
        QCOMPARE(t->scoreData().value("data").toObject().value("pot").toInt(), 0);
        QCOMPARE(t->scoreData().value("scores").toObject().value("p2").toInt(), 12);
        QCOMPARE(CData::objTableInfo.value("ti").toObject().value("ls").toInt(), 1);
        QCOMPARE(t->iconScore()->source().cacheKey(), Assets::getTexture("icon_score_playing").cacheKey());
        QCOMPARE(t->scorePotValue()->text(), QString("0"));

        f.mark();
        t->scoreChanged(QJsonArray{QJsonObject{{"id", "p2"}, {"v", 20}, {"m", QJsonArray{"+5", "+3"}}},
                                   QJsonObject{{"id", "zz"}, {"v", 1}, {"m", QJsonArray{"+1"}}},
                                   QJsonObject{{"id", "0"}, {"v", 7}}});
        QCOMPARE(right->scoreLabel()->label->text(), QString("20"));
        QCOMPARE(t->scoreData().value("scores").toObject().value("p2").toInt(), 20);
        QCOMPARE(t->scoreData().value("data").toObject().value("pot").toInt(), 7);
        const QList<BorderedLabel *> labels = f.added<BorderedLabel>();
        QCOMPARE(labels.size(), 2);
        const qreal r = CData::ratio;
        QCOMPARE(labels.at(0)->label->text(), QString("+5 điểm"));
        QCOMPARE(labels.at(1)->label->text(), QString("+3 điểm"));
        QCOMPARE(labels.at(1)->y() - labels.at(0)->y(), 40 * r);
        QCOMPARE(labels.at(0)->y(), right->y() + 50 * r);
        QCOMPARE(labels.at(0)->x() + labels.at(0)->width(), CData::screenWidth - 10);
        saveShot(f.app.get(), "table-score-labels");
        f.settle(4000 + 1000 + 16);
        QVERIFY(f.added<BorderedLabel>().isEmpty());

        // The pot's changes: the header's hidden score group shows them and
        // anchors their labels, 35r apart.
        f.mark();
        t->scoreChanged(QJsonArray{QJsonObject{{"id", "0"}, {"v", 9}, {"m", QJsonArray{"+1", "+1"}}}});
        QCOMPARE(t->scorePotValue()->text(), QString("9"));
        QVERIFY(t->scorePotGroup()->isVisibleTo(t->scorePotGroup()->parentItem()));
        const QList<BorderedLabel *> pot = f.added<BorderedLabel>();
        QCOMPARE(pot.size(), 2);
        QCOMPARE(pot.at(0)->label->text(), QString("+1 điểm"));
        QCOMPARE(pot.at(0)->x(), t->mapFromItem(t->scorePotGroup(), QPointF()).x());
        QCOMPARE(pot.at(0)->y(), t->scorePotValue()->y() + 30 * r);
        QCOMPARE(pot.at(1)->y() - pot.at(0)->y(), 35 * r);
        saveShot(f.app.get(), "table-score-pot-labels");
        f.settle(4000 + 1000 + 16);

        t->updateScorePlaying(false);
        QCOMPARE(t->iconScore()->source().cacheKey(), Assets::getTexture("icon_score").cacheKey());
        QVERIFY(!t->scorePotGroup()->isVisibleTo(t->scorePotGroup()->parentItem()));
        QVERIFY(!right->scoreLabel());
        t->scoreChanged(QJsonArray{QJsonObject{{"id", "p2"}, {"v", 30}, {"m", QJsonArray{"+10"}}}});
        QVERIFY(!right->scoreLabel());
        QVERIFY(f.added<BorderedLabel>().isEmpty());
    }
};

QTEST_MAIN(TestTableMessages)
#include "tst_tablemessages.moc"
