/*
 * Forwards loads, stops and scripts to an engine view and turns what that view reports into
 * signals. Construction gets the view from WebEngineSetup, hands its widget to the stage item and
 * installs hooks; the destructor takes the hooks out again. Later calls go through engine(), which
 * is null without an engine or once the widget is gone. A load then fails from the event loop,
 * while the other calls do nothing.
 */
#include "components/WebPageView.h"

#include "components/WebEngineModule.h"
#include "components/WebEngineSetup.h"
#include "platform/ExternalUrl.h"

#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>

Q_LOGGING_CATEGORY(lcWebPage, "keldora.webpage")

namespace {

WebEngineView *newEngineView()
{
    WebEngineModule *module = WebEngineSetup::module();
    return module ? module->createView() : nullptr;
}

} // namespace

WebPageView::WebPageView() : WebPageView(newEngineView()) {}

// Without an engine a plain QWidget stands in, so the item still has a widget and a later load can
// report its failure.
WebPageView::WebPageView(WebEngineView *engine)
    : NativeWidgetItem(engine ? engine->widget() : new QWidget), m_engine(engine)
{
    if (!m_engine)
        return;
    WebEngineViewHooks hooks;
    hooks.navigation = [this](const QUrl &url, bool mainFrame) { return acceptNavigation(url, mainFrame); };
    hooks.urlChanged = [this](const QUrl &url) { emit locationChanged(url); };
    hooks.loadEnded = [this](bool succeeded, const QUrl &url, int httpStatus, const QString &reason) {
        loadEnded(succeeded, url, httpStatus, reason);
    };
    hooks.processEnded = [this] { emit failed(QStringLiteral("the page's process ended")); };
    m_engine->setHooks(std::move(hooks));
}

WebPageView::~WebPageView()
{
    // The view goes with its widget, after this: it tells nothing more.
    if (auto *e = engine())
        e->setHooks({});
}

WebEngineView *WebPageView::engine() const
{
    // m_engine stays set after the widget is gone, so the widget decides whether it may still be
    // used.
    return widget() ? m_engine : nullptr;
}

bool WebPageView::acceptNavigation(const QUrl &url, bool mainFrame)
{
    // The listener is asked before the scheme check, so it also hears of addresses refused below.
    // Subframes skip the listener but not the check.
    if (mainFrame && locationChanging && !locationChanging(url))
        return false;
    // The page only ever shows web pages and never hands an address to the system.
    if (!ExternalUrl::isWebPage(url)) {
        qCInfo(lcWebPage) << "navigation to a" << url.scheme() << "address not followed";
        return false;
    }
    return true;
}

void WebPageView::loadEnded(bool succeeded, const QUrl &url, int httpStatus, const QString &reason)
{
    if (succeeded) {
        // A load can succeed and still bring an error page: status 404 emits failed with "HTTP
        // 404", status 200 emits complete().
        if (httpStatus >= 400)
            emit failed(QStringLiteral("HTTP %1").arg(httpStatus));
        else
            emit complete();
    } else if (ExternalUrl::isWebPage(url)) {
        // A cancelled hand-off to another scheme leaves the page as it was.
        emit failed(reason);
    }
}

void WebPageView::failLater(const QString &reason)
{
    // As a load's failure comes: after the call.
    QTimer::singleShot(0, this, [this, reason] { emit failed(reason); });
}

void WebPageView::loadUrl(const QUrl &url)
{
    if (auto *e = engine())
        e->loadUrl(url);
    else
        failLater(QStringLiteral("no web engine"));
}

void WebPageView::loadString(const QString &html)
{
    if (auto *e = engine())
        e->loadHtml(html, QUrl(QStringLiteral("about:blank")));
    else
        failLater(QStringLiteral("no web engine"));
}

void WebPageView::stop()
{
    if (auto *e = engine())
        e->stop();
}

QUrl WebPageView::location() const
{
    auto *e = engine();
    return e ? e->location() : QUrl();
}

void WebPageView::runJavaScript(const QString &script, std::function<void(const QVariant &)> done)
{
    if (auto *e = engine())
        e->runJavaScript(script, std::move(done));
}
