#pragma once

#include "components/WebEngineModule.h"

#include <QObject>

// The web engine's module: Qt WebEngine behind the app's small interface.
class WebEnginePlugin : public QObject, public WebEngineModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebEngineModule_iid)
    Q_INTERFACES(WebEngineModule)
public:
    WebEngineView *createView() override;
};
