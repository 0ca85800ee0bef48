'use strict';
// Start-up patches of the pomelo framework. node_modules stays untouched: the
// classes are changed in memory before any server starts.

const net = require('net');
const TcpSocket = require('pomelo/lib/connectors/hybrid/tcpsocket');
const Heartbeat = require('pomelo/lib/connectors/commands/heartbeat');
const Package = require('pomelo-protocol').Package;

// pomelo 2.2.7 calls send(msg, {binary: true}) on raw TCP sockets and hands the
// options object to net.Socket#write as its encoding, which Node 20 rejects with
// ERR_UNKNOWN_ENCODING: the handshake answer never leaves. Only a string is an
// encoding; a function in that place is the callback.
function patchTcpSend() {
  if (TcpSocket.prototype.send.__keldoraPatched) return;
  const send = function (msg, encoding, cb) {
    if (typeof encoding === 'function') {
      cb = encoding;
      encoding = undefined;
    }
    if (typeof encoding === 'string') {
      this._socket.write(msg, encoding, cb);
    } else {
      this._socket.write(msg, cb);
    }
  };
  send.__keldoraPatched = true;
  TcpSocket.prototype.send = send;
}

// Heartbeats stay pomelo's own: each of the client's beats is answered at
// once and a link silent for the timeout is closed, as on a stock server (the
// app answers one interval late, so the two never ping-pong). The one
// addition is for tests: a link silenced through the control interface gets
// no heartbeats and is never timed out.
function patchSilence() {
  if (Heartbeat.prototype.handle.__keldoraPatched) return;
  const stock = Heartbeat.prototype.handle;
  const handle = function (socket) {
    if (socket.__keldoraSilent) {
      this.clear(socket.id);
      return;
    }
    return stock.call(this, socket);
  };
  handle.__keldoraPatched = true;
  Heartbeat.prototype.handle = handle;
}

// Every socket of the sandbox (client links and the admin links between the
// servers) sends at once: with Nagle a small reply written right after another
// one waits for the peer's delayed ack, about 40 ms a hop on loopback.
function patchNoDelay() {
  if (net.__keldoraNoDelay) return;
  net.__keldoraNoDelay = true;
  const connect = net.Socket.prototype.connect;
  net.Socket.prototype.connect = function (...args) {
    this.setNoDelay(true);
    return connect.apply(this, args);
  };
  const createServer = net.createServer;
  net.createServer = function (...args) {
    const server = createServer.apply(this, args);
    server.on('connection', (socket) => socket.setNoDelay(true));
    return server;
  };
}

function apply() {
  patchNoDelay();
  patchTcpSend();
  patchSilence();
}

module.exports = { apply, patchNoDelay, patchTcpSend, patchSilence };
