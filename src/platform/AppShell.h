#pragma once

#include <QObject>

class QWindow;

// The phone runtime's hold on the app's one window: the orientation lock, the
// screen's idle mode, and whether the app is in front. activated() and
// deactivated() alternate, starting with activated() once the window shows.
class AppShell : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The window whose showing decides activation.
    virtual void attach(QWindow *window) = 0;
    virtual void lockLandscape() = 0;
    // Keeps the screen from dimming or locking while the app is in front.
    virtual void setKeepAwake(bool keepAwake) = 0;
    virtual bool isActive() const = 0;

signals:
    void activated();
    void deactivated();
};
