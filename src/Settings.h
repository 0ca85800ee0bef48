#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// The app's settings: every address, host, port and key of Language and
// Config that a build or a test may need to change. Each setting has a key
// "Class/NAME" and a built-in value; an INI settings file (--settings FILE)
// and --set Class/NAME=value on the command line override it, the command
// line last.
class Settings
{
public:
    // Parses the app's command line (arguments()[0] is the program) and
    // applies it. On a bad option, an unreadable file or a bad value returns
    // false with a message for the user in *error and changes nothing.
    // --help and --version set wantsHelp / wantsVersion and return true.
    static bool parseCommandLine(const QStringList &arguments, QString *error);
    static QString helpText();

    // Applies one value; false with a message when the key is unknown or the
    // value does not have the setting's form.
    static bool setValue(const QString &key, const QString &value, QString *error);

    // Current value of a setting as text ("" for an unknown key).
    static QString value(const QString &key);
    // Every key, in documentation order.
    static QStringList keys();
    // Whether the value is a secret that must never be logged or shown.
    static bool isSecret(const QString &key);

    // Back to the built-in values (also the window options).
    static void reset();

    // Window size chosen on the command line; phones use the full screen.
    static constexpr QSize DEFAULT_WINDOW_SIZE{960, 540};
    static inline QSize windowSize = DEFAULT_WINDOW_SIZE;
    static inline bool wantsHelp = false;
    static inline bool wantsVersion = false;
};
