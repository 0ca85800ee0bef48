#pragma once

#include <QObject>

class DisplayObject;
class QSequentialAnimationGroup;

// Fades its item to a low opacity and back, over and over, until stopped;
// stopped, the item is fully opaque again. It belongs to the item.
class Blink : public QObject
{
    Q_OBJECT
public:
    Blink(DisplayObject *target, qreal low, int fadeMs);

    // Starts, unless already running.
    void start();
    void stop();
    bool isRunning() const;
    // Puts the blink at a moment of its cycle (for pictures of it).
    void setCurrentTime(int ms);

private:
    DisplayObject *m_target;
    QSequentialAnimationGroup *m_fades;
};
