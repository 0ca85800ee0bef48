#pragma once

#include <QJsonObject>
#include <QString>

// An event ready to send: its name (or, for the dotted routes, the full
// route), its body, and whether it is a request that awaits a reply.
struct OutgoingEvent
{
    enum class Kind { Notification, Request };

    QString name;
    QJsonObject body;
    Kind kind = Kind::Notification;
    bool fullRoute = false; // name is a dotted route, not an event-table name

    bool isRequest() const { return kind == Kind::Request; }
};
