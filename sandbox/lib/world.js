'use strict';
// The game world of the sandbox, held by the master: accounts and the sign-in
// records issued, the links of the frontends, the canned answers set by tests,
// the log, and the lobby. Frontend messages arrive here through the bus.

const crypto = require('crypto');
const events = require('./events');
const bus = require('./bus');
const { Log, redact, redactMessage } = require('./log');
const { Lobby, ID_PREFIX } = require('./lobby');
const { Clock } = require('./clock');
const play = require('./play');
const { Inboxes } = require('./inbox');
const { Dice } = require('./dice');
const { Tournaments } = require('./tournaments');
const { Bank } = require('./bank');
const friends = require('./friends');
const { Promotions } = require('./promos');
const { AccountDesk } = require('./account');
const { Scores } = require('./scores');
const { Shares } = require('./shares');

const hex = (n, w) => n.toString(16).padStart(w, '0');
const JOIN_TYPE = { NORMAL: 1, PLAY_NOW: 2, HS_AGAIN: 3 };
const ROUTE = (name) => events.routeOf(name);

const DEFAULT_OPTIONS = {
  use_gate: true, // sign-in records name the gate (false: the connector directly)
  bootstrap_shifted: false, // content hosts serve the character-shifted form
  match_status: true, // snapshots' match records carry `status` (= `s`)
  white_hand_show: true, // the hello answer shows the dice side-game's icon
  show_event_list: false, // the hello answer's config shows the event list at the lobby's start
  pop_down_event_list: false, // and the drop-down event banner
};

function isObject(v) {
  return v !== null && typeof v === 'object' && !Array.isArray(v);
}

class World {
  constructor({ addresses, fbKey, clientToken, cardTopupKey, bankKeys, options }) {
    this.addresses = addresses;
    // Options of the run (start.sh --option), kept across resets.
    this.startOptions = Object.assign({}, options || {});
    this.fbKey = fbKey;
    this.clientToken = clientToken;
    this.bank = new Bank(this, { cardTopupKey, keys: bankKeys });
    this.fanPage = { id: 'keldora.sandbox', name: 'Keldora Sandbox' };
    this.log = new Log();
    this.links = new Map();
    this.connectorControl = null;
    this.clock = new Clock();
    this.clock.onError = (e) => this.log.note('timer failed', { error: String(e && e.stack ? e.stack : e) });
    this.reset();
  }

  // Everything back to how a fresh start has it, but the links: see resetAll.
  reset() {
    this.clock.clearAll();
    this.clock.setManual(false);
    this.options = Object.assign({}, DEFAULT_OPTIONS, this.startOptions);
    this.answers = { event: new Map(), web: [], hello: [] };
    this.accounts = new Map();
    this.byName = new Map();
    this.byDevice = new Map();
    this.accountSeq = 0;
    this.entryIndex = 0;
    this.inboxes = new Inboxes(this);
    this.inboxes.seedTester(this.addAccount({ username: 'tester', password: '123456', cc: 1500000, pc: 42 }));
    this.addAccount({ username: 'player2', password: '123456', cc: 250000, pc: 3 });
    this.lobby = new Lobby(this);
    if (this.dice) this.dice.stop();
    this.dice = new Dice(this);
    this.dice.start();
    this.tournaments = new Tournaments(this);
    this.tournaments.seed();
    if (this.bank) this.bank.reset();
    this.friends = new friends.Friends(this);
    this.friends.seed();
    this.promos = new Promotions(this);
    this.scores = new Scores(this);
    this.shares = new Shares(this);
    this.account = new AccountDesk(this);
  }

  async resetAll() {
    const links = [...this.links.values()];
    this.reset();
    this.log.clear();
    await this.dropLinks(links, 'close');
    if (this.connectorControl) {
      for (const c of this.addresses.connectors) {
        if (!this.connectorControl.isRunning(c.id)) await this.connectorControl.start(c.id);
      }
    }
    this.log.note('reset');
  }

  // --- accounts -----------------------------------------------------------

  addAccount(o) {
    const uid = o.uid || `${ID_PREFIX}50${hex(++this.accountSeq, 8)}`;
    const a = {
      uid,
      username: o.username,
      dname: o.dname || o.username,
      password: o.password === undefined ? null : o.password,
      guest: !!o.guest,
      bot: !!o.bot,
      phone: o.phone || '',
      deviceId: o.deviceId || '',
      cc: o.cc === undefined ? 100000 : o.cc,
      pc: o.pc === undefined ? 0 : o.pc,
      avatar: o.avatar || `${this.addresses.web.url}/img/avatar/${(this.accountSeq + (o.bot ? 3 : 0)) % 6}.png`,
      // VIP points; the level and its record follow from them.
      vipPoints: isObject(o.vip) && Number.isInteger(o.vip.expv) && o.vip.expv > 0 ? o.vip.expv : 0,
      ai: 1,
      tokens: new Set(),
      place: {},
      luckyTurns: o.luckyTurns === undefined ? 3 : o.luckyTurns,
    };
    if (o.access_token) a.tokens.add(String(o.access_token));
    this.accounts.set(uid, a);
    this.byName.set(String(a.username).toLowerCase(), uid);
    if (a.guest && a.deviceId) this.byDevice.set(a.deviceId, uid);
    if (!a.bot) this.inboxes.greet(a);
    return a;
  }

  accountByName(name) {
    const uid = this.byName.get(String(name || '').toLowerCase());
    return uid ? this.accounts.get(uid) : null;
  }

  // The sign-in record of the account web services, with a new session token.
  signInRecord(a, extra) {
    const token = crypto.randomBytes(18).toString('base64url');
    a.tokens.add(token);
    const c0 = this.addresses.connectors[0];
    return Object.assign({
      status: true,
      _id: a.uid,
      username: a.username,
      access_token: token,
      use_gate: this.options.use_gate,
      gate: { front_host: this.addresses.gate.host, clientPort: this.addresses.gate.port },
      connector: { front_host: c0.host, clientPort: c0.port },
    }, extra || {});
  }

  handshakeBody(a) {
    return {
      status: 0,
      uid: a.uid,
      uname: a.dname,
      cc: a.cc,
      avatar: a.avatar,
      us: a.guest,
      ...this.bank.vipFields(a),
      pc: a.pc,
      ai: a.ai,
      account_code: this.accountCode(a),
      ...this.promos.handshakeFields(a),
    };
  }

  accountCode(a) {
    return `KD${a.uid.slice(-6).toUpperCase()}`;
  }

  // --- links and the bus --------------------------------------------------

  linkKey(server, sid) {
    return `${server}/${sid}`;
  }

  link(server, sid) {
    const key = this.linkKey(server, sid);
    let l = this.links.get(key);
    if (!l) {
      l = { key, server, sid, uid: null, remote: '', openedAt: Date.now() };
      this.links.set(key, l);
    }
    return l;
  }

  linksOfUid(uid) {
    return [...this.links.values()].filter((l) => l.uid === uid);
  }

  // A frontend that ended takes its links with it, whether or not it told
  // of each before it went.
  serverGone(server) {
    for (const l of [...this.links.values()]) {
      if (l.server === server) this.onFrontend({ op: 'closed', server, sid: l.sid, uid: l.uid }, () => {});
    }
  }

  onFrontend(msg, cb) {
    switch (msg.op) {
      case 'opened': {
        const l = this.link(msg.server, msg.sid);
        l.remote = msg.remote || '';
        this.log.add('link', { event: 'opened', link: l.key, server: l.server, remote: l.remote });
        return cb(null, {});
      }
      case 'closed': {
        const key = this.linkKey(msg.server, msg.sid);
        const l = this.links.get(key);
        this.links.delete(key);
        this.dice.linkClosed(key);
        if (l && l.uid) this.promos.linkClosed(l.uid);
        this.log.add('link', { event: 'closed', link: key, server: msg.server, uid: l ? l.uid : msg.uid });
        if (l) play.linkClosed(this, l.uid);
        return cb(null, {});
      }
      case 'hello': {
        const l = this.link(msg.server, msg.sid);
        this.log.add('socket', { dir: 'in', link: l.key, server: l.server, uid: null, type: 'hello', body: redact({ sys: msg.sys, user: msg.user }) });
        const a = this.takeHelloAnswer(msg.server, msg.serverType);
        const answer = () => cb(null, { refuse: !!(a && a.refuse) });
        if (a && a.delayMs > 0) setTimeout(answer, a.delayMs);
        else answer();
        return undefined;
      }
      case 'drop':
        this.log.add('drop', { server: msg.server, reason: msg.reason, error: msg.error });
        return cb(null, {});
      case 'message':
        return this.onMessage(msg).then(
          (res) => cb(null, res),
          (e) => {
            this.log.note('handler failed', { error: String(e && e.stack ? e.stack : e) });
            cb(null, { reply: { code: 500, message: 'sandbox handler failed' } });
          },
        );
      default:
        return cb(new Error(`unknown op ${msg.op}`));
    }
  }

  async onMessage(msg) {
    const l = this.link(msg.server, msg.sid);
    const name = events.nameOf(msg.route);
    const type = msg.id ? 'request' : 'notify';
    this.log.add('socket', {
      dir: 'in', link: l.key, server: l.server, uid: l.uid, route: msg.route, name, id: msg.id, type,
      body: redactMessage(name, msg.body), text: msg.malformed ? msg.text : undefined, malformed: msg.malformed || undefined,
    });
    const canned = this.takeEventAnswer(name);
    let res;
    if (canned) {
      res = await this.applyCanned(l, canned);
    } else {
      res = this.dispatch(l, msg.route, name, isObject(msg.body) ? msg.body : {}, !!msg.id) || {};
    }
    if (msg.id && !res.noReply) {
      this.log.add('socket', { dir: 'out', link: l.key, server: l.server, uid: l.uid, route: msg.route, name, id: msg.id, type: 'response', body: redact(res.reply === undefined ? {} : res.reply) });
    }
    for (const p of res.pushes || []) {
      this.log.add('socket', { dir: 'out', link: l.key, server: l.server, uid: l.uid, route: p.route, name: events.nameOf(p.route), type: 'push', body: redact(p.body) });
    }
    return res;
  }

  // Sends a push to links other than the one being answered.
  async push(links, route, body) {
    return this.pushMany(links, [{ route, body }]);
  }

  async pushMany(links, items) {
    let sent = 0;
    const byServer = new Map();
    for (const l of links) {
      if (!byServer.has(l.server)) byServer.set(l.server, []);
      byServer.get(l.server).push(l);
    }
    await Promise.all([...byServer].map(([server, ls]) => new Promise((resolve) => {
      bus.requestServer(server, { op: 'push', sids: ls.map((l) => l.sid), items }, (err, res) => {
        if (!err && res) sent += res.sent || 0;
        if (!err) {
          for (const l of ls) {
            for (const { route, body } of items) {
              this.log.add('socket', { dir: 'out', link: l.key, server, uid: l.uid, route, name: events.nameOf(route), type: 'push', body: redact(body) });
            }
          }
        }
        resolve();
      });
    })));
    return sent;
  }

  pushToUids(uids, name, body) {
    const links = [];
    for (const uid of uids) links.push(...this.linksOfUid(uid));
    if (links.length) this.push(links, ROUTE(name) || name, body);
  }

  async dropLinks(links, mode) {
    let dropped = 0;
    const byServer = new Map();
    for (const l of links) {
      if (!byServer.has(l.server)) byServer.set(l.server, []);
      byServer.get(l.server).push(l.sid);
    }
    await Promise.all([...byServer].map(([server, sids]) => new Promise((resolve) => {
      bus.requestServer(server, { op: 'drop', sids, mode }, (err, res) => {
        if (!err && res) dropped += res.dropped || 0;
        resolve();
      });
    })));
    return dropped;
  }

  // --- canned answers -----------------------------------------------------

  // key: an event name, its one-character route or a full route.
  static eventKey(key) {
    return events.nameOf(String(key));
  }

  setEventAnswer(key, answer) {
    this.answers.event.set(World.eventKey(key), Object.assign({ used: 0 }, answer));
  }

  takeEventAnswer(name) {
    const a = this.answers.event.get(name);
    if (!a) return null;
    a.used += 1;
    if (a.times !== undefined && a.used >= a.times) this.answers.event.delete(name);
    return a;
  }

  // A web answer names a path and, optionally, one service (cdn1, cdn2, cdn3,
  // hello, web); the latest one set wins.
  setWebAnswer(answer) {
    this.answers.web = this.answers.web.filter((w) => !(w.path === answer.path && w.service === answer.service));
    this.answers.web.push(Object.assign({ used: 0 }, answer));
  }

  takeWebAnswer(service, path) {
    for (let i = this.answers.web.length - 1; i >= 0; i--) {
      const w = this.answers.web[i];
      if (w.path !== path || (w.service !== undefined && w.service !== service)) continue;
      w.used += 1;
      if (w.times !== undefined && w.used >= w.times) this.answers.web.splice(i, 1);
      return w;
    }
    return null;
  }

  // The answer to the protocol handshake of one server (by id or type, or any).
  setHelloAnswer(answer) {
    this.answers.hello = this.answers.hello.filter((h) => h.server !== answer.server);
    this.answers.hello.push(Object.assign({ used: 0 }, answer));
  }

  takeHelloAnswer(serverId, serverType) {
    for (let i = this.answers.hello.length - 1; i >= 0; i--) {
      const h = this.answers.hello[i];
      if (h.server !== undefined && h.server !== serverId && h.server !== serverType) continue;
      h.used += 1;
      if (h.times !== undefined && h.used >= h.times) this.answers.hello.splice(i, 1);
      return h;
    }
    return null;
  }

  async silence(links, on) {
    let silenced = 0;
    const byServer = new Map();
    for (const l of links) {
      if (!byServer.has(l.server)) byServer.set(l.server, []);
      byServer.get(l.server).push(l.sid);
    }
    await Promise.all([...byServer].map(([server, sids]) => new Promise((resolve) => {
      bus.requestServer(server, { op: 'silence', sids, on }, (err, res) => {
        if (!err && res) silenced += res.silenced || 0;
        resolve();
      });
    })));
    return silenced;
  }

  async applyCanned(l, a) {
    if (a.delayMs > 0) await new Promise((r) => setTimeout(r, a.delayMs));
    const res = {};
    if (a.raw !== undefined) res.reply = { __raw: String(a.raw) };
    else if (a.reply !== undefined) res.reply = a.reply;
    if (a.noReply) res.noReply = true;
    if (a.close) res.close = true;
    res.pushes = (a.pushes || []).map((p) => ({
      route: events.pushRouteFor(p.event || p.route),
      body: p.raw !== undefined ? { __raw: String(p.raw) } : p.body,
    }));
    return res;
  }

  // --- the game's answers ---------------------------------------------------

  dispatch(l, route, name, body, isRequest) {
    if (route === events.GATE_ROUTE) return this.queryEntry();
    if (route === events.HANDSHAKE_ROUTE) return this.handshake(l, body);
    const a = l.uid ? this.accounts.get(l.uid) : null;
    if (!a) {
      // Nothing but the handshake is served before it.
      return isRequest ? { reply: { code: 500, message: 'chưa xác thực' } } : {};
    }
    if (route === events.DICE_ROUTE) return this.dice.request(a, l, body);
    const fn = HANDLERS[name];
    if (fn) return fn.call(this, a, body, l, isRequest) || {};
    return isRequest ? { reply: {} } : {};
  }

  queryEntry() {
    const ctl = this.connectorControl;
    const running = this.addresses.connectors.filter((c) => !ctl || ctl.isRunning(c.id));
    if (!running.length) return { reply: { code: 500, message: 'no connector' } };
    const c = running[this.entryIndex++ % running.length];
    return { reply: { code: 200, host: c.host, port: c.port } };
  }

  handshake(l, body) {
    const a = this.accounts.get(String(body.uid));
    const token = body.access_token === undefined || body.access_token === null ? '' : String(body.access_token);
    if (!a || a.bot || !a.tokens.has(token)) {
      this.log.note('handshake refused', { link: l.key, uid: body.uid === undefined ? null : body.uid });
      return {
        reply: { code: 500, message: 'access token refused' },
        pushes: [{ route: ROUTE('handshake'), body: { status: 1, message: 'Xác thực không thành công' } }],
      };
    }
    l.uid = a.uid;
    this.promos.linkOpened(a);
    if (body.deviceId) a.deviceId = String(body.deviceId);
    const pushes = [
      { route: ROUTE('handshake'), body: this.handshakeBody(a) },
      { route: ROUTE('locations'), body: this.lobby.locationsBody() },
    ];
    // Put the player back at the place the app remembers.
    const extra = isObject(body.extra) ? body.extra : {};
    if (extra.table_id && this.lobby.tables.has(String(extra.table_id))) {
      const t = this.lobby.tables.get(String(extra.table_id));
      if (t.isAt(a.uid)) {
        a.place = { table_id: t.id };
        play.reconnected(this, a.uid, t);
        pushes.push({ route: ROUTE('table'), body: t.snapshot(this.accounts, a.uid, true) });
      }
    } else if (extra.room_id && this.lobby.rooms.has(String(extra.room_id))) {
      a.place = { room_id: String(extra.room_id) };
      pushes.push({ route: ROUTE('tables'), body: this.lobby.tablesBody(String(extra.room_id)) });
    } else if (extra.location_id && this.lobby.locations.has(String(extra.location_id))) {
      a.place = { location_id: String(extra.location_id) };
      pushes.push({ route: ROUTE('rooms'), body: this.lobby.roomsBody(String(extra.location_id), JOIN_TYPE.HS_AGAIN) });
    }
    this.friends.cameOnline(a);
    return { reply: { code: 200 }, bind: a.uid, pushes };
  }

  // Tells the others at a table, and those who look at its room, that it
  // changed. During a hand the players' picture comes from the dealer.
  tableChanged(t, exceptUid) {
    if (!t.dealer.inHand()) {
      for (const uid of t.dealer.recipients()) {
        if (uid === exceptUid) continue;
        this.pushToUids([uid], 'table', t.snapshot(this.accounts, uid, true));
      }
    }
    this.tileChanged(t, exceptUid);
  }

  // The table's tile and its room's count, to those who look at them.
  tileChanged(t, exceptUid) {
    const viewers = [];
    const locViewers = [];
    for (const a of this.accounts.values()) {
      if (a.uid === exceptUid) continue;
      if (a.place.room_id === t.roomId) viewers.push(a.uid);
      if (a.place.location_id === t.locationId || (a.place.room_id && this.lobby.rooms.get(a.place.room_id) && this.lobby.rooms.get(a.place.room_id).loc.id === t.locationId)) locViewers.push(a.uid);
    }
    this.pushToUids(viewers, 'table changed', { id: t.id, t: t.record() });
    this.pushToUids(locViewers, 'rooms sort info', { id: t.roomId, cp: this.lobby.roomCount(t.roomId) });
  }

  // Seats or lets watch; the pushes for the joiner follow the reply.
  seat(a, t) {
    const old = this.lobby.tableOf(a.uid);
    if (old && old !== t) {
      old.leave(a.uid);
      this.tableChanged(old, a.uid);
    }
    t.join(a.uid);
    a.place = { table_id: t.id };
    this.tableChanged(t, a.uid);
    return { route: ROUTE('table'), body: t.snapshot(this.accounts, a.uid, false) };
  }
}

// Handlers of the events the app sends, by event name; `this` is the world.
const HANDLERS = {
  'join location web'(a, body) {
    const id = String(body.id || '');
    if (!this.lobby.locations.has(id)) return { pushes: [{ route: ROUTE('play now'), body: { type: 1 } }] };
    a.place = { location_id: id };
    return { pushes: [{ route: ROUTE('rooms'), body: this.lobby.roomsBody(id, JOIN_TYPE.NORMAL) }] };
  },

  'left location'(a) {
    a.place = {};
  },

  'join room web'(a, body) {
    const id = String(body.id || '');
    if (!this.lobby.rooms.has(id)) return {};
    a.place = { room_id: id };
    return { pushes: [{ route: ROUTE('tables'), body: this.lobby.tablesBody(id) }] };
  },

  'play now'(a, body) {
    let t = null;
    if (body.ispwf) {
      const wanted = this.lobby.tables.get(String(body.table_id || ''));
      if (wanted && !wanted.isLocked()) t = wanted;
    } else {
      const rid = body.id !== undefined && body.id !== null ? body.id : this.lobby.regions[0].r_id;
      t = this.lobby.playNowTable(rid);
    }
    if (!t) return { pushes: [{ route: ROUTE('play now'), body: { type: 1 } }] };
    // The rooms of the table's location come first (jt 2), as the room list
    // the app goes back to when it leaves the table.
    const pushes = [];
    if (this.lobby.locations.has(t.locationId)) {
      pushes.push({ route: ROUTE('rooms'), body: this.lobby.roomsBody(t.locationId, JOIN_TYPE.PLAY_NOW) });
    }
    pushes.push(this.seat(a, t));
    return { pushes };
  },

  'join table'(a, body) {
    const t = this.lobby.tables.get(String(body.id || ''));
    if (!t) return { reply: { s: -1, m: 'Bàn chơi không tồn tại' } };
    if (!t.isAt(a.uid) && !t.checkPassword(body.p)) return { reply: { s: 0 } };
    return { reply: { s: 1 }, pushes: [this.seat(a, t)] };
  },

  'left table'(a, body) {
    const t = this.lobby.tables.get(String(body.id || '')) || this.lobby.tableOf(a.uid);
    if (t && t.isAt(a.uid)) {
      t.leave(a.uid);
      a.place = { room_id: t.roomId };
      this.tableChanged(t, a.uid);
    }
    return { reply: { al: [] } };
  },

  'table get out'(a, body) {
    const t = this.lobby.tables.get(String(body.table_id || ''));
    const target = this.accounts.get(String(body.ak || ''));
    if (!t || !target || t.hostId !== a.uid || target.uid === a.uid || !t.isAt(target.uid)) return {};
    t.leave(target.uid);
    target.place = { room_id: t.roomId };
    this.pushToUids([target.uid], 'table get out', { type: 2 });
    this.tableChanged(t, target.uid);
    return { pushes: [{ route: ROUTE('system chat'), body: { m: `1|${target.dname} đã bị mời ra khỏi bàn` } }] };
  },

  'table info'(a) {
    const t = this.lobby.tableOf(a.uid);
    if (!t) return {};
    return { pushes: [{ route: ROUTE('table info'), body: t.info(a.uid) }] };
  },

  'table info update'(a, body) {
    const t = this.lobby.tableOf(a.uid);
    if (!t) return {};
    const err = t.updateRules(a.uid, body);
    if (err) return { pushes: [{ route: ROUTE('system chat'), body: { m: `1|${err}` } }] };
    for (const uid of t.dealer.present()) {
      if (uid !== a.uid) this.pushToUids([uid], 'table info update', Object.assign(t.info(uid), { uid: a.uid }));
    }
    this.tableChanged(t, a.uid);
    return { pushes: [{ route: ROUTE('table info update'), body: Object.assign(t.info(a.uid), { uid: a.uid }) }] };
  },

  'send chat'(a, body) {
    const t = this.lobby.tableOf(a.uid);
    if (!t || typeof body.m !== 'string') return {};
    const line = { f: a.dname, m: body.m.slice(0, 500), uid: a.uid };
    this.pushToUids(t.dealer.present().filter((u) => u !== a.uid), 'user chat', line);
    return { pushes: [{ route: ROUTE('user chat'), body: line }] };
  },

  'table event'(a, body, l, isRequest) {
    const t = this.lobby.tableOf(a.uid);
    const type = Number(body.type);
    const params = isObject(body.params) ? body.params : {};
    if (Scores.handles(type)) return this.scores.request(a, t, type, params, isRequest);
    if (!t) return isRequest ? { reply: { data: { s: false, msg: 'Quý khách không ở bàn nào' } } } : {};
    if (type === 1 || type === 2 || type === 14) return play.tableEvent(this, a, t, type, isRequest, params);
    const swap = this.account.tableEvent(a, t, type, params);
    if (swap) return swap;
    if (type === 15 || type === 16 || type === 17) {
      const err = t.lock(a.uid, type !== 17, params.pass, type === 16);
      if (err) return { pushes: [{ route: ROUTE('system chat'), body: { m: `1|${err}` } }] };
      const obj = { ls: t.rules.ls, lp: t.rules.lp, m: type === 17 ? 'Bàn đã mở khóa' : 'Bàn đã được khóa' };
      const pushType = type === 15 ? 3 : type === 16 ? 4 : 5;
      this.pushToUids(t.dealer.present().filter((u) => u !== a.uid), 'table event', { type: pushType, obj });
      this.tableChanged(t, a.uid);
      return { pushes: [{ route: ROUTE('table event'), body: { type: pushType, obj } }] };
    }
    return isRequest ? { reply: { data: { s: false, msg: 'Chức năng chưa có trong hộp cát' } } } : {};
  },

  'game event'(a, body) {
    const banked = this.bank.gameEvent(a, body);
    if (banked) return banked;
    const answer = this.promos.gameEvent(a, body);
    if (answer) return answer;
    return { reply: { data: { s: false, msg: 'Chức năng chưa có trong hộp cát' } } };
  },

  'account event'(a, body) {
    const type = Number(body.type);
    const params = isObject(body.params) ? body.params : {};
    if (type === friends.ACCOUNT_EVENT_TABLE_INVITE) return this.friends.tableInvite(a, params);
    const answer = this.account.accountEvent(a, type, params, body);
    if (answer) return answer;
    return { reply: { data: { err: 'Chức năng chưa có trong hộp cát' } } };
  },

  'game reward'(a, body, l, isRequest) {
    return this.promos.gameReward(a, body, isRequest);
  },

  'game bank'(a, body) {
    return this.bank.useCard(a, body);
  },

  'game bank mobile'(a, body) {
    return this.bank.receipt(a, body);
  },

  'tournament event'(a, body) {
    return this.tournaments.request(a, body);
  },

  'invite list'(a) {
    const list = [];
    for (const link of this.links.values()) {
      const o = link.uid && this.accounts.get(link.uid);
      if (!o || o.uid === a.uid || this.lobby.tableOf(o.uid) || list.some((x) => x.id === o.uid)) continue;
      list.push({ id: o.uid, a: o.avatar, n: o.dname, cc: o.cc });
    }
    return { pushes: [{ route: ROUTE('invite list'), body: list }] };
  },

  'allow invited'(a, body) {
    a.ai = Number(body.ai) === 1 ? 1 : 0;
  },
};

Object.assign(HANDLERS, play.HANDLERS, friends.HANDLERS);

module.exports = { World, DEFAULT_OPTIONS, HANDLERS, JOIN_TYPE };
