/*
 * Gives each caller a new EngineView, seen through the app's interface.
 */
#include "webengine/WebEnginePlugin.h"

#include "webengine/EngineView.h"

WebEngineView *WebEnginePlugin::createView()
{
    return new EngineView;
}
