#include "socket/PrivateEvent.h"

#include <QHash>
#include <array>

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

namespace {
// The table looked up both ways; the first row of a name or route wins, as a
// search in table order would find it.
struct Lookup
{
    QHash<QString, QString> routeOfName;
    std::array<const QString *, 256> nameOfChar{};

    Lookup()
    {
        for (const auto &e : PrivateEvent::MsgType()) {
            if (!routeOfName.contains(e.name))
                routeOfName.insert(e.name, e.value);
            const char16_t c = e.value.size() == 1 ? e.value.front().unicode() : 0xFFFF;
            if (c < nameOfChar.size() && !nameOfChar[c])
                nameOfChar[c] = &e.name;
        }
    }
};

const Lookup &lookup()
{
    static const Lookup l;
    return l;
}
} // namespace

QString PrivateEvent::getMsgTypeValue(const QString &name)
{
    return lookup().routeOfName.value(name);
}

QString PrivateEvent::getMsgTypeFromChar(const QString &route)
{
    if (route.size() == 1 && route.front().unicode() < 256) {
        if (const QString *name = lookup().nameOfChar[route.front().unicode()])
            return *name;
    }
    return route;
}
