#pragma once

#include "platform/UncaughtError.h"

#include <QApplication>
#include <functional>

// The app's runtime: the Qt application, plus the hook that hears an error
// (an exception) that escapes an event handler to the top of the event loop.
// With a hook the error counts as handled and the app goes on; without one
// it is logged and dropped.
class ApplicationRuntime : public QApplication
{
    Q_OBJECT
public:
    using Handler = std::function<void(const UncaughtError &error)>;

    ApplicationRuntime(int &argc, char **argv);

    // The running runtime, or null when the application is a plain one.
    static ApplicationRuntime *instance();
    void setUncaughtErrorHandler(Handler handler) { m_handler = std::move(handler); }

    bool notify(QObject *receiver, QEvent *event) override;

    // What the runtime knows of the exception being handled now.
    static UncaughtError describeCurrentException();

private:
    void deliver(const UncaughtError &error);

    Handler m_handler;
};
