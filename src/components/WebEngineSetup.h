#pragma once

class WebEngineModule;

// The embedded web engine, started when the first web view is made. The
// app links no engine (it is a module of its own, src/webengine/): a run
// that opens no web page loads neither the engine nor an OpenGL driver.
class WebEngineSetup
{
public:
    // Keeps the engine off the network it does not need, and turns
    // Chromium's sandbox off only when the process runs as root, where the
    // sandbox cannot start. Any time before the engine starts; the start
    // does it too.
    static void prepare();
    // The engine, loaded and started at the first call; null when its
    // module cannot be loaded (logged), and then for the rest of the run.
    static WebEngineModule *module();
};
