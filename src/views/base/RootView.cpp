/*
 * Builds the root container, starts the first screen and routes back key presses while the view is
 * active. Activation installs an application-wide event filter, and deactivation or destruction
 * removes it; m_active records which state holds, so a repeated call changes nothing. A key press
 * that the filter accepts passes along a chain that ends at the first handler to report success.
 */
#include "views/base/RootView.h"

#include "CData.h"
#include "CPopUp.h"
#include "V.h"
#include "base/BaseView.h"
#include "views/base/BasicGroup.h"
#include "views/base/core/ViewNavigator.h"
#include "views/stage/Stage.h"
#include "views/stage/StageEvent.h"
#include "views/welcome/Welcome.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

RootView::RootView()
{
    setObjectName(QStringLiteral("rootView"));
}

RootView::~RootView()
{
    // QCoreApplication::instance() is null once the application object is gone, so teardown after
    // it skips the removal.
    if (m_active && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void RootView::initialize()
{
    rootContainer = new BasicGroup;
    rootContainer->setObjectName(QStringLiteral("rootContainer"));
    rootContainer->setClipContent(true);
    rootContainer->setPos(0, 0);
    V::rootContainer = rootContainer;

    QSize size(CData::screenWidth, CData::screenHeight);
    // The stage's size, when there is one, replaces the CData values and is written back to them.
    // The navigator reads them for its slides: with a stage of 1280 by 720, a screen pushed later
    // starts at x = 1280.
    if (const Stage *stage = Stage::of(this))
        size = stage->size();
    CData::screenWidth = size.width();
    CData::screenHeight = size.height();
    setSize(size.width(), size.height());
    rootContainer->setSize(size.width(), size.height());
    addChild(rootContainer);

    // Comes last because the screen takes 100 percent of a container that must already have its
    // size. Nothing is on show yet, so this screen appears without a slide.
    V::navigator()->pushView(viewClass<Welcome>());
}

void RootView::viewActivate()
{
    if (m_active)
        return;
    m_active = true;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    if (BaseView *screen = V::currentViewControl)
        screen->dispatchEvent(QStringLiteral("viewActivate"));
}

void RootView::viewDeactivate()
{
    if (!m_active)
        return;
    m_active = false;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    if (BaseView *screen = V::currentViewControl)
        screen->dispatchEvent(QStringLiteral("viewDeactivate"));
}

bool RootView::isBackKey(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Back;
}

bool RootView::isOurWindow(QObject *watched) const
{
    const Stage *stage = Stage::of(this);
    if (!stage)
        return false;
    if (auto *widget = qobject_cast<QWidget *>(watched))
        return widget->window() == stage->window();
    // Native windows are filtered too, and they are matched by handle, since a QWindow is no
    // QWidget.
    if (auto *window = qobject_cast<QWindow *>(watched))
        return window == stage->window()->windowHandle();
    return false;
}

bool RootView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!isBackKey(key->key()) || !isOurWindow(watched))
        return false;
    // Consumed here: neither the platform nor a text field acts on it. A key
    // held down counts once.
    key->accept();
    if (!key->isAutoRepeat())
        handleBackKey();
    // Returning true ends delivery, so a press caught at the native window does not come round
    // again at the widget inside it.
    return true;
}

void RootView::handleBackKey()
{
    if (V::closeChatFull())
        return;
    if (CPopUp::closeTopPopUp())
        return;
    backKeyPressed();
}

void RootView::backKeyPressed()
{
    if (BaseView *screen = V::currentViewControl) {
        StageEvent event(QStringLiteral("backKeyPressed"), true);
        screen->dispatchEvent(event);
    }
}
