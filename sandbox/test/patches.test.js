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

test('the patched heartbeat answers the first beat at once and later ones after the interval', async () => {
  patches.apply();
  const hb = new Heartbeat({ heartbeat: 0.05 });
  const sent = [];
  const fake = new (require('events').EventEmitter)();
  fake.id = 1;
  fake.sendRaw = () => sent.push(Date.now());
  fake.disconnect = () => fake.emit('disconnected');
  const t0 = Date.now();
  hb.handle(fake); // after the handshake ack
  assert.strictEqual(sent.length, 1);
  hb.handle(fake); // the client answers at once
  assert.strictEqual(sent.length, 1, 'no immediate answer to the client\'s beat');
  await new Promise((resolve) => setTimeout(resolve, 80));
  assert.strictEqual(sent.length, 2);
  assert.ok(sent[1] - t0 >= 45);
  // Silence for interval + timeout closes the link.
  const closed = new Promise((resolve) => fake.once('disconnected', resolve));
  hb.handle(fake);
  await closed;
  fake.emit('disconnect');
  assert.deepStrictEqual(Object.keys(hb.clients), []);
});
