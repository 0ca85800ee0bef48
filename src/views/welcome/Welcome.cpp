/*
 * Runs the start-up chain of the first screen as a row of asynchronous steps: device id, bootstrap
 * file, hello request, texture cache, stored sign-in record, server link. Each answer starts the
 * next step, and the callbacks check that the screen is still alive and not cleaned up before they
 * go on. A failed or refused hello ends in a dialog whose retry starts again at doHello.
 * WelcomeRoot draws the splash and status, WelcomeSigning takes over when the player has to sign
 * in, and both are told to clean up when this screen is.
 */
#include "views/welcome/Welcome.h"

#include "Assets.h"
#include "CDN.h"
#include "CData.h"
#include "CPopUp.h"
#include "Common.h"
#include "Device.h"
#include "Language.h"
#include "V.h"
#include "base/DeviceId.h"
#include "base/Push.h"
#include "games/HelloReply.h"
#include "games/PushRegistration.h"
#include "games/SignInRecord.h"
#include "games/SignInStore.h"
#include "keldora.h"
#include "platform/AppLauncher.h"
#include "support/JsonTruth.h"
#include "textures/AssetStorage2.h"
#include "views/Dialog.h"
#include "views/stage/Stage.h"
#include "views/stage/StageEvent.h"
#include "views/table/OpenCardGroup.h"
#include "views/welcome/WelcomeRoot.h"
#include "views/welcome/WelcomeSigning.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <QLoggingCategory>
#include <memory>

Q_LOGGING_CATEGORY(lcWelcome, "keldora.welcome")

namespace {
const QString MAINTENANCE_TITLE = QStringLiteral("Hệ thống hiện đang bảo trì");
const QString UPDATE_TITLE = QStringLiteral("Đã có phiên bản mới!");

// Push starts once per run, on Android, and keeps listening for the run.
QPointer<Push> s_push;
} // namespace

Welcome::Welcome(const QJsonObject &data) : BaseView(data)
{
    welcomeView_viewActivateHandler();
    addEventListener(QStringLiteral("cleanup"), [this](StageEvent &) { cleanupHandler(); });
}

Welcome::~Welcome() = default;

bool Welcome::isLogout() const
{
    return JsonTruth::isTruthy(data.value(QLatin1String("logout")));
}

void Welcome::initialize()
{
    V::isMobileApp = true;
    // Screen size and ratio have to be set before WelcomeRoot is made further down, since its
    // constructor computes its positions from them once and does not follow later changes.
    if (V::rootApplication) {
        CData::screenWidth = V::rootApplication->width();
        CData::screenHeight = V::rootApplication->height();
    }
    CData::ratio = CData::ratioDistance();
    addEventListener(QStringLiteral("backKeyPressed"), [this](StageEvent &) { backKeyPressed(); });
    addEventListener(QStringLiteral("viewActivate"), [this](StageEvent &) { welcomeView_viewActivateHandler(); });
    V::welcomeView = this;
    Assets::getRegionsData();

    rootElement = new WelcomeRoot;
    addChild(rootElement);

    if (!startsRoad)
        return;
    // A sign-out needs neither the device id nor the hello answer: it goes straight to the panel,
    // which reads the same logout flag from data.
    if (isLogout()) {
        showSigningForm();
        return;
    }
    // doHello waits for the device id. The push object belongs to the application and not to this
    // screen, so it survives the change to the lobby, and a later welcome screen finds s_push set
    // and makes no second one.
    DeviceId deviceId([this](const QString &) {
        if (Device::isAndroid() && !s_push)
            s_push = new Push(QCoreApplication::instance());
        doHello();
    });
}

void Welcome::welcomeView_viewActivateHandler()
{
    if (V::currentView != QLatin1String("WelcomeView"))
        V::currentView = QStringLiteral("WelcomeView");
}

void Welcome::showIndicator(const QString &text)
{
    if (rootElement)
        rootElement->showIndicator(text);
}

void Welcome::hideIndicator()
{
    if (rootElement)
        rootElement->hideIndicator();
}

bool Welcome::isIndicatorShowing() const
{
    return rootElement && rootElement->isIndicatorShown();
}

QString Welcome::indicatorText() const
{
    return rootElement ? rootElement->indicatorTextShown() : QString();
}

void Welcome::changeBackgroundImage(const QPixmap &picture)
{
    if (rootElement)
        rootElement->changeBackgroundImage(picture);
}

QString Welcome::getAppVersion()
{
    return Push::appVersion();
}

void Welcome::pushSignedInUserInfo()
{
    PushRegistration::pushSignedIn(getAppVersion());
}

void Welcome::pushSignedOutUserInfo()
{
    PushRegistration::pushSignedOut(getAppVersion());
}

void Welcome::doHello()
{
    if (isCleanedUp())
        return;
    showIndicator();
    Assets::initAllTextures();
    OpenCardGroup::prepareFaces(Stage::of(this));
    // Each run takes a new number that its callbacks carry along. If run 1 is still waiting when a
    // retry starts run 2, the late answer of run 1 compares 1 with 2 and is dropped, so two chains
    // can't both reach the sign-in.
    const int run = ++m_helloRun;
    QPointer<Welcome> self(this);
    CDN::helloCDN([self, run](const QString &text) {
        if (!self || self->isCleanedUp() || run != self->m_helloRun)
            return;
        // The bootstrap reply is applied before the hello request goes out, because sendHello
        // reads its address and fields at the moment it is called.
        CDN::applyReply(text, CDN::Apply::HelloAndSockets);
        self->sendHello(run);
    });
}

void Welcome::sendHello(int run)
{
    QPointer<Welcome> self(this);
    Common::getHTML(Language::HELLO_SERVER_URL, HelloReply::requestFields(getAppVersion()),
                    [self, run](bool error, const QString &text) {
                        if (self && !self->isCleanedUp() && run == self->m_helloRun)
                            self->helloAnswered(run, error, text);
                    });
}

void Welcome::helloAnswered(int run, bool error, const QString &text)
{
    Q_UNUSED(run);
    // The spinner goes first because most outcomes open a dialog; on the ready road finishHello
    // shows it again.
    hideIndicator();
    if (error) {
        showRetry(QStringLiteral("Không kết nối được"),
                  QStringLiteral("Không thể kết nối đến hệ thống trò chơi\nQuý khách vui lòng kiểm tra lại kết nối mạng!"));
        return;
    }
    const HelloReply reply = HelloReply::parse(text);
    switch (reply.status()) {
    case HelloReply::Status::Ready:
        applySettings(reply);
        finishHello();
        return;
    case HelloReply::Status::NewVersion:
        // The settings of this answer are not applied yet: that happens when the player chooses to
        // go on with the present version.
        showUpdate(reply);
        return;
    case HelloReply::Status::Maintenance:
        showRetry(MAINTENANCE_TITLE, reply.message());
        return;
    case HelloReply::Status::Unavailable:
        showRetry(MAINTENANCE_TITLE,
                  QStringLiteral("Quý khách vui lòng thử lại sau\nChúng tôi chân thành xin lỗi vì sự bất tiện này!"));
        return;
    }
}

void Welcome::showRetry(const QString &title, const QString &message)
{
    // The dialog can outlive this screen, hence the guarded pointer. Retry is ignored once cleanup
    // has run, while leaving the app works as long as the object exists.
    QPointer<Welcome> self(this);
    Dialog::showRetryDialog(
        this, message,
        [self] {
            if (self && !self->isCleanedUp())
                self->doHello();
        },
        [self] {
            if (self)
                self->exitApp();
        },
        title);
}

void Welcome::showUpdate(const HelloReply &reply)
{
    auto *dialog = new Dialog;
    const bool force = reply.force();
    // A forced update offers no way on: both "cancel" and "close" lead to the download and the
    // exit. Otherwise "ok" does that, and the other two continue with the present version.
    dialog->setCurrentState(force ? QStringLiteral("state_update") : QStringLiteral("state_updatecancel"));
    dialog->setTitle(UPDATE_TITLE);
    dialog->setMessage(reply.message());
    QPointer<Welcome> self(this);
    // One way out only: a dialog may hear "cancel" and then "close".
    auto done = std::make_shared<bool>(false);
    // Both handlers copy the shared pointer, so they see one flag; a plain bool would be copied
    // into each and stop nothing. reply is copied too, because the caller's object is gone by the
    // time the player answers.
    auto update = [self, reply, done](StageEvent &) {
        if (*done || !self)
            return;
        *done = true;
        self->openDownloadAndExit(reply);
    };
    auto later = [self, reply, done](StageEvent &) {
        if (*done || !self || self->isCleanedUp())
            return;
        *done = true;
        // The start can't continue on an answer that carries no settings, so choosing "later" then
        // ends in the retry dialog and not at the sign-in.
        if (!reply.hasSettings()) {
            self->showRetry(MAINTENANCE_TITLE, QStringLiteral("Quý khách vui lòng thử lại sau\nChúng tôi chân thành "
                                                              "xin lỗi vì sự bất tiện này!"));
            return;
        }
        self->applySettings(reply);
        self->finishHello();
    };
    if (force) {
        dialog->addEventListener(QStringLiteral("cancel"), update, this);
        dialog->addEventListener(QStringLiteral("close"), update, this);
    } else {
        dialog->addEventListener(QStringLiteral("ok"), update, this);
        dialog->addEventListener(QStringLiteral("cancel"), later, this);
        dialog->addEventListener(QStringLiteral("close"), later, this);
    }
    CPopUp::addAndShowPopUp(dialog, this);
}

void Welcome::openDownloadAndExit(const HelloReply &reply)
{
    // Without a download address the app still exits, and no page opens.
    if (const auto url = reply.downloadAddress())
        AppLauncher::instance()->openUrl(*url);
    exitApp();
}

void Welcome::exitApp()
{
    if (keldora *app = keldora::instance())
        app->dispatchEvent(QStringLiteral("EXIT_CONFIRMED"));
    else
        qCWarning(lcWelcome) << "no application object to end";
}

void Welcome::applySettings(const HelloReply &reply)
{
    // WelcomeRoot already tried to show the contact label when it was built. Now that the answer
    // is applied, the remote configuration may allow it, so it is asked again.
    reply.apply();
    if (rootElement)
        rootElement->showContact();
}

void Welcome::finishHello()
{
    showIndicator();
    QPointer<Welcome> self(this);
    auto done = [self] {
        if (!self || self->isCleanedUp())
            return;
        self->hideIndicator();
        self->showSigningForm();
    };
    // The cache sits in CData and outlives this screen, so a second pass through here goes on at
    // once. Otherwise done runs when AssetStorage2 calls it, possibly after this screen has gone,
    // which is why it checks self.
    if (CData::assetStorage) {
        done();
        return;
    }
    new AssetStorage2(done, QCoreApplication::instance());
}

void Welcome::showSigningForm()
{
    // A second call while the keychain is still answering would start another read and could
    // connect twice; the flag stays set until the first answer.
    if (isCleanedUp() || m_readingRecord)
        return;
    if (isLogout()) {
        makeSigningPanel();
        return;
    }
    // The splash goes on while the keychain answers (its unlock prompt may show).
    m_readingRecord = true;
    showIndicator();
    QPointer<Welcome> self(this);
    SignInStore::readSignedInData([self](const QJsonValue &stored) {
        if (!self || self->isCleanedUp())
            return;
        self->m_readingRecord = false;
        self->signInWith(stored);
    });
}

void Welcome::signInWith(const QJsonValue &stored)
{
    // Three cases: a usable record goes into CData::userInfo and then connects without the panel;
    // a record that is present but not usable is logged and treated like a missing one; a missing
    // one brings up the panel.
    if (JsonTruth::isTruthy(stored)) {
        if (SignInRecord::isUsable(stored)) {
            CData::userInfo = stored;
            pushSignedInUserInfo();
            connectSocket();
            return;
        }
        // The record cannot reach the server: sign in again instead.
        qCWarning(lcWelcome) << "stored sign-in record is not usable; the sign-in panel shows";
    }
    hideIndicator();
    makeSigningPanel();
}

void Welcome::makeSigningPanel()
{
    if (signingElement)
        return;
    // data is passed on because the panel looks for the logout flag in it and then starts the
    // sign-out by itself.
    signingElement = new WelcomeSigning(this, data);
    addChild(signingElement);
}

void Welcome::connectSocket()
{
    showIndicator();
    CData::initialize();
}

void Welcome::backKeyPressed()
{
    // The first press closes an open web page; only a press without one asks about leaving the
    // app.
    if (signingElement && signingElement->isWebViewShown()) {
        signingElement->hideWebview();
        return;
    }
    showExitConfirm();
}

void Welcome::cleanupHandler()
{
    removeEventListeners(QStringLiteral("cleanup"));
    removeEventListeners(QStringLiteral("backKeyPressed"));
    removeEventListeners(QStringLiteral("viewActivate"));
    // Raising the number makes the answers still under way count as belonging to an old run.
    ++m_helloRun;
    // The child views get their own cleanup while they are still attached and the pointers still
    // valid. Removal comes after, with deleteLater, since an event handler of a child may still be
    // on the call stack.
    if (rootElement)
        rootElement->dispatchCleanup();
    if (signingElement)
        signingElement->dispatchCleanup();
    for (DisplayObject *child : displayChildren()) {
        removeChild(child);
        child->deleteLater();
    }
    rootElement = nullptr;
    signingElement.clear();
    // A newer welcome screen may already have put itself here, and its entry must stay.
    if (V::welcomeView == this)
        V::welcomeView.clear();
}
