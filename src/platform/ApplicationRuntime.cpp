/*
 * Wraps Qt's event delivery so that an exception from a handler does not unwind through the event
 * loop. notify() catches it, describeCurrentException() sorts it into an UncaughtError by its C++
 * type, and deliver() passes that to the hook or logs it.
 */
#include "platform/ApplicationRuntime.h"

#include <QLoggingCategory>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <string>
#include <system_error>
#include <typeinfo>

Q_LOGGING_CATEGORY(lcRuntime, "keldora.runtime")

namespace {
QString demangled(const std::type_info &type)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter. When it fails,
    // the raw type name is used.
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                 std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}
} // namespace

ApplicationRuntime::ApplicationRuntime(int &argc, char **argv) : QApplication(argc, argv) {}

ApplicationRuntime *ApplicationRuntime::instance()
{
    return qobject_cast<ApplicationRuntime *>(QCoreApplication::instance());
}

bool ApplicationRuntime::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // This must run inside the catch block: the bare throw in describeCurrentException() needs
        // a current exception, and without one the program terminates.
        deliver(describeCurrentException());
        return false;
    }
}

UncaughtError ApplicationRuntime::describeCurrentException()
{
    UncaughtError error;
    try {
        // Rethrowing lets the catch clauses pick the type. std::system_error derives from
        // std::exception, so it has to stand first or its code would not be read. typeid on the
        // reference gives the thrown class, not the caught base.
        throw;
    } catch (const std::system_error &e) {
        error.kind = UncaughtError::Kind::ErrorObject;
        error.number = e.code().value();
        error.name = demangled(typeid(e));
        error.message = QString::fromUtf8(e.what());
    } catch (const std::exception &e) {
        error.kind = UncaughtError::Kind::ErrorObject;
        error.name = demangled(typeid(e));
        error.message = QString::fromUtf8(e.what());
    } catch (const QString &text) {
        error.kind = UncaughtError::Kind::ErrorEvent;
        error.text = text;
    } catch (const std::string &text) {
        error.kind = UncaughtError::Kind::ErrorEvent;
        error.text = QString::fromStdString(text);
    } catch (const char *text) {
        error.kind = UncaughtError::Kind::ErrorEvent;
        error.text = QString::fromUtf8(text);
    } catch (...) {
        error.kind = UncaughtError::Kind::Other;
    }
    return error;
}

void ApplicationRuntime::deliver(const UncaughtError &error)
{
    if (!m_handler) {
        qCWarning(lcRuntime) << "uncaught error dropped:" << error.name << error.message << error.text;
        return;
    }
    try {
        m_handler(error);
    } catch (...) {
        // An error in the hook itself is not reported again.
    }
}
