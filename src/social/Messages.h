#pragma once

#include <QObject>
#include <QString>

// The inbox service of the session.
class Messages : public QObject
{
    Q_OBJECT
public:
    // Reads the stored greeting counter and stores it back.
    explicit Messages(QObject *parent = nullptr);

    int unreadCount = 0;
    int numShowGreeting = 0;
    // While not empty the player may not write to support.
    QString locked;

    // Loads the player's stored inbox and starts pulling new messages.
    void init();
    // Cancels the pending inbox pull.
    void stopPullingSchedule();
};
