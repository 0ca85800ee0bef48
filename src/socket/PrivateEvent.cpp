#include "socket/PrivateEvent.h"

const QList<PrivateEvent::MsgTypeEntry> &PrivateEvent::MsgType()
{
    static const QList<MsgTypeEntry> table = {
        {QStringLiteral("join location web"), QStringLiteral("0")},
        {QStringLiteral("show regions"), QStringLiteral("1")},
        {QStringLiteral("show locations"), QStringLiteral("2")},
        {QStringLiteral("join region"), QStringLiteral("3")},
        {QStringLiteral("regions"), QStringLiteral("4")},
        {QStringLiteral("locations"), QStringLiteral("5")},
        {QStringLiteral("error"), QStringLiteral("6")},
        {QStringLiteral("show tables"), QStringLiteral("7")},
        {QStringLiteral("tables"), QStringLiteral("8")},
        {QStringLiteral("join location"), QStringLiteral("9")},
        {QStringLiteral("system chat"), QStringLiteral("A")},
        {QStringLiteral("location header"), QStringLiteral("B")},
        {QStringLiteral("left location"), QStringLiteral("C")},
        {QStringLiteral("send chat"), QStringLiteral("D")},
        {QStringLiteral("show table"), QStringLiteral("E")},
        {QStringLiteral("table"), QStringLiteral("F")},
        {QStringLiteral("join table"), QStringLiteral("G")},
        {QStringLiteral("left table"), QStringLiteral("H")},
        {QStringLiteral("refresh"), QStringLiteral("I")},
        {QStringLiteral("handshake"), QStringLiteral("J")},
        {QStringLiteral("push out"), QStringLiteral("K")},
        {QStringLiteral("location changed"), QStringLiteral("L")},
        {QStringLiteral("table changed"), QStringLiteral("M")},
        {QStringLiteral("region header"), QStringLiteral("N")},
        {QStringLiteral("play now"), QStringLiteral("O")},
        {QStringLiteral("account short info"), QStringLiteral("P")},
        {QStringLiteral("match changed"), QStringLiteral("Q")},
        {QStringLiteral("match action"), QStringLiteral("R")},
        {QStringLiteral("rooms"), QStringLiteral("S")},
        {QStringLiteral("rooms sort info"), QStringLiteral("T")},
        {QStringLiteral("user chat"), QStringLiteral("U")},
        {QStringLiteral("join room web"), QStringLiteral("V")},
        {QStringLiteral("allow invited"), QStringLiteral("W")},
        {QStringLiteral("table info"), QStringLiteral("X")},
        {QStringLiteral("table info update"), QStringLiteral("Y")},
        {QStringLiteral("money changed"), QStringLiteral("Z")},
        {QStringLiteral("get not play list"), QStringLiteral("a")},
        {QStringLiteral("exp changed"), QStringLiteral("b")},
        {QStringLiteral("invite list"), QStringLiteral("c")},
        {QStringLiteral("invite"), QStringLiteral("d")},
        {QStringLiteral("invite ok"), QStringLiteral("e")},
        {QStringLiteral("invitable list"), QStringLiteral("f")},
        {QStringLiteral("invitable"), QStringLiteral("g")},
        {QStringLiteral("friends list"), QStringLiteral("h")},
        {QStringLiteral("disconnect"), QStringLiteral("i")},
        {QStringLiteral("left region"), QStringLiteral("j")},
        {QStringLiteral("game reward"), QStringLiteral("k")},
        {QStringLiteral("game bank"), QStringLiteral("l")},
        {QStringLiteral("table get out"), QStringLiteral("m")},
        {QStringLiteral("send data"), QStringLiteral("n")},
        {QStringLiteral("game event"), QStringLiteral("o")},
        {QStringLiteral("account event from server"), QStringLiteral("p")},
        {QStringLiteral("game history"), QStringLiteral("q")},
        {QStringLiteral("match history"), QStringLiteral("r")},
        {QStringLiteral("account event"), QStringLiteral("s")},
        {QStringLiteral("game bank mobile"), QStringLiteral("t")},
        {QStringLiteral("table event"), QStringLiteral("u")},
        {QStringLiteral("tournament event"), QStringLiteral("v")},
        {QStringLiteral("table tour"), QStringLiteral("w")},
        {QStringLiteral("event info"), QStringLiteral("x")},
        {QStringLiteral("event score"), QStringLiteral("y")},
        {QStringLiteral("match event"), QStringLiteral("z")},
        {QStringLiteral("msg array"), QString(QChar(0x80))},
    };
    return table;
}

QString PrivateEvent::getMsgTypeValue(const QString &name)
{
    for (const MsgTypeEntry &e : MsgType())
        if (e.name == name)
            return e.value;
    return {};
}

QString PrivateEvent::getMsgTypeFromChar(const QString &route)
{
    for (const MsgTypeEntry &e : MsgType())
        if (e.value == route)
            return e.name;
    return route;
}
