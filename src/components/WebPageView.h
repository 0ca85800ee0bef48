#pragma once

#include "views/stage/NativeWidgetItem.h"

#include <QUrl>
#include <QVariant>
#include <functional>

class QWebEngineView;
class WebPage;

// An embedded web view on the stage: a native web view lying above the
// stage at this item's place. It loads an address or an HTML text, tells
// when the content has loaded or failed, puts every navigation to a
// listener that may cancel it, reports location changes and runs page
// scripts. Freezing shows a still picture of the page in its place.
class WebPageView : public NativeWidgetItem
{
    Q_OBJECT
public:
    WebPageView();

    void loadUrl(const QUrl &url);
    void loadString(const QString &html);
    void stop();
    QUrl location() const;
    // Runs the script in the page; done gets its result.
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> done = {});

    // Before each navigation of the main frame; false cancels it.
    std::function<bool(const QUrl &url)> locationChanging;

    QWebEngineView *view() const;
    WebPage *page() const { return m_page; }

signals:
    // The content has loaded.
    void complete();
    // The content could not be loaded.
    void failed(const QString &reason);
    // After a navigation.
    void locationChanged(const QUrl &url);

private:
    WebPage *m_page = nullptr;
};
