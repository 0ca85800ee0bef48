#pragma once

// The iOS vibration extension.
class VibrationExtension
{
public:
    virtual ~VibrationExtension() = default;
    virtual bool isSupported() = 0;
    virtual void vibrate(int ms) = 0;
};
