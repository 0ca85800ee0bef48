#pragma once

#include "platform/VibrationExtension.h"

#include <QList>

// The iOS vibration extension with a support switch and a log of vibrations.
class FakeVibrationExtension : public VibrationExtension
{
public:
    bool supported = true;
    QList<int> vibrations;

    bool isSupported() override { return supported; }
    void vibrate(int ms) override { vibrations << ms; }
};
