// Draws every packaged picture of the app into a folder and writes the
// resource list that embeds them with the sound and data files.
//
//   keldora_artgen OUT_DIR [ALIAS=FILE ...]
//   keldora_artgen --preview OUT.png NAME...   (a strip of pictures at full size)

#include "BackgroundPainter.h"
#include "EventPainter.h"
#include "PictureCatalog.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>

#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {
// Returns false both for a null image and for a failed write, which main() turns into exit code 1.
// The file format follows the path's suffix, compared case-sensitively.
bool save(const QImage &img, const QString &path)
{
    if (img.isNull()) {
        std::fprintf(stderr, "artgen: nothing drawn for %s\n", qPrintable(path));
        return false;
    }
    // Photos-like banners are JPEG, the rest PNG.
    if (path.endsWith(QLatin1String(".jpg")))
        return img.save(path, "JPG", 88);
    return img.save(path, "PNG");
}
} // namespace

// Exit codes are 0 for success, 1 when a picture or the list could not be produced, and 2 for bad
// arguments.
int main(int argc, char *argv[])
{
    // Must be set before the application object is built, since that is when Qt loads its platform
    // plugin. Offscreen lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: keldora_artgen OUT_DIR [ALIAS=FILE ...]\n");
        return 2;
    }
    // Fonts are registered after the application exists and before anything is drawn. If the
    // folder is missing the list is empty and the loop does nothing.
    const QDir fontDir(QStringLiteral("/usr/share/fonts/truetype/open-sans"));
    for (const QString &f : fontDir.entryList({QStringLiteral("OpenSans-*.ttf")}))
        QFontDatabase::addApplicationFont(fontDir.filePath(f));

    if (args[1] == QLatin1String("--preview") && args.size() > 3) {
        QList<QImage> images;
        int width = 0, height = 0;
        for (int i = 3; i < args.size(); ++i) {
            images << PictureCatalog::texture(args[i]);
            width += images.last().width() + 10;
            height = qMax(height, images.last().height());
        }
        // Each picture has already added its own width plus 10, so one more 10 completes the
        // margins. Widths 100 and 60 give 190: the pictures start at x 10 and 120, and the last
        // ends at 180.
        QImage strip(width + 10, height + 20, QImage::Format_ARGB32_Premultiplied);
        strip.fill(QColor(0x1E, 0x7A, 0x45));
        QPainter p(&strip);
        int x = 10;
        for (const QImage &img : images) {
            p.drawImage(x, 10, img);
            x += img.width() + 10;
        }
        p.end();
        return strip.save(args[2]) ? 0 : 1;
    }

    const QDir out(args[1]);
    struct Job
    {
        // Relative to the output folder, and also the alias under which the picture is embedded.
        QString rel;
        std::function<QImage()> draw;
    };
    std::vector<Job> jobs;
    // The lambdas run later on other threads, so they capture the name by value rather than refer
    // to the loop variable.
    for (const QString &name : PictureCatalog::textureNames())
        jobs.push_back({QStringLiteral("textures/%1.png").arg(name), [name] { return PictureCatalog::texture(name); }});
    jobs.push_back({QStringLiteral("backgrounds/region_bg.png"), [] { return BackgroundPainter::regionBackground(); }});
    // No suffix is added here, so the banner's name must carry its own; save() chooses the format
    // from it.
    for (const QString &name : EventPainter::bannerNames())
        jobs.push_back({QStringLiteral("assets/event/%1").arg(name), [name] { return EventPainter::banner(name); }});
    jobs.push_back({QStringLiteral("assets/lucky_gift_banner.jpg"), [] { return EventPainter::luckyGiftBanner(); }});
    for (const auto &d : PictureCatalog::densities())
        for (const QString &name : PictureCatalog::buttonNames())
            jobs.push_back({QStringLiteral("assets/%1/%2.png").arg(QLatin1String(d.folder), name),
                            [name, scale = d.scale] { return PictureCatalog::button(name, scale); }});
    // Folders are made before the workers start, because saving an image does not create them.
    for (const Job &job : jobs)
        QDir().mkpath(QFileInfo(out.filePath(job.rel)).path());

    // Pictures are independent: draw and encode them on all cores.
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    std::vector<std::thread> workers;
    // hardware_concurrency() may return 0 when the count is unknown, hence the minimum of one.
    // Sixteen cores still give eight workers.
    const unsigned count = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned w = 0; w < count; ++w)
        workers.emplace_back([&] {
            // The atomic increment hands each index to exactly one worker. A failure only clears
            // ok, so the remaining pictures are still drawn.
            for (size_t i = next++; i < jobs.size(); i = next++)
                if (!save(jobs[i].draw(), out.filePath(jobs[i].rel)))
                    ok = false;
        });
    // The workers use these locals by reference, so they must finish before the function goes on
    // to read ok or returns.
    for (auto &t : workers)
        t.join();

    QStringList entries;
    for (const Job &job : jobs)
        entries << QStringLiteral("<file alias=\"%1\">%2</file>").arg(job.rel, out.filePath(job.rel));
    for (int i = 2; i < args.size(); ++i) {
        // Splits at the first equals sign, so a=b=c gives alias a and file b=c. A missing sign or
        // an empty alias is rejected.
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
