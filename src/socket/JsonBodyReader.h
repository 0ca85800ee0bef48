#pragma once

#include <QByteArrayView>
#include <QJsonValue>
#include <optional>

// Reads the JSON text of a message body: an object, an array or a bare value.
// simdjson reads the text and its values are written straight into Qt's own
// JSON storage, as Qt's reader lays it out. A text that simdjson refuses, or
// on which the two readers could part (a number that reads as zero, a key
// that is not ASCII, a text beginning with U+FEFF, deep nesting, a very long
// body), goes to Qt's reader, so that what is refused and what is read are
// Qt's in every case.
class JsonBodyReader
{
public:
    // Nullopt when the text is not one JSON value; error then tells why.
    static std::optional<QJsonValue> read(QByteArrayView text, QString *error = nullptr);
    // Qt's reader alone.
    static std::optional<QJsonValue> readWithQt(QByteArrayView text, QString *error = nullptr);
};
