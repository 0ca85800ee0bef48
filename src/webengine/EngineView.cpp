/*
 * Wraps a QWebEngineView and its page behind the app's view interface and turns the page's signals
 * and navigation questions into calls on one set of hooks. Calls from the app go straight to the
 * page. Each hook is looked up when its event arrives, so the set can be replaced at any time, and
 * an event whose hook is empty is dropped.
 */
#include "webengine/EngineView.h"

#include "webengine/WebPage.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

EngineView::EngineView() : m_view(new QWebEngineView)
{
    setParent(m_view);
    m_page = new WebPage(m_view);
    m_view->setPage(m_page);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    // No hooks yet: nothing is followed.
    m_page->onNavigation = [this](const QUrl &url, bool mainFrame) {
        return m_hooks.navigation && m_hooks.navigation(url, mainFrame);
    };
    connect(m_page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        if (m_hooks.urlChanged)
            m_hooks.urlChanged(url);
    });
    connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (!m_hooks.loadEnded)
            return;
        // Other statuses, such as the start of a load, are not reported.
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadSucceededStatus: {
            // The error code is an HTTP status only in this domain; for any other domain the hook
            // gets 0.
            const bool http = info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain;
            m_hooks.loadEnded(true, info.url(), http ? info.errorCode() : 0, QString());
            break;
        }
        case QWebEngineLoadingInfo::LoadFailedStatus:
            m_hooks.loadEnded(false, info.url(), 0, info.errorString());
            break;
        default:
            break;
        }
    });
    // The signal's status and exit code are dropped, so a crash and a normal end look alike to the
    // hook.
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this, [this] {
        if (m_hooks.processEnded)
            m_hooks.processEnded();
    });
}

EngineView::~EngineView()
{
    // The page may outlive this among the widget's children.
    if (m_page)
        m_page->onNavigation = nullptr;
}

QWidget *EngineView::widget()
{
    return m_view;
}

void EngineView::setHooks(WebEngineViewHooks hooks)
{
    m_hooks = std::move(hooks);
}

void EngineView::loadUrl(const QUrl &url)
{
    m_page->load(url);
}

void EngineView::loadHtml(const QString &html, const QUrl &baseUrl)
{
    m_page->setHtml(html, baseUrl);
}

void EngineView::stop()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}

QUrl EngineView::location() const
{
    return m_page->url();
}

void EngineView::runJavaScript(const QString &script, std::function<void(const QVariant &)> done)
{
    // An empty callback must not be wrapped, as calling it would throw when the result arrives.
    if (done)
        m_page->runJavaScript(script, [done = std::move(done)](const QVariant &result) { done(result); });
    else
        m_page->runJavaScript(script);
}
