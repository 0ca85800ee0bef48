/*
 * Tests the text that records the chosen categories and the announcement made from it. Taps plays
 * the part of the chooser: a tap looks up the category, lets CuocU::counted() or CuocU::toggled()
 * build the new text and stores it with the new count. In that text an entry is a dash, its
 * wording and a semicolon, and the entries stand in the order in which they were last added. The
 * data-driven tests replay taps and compare the text, and choices() also passes it to
 * CuocU::announcement().
 */
#include "models/CuocU.h"

#include <QtTest>

// Taps on the chooser's categories, as its items keep their counts.
class Taps
{
public:
    // The text and the counts must change together, because the old count tells CuocU which entry
    // the text holds now. A chosen toggle counts as 1, and a control not yet tapped reads as 0.
    QString cuocU;
    QHash<QString, int> counts;

    void tap(const QString &control)
    {
        const auto &all = CuocU::categories();
        const auto it = std::find_if(all.begin(), all.end(), [&](const auto &c) { return c.control == control; });
        // A failed QVERIFY2 returns from tap(), so the end iterator is not dereferenced below.
        QVERIFY2(it != all.end(), qPrintable(control));
        const int old = counts.value(control);
        if (it->isCounter()) {
            // The count wraps after the maximum: with 4 for cuoc_u_tom the taps give 1, 2, 3, 4
            // and then 0, at which the entry leaves the text.
            const int next = CuocU::nextCount(old, it->maximum);
            cuocU = CuocU::counted(cuocU, *it, old, next);
            counts[control] = next;
        } else {
            cuocU = CuocU::toggled(cuocU, it->text, old > 0);
            counts[control] = old > 0 ? 0 : 1;
        }
    }
    void tap(const QStringList &controls)
    {
        for (const QString &c : controls)
            tap(c);
    }
};

class TestCuocU : public QObject
{
    Q_OBJECT

private slots:
    void categories()
    {
        const auto &all = CuocU::categories();
        QCOMPARE(all.size(), 22);
        QStringList controls;
        QStringList counters;
        for (const auto &c : all) {
            controls << c.control;
            if (c.isCounter())
                counters << c.control + ":" + QString::number(c.maximum);
        }
        // The set drops duplicates, so 22 again means that no two categories share a control name,
        // which the lookup in Taps relies on.
        QCOMPARE(QSet<QString>(controls.begin(), controls.end()).size(), 22);
        QCOMPARE(counters, QStringList({"cuoc_u_tom:4", "cuoc_u_leo:4", "cuoc_u_cochiu:5", "cuoc_u_anbon:5",
                                        "cuoc_u_thienkhai:5"}));
        // The letter is the one precomposed character wherever it stands.
        int withU = 0;
        // U+0300 is the combining grave accent, which may not occur in a category's text.
        // contains() gives a bool, so withU counts categories, not letters.
        for (const auto &c : all) {
            QVERIFY(!c.text.contains(QChar(0x0300)));
            withU += c.text.contains(QChar(0x00D9));
        }
        QCOMPARE(withU, 4);
    }

    void counterSteps_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("steps");
        // The steps leave out the dash and the semicolon. A count of 1 shows no number; from 2 on
        // it goes in front, as in "2 Tôm", or behind "Có", as in "Có 2 chíu". The empty last step
        // is the tap beyond the maximum.
        QTest::newRow("Tôm") << "cuoc_u_tom" << QStringList{"Tôm", "2 Tôm", "3 Tôm", "4 Tôm", ""};
        QTest::newRow("Lèo") << "cuoc_u_leo" << QStringList{"Lèo", "2 Lèo", "3 Lèo", "4 Lèo", ""};
        QTest::newRow("chíu") << "cuoc_u_cochiu"
                              << QStringList{"Có chíu", "Có 2 chíu", "Có 3 chíu", "Có 4 chíu", "Có 5 chíu", ""};
        QTest::newRow("bòn") << "cuoc_u_anbon"
                             << QStringList{"Có bòn", "Có 2 bòn", "Có 3 bòn", "Có 4 bòn", "Có 5 bòn", ""};
        QTest::newRow("thiên khai") << "cuoc_u_thienkhai"
                                    << QStringList{"Có thiên khai",   "Có 2 thiên khai", "Có 3 thiên khai",
                                                   "Có 4 thiên khai", "Có 5 thiên khai", ""};
    }
    // Each tap counts up to the maximum and back to nothing, one entry at a time.
    void counterSteps()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, steps);
        Taps taps;
        // Another entry stands first, so each step also shows that the counter leaves its
        // neighbour alone.
        taps.tap("cuoc_u_xuong");
        for (const QString &step : steps) {
            taps.tap(control);
            QCOMPARE(taps.cuocU, "-Xuông;" + (step.isEmpty() ? QString() : "-" + step + ";"));
        }
        QCOMPARE(taps.counts.value(control), 0);
    }

    void choices_data()
    {
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QString>("cuocU");
        QTest::addColumn<QString>("announcement");
        QTest::newRow("nothing") << QStringList() << ""
                                 << "";
        QTest::newRow("a toggle twice") << QStringList{"cuoc_u_xuong", "cuoc_u_chi", "cuoc_u_chi"} << "-Xuông;"
                                        << " Xuông";
        QTest::newRow("on, off, on again goes last")
            << QStringList{"cuoc_u_xuong", "cuoc_u_chi", "cuoc_u_xuong", "cuoc_u_xuong"} << "-Chì;-Xuông;"
            << " Chì Xuông";
        // Counting up takes the old entry out and appends the new one: "-Tôm;-Xuông;" becomes
        // "-Xuông;-2 Tôm;".
        QTest::newRow("a counter moves last")
            << QStringList{"cuoc_u_tom", "cuoc_u_xuong", "cuoc_u_tom"} << "-Xuông;-2 Tôm;"
            << " Xuông 2 Tôm";
        // Entries with the word Ù lose it and share a single one, written after the last of them.
        QTest::newRow("Thiên Địa Chíu Ù")
            << QStringList{"cuoc_u_thienu", "cuoc_u_diau", "cuoc_u_chiuu"} << "-Thiên Ù;-Địa Ù;-Chíu Ù;"
            << " Thiên Địa Chíu Ù";
        QTest::newRow("Ù entries first") << QStringList{"cuoc_u_thienu", "cuoc_u_diau", "cuoc_u_xuong", "cuoc_u_tom",
                                                        "cuoc_u_tom"}
                                         << "-Thiên Ù;-Địa Ù;-Xuông;-2 Tôm;"
                                         << " Thiên Địa Ù Xuông 2 Tôm";
        // The word is dropped at the start of an entry too: "Ù bòn" gives "bòn", "Chíu Ù" gives
        // "Chíu", then comes the shared Ù, and Xuông goes last although it was chosen first.
        QTest::newRow("Ù before its blank")
            << QStringList{"cuoc_u_xuong", "cuoc_u_ubon", "cuoc_u_chiuu"} << "-Xuông;-Ù bòn;-Chíu Ù;"
            << " bòn Chíu Ù Xuông";
        QTest::newRow("no Ù") << QStringList{"cuoc_u_xuong", "cuoc_u_tom", "cuoc_u_caloisandinh"}
                              << "-Xuông;-Tôm;-Cá lội Sân đình;"
                              << " Xuông Tôm Cá lội Sân đình";
    }
    void choices()
    {
        QFETCH(QStringList, controls);
        QFETCH(QString, cuocU);
        QFETCH(QString, announcement);
        Taps taps;
        taps.tap(controls);
        QCOMPARE(taps.cuocU, cuocU);
        QCOMPARE(CuocU::announcement(taps.cuocU), announcement);
    }

    // Only the precomposed letter counts: a decomposed one is another text.
    void decomposedU()
    {
        const QString decomposed = QString("Thiên U") + QChar(0x0300);
        // The decomposed entry stands first in the text but is not taken for an Ù entry, so it
        // follows the shared Ù unchanged.
        QCOMPARE(CuocU::announcement("-" + decomposed + ";-Địa Ù;-Chíu Ù;"), " Địa Chíu Ù " + decomposed);
        // removed() finds no entry equal to the decomposed text and returns the list as it was.
        QCOMPARE(CuocU::removed("-Địa Ù;", "Địa U" + QString(QChar(0x0300))), QString("-Địa Ù;"));
    }
};

QTEST_APPLESS_MAIN(TestCuocU)
#include "tst_cuocu.moc"
