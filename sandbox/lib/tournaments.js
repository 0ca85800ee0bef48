'use strict';
// Tournaments, held by the master: what the tournament web service lists,
// registrations checked as the game server checks them ("tournament event"
// REGISTER, UNREGISTER, JOIN), the start that seats the registered players
// at tournament tables of up to four, and the end. The tables are the table
// module's, marked as tournament tables, and stand in the lobby's table list
// while the tournament runs.

const { Table } = require('./tables');
const { ID_PREFIX } = require('./lobby');
const play = require('./play');
const { money } = require('./dice');

const STATE = { OPEN: 0, RUNNING: 1, FINISHED: 2, CANCELLED: 3 };
const TYPE = { REGISTER: 1, UNREGISTER: 2, JOIN: 3 };
const JOIN_TYPE = { ENTER: 0, REQUEST: 1, LEAVE: 2 };
// "tournament event" pushed to the players at its tables when it ends.
const PUSH_ENDED = 1;
const SEATS = 4;
const DEFAULT_PLACES = 64;
const MAX_PLACES = 1000;
const STAKE = 1000;
const MONEY_ROUTE = 'Z';

const TEXT = {
  registered: 'Đăng ký tham gia giải đấu thành công!',
  unregistered: 'Quý khách đã hủy đăng ký tham gia giải đấu.',
  unknown: 'Giải đấu không tồn tại',
  closed: 'Giải đấu hiện không nhận đăng ký',
  twice: 'Quý khách đã đăng ký tham gia giải đấu này rồi',
  full: 'Giải đấu đã đủ người tham gia',
  fee: 'Quý khách không đủ Bảo để đăng ký tham gia giải đấu',
  notRegistered: 'Quý khách chưa đăng ký tham gia giải đấu này',
  badRequest: 'Yêu cầu không hợp lệ',
};

const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const hex = (n, w) => n.toString(16).padStart(w, '0');
const two = (n) => String(n).padStart(2, '0');

// "20:30 05/03/2024": the service's own time text.
function timeText(ms) {
  const t = new Date(ms);
  return `${two(t.getHours())}:${two(t.getMinutes())} ${two(t.getDate())}/${two(t.getMonth() + 1)}/${t.getFullYear()}`;
}

// A table of the table module that its tournament's players alone sit at.
// Its players are seated when the tournament starts, not by joining, so its
// dealer is set going here: it runs, as any table's, while a human is there.
class TourTable extends Table {
  constructor(o, tourId) {
    super(o);
    this.first = true;
    this.tourId = tourId;
    this.entrants = new Set(o.players);
    this.dealer.checkActive();
  }

  // Never a table for play now.
  hasFreeSeat() { return false; }

  join(uid) {
    if (!this.isAt(uid) && !this.entrants.has(uid)) {
      this.spectators.add(uid);
      return 'spectator';
    }
    return super.join(uid);
  }
}

// Players split over as few tables of up to four as hold them, as evenly as
// may be (five players sit three and two).
function groupsOf(uids) {
  const count = Math.ceil(uids.length / SEATS);
  const groups = Array.from({ length: count }, () => []);
  uids.forEach((uid, i) => groups[i % count].push(uid));
  return groups;
}

class Tournaments {
  // world: accounts (uid → {uid, cc, bot, place}), lobby (tables Map,
  // botIds), pushToUids(uids, name, body), log.note(text, fields).
  constructor(world, { now = Date.now } = {}) {
    this.world = world;
    this.now = now;
    this.byId = new Map();
    this.seq = 0;
  }

  // What a fresh start holds: two open for registration (free, and a fee of
  // 20.000), one closed to it, one running, one finished, one cancelled.
  seed() {
    const hour = 3600 * 1000;
    const t0 = this.now();
    const bots = this.bots(13);
    this.create({
      n: 'Giải Tá lả Miễn phí', st: timeText(t0 + 2 * hour), rc: 0,
      p: 'Giải đấu miễn phí cho mọi người chơi.\nGiải nhất: 500.000 Bảo\nGiải nhì: 200.000 Bảo\nGiải ba: 100.000 Bảo',
    });
    this.create({
      n: 'Giải Cao thủ', st: timeText(t0 + 26 * hour), rc: 20000,
      p: 'Phí tham gia 20.000 Bảo.\nGiải nhất: 2.000.000 Bảo\nGiải nhì: 1.000.000 Bảo',
    });
    this.create({
      n: 'Giải Đại gia', st: timeText(t0 + hour / 2), rc: 100000, ar: 0, registered: bots.slice(8, 13),
      p: 'Đã hết thời gian đăng ký.\nGiải nhất: 10.000.000 Bảo',
    });
    const running = this.create({
      n: 'Giải Nhà tranh', st: timeText(t0 - hour / 2), rc: 0, registered: bots.slice(0, 6),
      p: 'Giải đấu đang diễn ra.\nGiải nhất: 300.000 Bảo',
    });
    this.start(running.id);
    const done = this.create({
      n: 'Giải Mùa xuân', st: timeText(t0 - 26 * hour), rc: 10000, registered: bots.slice(0, 12),
      p: 'Giải đấu đã kết thúc.\nGiải nhất: 1.000.000 Bảo',
    });
    this.start(done.id);
    this.finish(done.id, t0 - 23 * hour);
    const cancelled = this.create({
      n: 'Giải Mùa thu', st: timeText(t0 - 50 * hour), rc: 5000, registered: bots.slice(12, 13),
      p: 'Giải đấu không đủ người tham gia.',
    });
    this.start(cancelled.id);
  }

  // Players of the tournaments only, so that no table of the lobby holds them.
  bots(count) {
    const ids = [];
    for (let i = 1; i <= count; i++) {
      const uid = `${ID_PREFIX}41${hex(i, 8)}`;
      if (!this.world.accounts.has(uid)) {
        this.world.addAccount({ uid, username: `tourbot${i}`, dname: `Kỳ thủ ${i}`, password: null, bot: true, cc: 200000 });
      }
      ids.push(uid);
    }
    return ids;
  }

  // A new tournament open for registration (ar 0: closed to it), with the
  // players given registered without a fee.
  create(o) {
    const n = typeof o.n === 'string' && o.n.trim() ? o.n.trim() : null;
    if (!n) throw new Error('n: the tournament\'s name');
    const rc = o.rc === undefined ? 0 : o.rc;
    if (!Number.isInteger(rc) || rc < 0) throw new Error('rc: a whole number of Bảo, 0 or more');
    const max = o.max === undefined ? DEFAULT_PLACES : o.max;
    if (!Number.isInteger(max) || max < 2 || max > MAX_PLACES) throw new Error(`max: 2 to ${MAX_PLACES} players`);
    if (o.ar !== undefined && o.ar !== 0 && o.ar !== 1) throw new Error('ar: 0 or 1');
    for (const k of ['st', 'p']) {
      if (o[k] !== undefined && typeof o[k] !== 'string') throw new Error(`${k}: a text`);
    }
    const names = o.registered === undefined ? [] : o.registered;
    if (!Array.isArray(names)) throw new Error('registered: a list of user names or ids');
    const uids = names.map((x) => {
      const a = this.world.accounts.get(String(x)) || (this.world.accountByName && this.world.accountByName(x));
      if (!a) throw new Error(`registered: no account ${x}`);
      return a.uid;
    });
    if (new Set(uids).size !== uids.length) throw new Error('registered: a player twice');
    if (uids.length > max) throw new Error('registered: more players than places');
    const id = `${ID_PREFIX}70${hex(++this.seq, 10)}`;
    const t = {
      id, n, st: o.st === undefined ? timeText(this.now() + 3600 * 1000) : o.st, et: '', p: o.p || '', rc, max,
      ts: STATE.OPEN, open: o.ar !== 0,
      regs: new Map(uids.map((uid) => [uid, 0])), // uid → Bảo paid
      tables: [], seatOf: new Map(), entered: new Set(),
    };
    this.byId.set(id, t);
    return t;
  }

  get(id) {
    return this.byId.get(String(id === undefined || id === null ? '' : id)) || null;
  }

  mayRegister(t, uid) {
    return t.ts === STATE.OPEN && t.open && (t.regs.has(uid) || t.regs.size < t.max);
  }

  // One record as the web service gives it to the asking player.
  record(t, uid) {
    const r = {
      _id: t.id, n: t.n, st: t.st, ts: t.ts, cp: t.regs.size, rc: t.rc,
      isRegister: t.regs.has(uid) ? 1 : 0, ar: this.mayRegister(t, uid) ? 1 : 0, p: t.p,
    };
    if (t.ts === STATE.FINISHED) r.et = t.et;
    return r;
  }

  lists(uid) {
    const out = { np_r: [], p_r: [], r: [] };
    for (const t of this.byId.values()) {
      const key = t.ts === STATE.OPEN ? 'np_r' : t.ts === STATE.RUNNING ? 'p_r' : 'r';
      out[key].push(this.record(t, uid));
    }
    return out;
  }

  // The web service: the asking player must be known.
  web(path, form) {
    const a = this.world.accounts.get(String(form.aid === undefined ? '' : form.aid));
    if (!a || a.bot) return { status: false };
    if (path === '/tournament/list') return { status: true, data: this.lists(a.uid) };
    const t = this.get(form.t_id);
    return { status: true, data: { r: t ? [this.record(t, a.uid)] : [] } };
  }

  moneyPush(a) {
    return { route: MONEY_ROUTE, body: [{ id: a.uid, v: a.cc }] };
  }

  register(a, t) {
    if (!t) return { s: false, msg: TEXT.unknown };
    if (t.ts !== STATE.OPEN || !t.open) return { s: false, msg: TEXT.closed };
    if (t.regs.has(a.uid)) return { s: false, msg: TEXT.twice };
    if (t.regs.size >= t.max) return { s: false, msg: TEXT.full };
    if (t.rc > a.cc) return { s: false, msg: TEXT.fee };
    a.cc -= t.rc;
    t.regs.set(a.uid, t.rc);
    const msg = t.rc > 0 ? `${TEXT.registered}\nPhí tham gia: ${money(t.rc)} Bảo` : TEXT.registered;
    return { s: true, msg, paid: t.rc };
  }

  unregister(a, t) {
    if (!t) return { s: false, msg: TEXT.unknown };
    if (t.ts !== STATE.OPEN || !t.open) return { s: false, msg: TEXT.closed };
    if (!t.regs.has(a.uid)) return { s: false, msg: TEXT.notRegistered };
    const paid = t.regs.get(a.uid);
    t.regs.delete(a.uid);
    a.cc += paid;
    const msg = paid > 0 ? `${TEXT.unregistered}\nHoàn lại: ${money(paid)} Bảo` : TEXT.unregistered;
    return { s: true, msg, paid };
  }

  tableOfPlayer(t, uid) {
    const id = t.seatOf.get(uid);
    return id ? this.world.lobby.tables.get(id) || null : null;
  }

  // "tournament event" {type, params {tour_id, join_type}}; replies under data.
  request(a, body) {
    const type = Number(body.type);
    const params = isObject(body.params) ? body.params : {};
    const t = this.get(params.tour_id);
    if (type === TYPE.REGISTER || type === TYPE.UNREGISTER) {
      const out = type === TYPE.REGISTER ? this.register(a, t) : this.unregister(a, t);
      return {
        reply: { data: { s: out.s, msg: out.msg } },
        pushes: out.s && out.paid > 0 ? [this.moneyPush(a)] : [],
      };
    }
    if (type !== TYPE.JOIN) return { reply: { data: { s: false, msg: TEXT.badRequest } } };
    const joinType = Number(params.join_type);
    const table = t && t.ts === STATE.RUNNING && t.regs.has(a.uid) ? this.tableOfPlayer(t, a.uid) : null;
    if (joinType === JOIN_TYPE.ENTER) {
      // The app is at the tournament table: the player takes part from now on.
      if (table && table.isSeated(a.uid)) {
        t.entered.add(a.uid);
        a.place = { table_id: table.id };
      }
      this.world.log.note('tournament table entered', { uid: a.uid, tour_id: params.tour_id, seated: !!table });
      return { reply: { data: { status: !!table } } };
    }
    if (joinType === JOIN_TYPE.REQUEST) {
      if (!table) return { reply: { data: { status: false } } };
      table.join(a.uid);
      return {
        reply: { data: { status: true } },
        pushes: [{ route: 'w', body: table.snapshot(this.world.accounts, a.uid, false) }],
      };
    }
    if (joinType === JOIN_TYPE.LEAVE) {
      const left = !!table && table.isAt(a.uid);
      if (left) {
        table.leave(a.uid);
        t.entered.delete(a.uid);
        if (a.place.table_id === table.id) a.place = {};
      }
      return { reply: { data: { status: left } } };
    }
    return { reply: { data: { status: false } } };
  }

  need(id, states, what) {
    const t = this.get(id);
    if (!t) throw Object.assign(new Error(`no tournament ${id}`), { status: 404 });
    if (!states.includes(t.ts)) throw new Error(`tournament ${id} is in state ${t.ts}: it cannot ${what}`);
    return t;
  }

  // Seats the registered players at tables of up to four and sends each one
  // who is connected "table tour"; fewer than two registered cancel it.
  start(id) {
    const t = this.need(id, [STATE.OPEN], 'start');
    const players = [...t.regs.keys()];
    if (players.length < 2) return this.cancel(id);
    t.ts = STATE.RUNNING;
    t.open = false;
    const accounts = this.world.accounts;
    groupsOf(players).forEach((group, i) => {
      const table = new TourTable({
        id: `${t.id}${hex(i + 1, 2)}`,
        n: `${t.n} - Bàn ${i + 1}`,
        roomId: `tour:${t.id}`,
        roomName: t.n,
        locationId: `tour:${t.id}`,
        regionId: 0,
        regionName: 'Giải đấu',
        cc: STAKE,
        betRange: [STAKE],
        tgud: 0,
        utron: 0,
        ps: 1,
        pv: 0,
        players: group,
        password: null,
        makeEnv: (tb) => play.makeEnv(this.world, tb),
      }, t.id);
      t.tables.push(table.id);
      this.world.lobby.tables.set(table.id, table);
      for (const uid of group) {
        t.seatOf.set(uid, table.id);
        this.world.pushToUids([uid], 'table tour', table.snapshot(accounts, uid, false));
      }
    });
    return t;
  }

  // Takes the tables down; the players at them hear that it ended.
  closeTables(t) {
    for (const id of t.tables) {
      const table = this.world.lobby.tables.get(id);
      if (!table) continue;
      const seated = table.players().filter((uid) => t.entered.has(uid));
      this.world.pushToUids(seated, 'tournament event', { type: PUSH_ENDED });
      for (const uid of [...table.players(), ...table.spectators]) {
        const a = this.world.accounts.get(uid);
        if (a && a.place.table_id === id) a.place = {};
      }
      table.close();
      this.world.lobby.tables.delete(id);
    }
    t.entered.clear();
  }

  finish(id, at) {
    const t = this.need(id, [STATE.RUNNING], 'finish');
    t.ts = STATE.FINISHED;
    t.et = timeText(at === undefined ? this.now() : at);
    this.closeTables(t);
    return t;
  }

  // Cancelled: the tables go and every fee goes back.
  cancel(id) {
    const t = this.need(id, [STATE.OPEN, STATE.RUNNING], 'be cancelled');
    t.ts = STATE.CANCELLED;
    t.open = false;
    this.closeTables(t);
    for (const [uid, paid] of t.regs) {
      if (!paid) continue;
      const a = this.world.accounts.get(uid);
      t.regs.set(uid, 0);
      if (!a) continue;
      a.cc += paid;
      this.world.pushToUids([uid], 'money changed', [{ id: uid, v: a.cc }]);
    }
    return t;
  }

  // A tournament as the control interface shows it.
  view(t) {
    return {
      id: t.id, n: t.n, st: t.st, et: t.et, p: t.p, ts: t.ts, rc: t.rc, max: t.max, open: t.open,
      registered: [...t.regs.keys()],
      tables: t.tables.map((id) => {
        const table = this.world.lobby.tables.get(id);
        return { id, seats: table ? table.seats.slice() : [] };
      }),
      entered: [...t.entered],
    };
  }

  state() {
    return [...this.byId.values()].map((t) => this.view(t));
  }
}

// The tournament web service: POST only, form fields in, {status, data} out.
function tourRoute(world) {
  return async (method, path, query, form) => {
    if (path !== '/tournament/list' && path !== '/tournament/get') return null;
    if (method !== 'POST') return { status: 405, body: { status: false, error: 'POST only' } };
    return { body: world.tournaments.web(path, form) };
  };
}

module.exports = { Tournaments, TourTable, tourRoute, groupsOf, timeText, STATE, TYPE, JOIN_TYPE, TEXT };
