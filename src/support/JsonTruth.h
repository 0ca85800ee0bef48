#pragma once

class QJsonValue;

// Truth of a JSON value as the web services mean it: false, 0, "", null and
// a missing value are false; every other value (objects and lists included,
// and the text "false") is true.
class JsonTruth
{
public:
    static bool isTruthy(const QJsonValue &value);
};
