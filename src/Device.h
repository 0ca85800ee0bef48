#pragma once

#include <QString>

// Which phone platform the app runs on, from the system's own description.
class Device
{
public:
    static bool isAndroid();
    static bool isIOS();

    // The platform's description, e.g. "Android 13" or "iOS 17.1"; a desktop
    // names neither.
    static QString manufacturer();
    // Replaces the description (tests); a null text restores the platform's.
    static void setManufacturer(const QString &text);

private:
    static inline QString s_manufacturer;
};
