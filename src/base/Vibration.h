#pragma once

// Shakes the device for a second when the player's vibration setting is on;
// on iOS through IOSVibration. Nothing elsewhere.
class Vibration
{
public:
    static constexpr int ANDROID_MS = 1000;
    static void vibrate();
};
