#pragma once

#include "base/BaseView.h"

#include <QJsonObject>
#include <QPixmap>
#include <QPointer>

class HelloReply;
class WelcomeRoot;
class WelcomeSigning;

// The first screen: the start-up road from the splash to the game server.
// It settles the device id (and on Android starts push), reads the bootstrap
// file, asks the hello service, shows an update or maintenance dialog when
// the answer asks for one, prepares the table-background cache, then uses
// the stored sign-in record or shows the sign-in panel, and finally starts
// the server link. The server link writes its status into the splash's
// status text and replaces this screen by the lobby; the screen itself
// never navigates.
//
// Made with {logout: true} for a sign-out, it skips everything up to the
// sign-in panel, which runs the sign-out.
class Welcome : public BaseView
{
    Q_OBJECT
public:
    static inline const QString DEFAULT_STATUS = QStringLiteral("Vui lòng chờ trong giây lát...");

    // Whether a new welcome screen runs the start-up road by itself. Tests
    // of the server link alone turn it off: the screen then only shows its
    // splash and status texts.
    static inline bool startsRoad = true;

    explicit Welcome(const QJsonObject &data = {});
    ~Welcome() override;

    WelcomeRoot *rootElement = nullptr;
    QPointer<WelcomeSigning> signingElement;

    void showIndicator(const QString &text = DEFAULT_STATUS);
    void hideIndicator();
    bool isIndicatorShowing() const;
    // The status text showing now; "" while it is hidden.
    QString indicatorText() const;
    void changeBackgroundImage(const QPixmap &picture);
    static QString getAppVersion();
    void pushSignedInUserInfo();
    void pushSignedOutUserInfo();

    // Bootstrap file and hello request; run at start and by every "Thử lại".
    void doHello();
    // The stored record, or the sign-in panel.
    void showSigningForm();
    void connectSocket();

    bool isLogout() const;

protected:
    void initialize() override;

private:
    void sendHello(int run);
    void helloAnswered(int run, bool error, const QString &text);
    void showRetry(const QString &title, const QString &message);
    void showUpdate(const HelloReply &reply);
    void applySettings(const HelloReply &reply);
    void finishHello();
    void signInWith(const QJsonValue &stored);
    void makeSigningPanel();
    void openDownloadAndExit(const HelloReply &reply);
    void exitApp();
    void backKeyPressed();
    void welcomeView_viewActivateHandler();
    void cleanupHandler();

    // Counts doHello runs, so that a late answer of an earlier run is dropped.
    int m_helloRun = 0;
    // The stored record is being read from the keychain.
    bool m_readingRecord = false;
};
