'use strict';
// Custom decode and encode of the frontend servers. The app names its events by
// one-character routes, which pomelo cannot route; the decode maps each route
// to a handler method of this server and wraps the message in an envelope that
// keeps what the client sent (route, request id, body as text).

const { Message } = require('pomelo-protocol');
const events = require('./events');

// Handler method of each event name: "join table" -> "joinTable".
function methodName(name) {
  return name.replace(/ (.)/g, (_, c) => c.toUpperCase());
}

const METHODS = events.TABLE.map(([name]) => methodName(name));

function routeTarget(serverType, route) {
  if (route === events.GATE_ROUTE || route === events.HANDSHAKE_ROUTE) return route;
  if (route === events.DICE_ROUTE) return `${serverType}.eventHandler.dice`;
  const name = events.nameOf(route);
  if (name !== route) return `${serverType}.eventHandler.${methodName(name)}`;
  return `${serverType}.eventHandler.unknown`;
}

// Returns the decoded message, or null to drop it (pomelo then discards it).
function makeDecode(serverType, onDrop) {
  return function decode(pkg) {
    let msg;
    try {
      msg = Message.decode(pkg.body);
    } catch (e) {
      onDrop('undecodable data message', e);
      return null;
    }
    if (msg.compressRoute) {
      onDrop('route sent as a dictionary number, but no dictionary is served');
      return null;
    }
    const text = Buffer.from(msg.body || []).toString('utf8');
    let body = null;
    let malformed = false;
    try {
      body = text.length ? JSON.parse(text) : null;
    } catch (e) {
      malformed = true;
    }
    const route = msg.route;
    msg.route = routeTarget(serverType, route);
    msg.body = { route, id: msg.id || 0, body, text: malformed ? text : undefined, malformed };
    return msg;
  };
}

// A body {__raw: text} goes out as that text unchanged, so that tests can send
// malformed JSON; every other body is JSON.
function encodeBody(body) {
  if (body && typeof body === 'object' && typeof body.__raw === 'string') {
    return Buffer.from(body.__raw, 'utf8');
  }
  return Buffer.from(JSON.stringify(body === undefined ? {} : body), 'utf8');
}

function encode(reqId, route, body) {
  if (reqId) return Message.encode(reqId, Message.TYPE_RESPONSE, 0, null, encodeBody(body));
  if (!route) return null;
  return Message.encode(0, Message.TYPE_PUSH, 0, route, encodeBody(body));
}

module.exports = { makeDecode, encode, encodeBody, routeTarget, methodName, METHODS };
