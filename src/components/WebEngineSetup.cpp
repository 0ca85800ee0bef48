#include "components/WebEngineSetup.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>

#include <unistd.h>

void WebEngineSetup::prepare()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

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
