/*
 * Looks for the Open Sans files in two system folders, registers those it finds with Qt, and
 * builds fonts and colours for the stage. load() settles the family name in g_family, which
 * defaultFamily() and font() read. Both call load() first, so callers need no set-up order.
 * color() uses none of this state.
 */
#include "views/stage/StageFonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {
QString g_family;
bool g_loaded = false;
} // namespace

void StageFonts::load()
{
    if (g_loaded)
        return;
    // Set before the search, so a failed search is not repeated either: the fallback name then
    // stays for the whole run.
    g_loaded = true;
    const QStringList dirs{QStringLiteral("/usr/share/fonts/truetype/open-sans"),
                           QStringLiteral("/usr/share/fonts/opentype/open-sans")};
    const QStringList files{QStringLiteral("OpenSans-Regular.ttf"), QStringLiteral("OpenSans-Bold.ttf"),
                            QStringLiteral("OpenSans-Semibold.ttf"), QStringLiteral("OpenSans-ExtraBold.ttf"),
                            QStringLiteral("OpenSans-Italic.ttf")};
    for (const QString &d : dirs) {
        for (const QString &f : files) {
            const QString path = QDir(d).filePath(f);
            if (!QFile::exists(path))
                continue;
            const int id = QFontDatabase::addApplicationFont(path);
            // The first file that registers names the family. The loop still goes through the
            // folder's other files, so that their weights and the italic are registered too.
            if (id >= 0 && g_family.isEmpty()) {
                const QStringList fams = QFontDatabase::applicationFontFamilies(id);
                if (!fams.isEmpty())
                    g_family = fams.first();
            }
        }
        // The second folder is searched only when the first gave no family name.
        if (!g_family.isEmpty())
            break;
    }
    if (g_family.isEmpty()) {
        qWarning("Open Sans not found; texts use the default sans-serif face");
        g_family = QStringLiteral("sans-serif");
    }
    // The names the screens give the app's faces.
    QFont::insertSubstitution(QStringLiteral("OpenSans"), g_family);
    QFont::insertSubstitution(QStringLiteral("Morvane"), g_family);
}

QString StageFonts::defaultFamily()
{
    load();
    return g_family;
}

QFont StageFonts::font(const QString &family, const QString &weight, qreal pixelSize)
{
    load();
    QString fam = family;
    if (fam.isEmpty() || fam == QLatin1String("OpenSans") || fam == QLatin1String("Morvane"))
        fam = g_family;
    QFont f(fam);
    // Rounds to whole pixels and keeps at least 1, since Qt rejects a pixel size of 0 or less:
    // 13.6 gives 14, 0.3 gives 1.
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    // The requested name counts here, not the one it was mapped to: "Morvane" with "normal" gives
    // DemiBold, with "bold" Bold, and with another weight ExtraBold.
    if (weight == QLatin1String("bold"))
        f.setWeight(QFont::Bold);
    else if (weight == QLatin1String("black") || family == QLatin1String("Morvane"))
        f.setWeight(weight == QLatin1String("normal") ? QFont::DemiBold : QFont::ExtraBold);
    else
        f.setWeight(QFont::Normal);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QColor StageFonts::color(quint32 rgb, qreal alpha)
{
    QColor c(QRgb(rgb & 0xFFFFFF));
    c.setAlphaF(float(std::clamp<qreal>(alpha, 0, 1)));
    return c;
}
