#include "views/stage/AnimationClock.h"

#include "support/Clock.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QPointer>

namespace {
class ManualDriver : public QAnimationDriver
{
  public:
    qint64 elapsed() const override { return Clock::nowMs() - m_start; }

  protected:
    void start() override
    {
        m_start = Clock::nowMs();
        QAnimationDriver::start();
    }

  private:
    qint64 m_start = 0;
};

ManualDriver *g_driver = nullptr;
QObject *g_tickOwner = nullptr;
} // namespace

void AnimationClock::setManual(bool manual)
{
    delete g_tickOwner;
    g_tickOwner = nullptr;
    if (!manual) {
        if (g_driver) {
            g_driver->uninstall();
            delete g_driver;
            g_driver = nullptr;
        }
        return;
    }
    // A fresh driver: the clock's time may have started again from 0.
    if (g_driver) {
        g_driver->uninstall();
        delete g_driver;
    }
    g_driver = new ManualDriver;
    g_driver->install();
    // A frame every 16 ms of clock time.
    g_tickOwner = new QObject;
    Clock::every(g_tickOwner, 16, [] {
        // Animations start through queued calls; let them in first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        if (g_driver && g_driver->isRunning())
            g_driver->advance();
    });
}

bool AnimationClock::isManual()
{
    return g_driver != nullptr;
}
