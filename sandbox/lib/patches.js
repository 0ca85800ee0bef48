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

// pomelo answers every client heartbeat at once, and so does the app (it never
// starts one itself): the two would ping-pong without pause. The server side
// paces itself instead: the first heartbeat goes out at once after the
// handshake ack, each later one an interval after the client's last heartbeat.
// A link that stays silent for interval + timeout is closed.
function patchHeartbeat() {
  if (Heartbeat.prototype.handle.__keldoraPatched) return;
  const handle = function (socket) {
    if (!this.heartbeat) return;
    const self = this;
    // A link silenced by a test gets no heartbeats and is never timed out here.
    if (socket.__keldoraSilent) {
      this.clear(socket.id);
      return;
    }
    if (!this.clients[socket.id]) {
      this.clients[socket.id] = { pending: null };
      const forget = () => {
        const c = self.clients[socket.id];
        if (c && c.pending) clearTimeout(c.pending);
        delete self.clients[socket.id];
        self.clear(socket.id);
      };
      socket.once('disconnect', forget);
      socket.once('error', forget);
      socket.sendRaw(Package.encode(Package.TYPE_HEARTBEAT));
    } else if (!this.clients[socket.id].pending) {
      this.clients[socket.id].pending = setTimeout(() => {
        const c = self.clients[socket.id];
        if (!c) return;
        c.pending = null;
        if (!socket.__keldoraSilent) socket.sendRaw(Package.encode(Package.TYPE_HEARTBEAT));
      }, this.heartbeat);
    }
    this.clear(socket.id);
    this.timeouts[socket.id] = setTimeout(() => {
      socket.disconnect();
    }, this.heartbeat + this.timeout);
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
  patchHeartbeat();
}

module.exports = { apply, patchNoDelay, patchTcpSend, patchHeartbeat };
