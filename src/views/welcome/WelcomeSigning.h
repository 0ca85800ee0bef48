#pragma once

#include "base/BaseView.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class CTextInput;
class Group;
class Label;
class Picture;
class PushButton;
class SocialLogin;
class VGroup;
class WebPageView;
class Welcome;

// The sign-in panel of the welcome screen: guest play, own-account sign-in
// and sign-up, the social-network road (the native login on Android, the
// login page in a web view elsewhere), the automatic sign-in from what the
// last sign-in left in the store, and the sign-out. Every successful
// sign-in stores the record, registers with the push service and starts the
// server link.
class WelcomeSigning : public BaseView
{
    Q_OBJECT
public:
    static inline const QString DISPATCH = QStringLiteral("dispatch");
    static inline const QString SIGNIN = QStringLiteral("signin");
    static inline const QString SIGNUP = QStringLiteral("signup");

    WelcomeSigning(Welcome *parentView, const QJsonObject &data);
    ~WelcomeSigning() override;

    QPointer<Welcome> parentView;
    QString state = DISPATCH;
    bool hasInstruct = false;

    Picture *bgImage = nullptr;
    PushButton *guestButton = nullptr;
    PushButton *formButton = nullptr;
    PushButton *socialButton = nullptr;
    Label *orLabel = nullptr;
    Group *usernameField = nullptr;
    CTextInput *txtUsername = nullptr;
    Group *passwordField = nullptr;
    CTextInput *txtPassword = nullptr;
    // Made anew each time "signup" is entered.
    QPointer<Group> phoneField;
    QPointer<CTextInput> txtPhone;
    PushButton *submitButton = nullptr;
    PushButton *signUpButton = nullptr;
    Label *backToSignInLabel = nullptr;
    Label *policyLabel = nullptr;
    Label *instructLabel = nullptr;
    VGroup *column = nullptr;
    // On the welcome screen, above the panel.
    QPointer<Picture> backIcon;

    // Social-network road.
    bool isShowWebView = false;
    bool loggedOut = false;
    SocialLogin *fbAll = nullptr;
    QPointer<WebPageView> webView;
    QPointer<Picture> closeWebViewIcon;

    bool isWebViewShown() const;
    void hideWebview();

    void setState(const QString &newState);
    // Guest play.
    void guestButton_clickHandler();
    // The submit button or the enter key.
    void submit();
    void fbLogin_clickHandler();
    void backToDispatchForm();
    void showPolicy();

    void freezeTextBoxes();
    void unFreezeTextBoxes();

protected:
    void initialize() override;

private:
    enum class WebMode { SignIn, SignOut };

    void buildControls();
    Group *makeField(const QString &icon, const QString &prompt, CTextInput **input);
    void makePhoneField();
    void layoutState();
    void placePanelForState();
    void placePanelFullScreen();
    void changeField(CTextInput *next);

    void localSignIn(const QJsonObject &fields);
    void localSignUp(const QJsonObject &fields, bool guest);
    void signedIn(const QJsonObject &record);
    void connectSocket();
    void signOut();
    void socialSignOut();
    void finishSocialSignOut();

    void nativeLogin();
    void tokenSignIn(const QString &accessToken);
    void webViewLogin();
    void initWebView(WebMode mode, const QUrl &url);
    bool locationReport(const QUrl &url);
    void pageComplete();
    void webViewFailed();
    void showWebFailure();
    void setWebViewVisible(bool visible);

    void showPanelError(const QString &message, const QString &title, bool unfreeze);
    void cleanupHandler();

    Group *m_spare = nullptr;
    WebMode m_webMode = WebMode::SignIn;
    bool m_listening = false;
    bool m_failureShowing = false;
};
