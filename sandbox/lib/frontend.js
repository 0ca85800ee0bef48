'use strict';
// The frontend servers (gate, connectors) keep no game state: every message a
// client sends goes to the master, whose answer says what to reply and what to
// push to the same link right after the reply, in that order.

const bus = require('./bus');

function sendTo(app, reqId, route, body, sid) {
  const connector = app.components.__connector__;
  const opts = reqId ? { type: 'response', isResponse: true, userOptions: {} } : { type: 'push', userOptions: {} };
  connector.send(reqId, route, body, [sid], opts, () => {});
}

// Every route the decode maps to this server ends here. The reply is sent
// directly rather than through next(), so that pushes that must follow it
// cannot overtake it.
function forward(app, envelope, session) {
  const msg = {
    op: 'message',
    server: app.getServerId(),
    sid: session.id,
    uid: session.uid || null,
    route: envelope.route,
    id: envelope.id,
    body: envelope.body,
    text: envelope.text,
    malformed: envelope.malformed,
  };
  bus.requestMaster(msg, (err, res) => {
    if (err || !res) {
      if (envelope.id) sendTo(app, envelope.id, envelope.route, { code: 500, message: 'sandbox master unavailable' }, session.id);
      return;
    }
    const finish = () => {
      if (envelope.id && !res.noReply) {
        sendTo(app, envelope.id, envelope.route, res.reply === undefined ? {} : res.reply, session.id);
      }
      for (const p of res.pushes || []) sendTo(app, 0, p.route, p.body, session.id);
      if (res.close) {
        const s = app.get('sessionService').get(session.id);
        if (s && s.__socket__) s.__socket__.disconnect();
      }
    };
    if (res.bind && session.uid !== res.bind) {
      session.bind(res.bind, () => finish());
    } else {
      finish();
    }
  });
}

function handlerModule(app, methods) {
  const handler = {};
  for (const m of methods) {
    handler[m] = (envelope, session) => forward(app, envelope, session);
  }
  return handler;
}

module.exports = { forward, handlerModule, sendTo };
