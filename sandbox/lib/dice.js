'use strict';
// The dice side-game "Bạch Thủ", held by the master: rounds on a clock
// (1 rolling, 2 betting, 3 result), the watchers of each link, bets on low
// (a sum of 10 or less) or high, settlement and each player's history. Its
// requests arrive on "minigame.minigameHandler.taixiuGame" as {type, args};
// replies carry their fields under `data`.

const crypto = require('crypto');

const REQUEST = { OPEN: 2, CLOSE: 3, BET: 4, HISTORY: 5 };
const MESSAGE = { INFO: 1, TEMPLATE: 2, FLOATING: 3 };
const PHASE = { ROLLING: 1, BETTING: 2, RESULT: 3 };
const ROUTE = { STATE: 'wh', ACTION: 'wha', CHANGED: 'whc', MESSAGE: 'whm', MONEY: 'Z' };

// Seconds of each phase.
const DEFAULT_LENGTHS = { rolling: 5, betting: 25, result: 8 };
const MAX_LENGTH = 3600;
const RECENT_RESULTS = 30;
const HISTORY_ROUNDS = 20;
const MAX_ROUNDS_KEPT = 200;

const TEXT = {
  off: 'Trò chơi Bạch Thủ đang bảo trì, quý khách vui lòng quay lại sau!',
  notWatching: 'Quý khách chưa mở trò chơi Bạch Thủ',
  notBetting: 'Đã hết thời gian đặt cược, quý khách vui lòng chờ phiên sau!',
  side: 'Quý khách vui lòng chọn một cửa: Thấp hoặc Cao',
  amount: 'Số Bảo đặt cược không hợp lệ',
  notEnough: 'Quý khách không đủ Bảo để đặt cược',
  unknown: 'Yêu cầu không hợp lệ',
};

// What the hello answer says of the game; `show` is the sandbox's option.
function helloConfig(show) {
  return {
    show: !!show,
    bet_ranges: [
      { text: '1K', value: 1000 }, { text: '10K', value: 10000 }, { text: '50K', value: 50000 },
      { text: '100K', value: 100000 }, { text: 'x2', value: 'x2' }, { text: 'Tất cả', value: 'all' },
    ],
    max_view_session: 20,
    templates: {
      help: 'Bạch Thủ: ba viên xúc xắc, mỗi phiên một lần tung.\n'
        + '- Thấp: tổng ba mặt từ 3 đến 10. Cao: tổng từ 11 đến 18.\n'
        + '- Chọn mức cược rồi bấm "Đặt Cược" ở cửa Thấp hoặc Cao trong lúc nhận cược.\n'
        + '- Cửa thắng nhận 1,9 lần số Bảo được khớp; phần cược dư của cửa đông hơn được trả lại.\n'
        + '- Phiên chỉ có một cửa đặt cược thì mọi người nhận lại gốc.',
      win: 'Chúc mừng quý khách đã thắng {1} Bảo ở phiên Bạch Thủ!',
    },
  };
}

const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

// A dot before every group of three digits.
function money(n) {
  return String(Math.trunc(n)).replace(/\B(?=(\d{3})+(?!\d))/g, '.');
}

const two = (n) => String(n).padStart(2, '0');
function timeText(ms) {
  const t = new Date(ms);
  return `${two(t.getDate())}/${two(t.getMonth() + 1)} ${two(t.getHours())}:${two(t.getMinutes())}`;
}

function checkLength(v, key) {
  if (!Number.isInteger(v) || v < 1 || v > MAX_LENGTH) throw new Error(`${key}: whole seconds from 1 to ${MAX_LENGTH}`);
  return v;
}

// Each player's part of a settled round: per side {c staked, w won, r given
// back, wl (0 the excess back, 1 the stake back)}.
function settleParts(bets, winner) {
  const am = { l: 0, h: 0 };
  for (const b of bets.values()) {
    am.l += b.l;
    am.h += b.h;
  }
  // Staked on one side only: everybody gets the stake back.
  const oneSided = (am.l === 0) !== (am.h === 0);
  const parts = new Map();
  for (const [uid, b] of bets) {
    const part = { net: 0, paid: 0, won: 0 };
    for (const side of ['l', 'h']) {
      const c = b[side];
      if (!c) continue;
      let p;
      if (oneSided) {
        p = { c, w: 0, r: c, wl: 1 };
      } else {
        const own = am[side];
        const other = am[side === 'l' ? 'h' : 'l'];
        // The larger side's excess goes back in proportion to each stake.
        const matched = own > other ? Math.floor((c * other) / own) : c;
        p = { c, w: side === winner ? Math.floor((matched * 19) / 10) : 0, r: c - matched, wl: 0 };
      }
      part[side] = p;
      part.paid += p.w + p.r;
      part.won += p.w;
      part.net += p.w + p.r - p.c;
    }
    parts.set(uid, part);
  }
  return parts;
}

class Dice {
  // world: accounts (Map uid → account with cc and dname), links (Map key →
  // {key, uid}) and pushMany(links, [{route, body}]). now and random stand in
  // for the clock and the dice in tests.
  constructor(world, { now = Date.now, roll = () => crypto.randomInt(1, 7) } = {}) {
    this.world = world;
    this.now = now;
    this.roll = roll;
    this.lengths = Object.assign({}, DEFAULT_LENGTHS);
    this.paused = false;
    this.offMsg = null;
    this.nextFaces = null;
    this.timer = null;
    this.watchers = new Map(); // link key → uid
    this.results = []; // settled rounds, oldest first
    this.seq = 0;
    this.beginRound(false);
  }

  start() {
    if (this.timer || this.paused) return;
    this.timer = setInterval(() => this.tick(), 1000);
    if (this.timer.unref) this.timer.unref();
  }

  stop() {
    if (this.timer) clearInterval(this.timer);
    this.timer = null;
  }

  // --- the clock ----------------------------------------------------------

  // One second of the round; the phase ends when no second is left.
  tick() {
    this.round.rs = Math.max(0, this.round.rs - 1);
    if (this.round.rs === 0) this.advance();
  }

  advance() {
    if (this.round.phase === PHASE.ROLLING) this.openBetting();
    else if (this.round.phase === PHASE.BETTING) this.showResult();
    else this.beginRound(true);
  }

  beginRound(tell) {
    this.seq += 1;
    this.round = {
      seq: this.seq,
      id: `BT${String(this.seq).padStart(6, '0')}`,
      phase: PHASE.ROLLING,
      rs: this.lengths.rolling,
      ida: 0,
      bets: new Map(), // uid → {l, h}
      d: null,
    };
    if (tell) this.toWatchers(() => [{ route: ROUTE.ACTION, body: this.actionBody() }]);
  }

  openBetting() {
    this.round.phase = PHASE.BETTING;
    this.round.rs = this.lengths.betting;
    this.toWatchers(() => [{ route: ROUTE.ACTION, body: this.actionBody() }]);
  }

  showResult() {
    const r = this.round;
    const faces = this.nextFaces || [this.roll(), this.roll(), this.roll()];
    this.nextFaces = null;
    r.phase = PHASE.RESULT;
    r.rs = this.lengths.result;
    r.d = faces.slice();
    const sum = faces[0] + faces[1] + faces[2];
    const winner = sum <= 10 ? 'l' : 'h';
    const parts = settleParts(r.bets, winner);
    const result = { id: r.id, at: this.now(), d: r.d, sum, rl: winner === 'l' ? 1 : 2, parts };
    this.results.push(result);
    if (this.results.length > MAX_ROUNDS_KEPT) this.results.shift();

    // Credits first, so that the result push already knows every balance.
    for (const [uid, part] of parts) {
      const a = this.world.accounts.get(uid);
      if (a && part.paid > 0) a.cc += part.paid;
    }
    const items = new Map(); // link key → pushes, in order
    const add = (l, item) => {
      if (!items.has(l.key)) items.set(l.key, { link: l, list: [] });
      items.get(l.key).list.push(item);
    };
    for (const [key, uid] of this.watchers) {
      const l = this.world.links.get(key);
      if (l) add(l, { route: ROUTE.ACTION, body: Object.assign(this.actionBody(), { d: r.d, rsl: this.recentOf(uid) }) });
    }
    for (const [uid, part] of parts) {
      const a = this.world.accounts.get(uid);
      if (!a || part.paid <= 0) continue;
      for (const l of this.linksOf(uid)) {
        add(l, { route: ROUTE.MONEY, body: [{ id: uid, v: a.cc }] });
        if (part.won > 0) add(l, { route: ROUTE.MESSAGE, body: { t: MESSAGE.TEMPLATE, data: ['win', money(part.won)] } });
      }
    }
    for (const { link, list } of items.values()) this.world.pushMany([link], list);
  }

  // --- what is sent -------------------------------------------------------

  totals() {
    const t = { l: { am: 0, jc: 0 }, h: { am: 0, jc: 0 } };
    for (const b of this.round.bets.values()) {
      for (const side of ['l', 'h']) {
        if (b[side] > 0) {
          t[side].am += b[side];
          t[side].jc += 1;
        }
      }
    }
    return t;
  }

  actionBody() {
    const r = this.round;
    const t = this.totals();
    return { s: r.phase, id: r.id, bid: r.seq, rs: r.rs, l: t.l, h: t.h };
  }

  changedBody() {
    const r = this.round;
    const t = this.totals();
    return { s: r.phase, id: r.id, ida: r.ida, rs: r.rs, l: t.l, h: t.h };
  }

  // The whole state as one player sees it: own stakes and own results.
  stateOf(uid) {
    const r = this.round;
    const t = this.totals();
    const own = r.bets.get(uid) || { l: 0, h: 0 };
    const body = {
      s: r.phase, id: r.id, bid: r.seq, ida: r.ida, rs: r.rs,
      l: Object.assign(t.l, { ma: own.l }), h: Object.assign(t.h, { ma: own.h }),
      rsl: this.recentOf(uid),
    };
    if (r.phase === PHASE.RESULT) body.d = r.d;
    return body;
  }

  // The last results, oldest first; wl 1 won, 2 lost, 0 did not play (or got
  // every stake back).
  recentOf(uid) {
    return this.results.slice(-RECENT_RESULTS).map((res) => {
      const part = res.parts.get(uid);
      const wl = !part || part.net === 0 ? 0 : part.net > 0 ? 1 : 2;
      return { rl: res.rl, wl };
    });
  }

  historyOf(uid) {
    return this.results.filter((res) => res.parts.has(uid)).slice(-HISTORY_ROUNDS).map((res) => {
      const part = res.parts.get(uid);
      const entry = { ti: timeText(res.at), kqt: res.d.join('-'), kqn: res.sum };
      for (const side of ['l', 'h']) if (part[side]) entry[side] = part[side];
      return JSON.stringify(entry);
    });
  }

  linksOf(uid) {
    return [...this.world.links.values()].filter((l) => l.uid === uid);
  }

  toWatchers(itemsFor, exceptKey) {
    for (const [key, uid] of this.watchers) {
      if (key === exceptKey) continue;
      const l = this.world.links.get(key);
      if (l) this.world.pushMany([l], itemsFor(uid, l));
    }
  }

  // --- requests -----------------------------------------------------------

  // One request of link l, signed in as account a. Returns {reply, pushes}:
  // the pushes go to l right after the reply.
  request(a, l, body) {
    const type = Number(body.type);
    const args = isObject(body.args) ? body.args : {};
    const refuse = (msg) => ({ reply: { data: { s: false, msg } } });
    switch (type) {
      case REQUEST.OPEN:
        if (this.offMsg) return { reply: { data: { s: false, off: 1, msg: this.offMsg } } };
        this.watchers.set(l.key, a.uid);
        return { reply: { data: { s: true } }, pushes: [{ route: ROUTE.STATE, body: this.stateOf(a.uid) }] };
      case REQUEST.CLOSE:
        this.watchers.delete(l.key);
        return { reply: { data: { s: true } } };
      case REQUEST.BET:
        return this.bet(a, l, args);
      case REQUEST.HISTORY:
        return { reply: { data: { s: true, hba: this.historyOf(a.uid) } } };
      default:
        return refuse(TEXT.unknown);
    }
  }

  bet(a, l, args) {
    const refuse = (msg) => ({ reply: { data: { s: false, msg } } });
    if (!this.watchers.has(l.key)) return refuse(TEXT.notWatching);
    const r = this.round;
    if (r.phase !== PHASE.BETTING || r.rs <= 0) return refuse(TEXT.notBetting);
    const sides = ['l', 'h'].filter((k) => args[k] !== undefined);
    if (sides.length !== 1) return refuse(TEXT.side);
    const side = sides[0];
    const amount = args[side];
    if (!Number.isSafeInteger(amount) || amount <= 0) return refuse(TEXT.amount);
    if (amount > a.cc) return refuse(TEXT.notEnough);

    a.cc -= amount;
    if (!r.bets.has(a.uid)) r.bets.set(a.uid, { l: 0, h: 0 });
    r.bets.get(a.uid)[side] += amount;
    r.ida += 1;
    const changed = this.changedBody();
    const moneyPush = { route: ROUTE.MONEY, body: [{ id: a.uid, v: a.cc }] };
    const name = String(a.dname || a.username || '').slice(0, 16);
    const floating = { route: ROUTE.MESSAGE, body: { t: MESSAGE.FLOATING, data: { m: `${name} +${money(amount)}`, ih: side === 'h' ? 1 : 0 } } };
    // The reply counts the amount in; a "whc" ahead of it would count it twice,
    // so the bettor's own link gets it after the reply.
    this.toWatchers((uid) => (uid === a.uid ? [{ route: ROUTE.CHANGED, body: changed }] : [{ route: ROUTE.CHANGED, body: changed }, floating]), l.key);
    for (const other of this.linksOf(a.uid)) {
      if (other.key !== l.key) this.world.pushMany([other], [moneyPush]);
    }
    return { reply: { data: { s: true } }, pushes: [{ route: ROUTE.CHANGED, body: changed }, moneyPush] };
  }

  linkClosed(key) {
    this.watchers.delete(key);
  }

  // --- control ------------------------------------------------------------

  // {rolling, betting, result (seconds), paused, faces [three of 1..6] or
  // null, off (true, false or the refusal's text)}; throws on bad input
  // before changing anything.
  configure(b) {
    const lengths = Object.assign({}, this.lengths);
    for (const k of Object.keys(DEFAULT_LENGTHS)) if (b[k] !== undefined) lengths[k] = checkLength(b[k], k);
    if (b.paused !== undefined && typeof b.paused !== 'boolean') throw new Error('paused: true or false');
    let faces = this.nextFaces;
    if (b.faces !== undefined) {
      if (b.faces !== null && !(Array.isArray(b.faces) && b.faces.length === 3 && b.faces.every((f) => Number.isInteger(f) && f >= 1 && f <= 6))) {
        throw new Error('faces: three whole numbers from 1 to 6, or null');
      }
      faces = b.faces === null ? null : b.faces.slice();
    }
    let offMsg = this.offMsg;
    if (b.off !== undefined) {
      if (typeof b.off === 'string' && b.off) offMsg = b.off;
      else if (b.off === true) offMsg = TEXT.off;
      else if (b.off === false) offMsg = null;
      else throw new Error('off: true, false or a text');
    }
    this.lengths = lengths;
    this.nextFaces = faces;
    this.offMsg = offMsg;
    if (b.paused !== undefined) {
      this.paused = b.paused;
      if (this.paused) this.stop();
      else this.start();
    }
  }

  // {seconds}: that many seconds of the clock; else {phases} phase ends (1).
  step(b) {
    if (b.seconds !== undefined) {
      if (!Number.isInteger(b.seconds) || b.seconds < 1 || b.seconds > MAX_LENGTH) throw new Error(`seconds: 1 to ${MAX_LENGTH}`);
      for (let i = 0; i < b.seconds; i++) this.tick();
      return;
    }
    const n = b.phases === undefined ? 1 : b.phases;
    if (!Number.isInteger(n) || n < 1 || n > 30) throw new Error('phases: 1 to 30');
    for (let i = 0; i < n; i++) this.advance();
  }

  state() {
    const r = this.round;
    const t = this.totals();
    return {
      phase: r.phase, id: r.id, bid: r.seq, ida: r.ida, rs: r.rs, d: r.d,
      l: t.l, h: t.h,
      bets: [...r.bets].map(([uid, b]) => ({ uid, l: b.l, h: b.h })),
      paused: this.paused, lengths: this.lengths, off: this.offMsg, faces: this.nextFaces,
      watchers: [...this.watchers].map(([link, uid]) => ({ link, uid })),
      results: this.results.slice(-RECENT_RESULTS).map((res) => ({ id: res.id, d: res.d, sum: res.sum, rl: res.rl })),
    };
  }
}

module.exports = { Dice, helloConfig, settleParts, money, REQUEST, MESSAGE, PHASE, TEXT, DEFAULT_LENGTHS };
