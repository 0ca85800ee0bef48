#pragma once

#include <QString>

// An error that no handler caught, as the runtime hands it over: an error
// object (an exception with a number, a kind, a message and a stack), an
// error event (a text), or anything else (nothing known of it).
struct UncaughtError
{
    enum class Kind { ErrorObject, ErrorEvent, Other };

    Kind kind = Kind::Other;
    qint64 number = 0;
    QString name;
    QString message;
    QString stack;
    // The text of an error event.
    QString text;
};
