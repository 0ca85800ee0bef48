'use strict';
// The start-up patches of pomelo, on real sockets.

const test = require('node:test');
const assert = require('node:assert');
const net = require('net');
const patches = require('../lib/patches');
const TcpSocket = require('pomelo/lib/connectors/hybrid/tcpsocket');
const Heartbeat = require('pomelo/lib/connectors/commands/heartbeat');

function socketPair() {
  return new Promise((resolve) => {
    const server = net.createServer((serverSide) => resolve({ server, serverSide, clientSide }));
    let clientSide;
    server.listen(0, '127.0.0.1', () => {
      clientSide = net.connect(server.address().port, '127.0.0.1');
    });
  });
}

function wrap(socket) {
  return new TcpSocket(socket, { headSize: 4, headHandler: () => 0 });
}

test('unpatched, pomelo 2.2.7 passes {binary: true} as the encoding of write, which Node rejects', async (t) => {
  assert.ok(!TcpSocket.prototype.send.__keldoraPatched, 'runs before the patch');
  const { server, serverSide, clientSide } = await socketPair();
  try {
    let error = null;
    try {
      wrap(serverSide).send(Buffer.from([1]), { binary: true });
    } catch (e) {
      error = e;
    }
    if (!error && Number(process.versions.node.split('.')[0]) < 20) {
      t.skip(`Node ${process.versions.node} takes the options object`);
      return;
    }
    assert.strictEqual(error && error.code, 'ERR_UNKNOWN_ENCODING');
  } finally {
    clientSide.destroy();
    serverSide.destroy();
    server.close();
  }
});

test('the patched send writes the bytes with options, a callback or an encoding', async () => {
  patches.apply();
  const { server, serverSide, clientSide } = await socketPair();
  try {
    const sock = wrap(serverSide);
    const received = [];
    clientSide.on('data', (d) => received.push(...d));
    await new Promise((resolve) => sock.send(Buffer.from([1, 0, 0, 1, 65]), { binary: true }, resolve));
    await new Promise((resolve) => sock.send(Buffer.from([66]), resolve));
    await new Promise((resolve) => sock.send('C', 'utf8', resolve));
    await new Promise((resolve) => setTimeout(resolve, 50));
    assert.deepStrictEqual(received, [1, 0, 0, 1, 65, 66, 67]);
  } finally {
    clientSide.destroy();
    serverSide.destroy();
    server.close();
  }
});

test('heartbeats are pomelo\'s own: each beat answered at once, a silent link closed after the timeout', async () => {
  patches.apply();
  const hb = new Heartbeat({ heartbeat: 0.05 });
  const sent = [];
  const fake = new (require('events').EventEmitter)();
  fake.id = 1;
  fake.sendRaw = () => sent.push(Date.now());
  fake.disconnect = () => fake.emit('disconnected');
  hb.handle(fake); // after the handshake ack
  assert.strictEqual(sent.length, 1);
  hb.handle(fake); // the client's beat
  assert.strictEqual(sent.length, 2, 'answered at once');
  // Nothing more from the client: closed after the timeout, twice the interval.
  const t0 = Date.now();
  await new Promise((resolve) => fake.once('disconnected', resolve));
  assert.ok(Date.now() - t0 >= 90);
  assert.strictEqual(sent.length, 2);
  fake.emit('disconnect');
  assert.deepStrictEqual(Object.keys(hb.clients), []);
});

test('a silenced link gets no heartbeats and is not timed out', async () => {
  patches.apply();
  const hb = new Heartbeat({ heartbeat: 0.05 });
  const sent = [];
  let closed = false;
  const fake = new (require('events').EventEmitter)();
  fake.id = 2;
  fake.sendRaw = () => sent.push(Date.now());
  fake.disconnect = () => { closed = true; };
  hb.handle(fake);
  fake.__keldoraSilent = true;
  hb.handle(fake);
  await new Promise((resolve) => setTimeout(resolve, 200));
  assert.strictEqual(sent.length, 1);
  assert.ok(!closed);
  fake.__keldoraSilent = false;
  hb.handle(fake);
  assert.strictEqual(sent.length, 2);
  fake.emit('disconnect');
});
