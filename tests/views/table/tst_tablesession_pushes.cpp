// The table's part of the table-side pushes: amounts that slide up at the
// pot and at the seats.

#include "TableHub.h"

#include "components/BorderedLabel.h"
#include "views/stage/Label.h"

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
};

QTEST_MAIN(TestTableSessionPushes)
#include "tst_tablesession_pushes.moc"
