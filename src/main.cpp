#include "Language.h"
#include "Settings.h"
#include "keldora.h"
#include "platform/ApplicationRuntime.h"

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// Parses the command line; returns the exit code when the app is to stop.
std::optional<int> readCommandLine(const QStringList &arguments)
{
    QString error;
    if (!Settings::parseCommandLine(arguments, &error)) {
        std::fprintf(stderr, "keldora: %s\nTry --help.\n", qPrintable(error));
        return 2;
    }
    if (Settings::wantsHelp) {
        std::fputs(qPrintable(Settings::helpText()), stdout);
        return 0;
    }
    if (Settings::wantsVersion) {
        std::printf("keldora %s\n", KELDORA_VERSION);
        return 0;
    }
    return std::nullopt;
}

bool asksForText(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i)
        for (const char *option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("keldora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KELDORA_VERSION));
    // Help and version need no display.
    if (asksForText(argc, argv)) {
        QCoreApplication core(argc, argv);
        return readCommandLine(QCoreApplication::arguments()).value_or(0);
    }

    ApplicationRuntime runtime(argc, argv);
    QApplication::setApplicationDisplayName(Language::APP_NAME);
    if (const auto code = readCommandLine(QApplication::arguments()))
        return *code;

    keldora::installServices();

    keldora app;
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    app.showFullScreen();
    app.start();
#else
    app.setFixedSize(Settings::windowSize);
    app.start();
    app.show();
#endif
    // Closing the window ends the event loop; the window and its screens go
    // before the runtime.
    return runtime.exec();
}
