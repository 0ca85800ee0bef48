'use strict';
// A gate or connector process, spawned by the master.

const patches = require('./patches');
const codec = require('./codec');
const bus = require('./bus');
const { Package } = require('pomelo-protocol');

function run() {
  const runDir = process.env.KELDORA_SANDBOX_RUN;
  const token = process.env.KELDORA_SANDBOX_TOKEN;
  const masterPid = Number(process.env.KELDORA_SANDBOX_MASTER_PID || 0);
  const heartbeat = Number(process.env.KELDORA_SANDBOX_HEARTBEAT || 10);
  if (!runDir || !token) {
    process.stderr.write('sandbox frontend: started without the master\n');
    process.exit(2);
  }

  // A malformed package from a client must not end the server.
  process.on('uncaughtException', (e) => {
    process.stderr.write(`sandbox frontend: ${e && e.stack ? e.stack : e}\n`);
  });

  // Leave with the master, whatever ends it.
  if (masterPid) {
    setInterval(() => {
      try {
        process.kill(masterPid, 0);
      } catch (e) {
        process.exit(0);
      }
    }, 500);
  }

  patches.apply();
  const pomelo = require('pomelo');
  const app = pomelo.createApp({ base: runDir });
  app.set('name', 'keldora-sandbox');
  app.set('adminAuthServerMonitor', (msg, env, cb) => cb(token));
  app.registerAdmin(bus.factory, {});

  const serverType = app.getServerType();
  const report = (reason, err) =>
    bus.notifyMaster({ op: 'drop', server: app.getServerId(), reason, error: err ? String(err.message || err) : undefined });

  app.set('connectorConfig', {
    connector: pomelo.connectors.hybridconnector,
    heartbeat,
    useDict: false,
    useProtobuf: false,
    decode: codec.makeDecode(serverType, report),
    // The protocol handshake: logged, and refused or delayed when a test says so.
    handshake: (msg, cb, socket) => {
      bus.requestMaster({ op: 'hello', server: app.getServerId(), serverType, sid: socket.id, sys: msg.sys, user: msg.user }, (err, res) => {
        if (!err && res && res.refuse) cb(new Error('refused by the sandbox control'));
        else cb(null);
      });
    },
    encode: codec.encode,
  });

  bus.setFrontendHandler((msg, cb) => onMaster(app, msg, cb));

  app.event.on('close_session', (session) => {
    bus.notifyMaster({ op: 'closed', server: app.getServerId(), sid: session.id, uid: session.uid || null });
  });

  app.start(() => {
    const connector = app.components.__connector__.connector;
    connector.on('connection', (socket) => {
      bus.notifyMaster({
        op: 'opened', server: app.getServerId(), sid: socket.id,
        remote: socket.remoteAddress ? `${socket.remoteAddress.ip}:${socket.remoteAddress.port}` : '',
      });
    });
  });
}

// Orders from the master: push to links, drop links.
function onMaster(app, msg, cb) {
  const sessions = app.get('sessionService');
  const sids = Array.isArray(msg.sids) ? msg.sids : [];
  if (msg.op === 'push') {
    // Several pushes in one order go out back to back, in one write burst.
    const items = Array.isArray(msg.items) ? msg.items : [{ route: msg.route, body: msg.body }];
    let sent = 0;
    for (const sid of sids) {
      if (!sessions.get(sid)) continue;
      for (const it of items) app.components.__connector__.send(0, it.route, it.body, [sid], { type: 'push', userOptions: {} }, () => {});
      sent++;
    }
    return cb(null, { sent });
  }
  if (msg.op === 'silence') {
    let silenced = 0;
    for (const sid of sids) {
      const s = sessions.get(sid);
      if (!s || !s.__socket__) continue;
      s.__socket__.__keldoraSilent = !!msg.on;
      // The heartbeat goes on from the client's answer to this one.
      if (!msg.on) s.__socket__.sendRaw(Package.encode(Package.TYPE_HEARTBEAT));
      silenced++;
    }
    return cb(null, { silenced });
  }
  if (msg.op === 'drop') {
    let dropped = 0;
    for (const sid of sids) {
      const s = sessions.get(sid);
      if (!s) continue;
      dropped++;
      if (msg.mode === 'kick') sessions.kickBySessionId(sid, 'kick');
      else if (s.__socket__) s.__socket__.disconnect();
    }
    return cb(null, { dropped });
  }
  cb(new Error(`unknown order ${msg.op}`));
}

module.exports = { run };
