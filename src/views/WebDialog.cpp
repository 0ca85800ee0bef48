/*
 * Shows a web page or a given HTML text and reports whether it could be loaded. The setters only
 * store their values until the dialog is initialized; from then on each of them starts a new load.
 * A load hides the native view and the failure text, and ends in pageLoaded or pageFailed, which
 * show one of the two and emit loadFinished. Independently of that, navigation notices from the
 * view pass through guardLocation, which holds back addresses naming "sms" and limits how often
 * they are acted on.
 */
#include "views/WebDialog.h"

#include "CData.h"
#include "CPopUp.h"
#include "components/MobileAutoSizeButton.h"
#include "components/MobileAutoSizeLabel.h"
#include "components/WebPageView.h"
#include "platform/AppLauncher.h"
#include "platform/ExternalUrl.h"
#include "support/Clock.h"
#include "views/Dialog.h"
#include "views/DialogLook.h"
#include "views/stage/Box.h"
#include "views/stage/Label.h"
#include "views/stage/StageEvent.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcWebDialog, "keldora.webdialog")

namespace {
constexpr qreal kButtonBar = 56;
} // namespace

WebDialog::WebDialog()
{
    const qreal r = CData::ratio;
    setMinWidth(700);
    setMinHeight(200);

    m_background = DialogLook::frame(0);
    addChild(m_background);

    titleLabel = DialogLook::title(_title);
    titleLabel->setLeft(20 * r);
    titleLabel->setRight(20 * r);
    addChild(titleLabel);

    container = new Group;
    container->setLeft(5 * r);
    container->setRight(5 * r);
    container->setBottom(kButtonBar * r);
    addChild(container);
    m_panel = newRect(0xFFFFFF, 0xFFFFFF, 0, 4, 4, 0, 0, 0, 0);
    container->addChild(m_panel);

    failureLabel = newLabel2(QStringLiteral("Không tải được trang.\nQuý khách vui lòng thử lại sau!"), 0, 20,
                             QStringLiteral("normal"), 0x8C2A1A, QStringLiteral("middle"), QStringLiteral("center"));
    failureLabel->setLeft(20 * r);
    failureLabel->setRight(20 * r);
    failureLabel->setVerticalCenter(0);
    failureLabel->setVisible(false);
    container->addChild(failureLabel);

    lblMessage = new WebPageView;
    lblMessage->setLeft(0);
    lblMessage->setRight(0);
    lblMessage->setTop(0);
    lblMessage->setBottom(0);
    // The native view and failureLabel share the container's area, so the view stays hidden until
    // pageLoaded and is hidden again by pageFailed.
    lblMessage->setNativeShown(false);
    container->addChild(lblMessage);

    closeButton = DialogLook::button(QStringLiteral("Đóng"));
    closeButton->setBottom(8 * r);
    closeButton->setHorizontalCenter(0);
    closeButton->onClick([this] { closeButton_clickHandler(); }, this);
    addChild(closeButton);

    // The answer given here decides whether the navigation goes on. For locationChanged the move
    // has already been made, so there the guard's answer is dropped and only its side effects
    // count.
    lblMessage->locationChanging = [this](const QUrl &url) { return guardLocation(url); };
    connect(lblMessage, &WebPageView::locationChanged, this, [this](const QUrl &url) {
        if (m_listenChanged)
            guardLocation(url);
    });
    connect(lblMessage, &WebPageView::complete, this, &WebDialog::pageLoaded);
    connect(lblMessage, &WebPageView::failed, this, &WebDialog::pageFailed);

    addEventListener(QStringLiteral("web_view_freeze"), [this](StageEvent &) { lblMessage->freeze(); }, this);
    addEventListener(QStringLiteral("web_view_unfreeze"), [this](StageEvent &) { lblMessage->unfreeze(); }, this);
}

bool WebDialog::setCurrentState(const QString &state)
{
    // Changes nothing: the answer only says whether the requested state is the single one that
    // exists.
    return state == currentState();
}

void WebDialog::setTitle(const QString &title)
{
    _title = title;
    titleLabel->setText(title);
}

void WebDialog::setUrl(const QString &url)
{
    // Before initialization the address is just kept, so address and message can be set in either
    // order and lead to a single load. Afterwards every call reloads, even with the same address.
    _url = url;
    if (isInitialized())
        load();
}

void WebDialog::setMessage(const QString &html)
{
    _message = html;
    if (isInitialized())
        load();
}

void WebDialog::initialize()
{
    const qreal r = CData::ratio;
    // The screen size is used as it is, without the ratio. While either side is still 0 the size
    // is left alone.
    if (CData::screenWidth > 0 && CData::screenHeight > 0)
        setSize(CData::screenWidth, CData::screenHeight);
    container->setTop(DialogLook::TITLE_HEIGHT * r);
    load();
}

void WebDialog::load()
{
    // The outcome of an earlier load is wiped first. If message and address are both empty,
    // nothing more happens: neither flag is set and loadFinished is not emitted.
    m_loaded = false;
    m_failed = false;
    failureLabel->setVisible(false);
    lblMessage->setNativeShown(false);
    if (!_message.isEmpty()) {
        lblMessage->loadString(_message);
    } else if (!_url.isEmpty()) {
        const QUrl address(_url);
        const QString scheme = address.scheme().toLower();
        // Other schemes and malformed addresses end like a page that failed to load.
        // loadFinished(false) is then emitted before load returns, so a listener has to be
        // connected before the load starts.
        if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
            pageFailed(QStringLiteral("not a web address"));
            return;
        }
        // Recorded before loadUrl, so that the notices for this very navigation already find it.
        // Trailing slashes are stripped on both sides of the comparison in guardLocation.
        m_ownAddress = address.adjusted(QUrl::StripTrailingSlash);
        lblMessage->loadUrl(address);
    }
}

void WebDialog::pageLoaded()
{
    // A page may report completion repeatedly; loadFinished(true) goes out once per load.
    if (m_loaded)
        return;
    m_loaded = true;
    m_failed = false;
    failureLabel->setVisible(false);
    lblMessage->setNativeShown(true);
    emit loadFinished(true);
}

void WebDialog::pageFailed(const QString &reason)
{
    // The reason goes to the log only; the player sees the fixed text of failureLabel.
    qCInfo(lcWebDialog) << "page not loaded:" << reason;
    m_loaded = false;
    m_failed = true;
    lblMessage->setNativeShown(false);
    failureLabel->setVisible(true);
    emit loadFinished(false);
}

bool WebDialog::guardLocation(const QUrl &url)
{
    // The dialog's own page may be a guide whose address says "sms".
    if (!m_ownAddress.isEmpty() && url.adjusted(QUrl::StripTrailingSlash) == m_ownAddress)
        return true;
    // Looks at the whole address, not just the scheme, and is case-sensitive. A link with a path
    // such as /sms-help is therefore held back too.
    if (!url.toString().contains(QLatin1String("sms")))
        return true;
    const qint64 now = Clock::nowMs();
    // With a pass at 10000 ms, a try at 15000 is refused, as 5000 is not more than 5000, and one
    // at 15001 passes. A refused try does not move lastSMSClick, so tapping on does not lengthen
    // the wait.
    if (!lastSMSClick || now - *lastSMSClick > SMS_INTERVAL_MS) {
        lastSMSClick = now;
        // Otherwise a locationChanged notice for the link just handled would count as a second SMS
        // and bring up the error. locationChanging stays guarded.
        m_listenChanged = false;
        // Only an "sms:" address leaves the app.
        if (!ExternalUrl::isSms(url))
            qCInfo(lcWebDialog) << "an address naming sms was stopped";
        else if (!AppLauncher::instance()->openUrl(url))
            qCInfo(lcWebDialog) << "no messaging app took the SMS link";
    } else {
        Dialog::showErrorDialog(nullptr, QStringLiteral("Trong vòng 5 giây quý khách chỉ được nhắn 1 tin SMS dịch vụ!"));
    }
    return false;
}

void WebDialog::closeButton_clickHandler()
{
    // "cancel" is raised only if the dialog survived its removal; the QPointer is null otherwise.
    QPointer<WebDialog> self(this);
    CPopUp::removePopUp(this, true);
    if (self)
        dispatchEvent(QStringLiteral("cancel"));
}
