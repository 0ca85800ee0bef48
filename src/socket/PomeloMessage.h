#pragma once

#include <QByteArrayView>
#include <QString>

// One data message: the body of a type-4 package, with its raw body bytes.
struct PomeloMessage
{
    enum Type : quint8 { Request = 0, Notify = 1, Response = 2, Push = 3 };

    Type type = Push;
    quint32 id = 0;
    QString route;
    bool routeCompressed = false;
    QByteArrayView body; // points into the decoded bytes

    static bool hasId(Type t) { return t == Request || t == Response; }
    static bool hasRoute(Type t) { return t != Response; }
};
