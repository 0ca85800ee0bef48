'use strict';
// The master process: run configuration, pomelo master, game world, web
// services, control interface, and a clean stop.

const fs = require('fs');
const os = require('os');
const path = require('path');
const net = require('net');
const crypto = require('crypto');
const childProcess = require('child_process');

const patches = require('./patches');
const bus = require('./bus');
const { World, DEFAULT_OPTIONS } = require('./world');
const { startWeb } = require('./web');
const { startControl } = require('./control');
const settings = require('./settings');

const HOST = '127.0.0.1';
const SANDBOX_DIR = path.resolve(__dirname, '..');

const USAGE = `usage: server.js [--addr-file F] [--app-settings F] [--connectors N]
  [--gate-port P] [--connector-ports P,P..] [--web-port P] [--hello-port P]
  [--cdn-ports P,P,P] [--tour-port P] [--control-port P] [--master-port P]
  [--heartbeat SECONDS] [--cdn-shift N] [--option NAME=true|false ...]`;

function parseArgs(argv) {
  const o = { connectors: 2, heartbeat: 10, cdnShift: 7, options: {} };
  const num = (name, v) => {
    const n = Number(v);
    if (!Number.isInteger(n) || n < 0 || n > 65535) throw new Error(`${name}: not a port or number: ${v}\n${USAGE}`);
    return n;
  };
  const list = (name, v) => String(v).split(',').filter(Boolean).map((x) => num(name, x));
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const next = () => {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value\n${USAGE}`);
      return argv[++i];
    };
    switch (a) {
      case '--addr-file': o.addrFile = path.resolve(next()); break;
      case '--app-settings': o.appSettings = path.resolve(next()); break;
      case '--connectors': o.connectors = num(a, next()); break;
      case '--gate-port': o.gatePort = num(a, next()); break;
      case '--connector-ports': o.connectorPorts = list(a, next()); break;
      case '--web-port': o.webPort = num(a, next()); break;
      case '--hello-port': o.helloPort = num(a, next()); break;
      case '--cdn-ports': o.cdnPorts = list(a, next()); break;
      case '--tour-port': o.tourPort = num(a, next()); break;
      case '--control-port': o.controlPort = num(a, next()); break;
      case '--master-port': o.masterPort = num(a, next()); break;
      case '--heartbeat': o.heartbeat = num(a, next()); break;
      case '--cdn-shift': o.cdnShift = num(a, next()); break;
      case '--option': {
        const m = /^([a-z_]+)=(true|false)$/.exec(next());
        if (!m || typeof DEFAULT_OPTIONS[m[1]] !== 'boolean') throw new Error(`--option: a switch of ${Object.keys(DEFAULT_OPTIONS).join(', ')} =true or =false\n${USAGE}`);
        o.options[m[1]] = m[2] === 'true';
        break;
      }
      case '--daemon': break; // start.sh detaches; the process itself is the same
      case '-h': case '--help': process.stdout.write(`${USAGE}\n`); process.exit(0); break;
      default: throw new Error(`unknown option ${a}\n${USAGE}`);
    }
  }
  if (o.connectorPorts) o.connectors = Math.max(o.connectorPorts.length, 1);
  if (o.connectors < 1 || o.connectors > 8) throw new Error('--connectors: 1 to 8');
  if (o.cdnPorts && o.cdnPorts.length !== 3) throw new Error('--cdn-ports: three ports');
  if (o.cdnShift < 1 || o.cdnShift > 65535) throw new Error('--cdn-shift: 1 to 65535');
  return o;
}

// A free port: bind port 0 and read what the system gave. The few milliseconds
// between closing and reuse are accepted (tests retry a start that lost a race).
function freePort(taken) {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.unref();
    s.on('error', reject);
    s.listen(0, HOST, () => {
      const { port } = s.address();
      s.close(() => (taken.has(port) ? freePort(taken).then(resolve, reject) : (taken.add(port), resolve(port))));
    });
  });
}

async function choosePorts(o) {
  const taken = new Set();
  const want = async (given) => {
    if (given) { taken.add(given); return given; }
    return freePort(taken);
  };
  const ports = {};
  ports.master = await want(o.masterPort);
  ports.gate = await want(o.gatePort);
  ports.connectors = [];
  for (let i = 0; i < o.connectors; i++) ports.connectors.push(await want(o.connectorPorts && o.connectorPorts[i]));
  ports.web = await want(o.webPort);
  ports.hello = await want(o.helloPort);
  ports.cdn = [];
  for (let i = 0; i < 3; i++) ports.cdn.push(await want(o.cdnPorts && o.cdnPorts[i]));
  ports.tour = await want(o.tourPort);
  ports.control = await want(o.controlPort);
  return ports;
}

function writeJson(file, value, mode) {
  fs.writeFileSync(file, `${JSON.stringify(value, null, 2)}\n`, { mode: mode || 0o644 });
}

// pomelo reads its configuration from files under its base folder: the run
// folder, with the handler tree linked in.
function writeRunDir(runDir, ports) {
  fs.mkdirSync(path.join(runDir, 'config'), { recursive: true });
  fs.symlinkSync(path.join(SANDBOX_DIR, 'app'), path.join(runDir, 'app'));
  const servers = {
    gate: [{ id: 'gate-server-1', host: HOST, clientPort: ports.gate, frontend: true }],
    connector: ports.connectors.map((p, i) => ({ id: `connector-server-${i + 1}`, host: HOST, clientPort: p, frontend: true })),
  };
  writeJson(path.join(runDir, 'config', 'servers.json'), { development: servers });
  writeJson(path.join(runDir, 'config', 'master.json'), { development: { id: 'master-server-1', host: HOST, port: ports.master } });
  writeJson(path.join(runDir, 'config', 'log4js.json'), {
    appenders: [{ type: 'console' }],
    levels: { '[all]': 'ERROR' },
    replaceConsole: false,
  });
  return servers;
}

function waitForPort(port, deadline) {
  return new Promise((resolve, reject) => {
    const attempt = () => {
      const s = net.connect({ host: HOST, port });
      s.once('connect', () => { s.destroy(); resolve(); });
      s.once('error', () => {
        s.destroy();
        if (Date.now() > deadline) reject(new Error(`port ${port} does not answer`));
        else setTimeout(attempt, 50);
      });
    };
    attempt();
  });
}

function writeFileAtomic(file, text, mode) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  const tmp = `${file}.${process.pid}.tmp`;
  fs.writeFileSync(tmp, text, { mode: mode || 0o644 });
  fs.renameSync(tmp, file);
}

async function run(argv) {
  const o = parseArgs(argv);
  const ports = await choosePorts(o);
  const runDir = fs.mkdtempSync(path.join(os.tmpdir(), 'keldora-sandbox-'));
  const servers = writeRunDir(runDir, ports);
  const token = crypto.randomBytes(24).toString('hex');

  process.env.KELDORA_SANDBOX_RUN = runDir;
  process.env.KELDORA_SANDBOX_TOKEN = token;
  process.env.KELDORA_SANDBOX_MASTER_PID = String(process.pid);
  process.env.KELDORA_SANDBOX_HEARTBEAT = String(o.heartbeat);
  // pomelo reads its own arguments from process.argv; the frontends it spawns
  // get this same file as their main.
  process.argv = [process.argv[0], path.join(SANDBOX_DIR, 'server.js'), 'env=development'];

  // Keep every spawned frontend, to stop or restart it by id.
  const children = new Map();
  let serverGone = () => {};
  const spawn = childProcess.spawn;
  childProcess.spawn = function (cmd, args, opts) {
    const child = spawn.call(this, cmd, args, opts);
    const idArg = (args || []).find((a) => typeof a === 'string' && a.startsWith('id='));
    if (idArg) {
      const id = idArg.slice(3);
      children.set(id, child);
      child.once('exit', () => {
        if (children.get(id) === child) children.delete(id);
        serverGone(id);
      });
    }
    return child;
  };

  patches.apply();
  const pomelo = require('pomelo');
  const starter = require('pomelo/lib/master/starter');
  const app = pomelo.createApp({ base: runDir });
  app.set('name', 'keldora-sandbox');
  app.set('masterConfig', {
    // Only the sandbox's own servers may join the admin console; no admin user.
    authServer: (msg, env, cb) => cb(msg && msg.token === token ? 'ok' : 'bad'),
    authUser: (msg, env, cb) => cb(null),
  });
  app.set('adminAuthServerMonitor', (msg, env, cb) => cb(token));
  app.registerAdmin(bus.factory, {});

  const addresses = {
    host: HOST,
    pid: process.pid,
    master: { host: HOST, port: ports.master },
    gate: { host: HOST, port: ports.gate },
    connectors: servers.connector.map((s) => ({ id: s.id, host: HOST, port: s.clientPort })),
    web: { host: HOST, port: ports.web, url: `http://${HOST}:${ports.web}` },
    hello: { host: HOST, port: ports.hello, url: `http://${HOST}:${ports.hello}/game/request` },
    cdn: ports.cdn.map((p) => ({ host: HOST, port: p, url: `http://${HOST}:${p}/vinaphone.png` })),
    tour: { host: HOST, port: ports.tour, url: `http://${HOST}:${ports.tour}` },
    control: { host: HOST, port: ports.control, url: `http://${HOST}:${ports.control}` },
    cdnShift: o.cdnShift,
    heartbeat: o.heartbeat,
    runDir,
  };

  const connectorControl = {
    isRunning: (id) => children.has(id),
    stop(id) {
      const child = children.get(id);
      if (!child) return Promise.resolve(false);
      return new Promise((resolve) => {
        const timer = setTimeout(() => child.kill('SIGKILL'), 3000);
        child.once('exit', () => { clearTimeout(timer); resolve(true); });
        child.kill('SIGTERM');
      });
    },
    async start(id) {
      if (children.has(id)) return false;
      const info = servers.connector.find((s) => s.id === id);
      if (!info) throw new Error(`no connector ${id}`);
      starter.run(app, Object.assign({ serverType: 'connector' }, info));
      await waitForPort(info.clientPort, Date.now() + 15000);
      return true;
    },
  };

  const world = new World({
    addresses, fbKey: settings.makeKey(17), clientToken: settings.makeKey(16), cardTopupKey: settings.makeKey(14),
    options: o.options,
  });
  bus.setMasterHandler((msg, cb) => world.onFrontend(msg, cb));
  world.connectorControl = connectorControl;
  serverGone = (id) => world.serverGone(id);

  const webServers = await startWeb(world, addresses);
  const control = await startControl(world, addresses);

  let stopping = false;
  const stop = async (code) => {
    if (stopping) return;
    stopping = true;
    for (const s of [...webServers, control]) s.close();
    const exits = [...children.values()].map((c) => new Promise((resolve) => {
      const timer = setTimeout(() => { c.kill('SIGKILL'); resolve(); }, 3000);
      c.once('exit', () => { clearTimeout(timer); resolve(); });
      c.kill('SIGTERM');
    }));
    await Promise.all(exits);
    fs.rmSync(runDir, { recursive: true, force: true });
    if (o.addrFile) {
      try {
        const cur = JSON.parse(fs.readFileSync(o.addrFile, 'utf8'));
        if (cur.pid === process.pid) fs.rmSync(o.addrFile, { force: true });
      } catch (e) { /* gone already */ }
    }
    process.exit(code);
  };
  process.on('SIGTERM', () => stop(0));
  process.on('SIGINT', () => stop(0));
  process.on('SIGHUP', () => stop(0));

  await new Promise((resolve, reject) => app.start((err) => (err ? reject(err) : resolve())));
  const deadline = Date.now() + 30000;
  try {
    await Promise.all([ports.gate, ...ports.connectors].map((p) => waitForPort(p, deadline)));
  } catch (e) {
    process.stderr.write(`sandbox: ${e.message}\n`);
    await stop(3);
    return;
  }

  if (o.appSettings) {
    writeFileAtomic(o.appSettings, settings.appIni(addresses, world), 0o600);
    addresses.appSettings = o.appSettings;
  }
  const text = `${JSON.stringify(addresses, null, 2)}\n`;
  if (o.addrFile) writeFileAtomic(o.addrFile, text);
  process.stdout.write(text);
  world.log.note('sandbox ready');
}

module.exports = { run, parseArgs };
