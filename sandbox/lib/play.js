'use strict';
// Table play inside the world: what each dealer needs of it, the handlers of
// the table-play events, presence (links closing, reconnects), acting for an
// account as its own link would, and the control endpoints of the tables.

const C = require('./cards');
const events = require('./events');
const { redactMessage } = require('./log');
const { A } = require('./dealer');
const { Clock } = require('./clock');
const view = require('./handview');

const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const bad = (message, status) => Object.assign(new Error(message), { status: status || 400 });

const MAX_HAND = 12;
const MAX_MELDS = 4;

// Bots' coins are topped up between hands when they run this low, in stakes.
const BOT_FLOOR_STAKES = 40;
const BOT_TOPUP_STAKES = 400;

// A world without a clock of its own (a test's stand-in) gets one that never
// moves, so its dealers wait.
const STILL = new Clock();
STILL.setManual(true);

function makeEnv(world, table) {
  return {
    get accounts() { return world.accounts; },
    clock: world.clock || STILL,
    send: (uid, event, body) => world.pushToUids([uid], event, body),
    note: (text, extra) => world.log.note(text, extra),
    options: () => world.options || {},
    isHuman: (uid) => {
      const a = world.accounts.get(uid);
      return !!a && !a.bot;
    },
    act: (uid, event, body) => act(world, uid, event, body),
    spareBot: () => world.lobby && world.lobby.spareBot(),
    seat: (uid) => {
      const a = world.accounts.get(uid);
      if (a) world.seat(a, table);
    },
    tileChanged: () => {
      if (world.lobby && world.lobby.tables.get(table.id) === table) world.tileChanged(table);
    },
    afterHand: (leavers) => afterHand(world, table, leavers),
    snapshot: (uid, rt) => table.snapshot(world.accounts, uid, rt),
    handScored: (ledger) => {
      if (world.scores) world.scores.handEnded(table, ledger);
    },
  };
}

// Between hands: who left, and humans whose link is gone, leave the seats.
function afterHand(world, table, leavers) {
  const offline = world.linksOfUid
    ? table.players().filter((u) => !leavers.includes(u) && world.accounts.get(u) && !world.accounts.get(u).bot && !world.linksOfUid(u).length)
    : [];
  leavers = [...leavers, ...offline];
  for (const u of leavers) {
    const a = world.accounts.get(u);
    if (a && a.place.table_id === table.id) a.place = { room_id: table.roomId };
  }
  for (const u of table.afterHand(leavers)) {
    const a = world.accounts.get(u);
    if (a) a.place = { room_id: table.roomId };
    world.pushToUids([u], 'table get out', { type: 2 });
  }
  const stake = Number(table.rules.cc) || 0;
  for (const u of table.players()) {
    const a = world.accounts.get(u);
    if (a && a.bot && a.cc < BOT_FLOOR_STAKES * stake) a.cc += BOT_TOPUP_STAKES * stake;
  }
}

// An account does the event as its own link would, through the sandbox's own
// handlers; pushes meant for that link go to its open links.
function act(world, uid, event, body) {
  const a = world.accounts.get(String(uid));
  if (!a) throw bad('no such account', 404);
  const route = events.routeOf(event);
  if (!route) throw bad(`unknown event name "${event}"`);
  const links = world.linksOfUid(a.uid);
  const link = links[0] || { key: `act/${a.uid}`, server: null, sid: null, uid: a.uid };
  world.log.add('act', { uid: a.uid, name: event, body: redactMessage(event, body) });
  const res = world.dispatch(link, route, event, isObject(body) ? body : {}, true) || {};
  const pushes = res.pushes || [];
  if (pushes.length && links.length) world.pushMany(links, pushes);
  return { reply: res.reply === undefined ? {} : res.reply, pushes: pushes.map((p) => ({ event: events.nameOf(p.route), body: p.body })) };
}

// A link closed: a player of a running hand whose last link it was is away.
function linkClosed(world, uid) {
  if (!uid || world.linksOfUid(uid).length) return;
  const t = world.lobby.tableOf(uid);
  if (t) t.dealer.away(uid);
}

function reconnected(world, uid, t) {
  t.dealer.back(uid);
}

// --- handlers (`this` is the world) ---------------------------------------

const HANDLERS = {
  'match action'(a, body, l, isRequest) {
    const t = this.lobby.tableOf(a.uid);
    if (t) t.dealer.matchAction(a.uid, body);
    else this.log.note('move ignored', { uid: a.uid, why: 'at no table', a: body.a });
    return isRequest ? { reply: {} } : {};
  },

  'game history'(a, body) {
    const t = this.lobby.tableOf(a.uid);
    if (!t) return { reply: { err: 'Quý khách không ở bàn nào' } };
    return { reply: t.dealer.history(a.uid, body) };
  },

  'match event'(a, body) {
    const t = this.lobby.tableOf(a.uid);
    const params = isObject(body.params) ? body.params : {};
    const no = (msg) => ({ reply: { data: { s: false, msg } } });
    if (Number(body.type) !== 1) return no('Chức năng chưa có trong hộp cát');
    if (!t || !t.isSeated(a.uid)) return no('Quý khách không ngồi ở bàn nào');
    if (typeof params.isOut !== 'boolean') {
      this.log.note('move ignored', { uid: a.uid, why: 'stand-up: isOut is no true or false' });
      return no('Yêu cầu không hợp lệ');
    }
    const h = t.dealer.hand;
    if (!h || !h.hands.has(a.uid)) return no('Quý khách chưa chơi ván nào');
    if (params.isOut) {
      t.standup.add(a.uid);
      return { reply: { data: { s: true, msg: 'Quý khách sẽ rời chiếu khi ván chơi kết thúc' } } };
    }
    t.standup.delete(a.uid);
    return { reply: { data: { s: true, msg: 'Quý khách sẽ ở lại chiếu' } } };
  },
};

// "table event" types 1 (send the table again), 2 (lag check), 14 (split the pot).
function tableEvent(world, a, t, type, isRequest, params) {
  const d = t.dealer;
  if (type === 1) return { pushes: [{ route: events.routeOf('table'), body: t.snapshot(world.accounts, a.uid, true) }] };
  if (type === 2) {
    if (d.lagCheck(a.uid, params)) return { pushes: [{ route: events.routeOf('table'), body: t.snapshot(world.accounts, a.uid, true) }] };
    return {};
  }
  const ok = d.splitPot(a.uid);
  if (ok) world.tileChanged(t);
  return isRequest ? { reply: { data: { s: ok } } } : {};
}

// --- control ---------------------------------------------------------------

function cardsOrBad(v, what) {
  if (!Array.isArray(v) || !v.every(C.isCard)) throw bad(`${what}: a list of card ids ("01_1" to "13_4")`);
  return v;
}

function intOrBad(v, what, min, max) {
  if (!Number.isInteger(v) || v < min || v > max) throw bad(`${what}: a whole number from ${min} to ${max}`);
  return v;
}

function indicesOrBad(v, what, count) {
  if (v === undefined) return undefined;
  if (!Array.isArray(v) || !v.every((i) => Number.isInteger(i) && i >= 0 && i < count)) throw bad(`${what}: indices from 0 to ${count - 1}`);
  return v;
}

function tableOrBad(world, id) {
  const t = world.lobby.tables.get(id);
  if (!t) throw bad(`no table ${id}`, 404);
  return t;
}

function accountOrBad(world, uid, what) {
  const a = world.accounts.get(String(uid));
  if (!a) throw bad(`${what}: no account ${uid}`);
  return a;
}

function pushSnapshots(world, t) {
  const event = t.first ? 'table tour' : 'table';
  for (const u of t.dealer.recipients()) world.pushToUids([u], event, t.snapshot(world.accounts, u, true));
}

// PUT state: the table as the test wants it, checked as a whole first.
function setState(world, t, b) {
  const d = t.dealer;
  const phase = b.phase === undefined ? (b.turn ? 'running' : 'waiting') : b.phase;
  if (phase !== 'waiting' && phase !== 'running') throw bad('phase: waiting or running');
  const seats = b.seats === undefined ? t.players() : b.seats;
  if (!Array.isArray(seats) || seats.length > 4 || new Set(seats).size !== seats.length) throw bad('seats: up to four distinct account ids');
  seats.forEach((u) => accountOrBad(world, u, 'seats'));
  const host = b.host === undefined ? seats[0] || '' : b.host;
  if (seats.length && !seats.includes(host)) throw bad('host: one of the seats');
  const pot = b.pot === undefined ? Number(t.rules.pv) || 0 : intOrBad(b.pot, 'pot', 0, 1e15);
  if (b.first !== undefined && typeof b.first !== 'boolean') throw bad('first: true or false');

  let hand = null;
  let turn = null;
  if (phase === 'running') {
    if (seats.length < 2) throw bad('seats: two or more to play');
    const seen = new Set();
    const use = (cards, what) => {
      cardsOrBad(cards, what);
      for (const c of cards) {
        if (seen.has(c)) throw bad(`${c} twice`);
        seen.add(c);
      }
      return cards.slice();
    };
    const per = (obj, what) => {
      if (obj !== undefined && !isObject(obj)) throw bad(`${what}: {uid: ...}`);
      for (const k of Object.keys(obj || {})) if (!seats.includes(k)) throw bad(`${what}: ${k} is not seated`);
      return obj || {};
    };
    const hands = per(b.hands, 'hands');
    const piles = per(b.piles, 'piles');
    const melds = per(b.melds, 'melds');
    const taken = per(b.taken, 'taken');
    const discards = per(b.discards, 'discards');
    hand = d.newHand(seats, seats[0]);
    for (const u of seats) {
      // The meld search grows fast with a hand's size: no more than a hand holds.
      if ((hands[u] || []).length > MAX_HAND) throw bad(`hands.${u}: at most ${MAX_HAND} cards`);
      if ((melds[u] || []).length > MAX_MELDS) throw bad(`melds.${u}: at most ${MAX_MELDS} melds`);
      hand.hands.set(u, use(hands[u] || [], `hands.${u}`).sort(C.byRank));
      hand.piles.set(u, use(piles[u] || [], `piles.${u}`).map((c) => ({ card_id: c, card_index: C.cardIndex(c), time: ++hand.discardSeq, uid: u })));
      const ms = melds[u] || [];
      if (!Array.isArray(ms)) throw bad(`melds.${u}: a list of melds`);
      hand.melds.set(u, ms.map((m, i) => {
        const cards = use(m, `melds.${u}[${i}]`);
        if (!C.isMeld(cards)) throw bad(`melds.${u}[${i}] is no meld`);
        return C.sortMeld(cards);
      }));
      if (ms.length) hand.laid.add(u);
      const tk = cardsOrBad(taken[u] || [], `taken.${u}`);
      for (const c of tk) {
        if (!hand.hands.get(u).includes(c) && !hand.melds.get(u).some((m) => m.includes(c))) throw bad(`taken.${u}: ${c} is not that player's`);
      }
      hand.taken.set(u, tk.slice());
      hand.takenAll.set(u, tk.slice());
      hand.discards.set(u, discards[u] === undefined ? hand.piles.get(u).length : intOrBad(discards[u], `discards.${u}`, 0, 4));
    }
    const deck = use(b.deck || [], 'deck');
    hand.deck = deck.concat(C.ALL_CARDS.filter((c) => !seen.has(c)));
    if (!isObject(b.turn)) throw bad('turn: {uid, a, msLeft}');
    if (!seats.includes(b.turn.uid)) throw bad('turn.uid: one of the seats');
    if (![A.DANH, A.MO, A.HA_DOVO, A.GUI_BAI].includes(b.turn.a)) throw bad('turn.a: 11, 12, 301 or 312');
    const msLeft = b.turn.msLeft === undefined ? undefined : intOrBad(b.turn.msLeft, 'turn.msLeft', 0, 3600000);
    turn = { uid: b.turn.uid, a: b.turn.a, msLeft };
    // The discard before a draw is the previous player's last one.
    if (turn.a === A.MO) {
      const prev = hand.order[(hand.order.indexOf(turn.uid) + hand.order.length - 1) % hand.order.length];
      const pile = hand.piles.get(prev);
      if (pile.length) hand.last = { uid: prev, card: pile[pile.length - 1].card_id };
    }
  }

  for (const u of seats) {
    const a = world.accounts.get(u);
    const old = world.lobby.tableOf(u);
    if (old && old !== t) {
      old.leave(u);
      world.tableChanged(old, u);
    }
    a.place = { table_id: t.id };
  }
  for (const u of t.players()) {
    if (seats.includes(u)) continue;
    const a = world.accounts.get(u);
    if (a && a.place.table_id === t.id) a.place = { room_id: t.roomId };
  }
  t.waiting = t.waiting.filter((u) => !seats.includes(u));
  for (const u of seats) t.spectators.delete(u);
  t.reseat(seats);
  t.hostId = host;
  t.rules.pv = pot;
  if (b.first !== undefined) t.first = b.first;
  if (b.tour_id !== undefined) t.tourId = b.tour_id === null ? null : String(b.tour_id);
  d.restart(hand, turn);
  pushSnapshots(world, t);
  world.tileChanged(t);
  return view.truth(d);
}

function controlRoute(world, method, path) {
  if (method === 'POST' && path === '/control/clock') {
    return async (b) => {
      if (b.manual !== undefined) {
        if (typeof b.manual !== 'boolean') throw bad('manual: true or false');
        world.clock.setManual(b.manual);
      }
      if (b.advanceMs !== undefined) {
        intOrBad(b.advanceMs, 'advanceMs', 0, 86400000);
        if (!world.clock.manual) throw bad('advanceMs: only on the manual clock');
        world.clock.advance(b.advanceMs);
      }
      return { manual: world.clock.manual, now: world.clock.now() };
    };
  }
  if (method === 'POST' && path === '/control/act') {
    return async (b) => {
      if (typeof b.event !== 'string') throw bad('event: an event name');
      if (b.body !== undefined && !isObject(b.body)) throw bad('body: an object');
      return act(world, b.uid, b.event, b.body || {});
    };
  }
  const m = /^\/control\/tables\/([^/]+)(?:\/([a-z]+))?$/.exec(path);
  if (!m) return null;
  const id = decodeURIComponent(m[1]);
  const what = m[2] || '';
  const route = `${method} ${what}`;
  const handlers = {
    'GET ': async () => {
      const t = tableOrBad(world, id);
      return Object.assign({
        id: t.id, seats: t.seats, host: t.hostId, waiting: t.waiting, spectators: [...t.spectators], standup: [...t.standup],
        rules: t.rules, pt: t.pt, first: t.first, tour_id: t.tourId,
      }, view.truth(t.dealer));
    },
    'PUT state': async (b) => setState(world, tableOrBad(world, id), b),
    'POST deck': async (b) => {
      const t = tableOrBad(world, id);
      if (b.order !== undefined) {
        cardsOrBad(b.order, 'order');
        if (b.order.length !== 52 || new Set(b.order).size !== 52) throw bad('order: the 52 cards, each once');
        t.dealer.nextDeck = { order: b.order.slice() };
      } else if (b.seed !== undefined) {
        t.dealer.nextDeck = { seed: intOrBad(b.seed, 'seed', 0, 4294967295) };
      } else {
        throw bad('give order (52 card ids) or seed');
      }
      return { ok: true };
    },
    'POST bots': async (b) => {
      const t = tableOrBad(world, id);
      if (b.mode !== undefined && !['play', 'pause', 'step'].includes(b.mode)) throw bad('mode: play, pause or step');
      if (b.delayMs !== undefined) t.dealer.bots.delayMs = intOrBad(b.delayMs, 'delayMs', 0, 600000);
      if (b.mode === 'step') return { stepped: t.dealer.stepBot(), bots: t.dealer.bots };
      if (b.mode) t.dealer.bots.mode = b.mode;
      t.dealer.settle();
      return { bots: t.dealer.bots };
    },
    'POST snapshot': async (b) => {
      const t = tableOrBad(world, id);
      accountOrBad(world, b.uid, 'uid');
      return { table: t.snapshot(world.accounts, String(b.uid), false) };
    },
    'POST shape': async (b) => {
      const t = tableOrBad(world, id);
      accountOrBad(world, b.uid, 'uid');
      const count = intOrBad(b.count, 'count', 1, 50);
      const order = indicesOrBad(b.order, 'order', count);
      if (order && (order.length !== count || new Set(order).size !== count)) throw bad('order: each index once');
      if (b.dropHistory !== undefined && typeof b.dropHistory !== 'boolean') throw bad('dropHistory: true or false');
      t.dealer.streams.setShape(String(b.uid), {
        count, order, duplicate: indicesOrBad(b.duplicate, 'duplicate', count), drop: indicesOrBad(b.drop, 'drop', count), dropHistory: !!b.dropHistory,
      });
      return { ok: true };
    },
    'POST win': async (b) => {
      const t = tableOrBad(world, id);
      accountOrBad(world, b.uid, 'uid');
      if (!t.dealer.forceWin(String(b.uid))) throw bad('uid: not in the running hand');
      return { ok: true };
    },
    'POST penalise': async (b) => {
      const t = tableOrBad(world, id);
      accountOrBad(world, b.uid, 'uid');
      if (!t.dealer.penalise(String(b.uid))) throw bad('uid: not in the running hand');
      return { ok: true };
    },
  };
  const fn = handlers[route];
  if (!fn) {
    const known = Object.keys(handlers).some((k) => k.endsWith(` ${what}`));
    return async () => { throw bad(known ? `method ${method} not allowed` : `no endpoint ${path}`, known ? 405 : 404); };
  }
  return fn;
}

module.exports = { makeEnv, act, linkClosed, reconnected, HANDLERS, tableEvent, controlRoute, setState };
