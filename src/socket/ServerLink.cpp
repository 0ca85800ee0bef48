/*
 * Hands an outgoing event to a test recorder or to the hub in CData::socketLogic, and deliver
 * makes that choice for the three kinds of send. Its lambdas capture by reference, which holds
 * because deliver runs at most one of them before it returns, so the reply is moved only once.
 */
#include "socket/ServerLink.h"

#include "CData.h"
#include "socket/OutgoingEvent.h"
#include "socket/SocketLogic.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcServerLink, "keldora.link")

namespace {
// To the test's recorder when one is set, else through the hub; false
// without either.
template <class Recorder, class Record, class Carry>
bool deliver(const QString &what, const Recorder &recorder, Record record, Carry carry)
{
    if (recorder) {
        record();
        return true;
    }
    if (SocketLogic *hub = CData::socketLogic) {
        carry(*hub);
        return true;
    }
    qCWarning(lcServerLink) << "no server link to send" << what;
    return false;
}
} // namespace

bool ServerLink::send(const QString &event, const QJsonObject &body, Reply reply)
{
    return deliver(
        event, sender, [&] { sender(event, body, std::move(reply)); },
        [&](SocketLogic &hub) { hub.sendPrivateEvent(event, body, std::move(reply)); });
}

bool ServerLink::send(const OutgoingEvent &event, Reply reply)
{
    // A callback is what makes a send a request, so a notification must go out without one.
    if (!event.isRequest())
        reply = {};
    // A short name takes the overload above, where the hub looks up its route.
    if (!event.fullRoute)
        return send(event.name, event.body, std::move(reply));
    return deliver(
        event.name, sender, [&] { sender(event.name, event.body, std::move(reply)); },
        [&](SocketLogic &hub) { hub.sendFullRouteEvent(event.name, event.body, std::move(reply)); });
}

bool ServerLink::sendWhiteHand(const QJsonObject &body, Reply reply)
{
    return deliver(
        QStringLiteral("the dice side-game"), whiteHandSender, [&] { whiteHandSender(body, std::move(reply)); },
        [&](SocketLogic &hub) { hub.sendWhiteHandEvent(body, std::move(reply)); });
}
