'use strict';
// The control interface for tests: HTTP with JSON bodies on loopback. Every
// answer is JSON; bad input gets 400 with {error}.

const http = require('http');
const { URL } = require('url');
const events = require('./events');
const play = require('./play');
const promos = require('./promos');

const MAX_BODY = 1024 * 1024;
const MAX_WAIT_MS = 60000;

class BadRequest extends Error {
  constructor(message, status) {
    super(message);
    this.status = status || 400;
  }
}

function readJson(req) {
  return new Promise((resolve, reject) => {
    const parts = [];
    let size = 0;
    req.on('data', (c) => {
      size += c.length;
      if (size > MAX_BODY) {
        reject(new BadRequest('body too large', 413));
        req.destroy();
      } else parts.push(c);
    });
    req.on('end', () => {
      const text = Buffer.concat(parts).toString('utf8').trim();
      if (!text) return resolve({});
      try {
        const v = JSON.parse(text);
        if (v === null || typeof v !== 'object' || Array.isArray(v)) reject(new BadRequest('the body must be a JSON object'));
        else resolve(v);
      } catch (e) {
        reject(new BadRequest(`the body is not JSON: ${e.message}`));
      }
    });
    req.on('error', reject);
  });
}

const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

function optNumber(b, key, min, max) {
  if (b[key] === undefined) return undefined;
  const n = b[key];
  if (typeof n !== 'number' || !Number.isFinite(n) || n < min || n > max) throw new BadRequest(`${key}: a number from ${min} to ${max}`);
  return n;
}

function optBool(b, key) {
  if (b[key] === undefined) return undefined;
  if (typeof b[key] !== 'boolean') throw new BadRequest(`${key}: true or false`);
  return b[key];
}

// The links a request names: {uid}, {link} or {all: true}.
function targetLinks(world, b, handshaken) {
  if (b.link !== undefined) {
    const l = world.links.get(String(b.link));
    return l ? [l] : [];
  }
  if (b.uid !== undefined) return world.linksOfUid(String(b.uid));
  if (b.all === true) return [...world.links.values()].filter((l) => !handshaken || l.uid);
  throw new BadRequest('name the links: uid, link or all: true');
}

function pushRoute(b) {
  if (typeof b.event === 'string' && b.event) {
    const r = events.routeOf(b.event);
    if (!r) throw new BadRequest(`unknown event name "${b.event}"; give a route instead`);
    return r;
  }
  if (typeof b.route === 'string' && b.route.length > 0 && Buffer.byteLength(b.route) <= 255) return b.route;
  throw new BadRequest('give event (an event name) or route (1 to 255 bytes)');
}

function eventAnswer(b) {
  if (typeof b.key !== 'string' || !b.key) throw new BadRequest('key: an event name, a route or a full route');
  const a = {};
  if (b.reply !== undefined) a.reply = b.reply;
  if (b.raw !== undefined) {
    if (typeof b.raw !== 'string') throw new BadRequest('raw: a text');
    a.raw = b.raw;
  }
  if (b.pushes !== undefined) {
    if (!Array.isArray(b.pushes)) throw new BadRequest('pushes: a list of {event or route, body or raw}');
    a.pushes = b.pushes.map((p) => {
      if (!isObject(p)) throw new BadRequest('pushes: a list of objects');
      const route = pushRoute(p);
      if (p.raw !== undefined && typeof p.raw !== 'string') throw new BadRequest('pushes[].raw: a text');
      return { route, body: p.body, raw: p.raw };
    });
  }
  a.delayMs = optNumber(b, 'delayMs', 0, MAX_WAIT_MS);
  a.times = optNumber(b, 'times', 1, 1e9);
  a.noReply = optBool(b, 'noReply');
  a.close = optBool(b, 'close');
  return a;
}

const SERVICES = ['cdn1', 'cdn2', 'cdn3', 'hello', 'web', 'tour'];

function webAnswer(b) {
  if (typeof b.path !== 'string' || !b.path.startsWith('/')) throw new BadRequest('path: a path starting with /');
  if (b.service !== undefined && !SERVICES.includes(b.service)) throw new BadRequest(`service: one of ${SERVICES.join(', ')}`);
  const a = { path: b.path, service: b.service };
  a.status = optNumber(b, 'status', 100, 599);
  if (b.body !== undefined) a.body = b.body;
  if (b.raw !== undefined) {
    if (typeof b.raw !== 'string') throw new BadRequest('raw: a text');
    a.raw = b.raw;
  }
  if (b.contentType !== undefined) {
    if (typeof b.contentType !== 'string') throw new BadRequest('contentType: a text');
    a.contentType = b.contentType;
  }
  if (b.location !== undefined) {
    if (typeof b.location !== 'string' || !b.location) throw new BadRequest('location: an address');
    a.location = b.location;
  }
  a.delayMs = optNumber(b, 'delayMs', 0, MAX_WAIT_MS);
  a.times = optNumber(b, 'times', 1, 1e9);
  a.drop = optBool(b, 'drop');
  return a;
}

function logFilter(q) {
  const f = {};
  if (q.since !== undefined) {
    const n = Number(q.since);
    if (!Number.isInteger(n) || n < 0) throw new BadRequest('since: a whole number');
    f.since = n;
  }
  for (const k of ['kind', 'dir', 'type', 'route', 'name', 'uid', 'link', 'server', 'service', 'path', 'method']) {
    if (q[k] !== undefined) f[k] = q[k];
  }
  return f;
}

function accountView(a) {
  return { uid: a.uid, username: a.username, dname: a.dname, guest: a.guest, cc: a.cc, pc: a.pc, place: a.place };
}

// An order to the dice game; its state after it.
function diceOrder(world, fn) {
  try {
    fn();
  } catch (e) {
    throw new BadRequest(e.message);
  }
  return { dice: world.dice.state() };
}

// An order to the tournaments; the tournament after it.
function tournamentOrder(world, fn) {
  let t;
  try {
    t = fn();
  } catch (e) {
    throw new BadRequest(e.message, e.status);
  }
  return { tournament: world.tournaments.view(t) };
}

function tournamentRoute(world, method, path) {
  const m = /^\/control\/tournaments\/([^/]+)\/(start|finish|cancel)$/.exec(path);
  if (!m || method !== 'POST') return null;
  const id = decodeURIComponent(m[1]);
  return async () => tournamentOrder(world, () => world.tournaments[m[2]](id));
}

function routes(world, addresses) {
  const ctl = () => world.connectorControl;
  return {
    'GET /control/state': async () => ({
      addresses,
      options: world.options,
      links: [...world.links.values()],
      connectors: addresses.connectors.map((c) => Object.assign({}, c, { running: ctl() ? ctl().isRunning(c.id) : true })),
      accounts: [...world.accounts.values()].filter((a) => !a.bot).map(accountView),
      inboxes: world.inboxes.view(),
      dice: world.dice.state(),
      tournaments: world.tournaments.state(),
      scores: world.scores.view(),
      shares: world.shares.view(),
      bank: world.bank.state(),
      friends: world.friends.view(),
      events: world.promos.view(),
    }),

    'POST /control/friends': async (b) => {
      try {
        return world.friends.control(b);
      } catch (e) {
        throw new BadRequest(e.message, e.status);
      }
    },

    'POST /control/invitable': async (b) => {
      try {
        return world.friends.controlInvitable(b);
      } catch (e) {
        throw new BadRequest(e.message, e.status);
      }
    },

    'POST /control/inbox': async (b) => world.inboxes.control(b),

    'POST /control/accountcheck': async (b) => {
      try {
        return world.account.control(b);
      } catch (e) {
        throw new BadRequest(e.message, e.status);
      }
    },

    'GET /control/log': async (b, q) => {
      const filter = logFilter(q);
      let wait = 0;
      if (q.wait !== undefined) {
        wait = Number(q.wait);
        if (!Number.isFinite(wait) || wait < 0 || wait > MAX_WAIT_MS) throw new BadRequest(`wait: 0 to ${MAX_WAIT_MS} ms`);
      }
      const entries = await world.log.wait(filter, wait);
      return { entries, last: world.log.seq };
    },

    'DELETE /control/log': async () => {
      world.log.clear();
      return { ok: true, last: world.log.seq };
    },

    'POST /control/push': async (b) => {
      const one = (p) => {
        const route = pushRoute(p);
        if (p.raw !== undefined && typeof p.raw !== 'string') throw new BadRequest('raw: a text');
        return { route, body: p.raw !== undefined ? { __raw: p.raw } : (p.body === undefined ? {} : p.body) };
      };
      let items;
      if (b.pushes !== undefined) {
        if (!Array.isArray(b.pushes) || !b.pushes.length || !b.pushes.every(isObject)) {
          throw new BadRequest('pushes: a non-empty list of {event or route, body or raw}');
        }
        items = b.pushes.map(one);
      } else {
        items = [one(b)];
      }
      const links = targetLinks(world, b, true);
      if (!links.length) throw new BadRequest('no such link', 404);
      const sent = await world.pushMany(links, items);
      return b.pushes !== undefined ? { sent, routes: items.map((i) => i.route) } : { sent, route: items[0].route };
    },

    'POST /control/answers/event': async (b) => {
      const a = eventAnswer(b);
      world.setEventAnswer(b.key, a);
      return { ok: true, key: world.constructor.eventKey(b.key) };
    },

    'POST /control/answers/web': async (b) => {
      world.setWebAnswer(webAnswer(b));
      return { ok: true };
    },

    'POST /control/answers/handshake': async (b) => {
      if (b.server !== undefined && (typeof b.server !== 'string' || !b.server)) throw new BadRequest('server: a server id or type (gate, connector)');
      const a = { server: b.server, refuse: optBool(b, 'refuse'), delayMs: optNumber(b, 'delayMs', 0, MAX_WAIT_MS), times: optNumber(b, 'times', 1, 1e9) };
      world.setHelloAnswer(a);
      return { ok: true };
    },

    'POST /control/silence': async (b) => {
      const on = b.on === undefined ? true : optBool(b, 'on');
      const links = targetLinks(world, b, false);
      if (!links.length) throw new BadRequest('no such link', 404);
      return { silenced: await world.silence(links, on) };
    },

    'DELETE /control/answers': async () => {
      world.answers = { event: new Map(), web: [], hello: [] };
      return { ok: true };
    },

    'POST /control/drop': async (b) => {
      const mode = b.mode === undefined ? 'close' : b.mode;
      if (mode !== 'close' && mode !== 'kick') throw new BadRequest('mode: close or kick');
      const links = targetLinks(world, b, false);
      if (!links.length) throw new BadRequest('no such link', 404);
      return { dropped: await world.dropLinks(links, mode) };
    },

    'POST /control/options': async (b) => {
      for (const k of Object.keys(b)) {
        if (!(k in world.options)) throw new BadRequest(`unknown option ${k}; known: ${Object.keys(world.options).join(', ')}`);
        if (typeof b[k] !== typeof world.options[k]) throw new BadRequest(`${k}: a ${typeof world.options[k]}`);
      }
      Object.assign(world.options, b);
      return { options: world.options };
    },

    'POST /control/accounts': async (b) => {
      if (typeof b.username !== 'string' || !/^[A-Za-z0-9_.]{1,40}$/.test(b.username)) throw new BadRequest('username: letters, digits, _ or .');
      if (world.accountByName(b.username)) throw new BadRequest('username taken');
      for (const k of ['password', 'dname', 'access_token']) {
        if (b[k] !== undefined && typeof b[k] !== 'string') throw new BadRequest(`${k}: a text`);
      }
      const a = world.addAccount({
        username: b.username, password: b.password === undefined ? null : b.password, dname: b.dname,
        guest: optBool(b, 'guest'), cc: optNumber(b, 'cc', 0, 1e15), pc: optNumber(b, 'pc', 0, 1e9),
        vip: isObject(b.vip) ? b.vip : undefined, access_token: b.access_token,
        luckyTurns: optNumber(b, 'lucky_turns', 0, 1e6),
      });
      const record = world.signInRecord(a);
      if (b.access_token !== undefined) record.access_token = b.access_token;
      return record;
    },

    'POST /control/signin': async (b) => {
      const a = world.accountByName(b.username);
      if (!a || a.bot) throw new BadRequest('no such account', 404);
      return world.signInRecord(a);
    },

    'POST /control/dice': async (b) => diceOrder(world, () => world.dice.configure(b)),

    'POST /control/dice/step': async (b) => diceOrder(world, () => world.dice.step(b)),

    'GET /control/tournaments': async () => ({ tournaments: world.tournaments.state() }),

    'POST /control/tournaments': async (b) => tournamentOrder(world, () => world.tournaments.create(b)),

    'POST /control/reset': async () => {
      await world.resetAll();
      return { ok: true };
    },
  };
}

function connectorRoute(world, method, path) {
  const m = /^\/control\/connectors\/([^/]+)\/(stop|start)$/.exec(path);
  if (!m || method !== 'POST') return null;
  const id = decodeURIComponent(m[1]);
  return async () => {
    const ctl = world.connectorControl;
    if (!world.addresses.connectors.some((c) => c.id === id)) throw new BadRequest(`no connector ${id}`, 404);
    if (m[2] === 'stop') {
      const stopped = await ctl.stop(id);
      world.log.note('connector stopped', { server: id });
      return { stopped };
    }
    const started = await ctl.start(id);
    world.log.note('connector started', { server: id });
    return { started };
  };
}

function startControl(world, addresses) {
  const table = routes(world, addresses);
  const server = http.createServer(async (req, res) => {
    const url = new URL(req.url, `http://${addresses.host}`);
    const reply = (status, body) => {
      const buf = Buffer.from(JSON.stringify(body), 'utf8');
      res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': buf.length });
      res.end(buf);
    };
    try {
      const fn = table[`${req.method} ${url.pathname}`] || connectorRoute(world, req.method, url.pathname)
        || tournamentRoute(world, req.method, url.pathname) || play.controlRoute(world, req.method, url.pathname)
        || promos.controlRoute(world, req.method, url.pathname, BadRequest)
        || world.bank.controlRoute(req.method, url.pathname);
      if (!fn) {
        const known = Object.keys(table).some((k) => k.endsWith(` ${url.pathname}`));
        throw new BadRequest(known ? `method ${req.method} not allowed` : `no endpoint ${url.pathname}`, known ? 405 : 404);
      }
      const body = req.method === 'POST' || req.method === 'PUT' ? await readJson(req) : {};
      reply(200, await fn(body, Object.fromEntries(url.searchParams)));
    } catch (e) {
      reply(e.status || 500, { error: e.message });
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(addresses.control.port, addresses.host, () => resolve(server));
  });
}

module.exports = { startControl };
