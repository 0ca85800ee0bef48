#pragma once

#include "platform/AppShell.h"

// The runtime's hold on the window for tests: the test brings the app to the
// front and sends it to the background; the locks asked for are counted.
// (No Q_OBJECT of its own: it only emits the signals of AppShell.)
class FakeAppShell : public AppShell
{
public:
    int landscapeLocks = 0;
    bool keepAwake = false;
    QWindow *window = nullptr;

    void attach(QWindow *w) override { window = w; }
    void lockLandscape() override { ++landscapeLocks; }
    void setKeepAwake(bool on) override { keepAwake = on; }
    bool isActive() const override { return m_active; }

    void bringToFront()
    {
        if (m_active)
            return;
        m_active = true;
        emit activated();
    }
    void sendToBackground()
    {
        if (!m_active)
            return;
        m_active = false;
        emit deactivated();
    }

private:
    bool m_active = false;
};
