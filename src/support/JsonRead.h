#pragma once

#include <QString>
#include <optional>

class QJsonValue;

// Reads the loosely typed values of the server, the web services and the
// store: ids and texts that now and then come as numbers, numbers that come
// as texts. A number becomes text by one rule everywhere: a whole number up
// to 2^53 in plain digits, any other number in its shortest exact form.
class JsonRead
{
public:
    // Neither missing nor null.
    static bool isPresent(const QJsonValue &value);
    // A number as text, by the one rule.
    static QString numberText(double number);
    // An id: a text as it is, a number by the rule; anything else is "".
    static QString id(const QJsonValue &value);
    // A text as it is, a number by the rule, "true" or "false" for a truth
    // value; anything else is "".
    static QString text(const QJsonValue &value);
    // A number, or a text that holds one (blanks around it allowed).
    static std::optional<double> number(const QJsonValue &value);
    // An integer field: a number cut to its whole part, or a text read as a
    // base-10 parse reads it ("5", " 5 " and "5 con" are 5); unset when it
    // is neither.
    static std::optional<qint64> integer(const QJsonValue &value);
};
