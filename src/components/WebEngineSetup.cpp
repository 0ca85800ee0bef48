#include "components/WebEngineSetup.h"

#include "components/WebEngineModule.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QtGui/private/qopenglcontext_p.h>

#include <unistd.h>

Q_LOGGING_CATEGORY(lcWebEngine, "keldora.webengine")

namespace {

bool g_started = false;
WebEngineModule *g_module = nullptr;
QOpenGLContext *g_shared = nullptr;

// The built module: next to the program, else where the build put it.
QString modulePath()
{
    const QString nextToProgram =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + QStringLiteral(KELDORA_WEBENGINE_MODULE_NAME);
    return QFileInfo::exists(nextToProgram) ? nextToProgram : QStringLiteral(KELDORA_WEBENGINE_MODULE);
}

// The context through which the engine's compositor hands the pages'
// pictures to the widgets. Qt makes it as the application object starts
// when the engine is linked or Qt::AA_ShareOpenGLContexts is set, and that
// loads the OpenGL driver in every run; what the engine needs is that it
// exists before its first view makes a context of its own, and nothing of
// this app makes one earlier. The attribute itself is left alone: Qt reads
// it for contexts made at the start and for QOpenGLWidget, which the app
// does not use.
void shareOpenGlContexts()
{
    if (QOpenGLContext::globalShareContext())
        return;
    g_shared = new QOpenGLContext;
    g_shared->setFormat(QSurfaceFormat::defaultFormat());
    // Shared even when it fails, as Qt does: the engine then draws without
    // OpenGL (with none shared at all it crashes).
    if (!g_shared->create())
        qCInfo(lcWebEngine, "no OpenGL context; web pages are drawn without OpenGL");
    qt_gl_set_global_share_context(g_shared);
    qAddPostRoutine([] {
        if (QOpenGLContext::globalShareContext() == g_shared)
            qt_gl_set_global_share_context(nullptr);
        delete g_shared;
        g_shared = nullptr;
    });
}

} // namespace

void WebEngineSetup::prepare()
{
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const QByteArray &flag : {QByteArrayLiteral("--disable-background-networking"),
                                  QByteArrayLiteral("--disable-component-update")}) {
        if (!flags.split(' ').contains(flag)) {
            if (!flags.isEmpty())
                flags += ' ';
            flags += flag;
        }
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

WebEngineModule *WebEngineSetup::module()
{
    if (g_started)
        return g_module;
    g_started = true;
    const QString path = modulePath();
    if (!QFileInfo::exists(path)) {
        qCWarning(lcWebEngine) << "the web engine's module" << path << "is missing; web pages cannot show";
        return nullptr;
    }
    prepare();
    // Before the module: the engine looks for the shared context as it loads.
    shareOpenGlContexts();
    QPluginLoader loader(path);
    g_module = qobject_cast<WebEngineModule *>(loader.instance());
    if (!g_module)
        qCWarning(lcWebEngine) << "the web engine's module did not load:" << loader.errorString();
    return g_module;
}
