#pragma once

#include <QPointer>
#include <QString>

class DisplayObject;

// A named event travelling through the display tree: listeners of the target
// run first, then, when it bubbles, those of each ancestor in turn.
class StageEvent
{
  public:
    explicit StageEvent(QString type, bool bubbles = false) : m_type(std::move(type)), m_bubbles(bubbles) {}
    virtual ~StageEvent() = default;

    const QString &type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    DisplayObject *target() const { return m_target; }
    DisplayObject *currentTarget() const { return m_currentTarget; }

    // Stops the event before it reaches further ancestors.
    void stopPropagation() { m_stopped = true; }
    bool isPropagationStopped() const { return m_stopped; }

  private:
    friend class DisplayObject;
    QString m_type;
    bool m_bubbles = false;
    bool m_stopped = false;
    QPointer<DisplayObject> m_target;
    QPointer<DisplayObject> m_currentTarget;
};
