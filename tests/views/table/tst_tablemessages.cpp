// What the table shows for a moment or for a win: the instant-message column,
// the big message from a player's side, the letter between seats, a seat's
// new name, the winner's spread hand, chooser and result, and the score
// recorder's totals and slide-up labels.

#include "TablePlay.h"

#include "components/BorderedLabel.h"
#include "components/UserWaitingTimer.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"
#include "views/stage/VGroup.h"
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
        QCOMPARE(line->box()->fillColor(), QColor(0x000000));
        QCOMPARE(line->label->x(), 10 * r);
        QCOMPARE(line->label->y(), 12 * r);
        // "hai" came 1.5 s ago: it goes 2.1 s later; "bốn" 3.6 s after now.
        f.settle(2000);
        QCOMPARE(t->instantMessages(), (QStringList{"hai", "ba", "bốn"}));
        f.settle(200);
        QCOMPARE(t->instantMessages(), (QStringList{"ba", "bốn"}));
        f.settle(1400);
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
        const QPointF starts[] = {{0.15 * W, H}, {W + big->width() / 2, 0.3 * H}, {0.15 * W, -big->height()},
                                  {-big->width() / 2, 0.3 * H}};
        QCOMPARE(big->pos(), starts[seat]);
        f.settle(Table::BIG_MESSAGE_SLIDE_MS + 16);
        QCOMPARE(big->pos(), QPointF(0.15 * W, 0.3 * H));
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
};

QTEST_MAIN(TestTableMessages)
#include "tst_tablemessages.moc"
