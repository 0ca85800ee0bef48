'use strict';
// A small Pomelo client over raw TCP for tests and for trying the sandbox by hand, built on the
// pomelo-protocol package. Like the app, it answers each heartbeat one interval later (a stock
// server answers at once, so answering at once too would ping-pong).

const net = require('net');
const http = require('http');
const { EventEmitter } = require('events');
const { Package, Message } = require('pomelo-protocol');

class PomeloClient extends EventEmitter {
  constructor() {
    super();
    this.reqId = 0;
    this.pending = new Map();
    this.buffer = Buffer.alloc(0);
    this.pushes = [];
    this.heartbeats = 0;
  }

  // Resolves with the server's handshake answer.
  connect(host, port) {
    return new Promise((resolve, reject) => {
      this.socket = net.connect({ host, port });
      this.socket.once('error', reject);
      this.socket.once('close', () => reject(new Error('link closed during the handshake')));
      this.socket.on('close', () => {
        clearTimeout(this.heartbeatReply);
        // A request the link can no longer answer fails instead of waiting for ever.
        for (const [id, cb] of this.pending) cb(null, new Error(`link closed before the answer to request ${id}`));
        this.pending.clear();
        this.emit('close');
      });
      this.socket.on('data', (d) => this.onData(d));
      this.socket.once('connect', () => {
        const hello = { sys: { type: 'sandbox-test', version: '0.1', pomelo_version: '0.0.1' }, user: null };
        this.socket.write(Package.encode(Package.TYPE_HANDSHAKE, Buffer.from(JSON.stringify(hello))));
      });
      this.once('handshake', (answer) => {
        if (answer.code === 200) this.socket.write(Package.encode(Package.TYPE_HANDSHAKE_ACK));
        resolve(answer);
      });
    });
  }

  onData(d) {
    this.buffer = Buffer.concat([this.buffer, d]);
    while (this.buffer.length >= 4) {
      const len = (this.buffer[1] << 16) | (this.buffer[2] << 8) | this.buffer[3];
      if (this.buffer.length < 4 + len) break;
      const pkg = Package.decode(this.buffer.subarray(0, 4 + len));
      this.buffer = this.buffer.subarray(4 + len);
      this.onPackage(pkg);
    }
  }

  onPackage(pkg) {
    if (pkg.type === Package.TYPE_HANDSHAKE) {
      const answer = JSON.parse(Buffer.from(pkg.body).toString('utf8'));
      this.heartbeatMs = answer.sys && answer.sys.heartbeat ? answer.sys.heartbeat * 1000 : 0;
      this.emit('handshake', answer);
    } else if (pkg.type === Package.TYPE_HEARTBEAT) {
      this.heartbeats++;
      if (this.heartbeatMs && !this.heartbeatReply) {
        this.heartbeatReply = setTimeout(() => {
          this.heartbeatReply = null;
          if (!this.socket.destroyed) this.socket.write(Package.encode(Package.TYPE_HEARTBEAT));
        }, this.heartbeatMs);
      }
      this.emit('heartbeat');
    } else if (pkg.type === Package.TYPE_DATA) {
      const msg = Message.decode(pkg.body);
      const text = Buffer.from(msg.body).toString('utf8');
      let body;
      try {
        body = JSON.parse(text);
      } catch (e) {
        body = { __text: text };
      }
      if (msg.type === Message.TYPE_RESPONSE) {
        const cb = this.pending.get(msg.id);
        this.pending.delete(msg.id);
        if (cb) cb(body, null);
      } else {
        this.pushes.push({ route: msg.route, body });
        this.emit('push', msg.route, body);
      }
    } else if (pkg.type === Package.TYPE_KICK) {
      this.emit('kick');
    }
  }

  request(route, body) {
    const id = ++this.reqId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, (body, err) => (err ? reject(err) : resolve(body)));
      const m = Message.encode(id, Message.TYPE_REQUEST, 0, route, Buffer.from(JSON.stringify(body || {})));
      this.socket.write(Package.encode(Package.TYPE_DATA, m));
    });
  }

  notify(route, body) {
    const m = Message.encode(0, Message.TYPE_NOTIFY, 0, route, Buffer.from(JSON.stringify(body || {})));
    this.socket.write(Package.encode(Package.TYPE_DATA, m));
  }

  // The next push on the route (or one already received and not yet taken).
  nextPush(route, timeoutMs = 5000) {
    const i = this.pushes.findIndex((p) => p.route === route);
    if (i >= 0) return Promise.resolve(this.pushes.splice(i, 1)[0].body);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.off('push', on);
        reject(new Error(`no push on ${JSON.stringify(route)} within ${timeoutMs} ms`));
      }, timeoutMs);
      const on = (r) => {
        if (r !== route) return;
        clearTimeout(timer);
        this.off('push', on);
        const j = this.pushes.findIndex((p) => p.route === route);
        resolve(this.pushes.splice(j, 1)[0].body);
      };
      this.on('push', on);
    });
  }

  closed(timeoutMs = 5000) {
    if (this.socket.destroyed) return Promise.resolve();
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('link not closed')), timeoutMs);
      this.once('close', () => { clearTimeout(timer); resolve(); });
    });
  }

  close() {
    clearTimeout(this.heartbeatReply);
    if (this.socket) this.socket.destroy();
  }
}

// JSON over HTTP for the web services and the control interface.
function httpJson(method, url, body, headers) {
  return new Promise((resolve, reject) => {
    const u = new URL(url);
    const data = body === undefined ? null : Buffer.from(typeof body === 'string' ? body : JSON.stringify(body));
    const req = http.request({
      host: u.hostname, port: u.port, path: u.pathname + u.search, method,
      headers: Object.assign(data ? { 'Content-Length': data.length, 'Content-Type': 'application/json' } : {}, headers || {}),
    }, (res) => {
      const parts = [];
      res.on('data', (c) => parts.push(c));
      res.on('end', () => {
        const text = Buffer.concat(parts).toString('utf8');
        let json;
        try {
          json = JSON.parse(text);
        } catch (e) {
          json = undefined;
        }
        resolve({ status: res.statusCode, headers: res.headers, text, json });
      });
    });
    req.on('error', reject);
    if (data) req.write(data);
    req.end();
  });
}

module.exports = { PomeloClient, httpJson };
