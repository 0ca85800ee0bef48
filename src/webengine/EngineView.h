#pragma once

#include "components/WebEngineModule.h"

#include <QObject>
#include <QPointer>

class QWebEngineView;
class WebPage;

// A web view of the engine: a QWebEngineView with its page, telling its hooks.
// It is a child of the widget and goes with it.
class EngineView : public QObject, public WebEngineView
{
    Q_OBJECT
public:
    EngineView();
    ~EngineView() override;

    QWidget *widget() override;
    void setHooks(WebEngineViewHooks hooks) override;
    void loadUrl(const QUrl &url) override;
    void loadHtml(const QString &html, const QUrl &baseUrl) override;
    void stop() override;
    QUrl location() const override;
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> done) override;

private:
    QWebEngineView *m_view = nullptr;
    QPointer<WebPage> m_page;
    WebEngineViewHooks m_hooks;
};
