#pragma once

#include <QWebEnginePage>
#include <functional>

// The page of the engine's web views. Every navigation, also one to a
// scheme the engine does not know, is put to the listener first, and only
// the listener lets it through; the page never hands an address to the
// system itself.
class WebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit WebPage(QObject *parent = nullptr);

    // Returns true to follow the navigation.
    std::function<bool(const QUrl &url, bool mainFrame)> onNavigation;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber,
                                  const QString &sourceID) override;
};
