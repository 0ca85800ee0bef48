#pragma once

#include "views/stage/Stage.h"

#include <QPointer>
#include <functional>
#include <vector>

class AppShell;
class RootView;
struct UncaughtError;

// The application object: the app's one window, whose first and only view
// is the root view. It hooks the uncaught-error report, keeps the window in
// landscape and the screen awake while the app is in front, tells the idle
// table watch when the app goes to the background and back, swallows the
// back key's release and ends the app on "EXIT_CONFIRMED".
class keldora : public Stage
{
    Q_OBJECT
public:
    // The runtime's hold on the window; the platform's when none is given.
    explicit keldora(AppShell *shell = nullptr, QWidget *parent = nullptr);
    ~keldora() override;

    // Shows the first view: the audio sprite, the registry, the emoticon
    // table, the root view with its first screen, then the landscape lock.
    void start();

    RootView *rootView() const { return m_rootView; }
    AppShell *shell() const;

    // Events on the application object.
    int addEventListener(const QString &type, std::function<void()> fn);
    void removeEventListener(int id);
    void dispatchEvent(const QString &type);

    // The application object of the running app, or null.
    static keldora *instance();

    // Makes the app's services now and sets how the one server hub is made at
    // the first sign-in (later sign-ins reconnect it). Call before start().
    static void installServices();

    // "uncaught error occurred!!" followed by what is known of the error.
    static QString uncaughtErrorText(const UncaughtError &error);
    // Reports the error to the feedback service as an automatic report.
    static void reportUncaughtError(const UncaughtError &error);

signals:
    // "EXIT_CONFIRMED" arrived: the app ends.
    void exitConfirmed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initialise();
    void creationComplete();
    void applicationComplete();
    void activate();
    void deactivate();
    void lockLandscape();

    struct Listener
    {
        int id;
        QString type;
        std::function<void()> fn;
    };

    QPointer<AppShell> m_shell;
    RootView *m_rootView = nullptr;
    std::vector<Listener> m_listeners;
    int m_nextListener = 1;
    bool m_started = false;
};
