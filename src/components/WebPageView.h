#pragma once

#include "views/stage/NativeWidgetItem.h"

#include <QUrl>
#include <QVariant>
#include <functional>

class WebEngineView;

// An embedded web view on the stage: a native web view lying above the
// stage at this item's place. It loads an address or an HTML text, tells
// when the content has loaded or failed, puts every navigation to a
// listener that may cancel it, reports location changes and runs page
// scripts. Freezing shows a still picture of the page in its place. The
// first one made starts the web engine (WebEngineSetup); without an engine
// every load fails.
class WebPageView : public NativeWidgetItem
{
    Q_OBJECT
public:
    WebPageView();
    ~WebPageView() override;

    void loadUrl(const QUrl &url);
    void loadString(const QString &html);
    void stop();
    QUrl location() const;
    // Runs the script in the page; done gets its result.
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> done = {});

    // Before each navigation of the main frame; false cancels it.
    std::function<bool(const QUrl &url)> locationChanging;

signals:
    // The content has loaded.
    void complete();
    // The content could not be loaded.
    void failed(const QString &reason);
    // After a navigation.
    void locationChanged(const QUrl &url);

private:
    explicit WebPageView(WebEngineView *engine);
    // The engine's view while its widget lives.
    WebEngineView *engine() const;
    bool acceptNavigation(const QUrl &url, bool mainFrame);
    void loadEnded(bool succeeded, const QUrl &url, int httpStatus, const QString &reason);
    void failLater(const QString &reason);

    WebEngineView *m_engine = nullptr;
};
