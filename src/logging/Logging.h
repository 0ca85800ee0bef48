#pragma once

class QString;
class QJsonValue;

// The app's log facade. Every log call of the app goes through it; this build
// writes nothing, so no log text is observable on a player's device.
class Logging
{
public:
    static void logString(const QString &text, bool flag = false);
    static void logJSON(const QJsonValue &value, bool flag = false);
};
