'use strict';
// The dealer of one table: a hand from the deal to the next one. It keeps the
// cards, checks every move the way the game server does, moves for a player
// whose clock ran out, settles the coins and numbers what each recipient is
// told. Phases: waiting (s 0) → dealing (s 1) → running (s 5) → [winCheck →
// choice] → ended → waiting with a new match id.

const C = require('./cards');
const scoring = require('./scoring');
const { Streams } = require('./streams');
const botBrain = require('./bots');
const view = require('./handview');

const { PHASE, S_OF, A, OPPONENT } = require('./codes');

// The app's seconds for each move; the server waits GRACE_MS longer.
const WAIT_S = { opening: 30, layDown: 20, winCheck: 10, choice: 100 };
const GRACE_MS = 3000;
const DEAL_CARD_MS = 300; // the deal's flight per card, twice round the table
const AFTER_END_MS = 5000;
const AFTER_WIN_MS = 15000;
const BOT_DEAL_MS = 3000; // a bot host deals this long after the table is ready
const BOT_JOIN_MS = 2000; // a human alone gets a bot by then
const BOT_THINK_MS = 1200;
const MAX_LIST = 20; // longest card list a body may carry

const PAUSABLE = ['turn', 'bot', 'join'];

class Dealer {
  // table: seats, rules and presence (lib/tables.js). env: accounts, clock,
  // send(uid, event, body), note(text, extra), options(), isHuman(uid),
  // act(uid, event, body), spareBot(), seat(uid), tileChanged(),
  // afterHand(leavers), snapshot(uid, rt), handScored(ledger).
  constructor(table, env) {
    this.table = table;
    this.env = env;
    this.phase = PHASE.WAITING;
    this.handNo = 0;
    this.matchId = this.newMatchId();
    this.winId = '';
    this.hand = null;
    this.turn = null; // {uid, a, opening, isU (offered), got (the card won), grace}
    this.streams = new Streams((uid, body) => this.env.send(uid, 'match action', body));
    this.bots = { mode: 'play', delayMs: BOT_THINK_MS };
    this.nextDeck = null; // {order} or {seed} for the next deal
    this.timers = {}; // kind -> {id, due, fn} | {left, fn} while paused
    this.active = false;
    this.stopped = false;
    this.result = null; // {kq, text, winner} of the ended hand
  }

  get s() { return S_OF[this.phase]; }

  inHand() { return this.phase !== PHASE.WAITING; }

  newMatchId() {
    this.handNo += 1;
    return `${this.table.id}-${this.handNo}`;
  }

  // --- time ----------------------------------------------------------------

  now() { return this.env.clock.now(); }

  later(kind, ms, fn) {
    this.cancel(kind);
    const t = { fn };
    if (this.active) {
      t.due = this.now() + ms;
      t.id = this.env.clock.setTimeout(() => {
        if (this.timers[kind] === t) delete this.timers[kind];
        this.guard(`${kind} timer`, fn);
      }, ms);
    } else {
      t.left = ms;
    }
    this.timers[kind] = t;
  }

  cancel(kind) {
    const t = this.timers[kind];
    if (t && t.id) this.env.clock.clearTimeout(t.id);
    delete this.timers[kind];
  }

  msLeft(kind) {
    const t = this.timers[kind];
    if (!t) return 0;
    return t.id ? Math.max(0, t.due - this.now()) : t.left;
  }

  // Runs only while a human sits or watches: otherwise the timers keep what
  // they had left.
  checkActive() {
    const active = !this.stopped && this.present().some((u) => this.env.isHuman(u));
    if (active === this.active) return;
    for (const kind of PAUSABLE) {
      const t = this.timers[kind];
      if (!t) continue;
      if (active) {
        this.active = true;
        this.later(kind, t.left, t.fn);
      } else {
        const left = this.msLeft(kind);
        this.env.clock.clearTimeout(t.id);
        this.timers[kind] = { left, fn: t.fn };
      }
    }
    this.active = active;
    if (active) this.settle();
  }

  guard(what, fn) {
    try {
      return fn();
    } catch (e) {
      this.env.note('dealer error', { table: this.table.id, what, error: String(e && e.stack ? e.stack : e) });
      return undefined;
    }
  }

  // --- who ---------------------------------------------------------------

  ops() { return this.hand ? this.hand.order.slice().sort((a, b) => this.hand.seatOf[a] - this.hand.seatOf[b]) : this.table.players(); }

  // Everybody at the table who is told what happens.
  present() {
    const t = this.table;
    const out = [];
    for (const u of t.players()) if (!(this.hand && this.hand.left.has(u))) out.push(u);
    for (const u of t.waiting) out.push(u);
    for (const u of t.spectators) out.push(u);
    return out;
  }

  recipients() { return this.present().filter((u) => this.env.isHuman(u)); }

  name(uid) {
    const a = this.env.accounts.get(uid);
    return a ? a.dname || a.username : uid;
  }

  coins(uid) {
    if (uid === '0') return Number(this.table.rules.pv) || 0;
    const a = this.env.accounts.get(uid);
    return a ? Number(a.cc) || 0 : 0;
  }

  setCoins(uid, v) {
    if (uid === '0') this.table.rules.pv = v;
    else if (this.env.accounts.get(uid)) this.env.accounts.get(uid).cc = v;
  }

  stake() { return Math.max(0, Number(this.table.rules.cc) || 0); }

  // --- telling ---------------------------------------------------------------

  // One match action for every recipient: shared fields, each recipient's own
  // (mine[uid]) and, when isU is given, each recipient's win flag.
  emit(shared, mine = {}, isU = null) {
    for (const r of this.recipients()) {
      const body = Object.assign({ a: shared.a, mid: this.matchId }, shared, mine[r] || {});
      if (isU) body.isU = isU[r] || 0;
      if (!this.streams.emit(r, body, false)) this.env.note('action not numbered: the stream is full', { table: this.table.id, uid: r, a: body.a });
    }
  }

  // An action for one recipient only (refusals, win-check answers, the deck).
  tell(uid, body) {
    if (!this.env.isHuman(uid)) return;
    if (!this.streams.emit(uid, Object.assign({ mid: this.matchId }, body), true)) {
      this.env.note('action not numbered: the stream is full', { table: this.table.id, uid, a: body.a });
    }
  }

  // Presence and penalties: numbered like the play, but only while there is room.
  announce(body, except) {
    for (const r of this.recipients()) {
      if (r === except) continue;
      this.streams.emit(r, Object.assign({ mid: this.matchId }, body), true);
    }
  }

  sendAll(event, body) {
    for (const r of this.recipients()) this.env.send(r, event, body);
  }

  money(ledger) {
    const body = ledger.body();
    if (body) this.sendAll('money changed', body);
    if (ledger.changes.has('0')) this.env.tileChanged();
  }

  ledger() {
    return new scoring.Ledger((id) => this.coins(id), (id, v) => this.setCoins(id, v));
  }

  refuse(uid, a, why) {
    this.env.note('move refused', { table: this.table.id, uid, a, why });
    this.tell(uid, { a, uid });
  }

  ignore(uid, why, extra) {
    this.env.note('move ignored', Object.assign({ table: this.table.id, uid, why }, extra || {}));
  }

  // --- reading the hand ------------------------------------------------------

  cardList(uid) {
    const h = this.hand;
    const hand = h.hands.get(uid);
    return { fcl: hand.slice(), ecl: h.taken.get(uid).filter((c) => hand.includes(c)) };
  }


  nextOf(uid) {
    const o = this.hand.order;
    return o[(o.indexOf(uid) + 1) % o.length];
  }

  turnNo(uid) { return this.hand.discards.get(uid) + 1; }

  inHandTaken(uid) {
    const h = this.hand;
    return h.taken.get(uid).filter((c) => h.hands.get(uid).includes(c));
  }

  canTake(uid) {
    const h = this.hand;
    if (!h.last || this.nextOf(h.last.uid) !== uid) return false;
    const card = h.last.card;
    return !!C.arrange([...h.hands.get(uid), card], { taken: [...this.inHandTaken(uid), card] });
  }

  eligible(uid) {
    return !this.hand.status.get(uid) && !this.hand.passedU.has(uid);
  }

  // The win flag: melds alone (the claim also places the taken cards).
  isUNow(uid) {
    if (!this.eligible(uid) || this.hand.laid.has(uid)) return 0;
    return C.looseCount(this.hand.hands.get(uid)) <= 1 ? 1 : 0;
  }

  isUByTake(uid) {
    const h = this.hand;
    if (!this.eligible(uid) || !h.last || this.nextOf(h.last.uid) !== uid) return 0;
    const a = C.arrange([...h.hands.get(uid), h.last.card], { taken: [h.last.card], by: 'count' });
    return a && a.loose.length <= 1 ? 1 : 0;
  }

  layDownSuggestion(uid) {
    const a = C.arrange(this.hand.hands.get(uid), { taken: this.inHandTaken(uid), keepOne: true });
    return a ? a.melds.flat() : [];
  }

  sendTargets(uid) {
    const out = [];
    for (const [owner, melds] of this.hand.melds) {
      if (owner === uid) continue;
      melds.forEach((cards, index) => out.push({ owner, index, cards }));
    }
    return out;
  }

  sendSuggestion(uid) {
    return C.sendable(this.hand.hands.get(uid), this.sendTargets(uid));
  }

  // --- the deal ------------------------------------------------------------

  // The host's request to deal (a -1).
  requestDeal(uid) {
    if (this.phase !== PHASE.WAITING) return this.ignore(uid, 'deal: a hand is under way');
    if (uid !== this.table.hostId) return this.ignore(uid, 'deal: only the host deals');
    if (this.table.players().length < 2) return this.ignore(uid, 'deal: fewer than two players');
    this.deal();
    return undefined;
  }

  shuffled() {
    const want = this.nextDeck;
    this.nextDeck = null;
    if (want && want.order) return want.order.slice();
    let seed = want && Number.isInteger(want.seed) ? want.seed >>> 0 : (Math.random() * 4294967296) >>> 0;
    const rnd = () => {
      seed = (seed * 1664525 + 1013904223) >>> 0;
      return seed / 4294967296;
    };
    const deck = C.ALL_CARDS.slice();
    for (let i = deck.length - 1; i > 0; i--) {
      const j = Math.floor(rnd() * (i + 1));
      [deck[i], deck[j]] = [deck[j], deck[i]];
    }
    return deck;
  }

  newHand(players, first) {
    const order = players.slice(players.indexOf(first)).concat(players.slice(0, players.indexOf(first)));
    const map = () => new Map(players.map((u) => [u, []]));
    return {
      order,
      first,
      seatOf: Object.fromEntries(players.map((u, i) => [u, i])),
      hands: map(),
      taken: map(), // taken cards still the player's (in hand or laid)
      takenAll: map(), // every card the player took, for the taken row
      piles: map(),
      melds: map(),
      discards: new Map(players.map((u) => [u, 0])),
      laid: new Set(),
      mom: new Set(),
      deck: [],
      last: null,
      discardSeq: 0,
      status: new Map(),
      left: new Set(),
      away: new Set(),
      passedU: new Set(),
    };
  }

  deal() {
    const players = this.table.players();
    const first = players.includes(this.winId) ? this.winId : this.table.hostId;
    const h = this.newHand(players, players.includes(first) ? first : players[0]);
    const deck = this.shuffled();
    const cac = Number(this.table.rules.cac) === 8 ? 8 : 9;
    for (let i = 0; i < cac; i++) for (const u of h.order) h.hands.get(u).push(deck.shift());
    h.hands.get(h.first).push(deck.shift());
    for (const u of h.order) h.hands.get(u).sort(C.byRank);
    h.deck = deck;
    this.streams.reset();
    this.hand = h;
    this.result = null;
    this.turn = null;
    this.phase = PHASE.DEALING;
    this.emit({ a: A.BAT_DAU, s: 1, minfo: view.matchRecord(this) });
    const feed = scoring.potFeed(this.table.rules, this.coins('0')) * this.stake();
    if (feed > 0) {
      const l = this.ledger();
      for (const u of h.order) l.move(u, '0', feed);
      this.money(l);
    }
    this.env.tileChanged();
    this.later('turn', DEAL_CARD_MS * 2 * players.length + 500, () => this.startPlay());
  }

  startPlay() {
    const h = this.hand;
    this.phase = PHASE.RUNNING;
    const mine = {};
    for (const u of h.order) mine[u] = { cl: this.cardList(u) };
    this.emit({ a: A.CHOI, s: 5, pv: this.coins('0'), pcc: h.deck.length, next: { id: h.first, a: A.DANH } }, mine, {});
    this.awaitMove(h.first, A.DANH, { opening: true });
  }

  // --- turns -------------------------------------------------------------

  waitMs(a, opening) {
    const pt = Math.max(1, Number(this.table.pt) || 15);
    if (a === A.DANH) return (opening ? WAIT_S.opening : pt) * 1000;
    if (a === A.HA_DOVO) return WAIT_S.layDown * 1000;
    return pt * 1000;
  }

  awaitMove(uid, a, opts = {}) {
    const ms = opts.ms !== undefined ? opts.ms : this.waitMs(a, opts.opening) + GRACE_MS;
    this.turn = { uid, a, opening: !!opts.opening, isU: opts.isU || 0, got: opts.got || null, grace: GRACE_MS };
    this.later('turn', ms, () => this.timeUp());
    this.settle();
  }

  // After each step: a player who left moves at once; a bot thinks.
  settle() {
    this.cancel('bot');
    if (!this.active) return;
    if (this.phase === PHASE.WAITING) return this.settleWaiting();
    const t = this.turn;
    if (!t || (this.phase !== PHASE.RUNNING && this.phase !== PHASE.CHOICE)) return undefined;
    if (this.hand.left.has(t.uid)) {
      this.later('bot', 0, () => this.timeUp());
      return undefined;
    }
    if (!this.env.isHuman(t.uid) && this.bots.mode === 'play') {
      this.later('bot', this.bots.delayMs, () => this.botMove());
    }
    return undefined;
  }

  settleWaiting() {
    this.cancel('join');
    const players = this.table.players();
    const host = this.table.hostId;
    if (players.length >= 2 && host && !this.env.isHuman(host) && this.bots.mode === 'play') {
      this.later('bot', BOT_DEAL_MS, () => this.env.act(host, 'match action', { a: A.BAT_DAU }));
    }
    if (players.length === 1 && this.env.isHuman(players[0]) && this.table.waiting.length === 0) {
      this.later('join', BOT_JOIN_MS, () => this.botJoins());
    }
  }

  botJoins() {
    if (this.phase !== PHASE.WAITING || this.table.players().length !== 1 || !this.table.hasFreeSeat()) return;
    const bot = this.env.spareBot();
    if (bot) this.env.seat(bot);
  }

  botMove() {
    const move = botBrain.decide(this, this.turn && this.turn.uid);
    if (move) this.env.act(this.turn.uid, 'match action', move);
  }

  // The clock ran out (or the player left): the server moves.
  timeUp() {
    const t = this.turn;
    if (!t) return;
    if (this.phase === PHASE.CHOICE) return this.resultU('');
    if (this.phase !== PHASE.RUNNING) return;
    const h = this.hand;
    const uid = t.uid;
    if (t.a === A.DANH) this.discard(uid, C.highestFree(h.hands.get(uid), this.inHandTaken(uid)));
    else if (t.a === A.MO) this.draw(uid);
    else if (t.a === A.HA_DOVO) this.layDown(uid, this.layDownSuggestion(uid));
    else if (t.a === A.GUI_BAI) this.send(uid, []);
  }

  awaits(uid, a) {
    return this.phase === PHASE.RUNNING && this.turn && this.turn.uid === uid && this.turn.a === a;
  }

  // --- moves -------------------------------------------------------------

  // A "match action" of a player (or a bot, or /control/act). The body is
  // untrusted: whatever does not fit is refused or ignored, and logged.
  matchAction(uid, body) {
    return this.guard('match action', () => {
      const a = body.a;
      if (typeof a !== 'number' || !Number.isInteger(a)) return this.ignore(uid, 'no action code', { body });
      switch (a) {
        case A.BAT_DAU: return this.requestDeal(uid);
        case A.BOC_CHO: return this.seatDraw(uid);
        case A.DANH: return this.discardMove(uid, body);
        case A.MO: return this.drawMove(uid);
        case A.AN: return this.takeMove(uid);
        case A.U: return this.claim(uid);
        case A.XUONG: return this.declare(uid, body);
        case A.XEM_NOC: return this.viewDeck(uid);
        case A.HA_DOVO: return this.layDownMove(uid, body);
        case A.GUI_BAI: return this.sendMove(uid, body);
        default: return this.ignore(uid, 'no such move', { a });
      }
    });
  }

  // A card list of a body: strings naming distinct cards, not too many; null
  // when it is none.
  static cardsOf(v) {
    if (!Array.isArray(v) || v.length > MAX_LIST) return null;
    if (!v.every(C.isCard) || new Set(v).size !== v.length) return null;
    return v;
  }

  discardMove(uid, body) {
    if (!this.awaits(uid, A.DANH)) return this.ignore(uid, 'discard out of turn');
    const h = this.hand;
    const hand = h.hands.get(uid);
    const i = body.i;
    if (i === '' || i === undefined || i === null) return this.discard(uid, C.highestFree(hand, this.inHandTaken(uid)));
    if (!C.isCard(i) || !hand.includes(i)) return this.refuse(uid, A.DANH_NOTOK, 'not in the hand');
    const taken = this.inHandTaken(uid);
    if (taken.includes(i)) return this.refuse(uid, A.DANH_NOTOK, 'a taken card');
    if (!C.arrange(hand.filter((c) => c !== i), { taken })) return this.refuse(uid, A.DANH_NOTOK, 'a taken card would lose its meld');
    return this.discard(uid, i);
  }

  discard(uid, card) {
    const h = this.hand;
    if (this.turn.isU) h.passedU.add(uid);
    h.hands.set(uid, h.hands.get(uid).filter((c) => c !== card));
    h.piles.get(uid).push({ card_id: card, card_index: C.cardIndex(card), time: ++h.discardSeq, uid });
    h.discards.set(uid, h.discards.get(uid) + 1);
    h.last = { uid, card };
    const over = h.order.every((u) => h.discards.get(u) >= 4);
    const next = this.nextOf(uid);
    const shared = { a: A.DANH, uid, mc: { card_id: card, card_index: C.cardIndex(card), account_id: uid } };
    const mine = { [uid]: { cl: this.cardList(uid) } };
    const isU = {};
    let nextU = 0;
    if (!over) {
      shared.next = { id: next, a: A.MO };
      shared.nextuid = next;
      nextU = this.isUByTake(next);
      mine[next] = Object.assign(mine[next] || {}, { eat: this.canTake(next) });
      isU[next] = nextU;
    }
    this.emit(shared, mine, isU);
    if (over) return this.endNormal();
    return this.awaitMove(next, A.MO, { isU: nextU });
  }

  drawMove(uid) {
    if (!this.awaits(uid, A.MO)) return this.ignore(uid, 'draw out of turn');
    return this.draw(uid);
  }

  draw(uid) {
    const h = this.hand;
    if (!h.deck.length) return this.endNormal();
    if (this.turn.isU) h.passedU.add(uid);
    const card = h.deck.shift();
    h.hands.get(uid).push(card);
    h.hands.get(uid).sort(C.byRank);
    h.last = null;
    const next = this.afterGain(uid);
    const shared = { a: A.MO, uid, pcc: h.deck.length, mc: { account_id: uid }, next: { a: next.a, id: uid } };
    const mine = { [uid]: { mc: { account_id: uid, card_id: card }, cl: this.cardList(uid) } };
    if (next.a === A.HA_DOVO) mine[uid].clp = next.clp;
    if (next.mom) shared.mom = next.mom;
    const u = this.isUNow(uid);
    this.emit(shared, mine, { [uid]: u });
    this.awaitMove(uid, next.a, { isU: u, got: card });
  }

  // What follows a draw or take: the lay-down in the fourth turn, else the
  // discard; nothing to lay in the fourth turn is Móm.
  afterGain(uid) {
    const h = this.hand;
    if (this.turnNo(uid) < 4 || h.laid.has(uid)) return { a: A.DANH };
    const clp = this.layDownSuggestion(uid);
    if (clp.length || this.inHandTaken(uid).length) return { a: A.HA_DOVO, clp };
    h.laid.add(uid);
    h.mom.add(uid);
    return { a: A.DANH, mom: this.momNote(uid) };
  }

  momNote(uid) {
    return { aid: uid, mm: 'Bạn bị Móm!', om: `${this.name(uid)} bị Móm!` };
  }

  takeMove(uid) {
    if (!this.awaits(uid, A.MO)) return this.ignore(uid, 'take out of turn');
    if (!this.canTake(uid)) return this.ignore(uid, 'take: the discard fits no meld');
    return this.take(uid, true);
  }

  take(uid, goOn) {
    const h = this.hand;
    const { uid: from, card } = h.last;
    const pile = h.piles.get(from);
    pile.splice(pile.findIndex((e) => e.card_id === card), 1);
    h.hands.get(uid).push(card);
    h.hands.get(uid).sort(C.byRank);
    h.taken.get(uid).push(card);
    h.takenAll.get(uid).push(card);
    h.last = null;
    const shared = { a: A.AN, uid, eatmc: { card_id: card, card_index: C.cardIndex(card) } };
    const mine = { [uid]: { cl: this.cardList(uid) } };
    let next = null;
    if (goOn) {
      next = this.afterGain(uid);
      shared.next = { a: next.a, id: uid };
      if (next.a === A.HA_DOVO) mine[uid].clp = next.clp;
    }
    const u = goOn ? this.isUNow(uid) : 0;
    this.emit(shared, mine, { [uid]: u });
    const payee = scoring.takePayee(this.table.rules);
    if (payee) {
      const l = this.ledger();
      l.move(from, payee === 'pot' ? '0' : uid, scoring.takeStakes(this.turnNo(uid)) * this.stake());
      this.money(l);
    }
    if (goOn) this.awaitMove(uid, next.a, { isU: u, got: card });
    return card;
  }

  layDownMove(uid, body) {
    if (!this.awaits(uid, A.HA_DOVO)) return this.ignore(uid, 'lay-down out of turn');
    const dsc = Dealer.cardsOf(body.dsc);
    const hand = this.hand.hands.get(uid);
    if (!dsc || !dsc.every((c) => hand.includes(c))) return this.refuse(uid, A.HA_DOVO_NOTOK, 'cards not in the hand');
    const taken = this.inHandTaken(uid);
    if (!dsc.length) {
      if (taken.length) return this.refuse(uid, A.HA_DOVO_NOTOK, 'a pass holding taken cards');
      return this.layDown(uid, []);
    }
    if (dsc.length >= hand.length) return this.refuse(uid, A.HA_DOVO_NOTOK, 'nothing left to discard');
    if (!taken.every((c) => dsc.includes(c))) return this.refuse(uid, A.HA_DOVO_NOTOK, 'a taken card left out');
    if (!C.partition(dsc, taken)) return this.refuse(uid, A.HA_DOVO_NOTOK, 'not melds');
    return this.layDown(uid, dsc);
  }

  layDown(uid, dsc) {
    const h = this.hand;
    if (this.turn.isU) h.passedU.add(uid);
    const melds = dsc.length ? C.partition(dsc, this.inHandTaken(uid)) : [];
    h.melds.get(uid).push(...melds);
    h.hands.set(uid, h.hands.get(uid).filter((c) => !dsc.includes(c)));
    h.laid.add(uid);
    const shared = { a: A.HA_DOVO, uid, pcc: h.deck.length, dovo: melds };
    const mine = { [uid]: { cl: this.cardList(uid) } };
    let next = A.DANH;
    if (!melds.length) {
      h.mom.add(uid);
      shared.mom = this.momNote(uid);
    } else {
      const sc = this.sendSuggestion(uid);
      if (sc.length) {
        next = A.GUI_BAI;
        mine[uid].sc = sc;
      }
    }
    shared.next = { a: next, id: uid };
    const u = this.isUNow(uid);
    this.emit(shared, mine, { [uid]: u });
    this.awaitMove(uid, next, { isU: u, got: this.turn.got });
  }

  sendMove(uid, body) {
    if (!this.awaits(uid, A.GUI_BAI)) return this.ignore(uid, 'send out of turn');
    const dsc = Dealer.cardsOf(body.dsc);
    const hand = this.hand.hands.get(uid);
    if (!dsc || !dsc.every((c) => hand.includes(c))) return this.refuse(uid, A.GUI_BAI_NOTOK, 'cards not in the hand');
    if (dsc.length && dsc.length >= hand.length) return this.refuse(uid, A.GUI_BAI_NOTOK, 'nothing left to discard');
    if (dsc.length && !C.placeSends(dsc, this.sendTargets(uid))) return this.refuse(uid, A.GUI_BAI_NOTOK, 'a card extends no meld');
    return this.send(uid, dsc);
  }

  send(uid, dsc) {
    const h = this.hand;
    if (this.turn.isU) h.passedU.add(uid);
    const placed = dsc.length ? C.placeSends(dsc, this.sendTargets(uid)) : [];
    for (const p of placed) h.melds.get(p.owner)[p.index] = p.cards;
    h.hands.set(uid, h.hands.get(uid).filter((c) => !dsc.includes(c)));
    const u = this.isUNow(uid);
    this.emit({ a: A.GUI_BAI, uid, pcc: h.deck.length, sc: dsc, sp: placed.map((p) => p.cards), next: { a: A.DANH, id: uid } },
      { [uid]: { cl: this.cardList(uid) } }, { [uid]: u });
    this.awaitMove(uid, A.DANH, { isU: u, got: this.turn.got });
  }

  // --- the win -----------------------------------------------------------

  claim(uid) {
    const h = this.hand;
    if (!h || !h.hands.has(uid) || h.left.has(uid)) return this.ignore(uid, 'claim from outside the hand');
    const t = this.turn;
    if (this.phase !== PHASE.RUNNING || !t || t.uid !== uid || (t.a === A.DANH && !t.got) || h.laid.has(uid)) {
      return this.refuse(uid, A.U_NOTOK, 'not after a draw or take');
    }
    if (h.status.get(uid)) return this.refuse(uid, A.U_NOTOK_BI_BAO, 'penalised');
    if (h.passedU.has(uid)) return this.refuse(uid, A.U_NOTOK_BO_U, 'a win let pass');
    const taken = this.inHandTaken(uid);
    if (t.a === A.MO) {
      if (!this.canTake(uid)) return this.refuse(uid, A.U_NOTOK, 'no win');
      const card = h.last.card;
      const a = C.arrange([...h.hands.get(uid), card], { taken: [...taken, card], by: 'count' });
      if (!a || a.loose.length > 1) return this.refuse(uid, A.U_NOTOK, 'no win');
      this.take(uid, false);
      return this.win(uid, card);
    }
    if (t.a !== A.DANH && t.a !== A.HA_DOVO) return this.refuse(uid, A.U_NOTOK, 'no win now');
    const a = C.arrange(h.hands.get(uid), { taken, by: 'count' });
    if (!a || a.loose.length > 1) return this.refuse(uid, A.U_NOTOK, 'no win');
    return this.win(uid, t.got);
  }

  win(uid, card) {
    const h = this.hand;
    const a = C.arrange(h.hands.get(uid), { taken: this.inHandTaken(uid), by: 'count' });
    this.phase = PHASE.WIN_CHECK;
    this.result = { winner: { uid, card, melds: a.melds, loose: a.loose, tron: a.loose.length === 0 }, kq: null, text: '' };
    this.emit({ a: A.U_OK, uid, m: `${this.name(uid)} báo Ù!` });
    this.turn = { uid, a: A.U_OK, grace: 0 };
    this.later('turn', WAIT_S.winCheck * 1000, () => this.toChoice());
    this.settle();
  }

  // After the player's own claim the choice comes as 25, after a win the
  // server found itself as 24.
  toChoice(a = A.KIEM_TRA_U_OK_CHON_CUOC) {
    const w = this.result.winner;
    this.phase = PHASE.CHOICE;
    const cards = [...w.melds.flat(), ...w.loose];
    this.emit({ a, uid: w.uid, m: `${this.name(w.uid)} được Ù!`, wc: { card_id: w.card || cards[cards.length - 1] }, cl: cards.map((id) => ({ id })) });
    this.turn = { uid: w.uid, a: A.XUONG, grace: GRACE_MS };
    this.later('turn', WAIT_S.choice * 1000 + GRACE_MS, () => this.timeUp());
    this.settle();
  }

  // The control's win: the hand ends with this winner, whatever the cards,
  // as a win the server found (no claim, no win check).
  forceWin(uid) {
    const h = this.hand;
    if (this.phase !== PHASE.RUNNING || !h || !h.hands.has(uid) || h.left.has(uid)) return false;
    const hand = h.hands.get(uid);
    const a = C.arrange(hand, { taken: this.inHandTaken(uid), by: 'count' }) || { melds: [], loose: hand.slice() };
    this.cancel('bot');
    this.result = { winner: { uid, card: null, melds: a.melds, loose: a.loose, tron: a.loose.length === 0 }, kq: null, text: '' };
    this.toChoice(A.CHON_CUOC);
    return true;
  }

  // The winner's announcement of the hand's categories (not scored).
  declare(uid, body) {
    if (this.phase !== PHASE.CHOICE || !this.result || this.result.winner.uid !== uid) return this.ignore(uid, 'no choice awaited');
    if (typeof body.m !== 'string' || body.m.length > 300) return this.ignore(uid, 'choice: m is no text');
    if (body.cuocU !== undefined && (typeof body.cuocU !== 'string' || body.cuocU.length > 1000)) return this.ignore(uid, 'choice: cuocU is no text');
    return this.resultU(body.m);
  }

  resultU(declared) {
    const h = this.hand;
    const w = this.result.winner;
    const rules = this.table.rules;
    const l = this.ledger();
    const kq = [{ aid: w.uid, kqt: w.tron ? 'Ù tròn' : 'Ù', p: C.points(w.loose), w: true, cl: w.loose.slice(), ph: w.melds }];
    const owe = scoring.uStakes(w.tron, rules) * this.stake();
    for (const u of h.order) {
      if (u === w.uid) continue;
      kq.push({ aid: u, kqt: 'Thua', p: C.points(h.hands.get(u)), w: false, cl: h.hands.get(u).slice(), ph: [] });
      l.move(u, w.uid, owe);
    }
    if (Number(rules.ps) === 0) l.move('0', w.uid, this.coins('0'));
    const xm = String(declared || '').trim();
    const text = `${this.name(w.uid)} thắng Ù${xm ? `: ${xm}` : ''}`;
    this.finish({ kq, text, winner: w }, w.uid);
    this.emit({ a: A.XUONG, uid: w.uid, pv: this.coins('0'), kq });
    this.money(l);
    this.env.handScored(l);
    const r = { a: A.KET_QUA_U, uid: w.uid, m: text };
    if (xm) r.xm = xm;
    this.emit(r);
    this.afterEnd(AFTER_WIN_MS);
  }

  endNormal() {
    const h = this.hand;
    const ranked = scoring.rankNormal(h.order.map((u) => ({ uid: u, points: C.points(h.hands.get(u)), mom: !h.melds.get(u).length })));
    const l = this.ledger();
    const winner = ranked[0].uid;
    for (const r of ranked) if (r.owes) l.move(r.uid, winner, r.owes * this.stake());
    const kq = ranked.map((r) => ({ aid: r.uid, kqt: r.kqt, p: r.p, w: r.w, cl: h.hands.get(r.uid).slice(), ph: [] }));
    const text = `${this.name(winner)} về Nhất`;
    this.finish({ kq, text, winner: null }, winner);
    this.emit({ a: A.XUONG, uid: winner, pv: this.coins('0'), kq });
    this.money(l);
    this.env.handScored(l);
    this.afterEnd(AFTER_END_MS);
  }

  finish(result, winner) {
    this.result = result;
    this.winId = winner;
    this.phase = PHASE.ENDED;
    this.turn = { uid: winner, a: A.XUONG, grace: 0 };
  }

  afterEnd(ms) {
    this.later('turn', ms, () => this.nextMatch());
    this.settle();
  }

  viewDeck(uid) {
    if (this.phase !== PHASE.ENDED) return this.ignore(uid, 'the deck shows only after the hand');
    if (!this.present().includes(uid)) return this.ignore(uid, 'not at the table');
    return this.tell(uid, { a: A.XEM_NOC, pcl: this.hand.deck.map((id) => ({ id })) });
  }

  // --- between hands -------------------------------------------------------

  nextMatch() {
    const h = this.hand;
    this.streams.flush();
    this.cancel('turn');
    this.cancel('bot');
    this.hand = null;
    this.turn = null;
    this.result = null;
    this.phase = PHASE.WAITING;
    this.matchId = this.newMatchId();
    this.streams.reset();
    this.env.afterHand(h ? [...h.left] : []);
    this.sendAll('match changed', { m: view.matchRecord(this) });
    this.env.tileChanged();
    this.checkActive();
    this.settle();
  }

  // "Bốc chỗ": each player draws a card; the highest sits first.
  seatDraw(uid) {
    const t = this.table;
    if (this.phase !== PHASE.WAITING || uid !== t.hostId || t.players().length <= 2) return this.ignore(uid, 'seat draw refused');
    const deck = this.shuffled();
    const cards = t.players().map((u, i) => ({ card_id: deck[i], account_id: u }));
    const order = cards.slice().sort((x, y) => C.byRank(y.card_id, x.card_id)).map((c) => c.account_id);
    t.reseat(order);
    this.sendAll('table event', { type: 2, obj: { m: 'Bốc chỗ: người bốc lá cao nhất ngồi trước', cards } });
    for (const r of this.recipients()) this.env.send(r, 'table', this.env.snapshot(r, true));
    return undefined;
  }

  // The host shares the village pot among the seated, between hands.
  splitPot(uid) {
    const t = this.table;
    const pot = this.coins('0');
    if (this.phase !== PHASE.WAITING || uid !== t.hostId || !(pot > 0)) return false;
    const players = t.players();
    const l = this.ledger();
    const share = Math.floor(pot / players.length);
    for (const u of players) l.move('0', u, share);
    l.move('0', t.hostId, this.coins('0'));
    this.money(l);
    return true;
  }

  // --- presence ------------------------------------------------------------

  // A player of the hand left the table: penalised, played at once to the end.
  left(uid) {
    const h = this.hand;
    if (!h || !h.hands.has(uid) || h.left.has(uid)) return;
    h.left.add(uid);
    h.status.set(uid, true);
    h.away.delete(uid);
    this.announce({ a: A.TEMP_LEFT, uid, s: OPPONENT.BI_BAO });
    this.checkActive();
    this.settle();
  }

  // The player's last link closed while in the hand.
  away(uid) {
    const h = this.hand;
    if (!h || !h.hands.has(uid) || h.left.has(uid) || h.away.has(uid)) return;
    h.away.add(uid);
    this.announce({ a: A.TEMP_LEFT, uid, s: h.status.get(uid) ? OPPONENT.BI_BAO : OPPONENT.NORMAL }, uid);
  }

  // Back in the hand, by a reconnect or by joining again.
  back(uid) {
    const h = this.hand;
    if (!h || !h.hands.has(uid) || !(h.left.has(uid) || h.away.has(uid))) return;
    h.left.delete(uid);
    h.away.delete(uid);
    this.announce({ a: A.VAO_LAI, uid, s: h.status.get(uid) ? OPPONENT.BI_BAO : OPPONENT.NORMAL }, uid);
    this.checkActive();
    this.settle();
  }

  penalise(uid) {
    const h = this.hand;
    if (!h || !h.hands.has(uid)) return false;
    h.status.set(uid, true);
    this.announce({ a: A.BI_BAO, uid, m: 'Bạn bị báo, không được ù ván này', am: `${this.name(uid)} bị báo` });
    return true;
  }

  // --- "table event" and "game history" -------------------------------------

  history(uid, body) {
    if (String(body.mid) !== this.matchId) return { err: 'Ván chơi không còn' };
    const ida = Number(body.ida);
    if (!Number.isInteger(ida) || ida < 1) return { err: 'Số hiệu không hợp lệ' };
    const got = this.streams.history(uid, ida);
    return { data: got ? [{ msg: got }] : [] };
  }

  // The lag check: a recipient behind gets the table again.
  lagCheck(uid, params) {
    if (!this.inHand()) return false;
    const behind = String(params.mid) !== this.matchId || !(Number(params.ida) >= this.streams.ida(uid));
    return behind;
  }

  // The table is gone: no timer fires for it any more.
  stop() {
    for (const kind of Object.keys(this.timers)) this.cancel(kind);
    this.active = false;
    this.stopped = true;
  }

  // --- for tests -------------------------------------------------------------

  // A bot's pending move, made now: the awaited move, or a bot host's deal.
  stepBot() {
    if (this.phase === PHASE.WAITING) {
      const host = this.table.hostId;
      if (host && !this.env.isHuman(host) && this.table.players().length >= 2) {
        this.env.act(host, 'match action', { a: A.BAT_DAU });
        return host;
      }
      return null;
    }
    const t = this.turn;
    if (!t || this.env.isHuman(t.uid)) return null;
    this.cancel('bot');
    this.botMove();
    return t.uid;
  }

  // A hand set up by a test (or none: waiting), as a new match.
  restart(hand, turn) {
    for (const kind of Object.keys(this.timers)) this.cancel(kind);
    this.streams.reset();
    this.matchId = this.newMatchId();
    this.result = null;
    this.turn = null;
    this.hand = hand;
    this.phase = hand ? PHASE.RUNNING : PHASE.WAITING;
    this.checkActive();
    if (!hand) return this.settle();
    const opening = turn.a === A.DANH && hand.discards.get(turn.uid) === 0 && turn.uid === hand.order[0];
    const cards = hand.hands.get(turn.uid);
    const got = opening || turn.a === A.MO ? null : cards[cards.length - 1] || null;
    const isU = turn.a === A.MO ? this.isUByTake(turn.uid) : this.isUNow(turn.uid);
    const ms = turn.msLeft === undefined ? undefined : turn.msLeft + GRACE_MS;
    return this.awaitMove(turn.uid, turn.a, { ms, opening, isU, got });
  }

}

module.exports = { Dealer, PHASE, A, OPPONENT, WAIT_S, GRACE_MS, DEAL_CARD_MS, AFTER_END_MS, AFTER_WIN_MS, BOT_DEAL_MS, BOT_JOIN_MS, BOT_THINK_MS };
