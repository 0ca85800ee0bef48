/*
 * Draws named pictures into a grid, with a text label under each, and saves the grid as a PNG. Two
 * test slots split the names known to Assets by prefix and hand each list to one static drawing
 * helper. The checks are light: the card and icon counts must match, each picture must load and
 * the file must save. How the sheets look is left to the eye. The slots share no data and can run
 * in either order.
 */
#include "Assets.h"
#include "Textures.h"

#include <QDir>
#include <QFontDatabase>
#include <QPainter>
#include <QtTest>

// Renders the packaged pictures into contact sheets for people to look at:
// contact-sheet.png (card faces, backs and icons) and contact-sheet-more.png
// (everything else).
class TestContactSheet : public QObject
{
    Q_OBJECT

    static void sheet(const QStringList &names, const QString &file, int cell, int columns)
    {
        const int labelH = 18;
        // Rounds up so that a partly filled last row gets its space: 115 names in 13 columns give
        // 127 / 13 = 9 rows.
        const int rows = (int(names.size()) + columns - 1) / columns;
        QImage img(columns * cell, rows * (cell + labelH), QImage::Format_ARGB32_Premultiplied);
        QLinearGradient felt(0, 0, 0, img.height());
        felt.setColorAt(0, QColor(0x1E, 0x7A, 0x45));
        felt.setColorAt(1, QColor(0x0C, 0x3F, 0x22));
        QPainter p(&img);
        p.fillRect(img.rect(), felt);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        QFont f(QStringLiteral("Open Sans"));
        f.setPixelSize(10);
        p.setFont(f);
        for (int i = 0; i < names.size(); ++i) {
            const QRect box((i % columns) * cell, (i / columns) * (cell + labelH), cell, cell);
            const QPixmap pic = Assets::getTexture(names[i]);
            // A failed check returns from this helper before the save, so one missing picture
            // means no sheet is written.
            QVERIFY2(!pic.isNull(), qPrintable(names[i]));
            // Fits the picture into the cell less 8 pixels, keeping its shape: in a cell of 110,
            // 200x300 becomes 68x102.
            const QSize s = pic.size().scaled(box.size() - QSize(8, 8), Qt::KeepAspectRatio);
            p.drawPixmap(QRect(box.center() - QPoint(s.width() / 2, s.height() / 2), s), pic);
            p.setPen(QColor(255, 255, 255, 210));
            p.drawText(QRect(box.left(), box.bottom(), cell, labelH), Qt::AlignCenter,
                       QString(names[i]).replace(QLatin1String("card200_"), QString()));
        }
        p.end();
        const QString dir = qEnvironmentVariable("KELDORA_SCREENSHOT_DIR", QDir::currentPath());
        QDir().mkpath(dir);
        QVERIFY(img.save(QDir(dir).filePath(file)));
    }

private slots:
    void initTestCase()
    {
        const QDir fonts(QStringLiteral("/usr/share/fonts/truetype/open-sans"));
        for (const QString &f : fonts.entryList({QStringLiteral("OpenSans-*.ttf")}))
            QFontDatabase::addApplicationFont(fonts.filePath(f));
    }

    void cardsAndIcons()
    {
        QStringList cards, icons;
        for (const QString &n : Assets::getTextures().names()) {
            if (n.startsWith("card200_"))
                cards << n;
            else if (n.startsWith("icon_"))
                icons << n;
        }
        // Faces by suit, then rank; backs at the end.
        std::sort(cards.begin(), cards.end(), [](const QString &a, const QString &b) {
            // mid(8) drops the prefix card200_. Rank 5 of suit 2 gives 2 * 20 + 5 = 45 and back 3
            // gives 103, so backs stay last while suit keys stay below 100.
            const auto key = [](const QString &n) {
                const QStringList parts = n.mid(8).split('_');
                return parts[0] == "0" ? 100 + parts[1].toInt() : parts[1].toInt() * 20 + parts[0].toInt();
            };
            return key(a) < key(b);
        });
        QCOMPARE(cards.size(), 55);
        QCOMPARE(icons.size(), 60);
        sheet(cards + icons, "contact-sheet.png", 110, 13);
    }

    void everythingElse()
    {
        QStringList rest;
        for (const QString &n : Assets::getTextures().names())
            if (!n.startsWith("card200_") && !n.startsWith("icon_"))
                rest << n;
        sheet(rest, "contact-sheet-more.png", 120, 12);
    }
};

QTEST_MAIN(TestContactSheet)
#include "tst_contact_sheet.moc"
