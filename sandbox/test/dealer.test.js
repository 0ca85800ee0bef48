'use strict';
// The dealer in-process on the manual clock: whole hands with bots on fixed
// decks, every push checked as it goes out; the win road, the clocks, the
// coins, leaving, standing up, the host's tools and the bots' controls.

const test = require('node:test');
const assert = require('node:assert');
const C = require('../lib/cards');
const play = require('../lib/play');
const { A, GRACE_MS, BOT_JOIN_MS, BOT_DEAL_MS } = require('../lib/dealer');
const { Harness } = require('../tools/harness');
const view = require('../lib/handview');

const FULL = '6b656c646f72613001010104'; // three bots, waiting
const EMPTY = '6b656c646f72613001010101';

// Fields every recipient finds in each action; `own` only the actor.
const FIELDS = {
  [A.BAT_DAU]: { all: ['s', 'minfo'] },
  [A.CHOI]: { all: ['s', 'pv', 'pcc', 'next', 'isU'], player: ['cl'] },
  [A.DANH]: { all: ['uid', 'mc', 'isU'], own: ['cl'] },
  [A.MO]: { all: ['uid', 'pcc', 'mc', 'next', 'isU'], own: ['cl'] },
  [A.AN]: { all: ['uid', 'eatmc', 'isU'], own: ['cl'] },
  [A.HA_DOVO]: { all: ['uid', 'pcc', 'dovo', 'next', 'isU'], own: ['cl'] },
  [A.GUI_BAI]: { all: ['uid', 'pcc', 'sc', 'sp', 'next', 'isU'], own: ['cl'] },
  [A.U_OK]: { all: ['uid', 'm'] },
  [A.CHON_CUOC]: { all: ['uid', 'm', 'wc', 'cl'] },
  [A.KIEM_TRA_U_OK_CHON_CUOC]: { all: ['uid', 'm', 'wc', 'cl'] },
  [A.XUONG]: { all: ['uid', 'pv', 'kq'] },
  [A.KET_QUA_U]: { all: ['uid', 'm'] },
  [A.TEMP_LEFT]: { all: ['uid', 's'] },
  [A.VAO_LAI]: { all: ['uid', 's'] },
  [A.BI_BAO]: { all: ['uid', 'm', 'am'] },
};

// Checks every push to a human of the table as it goes out: the 52 cards,
// numbered streams without gaps, the fields, nobody's cards in another's
// body, and coins and pot keeping their total through a hand.
function watch(h, t) {
  const state = { last: new Map(), total: null, codes: new Set(), actions: 0 };
  const total = () => t.players().reduce((n, u) => n + h.world.accounts.get(u).cc, 0) + (Number(t.rules.pv) || 0);
  h.checks.push((uid, event, body) => {
    const d = t.dealer;
    if (d.hand) assert.deepStrictEqual(view.cardsInPlay(d).sort(C.byRank), C.ALL_CARDS, 'every card once');
    if (event === 'match changed') {
      state.total = total();
      return;
    }
    if (event === 'money changed') {
      assert.strictEqual(total(), state.total, 'coins and pot keep their total');
      return;
    }
    if (event !== 'match action') return;
    state.actions += 1;
    state.codes.add(body.a);
    if (body.a === A.BAT_DAU) state.total = total() + 0;
    assert.strictEqual(body.mid, d.matchId);
    const key = `${uid} ${body.mid}`;
    assert.strictEqual(body.ida, (state.last.get(key) || 0) + 1, `stream of ${uid}`);
    state.last.set(key, body.ida);
    assert.ok(body.ida <= 199);
    const f = FIELDS[body.a];
    if (f) {
      for (const k of f.all) assert.ok(k in body, `${k} in ${body.a}`);
      if (body.uid === uid) for (const k of f.own || []) assert.ok(k in body, `${k} in own ${body.a}`);
      if (d.hand && d.hand.hands.has(uid)) for (const k of f.player || []) assert.ok(k in body, `${k} in ${body.a}`);
    }
    if (body.a === A.DANH && body.next) assert.strictEqual(body.nextuid, body.next.id);
    // Others' cards in hand are theirs alone, but for the reveals of the end.
    if (d.hand && ![A.XUONG, A.CHON_CUOC, A.KIEM_TRA_U_OK_CHON_CUOC].includes(body.a)) {
      const text = JSON.stringify(body);
      for (const u of d.hand.order) {
        if (u === uid) continue;
        for (const c of d.hand.hands.get(u)) {
          if (d.hand.taken.get(u).includes(c)) continue;
          assert.ok(!text.includes(`"${c}"`), `${c} of ${u} in a body to ${uid}: ${text}`);
        }
      }
    }
  });
  return state;
}

test('bot hands on fixed decks: every push checked, for a player and a spectator', () => {
  const seen = new Set();
  for (const seed of [5, 29, 2]) {
    const h = new Harness();
    const t = h.table(FULL);
    const state = watch(h, t);
    const me = h.human('me');
    const watcher = h.human('watcher');
    t.dealer.nextDeck = { seed };
    h.send(me, 'join table', { id: FULL });
    h.send(watcher, 'join table', { id: FULL });
    assert.strictEqual(t.players().length, 4);
    assert.ok(t.spectators.has(watcher.uid));
    // Every deal from a fixed deck: the given one, then the next seeds.
    const fixed = () => {
      if (t.dealer.phase === 'waiting' && !t.dealer.nextDeck) t.dealer.nextDeck = { seed: seed + t.dealer.handNo };
      return t.dealer.handNo >= 3;
    };
    assert.ok(h.runUntil(t, [me], fixed), `seed ${seed}: two hands played`);
    for (const c of state.codes) seen.add(c);
    // The spectator got every shared action the player got, numbered alike.
    const shared = (uid) => h.actionsTo(uid).filter((b) => b.a !== A.XEM_NOC).map((b) => `${b.mid} ${b.a} ${b.uid || ''}`);
    assert.deepStrictEqual(shared(watcher.uid), shared(me.uid));
    assert.ok(h.actionsTo(watcher.uid).every((b) => !('cl' in b) || b.a === A.KIEM_TRA_U_OK_CHON_CUOC), 'no hand for a spectator');
  }
  for (const a of [A.BAT_DAU, A.CHOI, A.DANH, A.MO, A.AN, A.HA_DOVO, A.GUI_BAI, A.XUONG, A.U_OK, A.KIEM_TRA_U_OK_CHON_CUOC, A.KET_QUA_U]) {
    assert.ok(seen.has(a), `action ${a} played`);
  }
});

test('a human alone gets a bot; a bot host deals; only the host may deal; play runs only while a human is there', () => {
  const h = new Harness();
  const t = h.table(EMPTY);
  const me = h.human('me');
  h.send(me, 'join table', { id: EMPTY });
  assert.strictEqual(t.hostId, me.uid);
  h.advance(BOT_JOIN_MS - 1);
  assert.strictEqual(t.players().length, 1);
  h.advance(1);
  assert.strictEqual(t.players().length, 2, 'a bot sat down');
  const bot = t.players()[1];
  // A bot is never the host here, and nothing deals without the host.
  h.advance(60000);
  assert.strictEqual(t.dealer.phase, 'waiting');
  assert.deepStrictEqual(h.send(me, 'match action', { a: A.BAT_DAU }).reply, {});
  assert.strictEqual(t.dealer.phase, 'dealing');

  // The bots' table: the bot host deals a while after a human sits down; a
  // human who is not the host asks in vain.
  const t2 = h.table(FULL);
  const other = h.human('other');
  h.send(other, 'join table', { id: FULL });
  h.send(other, 'match action', { a: A.BAT_DAU });
  assert.strictEqual(t2.dealer.phase, 'waiting');
  h.advance(BOT_DEAL_MS);
  assert.strictEqual(t2.dealer.phase, 'dealing');
  h.advance(5000);
  assert.strictEqual(t2.dealer.phase, 'running');
  // The human goes: the table stands still, its clock kept.
  const turn = view.truth(t2.dealer).turn;
  h.send(other, 'left table', { id: FULL });
  const frozen = JSON.stringify(view.truth(t2.dealer).hand.piles);
  h.advance(600000);
  assert.strictEqual(JSON.stringify(view.truth(t2.dealer).hand.piles), frozen);
  assert.ok(bot);
  assert.ok(turn);
});

// A running hand set up through the control's state: me (the human) and two
// bots b, c, with their hands; "ME", "B" and "C" in the body name them.
function setup(h, extra) {
  const t = h.table(FULL);
  const me = h.human('me');
  h.send(me, 'join table', { id: FULL });
  const [b, c] = t.players();
  const names = { ME: me.uid, B: b, C: c };
  const body = Object.assign({
    seats: ['ME', 'B', 'C'],
    hands: {
      ME: '01_1 02_1 03_1 05_2 05_3 05_4 09_1 10_1 11_1 13_2',
      B: '04_1 04_2 04_3 06_1 07_2 08_3 12_1 12_2 13_1',
      C: '06_2 06_3 07_1 08_1 09_2 10_2 11_2 12_3 13_3',
    },
  }, extra);
  const resolve = (v) => {
    if (typeof v === 'string') return names[v] || v;
    if (Array.isArray(v)) return v.map(resolve);
    if (v && typeof v === 'object') return Object.fromEntries(Object.entries(v).map(([k, x]) => [names[k] || k, resolve(x)]));
    return v;
  };
  const state = resolve(body);
  for (const k of ['hands', 'piles']) for (const u of Object.keys(state[k] || {})) state[k][u] = state[k][u].split(' ');
  t.dealer.bots.mode = 'pause';
  play.setState(h.world, t, state);
  return { t, me, b, c };
}

test('the win road: 22, 25 after 10 s, the winner\'s 23, the result 23 and 26; five stakes from each and the pot', () => {
  const h = new Harness();
  const { t, me, b, c } = setup(h, { turn: { uid: 'ME', a: A.DANH }, discards: { ME: 1 }, pot: 7000 });
  t.rules.ps = 0;
  const stake = t.rules.cc;
  const before = { me: me.cc, b: h.world.accounts.get(b).cc, c: h.world.accounts.get(c).cc };
  h.clear();
  h.move(me, { a: A.U });
  assert.deepStrictEqual(h.actionsTo(me.uid).map((x) => x.a), [A.U_OK]);
  assert.strictEqual(view.currentAction(t.dealer, me.uid).a, A.U_OK);
  h.advance(10000 - 1);
  assert.strictEqual(h.actionsTo(me.uid).length, 1);
  h.advance(1);
  const choose = h.actionsTo(me.uid)[1];
  assert.strictEqual(choose.a, A.KIEM_TRA_U_OK_CHON_CUOC);
  assert.deepStrictEqual(choose.cl.map((x) => x.id).sort(C.byRank), '01_1 02_1 03_1 05_2 05_3 05_4 09_1 10_1 11_1 13_2'.split(' '));
  assert.strictEqual(view.currentAction(t.dealer, b).a, A.XUONG);
  h.move(me, { a: A.XUONG, m: ' Xuông', cuocU: '-Xuông;' });
  const [result, res26] = h.actionsTo(me.uid).slice(2);
  assert.strictEqual(result.a, A.XUONG);
  assert.deepStrictEqual(result.kq.map((k) => [k.aid, k.kqt, k.w]), [[me.uid, 'Ù', true], [b, 'Thua', false], [c, 'Thua', false]]);
  assert.deepStrictEqual(result.kq[0].cl, ['13_2']);
  assert.strictEqual(res26.a, A.KET_QUA_U);
  assert.strictEqual(res26.xm, 'Xuông');
  assert.strictEqual(me.cc, before.me + 10 * stake + 7000);
  assert.strictEqual(h.world.accounts.get(b).cc, before.b - 5 * stake);
  assert.strictEqual(Number(t.rules.pv), 0);
  const money = h.pushesTo(me.uid, 'money changed');
  assert.strictEqual(money.length, 1);
  // The next hand 15 s later, the winner first.
  h.advance(15000 - 1);
  assert.strictEqual(t.dealer.phase, 'ended');
  h.advance(1);
  assert.strictEqual(t.dealer.phase, 'waiting');
  const changed = h.pushesTo(me.uid, 'match changed')[0];
  assert.strictEqual(changed.m.winid, me.uid);
  assert.strictEqual(changed.m.s, 0);
  assert.ok(c);
});

test('the normal end after the last fourth-turn discard: ranks by points, Móm last, each pays the first', () => {
  const h = new Harness();
  const { t, me, b, c } = setup(h, {
    turn: { uid: 'C', a: A.DANH },
    hands: { ME: '02_2 03_3', B: '08_1 12_2', C: '04_4 06_3 07_1 09_2 10_2 11_2 12_3 13_3 13_4' },
    melds: { ME: ['01_1 02_1 03_1'.split(' '), '05_2 05_3 05_4'.split(' ')], B: ['04_1 04_2 04_3'.split(' ')] },
    discards: { ME: 4, B: 4, C: 3 },
  });
  const stake = t.rules.cc;
  const coins = () => [me.uid, b, c].map((u) => h.world.accounts.get(u).cc);
  const before = coins();
  h.clear();
  play.act(h.world, c, 'match action', { a: A.DANH, i: '13_4' });
  const [discard, result] = h.actionsTo(me.uid);
  assert.deepStrictEqual([discard.a, 'next' in discard], [A.DANH, false], 'no turn follows the last discard');
  assert.strictEqual(result.a, A.XUONG);
  assert.deepStrictEqual(result.kq.map((k) => [k.aid, k.kqt, k.p, k.w]), [[me.uid, 'Nhất', 5, true], [b, 'Nhì', 20, false], [c, 'Móm', 200, false]]);
  assert.deepStrictEqual(result.kq[0].cl, ['02_2', '03_3']);
  assert.deepStrictEqual(coins(), [before[0] + 5 * stake, before[1] - stake, before[2] - 4 * stake]);
  assert.strictEqual(view.currentAction(t.dealer, me.uid).m, `${me.dname} về Nhất`);
});

test('the server\'s clocks: the app\'s seconds and 3 s more, then the server moves', () => {
  const cases = [
    // awaited, server waits, what the server did
    [{ a: A.DANH }, 15000 + GRACE_MS, (h, t, me) => assert.strictEqual(t.dealer.hand.piles.get(me.uid).slice(-1)[0].card_id, '13_2')],
    [{ a: A.MO }, 15000 + GRACE_MS, (h, t, me) => assert.strictEqual(t.dealer.hand.hands.get(me.uid).length, 11)],
    [{ a: A.HA_DOVO }, 20000 + GRACE_MS, (h, t, me) => assert.deepStrictEqual(t.dealer.hand.melds.get(me.uid).length, 3)],
  ];
  for (const [turn, wait, then] of cases) {
    const h = new Harness();
    const { t, me } = setup(h, { turn: Object.assign({ uid: 'ME' }, turn), discards: { ME: turn.a === A.HA_DOVO ? 3 : 1 } });
    const snap = t.snapshot(h.world.accounts, me.uid, false);
    assert.strictEqual(snap.ca.time, wait - GRACE_MS, 'the app counts without the grace');
    h.advance(wait - 1);
    assert.strictEqual(t.dealer.turn.a, turn.a, 'still awaited');
    h.advance(1);
    then(h, t, me);
  }
});

test('takes pay the discarder\'s stakes into the pot, to the taker or nowhere; four in the fourth turn', () => {
  const cases = [
    [{ bamt: 0, ps: 0 }, 0, 'pot', 1],
    [{ bamt: 1, ps: 0 }, 0, 'taker', 1],
    [{ bamt: 0, ps: 1 }, 0, 'taker', 1],
    [{ bamt: 2, ps: 0 }, 0, null, 0],
    [{ bamt: 1, ps: 1 }, 3, 'taker', 4],
  ];
  for (const [rules, discards, to, stakes] of cases) {
    const h = new Harness();
    const { t, me, c } = setup(h, {
      turn: { uid: 'ME', a: A.MO },
      piles: { C: '13_1' },
      hands: {
        ME: '01_1 02_1 03_1 05_2 05_3 05_4 09_1 13_2 13_3',
        B: '04_1 04_2 04_3 06_1 07_2 08_3 12_1 12_2 11_1',
        C: '06_2 06_3 07_1 08_1 09_2 10_2 11_2 12_3 13_4',
      },
      discards: { ME: discards, B: discards + 1, C: discards + 1 },
    });
    Object.assign(t.rules, rules);
    const stake = t.rules.cc;
    const from = h.world.accounts.get(c).cc;
    const mine = me.cc;
    const pot = Number(t.rules.pv);
    h.move(me, { a: A.AN });
    assert.ok(t.dealer.hand.taken.get(me.uid).includes('13_1'), JSON.stringify(rules));
    assert.strictEqual(h.world.accounts.get(c).cc, from - stakes * stake);
    assert.strictEqual(me.cc, mine + (to === 'taker' ? stakes * stake : 0));
    assert.strictEqual(Number(t.rules.pv), pot + (to === 'pot' ? stakes * stake : 0));
  }
});

test('leaving mid-hand: 31 to the others, the seat played at once to the end; a stand-up goes with the hand\'s end', () => {
  const h = new Harness();
  const t = h.table(FULL);
  const me = h.human('me');
  const friend = h.human('friend');
  t.dealer.nextDeck = { seed: 5 };
  h.send(me, 'join table', { id: FULL });
  assert.ok(h.runUntil(t, [me], () => t.dealer.phase === 'running'));
  h.send(friend, 'join table', { id: FULL });
  assert.ok(t.spectators.has(friend.uid));
  // The stand-up, granted, cancelled, granted again.
  const standUp = (isOut) => h.send(me, 'match event', { type: 1, params: { tid: FULL, isOut, lox: null } }).reply.data;
  assert.strictEqual(standUp(true).s, true);
  assert.strictEqual(standUp(false).s, true);
  assert.strictEqual(standUp(true).s, true);
  assert.strictEqual(standUp('yes').s, false);
  assert.ok(h.runUntil(t, [me], () => t.dealer.phase === 'ended'));
  h.advance(5000);
  assert.deepStrictEqual(h.pushesTo(me.uid, 'table get out'), [{ type: 2 }]);
  assert.ok(!t.isAt(me.uid));
  assert.strictEqual(h.world.accounts.get(me.uid).place.room_id, t.roomId);

  // The friend sits for the next hand, then leaves in the middle of it.
  t.dealer.nextDeck = { seed: 5 };
  h.send(friend, 'join table', { id: FULL });
  assert.ok(t.isSeated(friend.uid));
  assert.ok(h.runUntil(t, [friend], () => t.dealer.phase === 'running'));
  const watcher = h.human('watcher');
  h.send(watcher, 'join table', { id: FULL });
  h.clear();
  h.send(friend, 'left table', { id: FULL });
  assert.deepStrictEqual(h.actionsTo(watcher.uid).filter((b) => b.a === A.TEMP_LEFT).map((b) => [b.uid, b.s]), [[friend.uid, 1]]);
  const snap = t.snapshot(h.world.accounts, watcher.uid, false);
  const info = snap.m.opsinfo.find((p) => p.id === friend.uid);
  assert.deepStrictEqual([info.status, info.status_roi_ban], [1, 5]);
  // Played with no delay: whenever the turn comes to the seat, it moves at once.
  for (let ms = 0; ms < 600000 && t.dealer.phase !== 'ended'; ms += 100) {
    h.advance(100);
    if (t.dealer.phase === 'running') assert.notStrictEqual(t.dealer.turn.uid, friend.uid);
  }
  assert.strictEqual(t.dealer.phase, 'ended');
  assert.ok(h.actionsTo(friend.uid).length === 0, 'nothing more to one who left');
  h.advance(15000);
  assert.ok(!t.players().includes(friend.uid));
});

test('a player whose link is gone: 31 to the others, the clock plays, 33 on the way back; gone at the end, off the seat', () => {
  const h = new Harness();
  const t = h.table(FULL);
  const me = h.human('me');
  const watcher = h.human('watcher');
  t.dealer.nextDeck = { seed: 5 };
  h.send(me, 'join table', { id: FULL });
  h.send(watcher, 'join table', { id: FULL });
  assert.ok(h.runUntil(t, [me], () => t.dealer.phase === 'running'));
  const drop = () => {
    h.world.links.delete(me.link.key);
    play.linkClosed(h.world, me.uid);
  };
  h.clear();
  drop();
  assert.deepStrictEqual(h.actionsTo(watcher.uid).map((b) => [b.a, b.uid, b.s]), [[A.TEMP_LEFT, me.uid, 0]]);
  h.world.links.set(me.link.key, me.link);
  play.reconnected(h.world, me.uid, t);
  assert.deepStrictEqual(h.actionsTo(watcher.uid).slice(-1).map((b) => [b.a, b.uid, b.s]), [[A.VAO_LAI, me.uid, 0]]);
  drop();
  // Nobody plays for the absent player but the server's clock.
  assert.ok(h.runUntil(t, [], () => t.dealer.phase === 'ended'));
  assert.ok(h.runUntil(t, [], () => t.dealer.phase === 'waiting'));
  assert.ok(!t.players().includes(me.uid));
  assert.deepStrictEqual(h.world.accounts.get(me.uid).place, { room_id: t.roomId });
});

test('the host\'s tools between hands: seat draw with more than two, split pot with a pot', () => {
  const h = new Harness();
  const t = h.table(FULL);
  const me = h.human('me');
  h.send(me, 'join table', { id: FULL });
  t.dealer.bots.mode = 'pause';
  // Not the host: nothing.
  h.move(me, { a: A.BOC_CHO, lox: FULL });
  assert.strictEqual(h.pushesTo(me.uid, 'table event').length, 0);
  t.hostId = me.uid;
  h.clear();
  h.move(me, { a: A.BOC_CHO, lox: FULL });
  const drawn = h.pushesTo(me.uid, 'table event')[0];
  assert.strictEqual(drawn.type, 2);
  assert.strictEqual(drawn.obj.cards.length, 4);
  const order = drawn.obj.cards.slice().sort((x, y) => C.byRank(y.card_id, x.card_id)).map((x) => x.account_id);
  assert.deepStrictEqual(t.players(), order);
  assert.deepStrictEqual(h.pushesTo(me.uid, 'table')[0].m.ops, order);

  assert.deepStrictEqual(h.send(me, 'table event', { type: 14, params: { tid: FULL }, lox: FULL }).reply, { data: { s: false } });
  t.rules.pv = 1001;
  const coins = t.players().map((u) => h.world.accounts.get(u).cc);
  h.clear();
  assert.deepStrictEqual(h.send(me, 'table event', { type: 14, params: { tid: FULL }, lox: FULL }).reply, { data: { s: true } });
  assert.strictEqual(Number(t.rules.pv), 0);
  const after = t.players().map((u) => h.world.accounts.get(u).cc);
  assert.strictEqual(after.reduce((x, y) => x + y, 0) - coins.reduce((x, y) => x + y, 0), 1001);
  assert.ok(h.pushesTo(me.uid, 'money changed')[0].some((e) => e.id === '0' && e.v === 0));
});

test('bots: paused bots move only by the server\'s clock or a step; the think delay', () => {
  const h = new Harness();
  const { t, b } = setup(h, { turn: { uid: 'B', a: A.DANH } });
  h.advance(10000);
  assert.strictEqual(t.dealer.turn.uid, b, 'paused');
  assert.strictEqual(t.dealer.stepBot(), b);
  const turn = () => `${t.dealer.turn.uid} ${t.dealer.turn.a}`;
  const next = turn();
  assert.notStrictEqual(next, `${b} ${A.DANH}`);
  t.dealer.bots = { mode: 'play', delayMs: 700 };
  t.dealer.settle();
  h.advance(699);
  assert.strictEqual(turn(), next);
  h.advance(1);
  assert.notStrictEqual(turn(), next);
});
