#include "components/WebPage.h"

#include "platform/ExternalUrl.h"

#include <QLoggingCategory>
#include <QWebEngineSettings>

Q_LOGGING_CATEGORY(lcWebPage, "keldora.webpage")

WebPage::WebPage(QObject *parent) : QWebEnginePage(parent)
{
    // Unknown schemes reach acceptNavigationRequest instead of the engine's
    // own hand-off to the system, which the page always refuses below.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
}

bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    Q_UNUSED(type);
    if (isMainFrame && onNavigation && !onNavigation(url))
        return false;
    if (!ExternalUrl::isWebPage(url)) {
        qCInfo(lcWebPage) << "navigation to a" << url.scheme() << "address not followed";
        return false;
    }
    return true;
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &)
{
    // Page scripts' console output is not the app's log.
}
