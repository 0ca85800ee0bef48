#pragma once

// The embedded pictures, sounds and data files of the app, under ":/":
// "textures/<name>.png", "assets/<density>/<name>.png", "sounds/sprite.mp3",
// "sounds/sprite.json" and "data/regions.json".
class AssetResources
{
public:
    // Registers the embedded resources once; later calls only report.
    static bool ensureRegistered();
};
