#include "webengine/WebPage.h"

#include <QWebEngineSettings>

WebPage::WebPage(QObject *parent) : QWebEnginePage(parent)
{
    // Unknown schemes reach acceptNavigationRequest instead of the engine's
    // own hand-off to the system, which the listener always refuses.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
}

bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    Q_UNUSED(type);
    return onNavigation && onNavigation(url, isMainFrame);
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &)
{
    // Page scripts' console output is not the app's log.
}
