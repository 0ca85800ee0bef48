#include "views/welcome/Welcome.h"

#include "CData.h"
#include "Language.h"
#include "V.h"
#include "views/stage/Label.h"
#include "views/stage/StageEvent.h"

#include <QGraphicsView>

Welcome::Welcome(const QJsonObject &data) : BaseView(data)
{
    welcomeView_viewActivateHandler();
    addEventListener(QStringLiteral("cleanup"), [this](StageEvent &) { cleanupHandler(); });
}

void Welcome::initialize()
{
    V::isMobileApp = true;
    if (V::rootApplication) {
        CData::screenWidth = V::rootApplication->width();
        CData::screenHeight = V::rootApplication->height();
    }
    CData::ratio = CData::ratioDistance();
    V::welcomeView = this;

    Label *title = newLabel2(Language::APP_NAME, 0, 36, QStringLiteral("bold"), 0x3B2007);
    title->setHorizontalCenter(0);
    title->setVerticalCenter(0);
    addChild(title);

    addEventListener(QStringLiteral("backKeyPressed"), [this](StageEvent &) { backKeyPressed(); });
    addEventListener(QStringLiteral("viewActivate"), [this](StageEvent &) { welcomeView_viewActivateHandler(); });
}

void Welcome::welcomeView_viewActivateHandler()
{
    if (V::currentView == QLatin1String("WelcomeView"))
        return;
    V::currentView = QStringLiteral("WelcomeView");
}

void Welcome::backKeyPressed()
{
    showExitConfirm();
}

void Welcome::cleanupHandler()
{
    removeEventListeners(QStringLiteral("cleanup"));
    removeEventListeners(QStringLiteral("backKeyPressed"));
    removeEventListeners(QStringLiteral("viewActivate"));
}
