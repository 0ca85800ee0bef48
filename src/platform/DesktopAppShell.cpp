/*
 * Turns window visibility into activated() and deactivated(), emitted only when the in-front state
 * flips, so maximising a shown window emits nothing.
 */
#include "platform/DesktopAppShell.h"

void DesktopAppShell::attach(QWindow *window)
{
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (!window)
        return;
    connect(window, &QWindow::visibilityChanged, this, &DesktopAppShell::visibilityChanged);
    // A window that already shows sends no change, so its present state is read once.
    visibilityChanged(window->visibility());
}

void DesktopAppShell::visibilityChanged(QWindow::Visibility visibility)
{
    const bool inFront = visibility != QWindow::Hidden && visibility != QWindow::Minimized;
    if (inFront == m_active)
        return;
    m_active = inFront;
    if (inFront)
        emit activated();
    else
        emit deactivated();
}
