#pragma once

#include "socket/ServerLink.h"
#include "views/regions/LobbyLink.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// Records what the screens send, in place of the server link, and
// keeps each request's reply so that a test can answer it.
struct LobbySends
{
    struct Sent
    {
        QString event;
        QJsonObject body;
        ServerLink::Reply reply;
    };
    QList<Sent> sent;

    LobbySends()
    {
        ServerLink::sender = [this](const QString &event, const QJsonObject &body, ServerLink::Reply reply) {
            sent.append({event, body, std::move(reply)});
        };
        ServerLink::whiteHandSender = [this](const QJsonObject &body, ServerLink::Reply reply) {
            sent.append({QStringLiteral("white hand"), body, std::move(reply)});
        };
    }
    ~LobbySends()
    {
        ServerLink::sender = {};
        ServerLink::whiteHandSender = {};
        LobbyLink::stopWatch();
    }
    int count(const QString &event) const
    {
        int n = 0;
        for (const Sent &s : sent)
            n += s.event == event;
        return n;
    }
    // The last one of that event; an empty event when none was sent.
    Sent last(const QString &event) const
    {
        for (auto it = sent.crbegin(); it != sent.crend(); ++it)
            if (it->event == event)
                return *it;
        return {};
    }
    QStringList events() const
    {
        QStringList out;
        for (const Sent &s : sent)
            out << s.event;
        return out;
    }
};
