// Draws every packaged picture of the app into a folder and writes the
// resource list that embeds them with the sound and data files.
//
//   keldora_artgen OUT_DIR [ALIAS=FILE ...]

#include "PictureCatalog.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

namespace {
bool save(const QImage &img, const QString &path)
{
    if (img.isNull()) {
        std::fprintf(stderr, "artgen: nothing drawn for %s\n", qPrintable(path));
        return false;
    }
    QDir().mkpath(QFileInfo(path).path());
    // Level 9 keeps the embedded data small; the pictures are drawn once per build.
    return img.save(path, "PNG");
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: keldora_artgen OUT_DIR [ALIAS=FILE ...]\n");
        return 2;
    }
    const QDir fontDir(QStringLiteral("/usr/share/fonts/truetype/open-sans"));
    for (const QString &f : fontDir.entryList({QStringLiteral("OpenSans-*.ttf")}))
        QFontDatabase::addApplicationFont(fontDir.filePath(f));

    const QDir out(args[1]);
    QStringList entries;
    bool ok = true;
    for (const QString &name : PictureCatalog::textureNames()) {
        const QString rel = QStringLiteral("textures/%1.png").arg(name);
        ok = save(PictureCatalog::texture(name), out.filePath(rel)) && ok;
        entries << QStringLiteral("<file alias=\"%1\">%2</file>").arg(rel, out.filePath(rel));
    }
    for (const auto &d : PictureCatalog::densities()) {
        for (const QString &name : PictureCatalog::buttonNames()) {
            const QString rel = QStringLiteral("assets/%1/%2.png").arg(QLatin1String(d.folder), name);
            ok = save(PictureCatalog::button(name, d.scale), out.filePath(rel)) && ok;
            entries << QStringLiteral("<file alias=\"%1\">%2</file>").arg(rel, out.filePath(rel));
        }
    }
    for (int i = 2; i < args.size(); ++i) {
        const int eq = args[i].indexOf('=');
        if (eq <= 0) {
            std::fprintf(stderr, "artgen: bad resource argument %s\n", qPrintable(args[i]));
            return 2;
        }
        entries << QStringLiteral("<file alias=\"%1\">%2</file>").arg(args[i].left(eq), args[i].mid(eq + 1));
    }
    QFile qrc(out.filePath(QStringLiteral("keldora_assets.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(qrc.fileName()));
        return 1;
    }
    QTextStream ts(&qrc);
    ts << "<RCC>\n<qresource prefix=\"/\">\n";
    for (const QString &e : entries)
        ts << e << '\n';
    ts << "</qresource>\n</RCC>\n";
    return ok ? 0 : 1;
}
