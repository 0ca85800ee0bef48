// The table's part of the table-side pushes: amounts that slide up at the
// pot and at the seats.

#include "TableHub.h"

#include "components/BorderedLabel.h"
#include "views/menu/TableMenu.h"
#include "views/stage/Label.h"
#include "views/stage/Picture.h"

#include <QTest>

namespace {
QList<BorderedLabel *> amountLabels()
{
    QList<BorderedLabel *> out;
    if (V::tableView)
        for (DisplayObject *child : V::tableView->displayChildren())
            if (auto *label = qobject_cast<BorderedLabel *>(child))
                out << label;
    return out;
}

const QStringList kFour{"u1", "p2", "p3", "p4"};

// Counts what the window paints.
struct Frames : QObject
{
    int painted = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        painted += e->type() == QEvent::Paint;
        return false;
    }
};
} // namespace

class TestTableSessionPushes : public QObject
{
    Q_OBJECT

    static void place(TableHub &f)
    {
        f.enterTable(10, kFour);
        f.takeSent();
    }

private slots:
    // Amounts slide up in labels at the pot or the seat: red for a loss.
    void moneyLabels_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QJsonArray>("texts");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<quint32>>("colours");
        QTest::addColumn<QString>("shown");
        QTest::newRow("pot") << "0" << QJsonArray{"+500"} << QStringList{"+500 bảo"} << QList<quint32>{0xFFFF00}
                             << "1.500";
        QTest::newRow("a loss") << "p2" << QJsonArray{"-200"} << QStringList{"-200 bảo"} << QList<quint32>{0xFF0000}
                                << "1.500";
        QTest::newRow("a gain") << "p3" << QJsonArray{"+200"} << QStringList{"+200 bảo"} << QList<quint32>{0xFFFF00}
                                << "1.500";
        QTest::newRow("two at once") << "u1" << QJsonArray{"+100", "-50"} << QStringList{"+100 bảo", "-50 bảo"}
                                     << QList<quint32>{0xFFFF00, 0xFF0000} << "1.500";
        QTest::newRow("no texts") << "p4" << QJsonArray() << QStringList() << QList<quint32>() << "1.500";
        QTest::newRow("not seated") << "p9" << QJsonArray{"+1"} << QStringList() << QList<quint32>() << "";
    }
    void moneyLabels()
    {
        QFETCH(QString, id);
        QFETCH(QJsonArray, texts);
        QFETCH(QStringList, labels);
        QFETCH(QList<quint32>, colours);
        QFETCH(QString, shown);
        TableHub f;
        place(f);
        QJsonObject change{{"id", id}, {"v", 1500}};
        if (!texts.isEmpty())
            change.insert("m", texts);
        f.push("money changed", QJsonArray{change});
        const QList<BorderedLabel *> found = amountLabels();
        QStringList got;
        QList<quint32> tints;
        for (BorderedLabel *l : found) {
            got << l->label->text();
            tints << l->label->color();
        }
        QCOMPARE(got, labels);
        QCOMPARE(tints, colours);
        const int position = CData::models.match.getPositionIndexById(id);
        if (id == "0") {
            QCOMPARE(V::tableView->potValue()->text(), shown);
        } else if (position >= 0) {
            QCOMPARE(V::tableView->getUserByIndex(position)->userCoin->text(), shown);
            for (const QJsonValue e : CData::models.match.currentMatchObj->value("opsinfo").toArray())
                if (e["id"] == QJsonValue(id))
                    QCOMPARE(e["c"], QJsonValue(1500));
        }
        // One under another: 35 units at the pot, 40 at a seat; at the right
        // seat they end at its right edge.
        if (found.size() == 2)
            QCOMPARE(found.at(1)->y() - found.at(0)->y(), 40 * CData::ratio);
        if (position == 1 && !found.isEmpty()) {
            UserPlaying *seat = V::tableView->getUserByIndex(1);
            QCOMPARE(found.first()->x() + found.first()->width(), seat->x() + seat->width());
        }
        // They go after 4 s and a 1 s slide.
        f.settle(4000);
        f.settle(1000);
        f.settle(1);
        QCOMPARE(amountLabels().size(), 0);
    }

    // One push with 16,000 change texts at the pot and at a seat: each place
    // shows the labels that fit between it and the bottom of the table, and
    // no more; frames keep coming while they slide away; the next push shows
    // its own label and the table answers the player's tap.
    void aFloodOfTextsShowsWhatFits()
    {
        TableHub f;
        place(f);
        Table *table = V::tableView;
        QJsonArray flood;
        for (int i = 0; i < 16000; ++i)
            flood.append(QStringLiteral("+%1").arg(i));
        f.push("money changed", QJsonArray{QJsonObject{{"id", "0"}, {"v", 1}, {"m", flood}},
                                           QJsonObject{{"id", "p3"}, {"v", 2}, {"m", flood}}});
        QCOMPARE(table->potValue()->text(), QString("1"));
        const qreal r = CData::ratio;
        const QPointF potAt = table->potValue()->mapToItem(table, QPointF(0, table->potValue()->height()));
        const UserPlaying *seat = table->getUserByIndex(CData::models.match.getPositionIndexById("p3"));
        QVERIFY(std::abs(potAt.x() - seat->x()) > 1);
        for (const auto &[at, step] : {std::pair{potAt, 35 * r}, std::pair{seat->pos(), 40 * r}}) {
            QStringList texts;
            qreal lowest = -1;
            for (BorderedLabel *l : amountLabels())
                if (std::abs(l->x() - at.x()) < 0.5) {
                    texts << l->label->text();
                    lowest = std::max(lowest, l->y());
                }
            // The first texts in order, one under another down to the bottom edge.
            QVERIFY2(!texts.isEmpty() && texts.size() < 30, qPrintable(QString::number(texts.size())));
            for (int k = 0; k < texts.size(); ++k)
                QCOMPARE(texts.at(k), QStringLiteral("+%1 bảo").arg(k));
            QCOMPARE(lowest, at.y() + (texts.size() - 1) * step);
            QVERIFY(lowest < table->height());
            QVERIFY(lowest + step >= table->height());
        }

        Frames frames;
        table->scene()->views().first()->viewport()->installEventFilter(&frames);
        int sliding = 0;
        for (int t = 0; t < 5200; t += 16) {
            const int before = frames.painted;
            f.settle(16);
            sliding += t >= 4000 && t < 5000 && frames.painted > before;
        }
        QVERIFY2(sliding > 40, qPrintable(QString::number(sliding)));
        f.settle(1);
        QCOMPARE(amountLabels().size(), 0);

        f.push("money changed", QJsonArray{QJsonObject{{"id", "0"}, {"v", 5}, {"m", QJsonArray{"+4"}}}});
        QCOMPARE(amountLabels().size(), 1);
        QCOMPARE(amountLabels().first()->label->text(), QString("+4 bảo"));
        clickItem(Stage::instance(), table->menuImage());
        f.settle(300);
        QVERIFY(table->tableMenu);
    }
};

QTEST_MAIN(TestTableSessionPushes)
#include "tst_tablesession_pushes.moc"
