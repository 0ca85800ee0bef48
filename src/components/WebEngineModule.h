#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtPlugin>
#include <functional>

class QWidget;

// The embedded web engine lives in a module of its own (src/webengine/),
// which WebEngineSetup loads when the first web view is made: the app links
// no web engine, so a run that opens no web page loads neither the engine
// nor an OpenGL driver. This is all the app and the module share.

// What a web view tells its owner.
struct WebEngineViewHooks
{
    // Before each navigation; false cancels it.
    std::function<bool(const QUrl &url, bool mainFrame)> navigation;
    // After a navigation of the main frame.
    std::function<void(const QUrl &url)> urlChanged;
    // A load ended: succeeded (httpStatus is the answer's status, or 0 for
    // content that came with none), or failed at url for reason.
    std::function<void(bool succeeded, const QUrl &url, int httpStatus, const QString &reason)> loadEnded;
    // The process that renders the page ended.
    std::function<void()> processEnded;
};

// One web view of the engine. It is its widget: deleting the widget deletes it.
class WebEngineView
{
public:
    virtual ~WebEngineView() = default;
    virtual QWidget *widget() = 0;
    // What the view tells from now on; empty hooks tell nothing.
    virtual void setHooks(WebEngineViewHooks hooks) = 0;
    virtual void loadUrl(const QUrl &url) = 0;
    virtual void loadHtml(const QString &html, const QUrl &baseUrl) = 0;
    virtual void stop() = 0;
    virtual QUrl location() const = 0;
    // done, when given, gets the script's result.
    virtual void runJavaScript(const QString &script, std::function<void(const QVariant &)> done) = 0;
};

// The module's entry: it makes the web views.
class WebEngineModule
{
public:
    virtual ~WebEngineModule() = default;
    virtual WebEngineView *createView() = 0;
};

#define WebEngineModule_iid "vn.keldora.WebEngineModule/1.0"
Q_DECLARE_INTERFACE(WebEngineModule, WebEngineModule_iid)
