#pragma once

#include <QJsonObject>
#include <QPointer>

class BasicGroup;
class DelayedCall;
class Label;
class Picture;
class QObject;

// The drop-down event banner: while the player is off the table, every 300 s
// the title of a random event slides down from the top of the current screen
// and back up. One chain of steps at a time; it stops when the event list is
// empty and starts again with the next start.
class CEvent
{
public:
    static constexpr int INTERVAL_MS = 300000;
    static constexpr int SLIDE_MS = 600;
    static constexpr int STAY_MS = 5000;
    // How far above the screen's top edge the banner starts and ends, in pixels.
    static constexpr qreal OFFSET = 100;
    static inline const QString BANNER_NAME = QStringLiteral("event_top_banner");

    // Arms the next step 300 s from now, when the remote configuration asks
    // for the banner and no step is armed.
    static void startShowEventAtTop();
    // One step: re-arms the next one while there are events, and shows a
    // banner unless the player is at the table.
    static void showRandomEventAtTop();

    static bool isArmed();
    // Disarms the chain (a new session of the tests).
    static void stop();

    // The banner of an event as wide as the screen.
    static BasicGroup *makeBanner(const QJsonObject &event);

private:
    static void arm();
    static QObject *owner();

    static inline QPointer<DelayedCall> s_step;
};
