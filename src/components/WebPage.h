#pragma once

#include <QWebEnginePage>
#include <functional>

// The page of the app's web views. Every navigation, also one to a scheme
// the engine does not know, is put to the listener first; the page itself
// only ever shows web pages and never hands an address to the system.
class WebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit WebPage(QObject *parent = nullptr);

    // Returns false to cancel the navigation.
    std::function<bool(const QUrl &url)> onNavigation;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;
};
