#include "components/WebPageView.h"

#include "components/WebPage.h"
#include "platform/ExternalUrl.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

WebPageView::WebPageView() : NativeWidgetItem(new QWebEngineView)
{
    auto *v = view();
    m_page = new WebPage(v);
    v->setPage(m_page);
    v->setContextMenuPolicy(Qt::NoContextMenu);
    m_page->onNavigation = [this](const QUrl &url) { return !locationChanging || locationChanging(url); };

    connect(m_page, &QWebEnginePage::urlChanged, this, &WebPageView::locationChanged);
    connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain && info.errorCode() >= 400)
                emit failed(QStringLiteral("HTTP %1").arg(info.errorCode()));
            else
                emit complete();
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            // A cancelled hand-off to another scheme leaves the page as it was.
            if (ExternalUrl::isWebPage(info.url()))
                emit failed(info.errorString());
            break;
        default:
            break;
        }
    });
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this] { emit failed(QStringLiteral("the page's process ended")); });
}

QWebEngineView *WebPageView::view() const
{
    return static_cast<QWebEngineView *>(widget());
}

void WebPageView::loadUrl(const QUrl &url)
{
    m_page->load(url);
}

void WebPageView::loadString(const QString &html)
{
    m_page->setHtml(html, QUrl(QStringLiteral("about:blank")));
}

void WebPageView::stop()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}

QUrl WebPageView::location() const
{
    return m_page->url();
}

void WebPageView::runJavaScript(const QString &script, std::function<void(const QVariant &)> done)
{
    if (done)
        m_page->runJavaScript(script, [done = std::move(done)](const QVariant &result) { done(result); });
    else
        m_page->runJavaScript(script);
}
