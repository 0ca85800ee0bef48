#pragma once

// Prepares the embedded web engine. Call before the application object is
// made: it shares the OpenGL contexts the engine needs, keeps the engine off
// the network it does not need, and turns Chromium's sandbox off only when
// the process runs as root, where the sandbox cannot start.
class WebEngineSetup
{
public:
    static void prepare();
};
