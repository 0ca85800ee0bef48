#pragma once

#include "platform/AppShell.h"

#include <QPointer>
#include <QWindow>

// On the desktop the app is in front while its window shows: minimising or
// hiding it deactivates the app, and losing the focus to another window does
// not. The window keeps the shape it was given, and the screen's idle mode is
// the desktop's own.
class DesktopAppShell : public AppShell
{
    Q_OBJECT
public:
    using AppShell::AppShell;

    void attach(QWindow *window) override;
    void lockLandscape() override {}
    void setKeepAwake(bool keepAwake) override { m_keepAwake = keepAwake; }
    bool keepAwake() const { return m_keepAwake; }
    bool isActive() const override { return m_active; }

private:
    void visibilityChanged(QWindow::Visibility visibility);

    QPointer<QWindow> m_window;
    bool m_active = false;
    bool m_keepAwake = false;
};
