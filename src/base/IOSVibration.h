#pragma once

// Vibration through the iOS vibration extension, when the player's setting
// is on and the extension reports itself supported.
class IOSVibration
{
public:
    static constexpr int MS = 2000;
    static void vibrate();
};
