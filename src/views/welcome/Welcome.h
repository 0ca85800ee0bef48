#pragma once

#include "base/BaseView.h"

#include <QJsonObject>

// The first screen. Its back key shows the exit notice; a second press while
// the notice shows ends the app.
class Welcome : public BaseView
{
    Q_OBJECT
public:
    explicit Welcome(const QJsonObject &data = {});

protected:
    void initialize() override;

private:
    void welcomeView_viewActivateHandler();
    void backKeyPressed();
    void cleanupHandler();
};
