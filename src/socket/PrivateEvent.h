#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

// One event inside the app: a name and its JSON body. On the wire the name
// travels as the one-character route of the event table.
class PrivateEvent
{
public:
    struct MsgTypeEntry
    {
        QString name;
        QString value; // the route, one character
    };

    PrivateEvent() = default;
    explicit PrivateEvent(QString name, QJsonValue data = QJsonValue(QString()))
        : name(std::move(name)), data(std::move(data))
    {
    }

    // The 63 rows of the event table, in table order.
    static const QList<MsgTypeEntry> &MsgType();

    // The route of a name; empty when the name is not in the table. Names are
    // compared exactly; the first row that matches wins.
    static QString getMsgTypeValue(const QString &name);
    // The name of a route; the route itself when it is not in the table.
    static QString getMsgTypeFromChar(const QString &route);

    QString name;
    QJsonValue data;
};
