'use strict';
// The dice side-game: its clock, the checks of a bet, settlement and the
// history, on a world of its own; then its route, hello entry and control
// orders on a started sandbox.

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { Dice, settleParts, TEXT, REQUEST } = require('../lib/dice');
const { PomeloClient, httpJson } = require('../tools/pomelo-client');

const DICE_ROUTE = 'minigame.minigameHandler.taixiuGame';

// Accounts, links and every push, as the world keeps them.
function makeWorld() {
  const w = { accounts: new Map(), links: new Map(), pushes: [] };
  w.pushMany = (links, items) => {
    for (const l of links) for (const it of items) w.pushes.push({ link: l.key, route: it.route, body: it.body });
    return Promise.resolve(links.length);
  };
  w.player = (uid, cc, linkKey = `c1/${uid}`) => {
    const a = { uid, username: uid, dname: uid.toUpperCase(), cc };
    w.accounts.set(uid, a);
    const l = { key: linkKey, uid };
    w.links.set(linkKey, l);
    return { a, l };
  };
  w.take = (filter = () => true) => {
    const out = w.pushes.filter(filter);
    w.pushes = w.pushes.filter((p) => !filter(p));
    return out;
  };
  return w;
}

// A dice game whose clock only moves when told, with given faces.
function makeDice(w, faces = [[1, 2, 3]]) {
  let i = 0;
  const rolls = faces.flat();
  const dice = new Dice(w, { now: () => Date.UTC(2024, 2, 5, 14, 7), roll: () => rolls[i++ % rolls.length] });
  dice.configure({ paused: true });
  return dice;
}

const open = (dice, p) => dice.request(p.a, p.l, { type: REQUEST.OPEN, args: {} });
const bet = (dice, p, args) => dice.request(p.a, p.l, { type: REQUEST.BET, args });
const toBetting = (dice) => {
  while (dice.round.phase !== 2) dice.advance();
};

test('the clock: rolling, betting, result, a new round; rs counts down; watchers hear each phase change', () => {
  const w = makeWorld();
  const dice = makeDice(w);
  dice.configure({ rolling: 2, betting: 3, result: 2 });
  const me = w.player('u1', 1000);
  const r = open(dice, me);
  assert.deepStrictEqual(r.reply, { data: { s: true } });
  assert.strictEqual(r.pushes[0].route, 'wh');
  assert.strictEqual(r.pushes[0].body.s, 1);
  const firstId = dice.round.id;
  // The first round began before the new lengths: five seconds of rolling.
  for (let s = 4; s >= 1; s--) {
    dice.tick();
    assert.strictEqual(dice.round.rs, s);
  }
  assert.deepStrictEqual(w.take(), []);
  dice.tick();
  const seen = [];
  for (let s = 0; s < 3 + 2 + 2; s++) {
    const p = w.take();
    for (const x of p) seen.push([x.route, x.body.s, x.body.rs, x.body.id]);
    dice.tick();
  }
  assert.deepStrictEqual(seen.map((x) => x.slice(0, 3)), [['wha', 2, 3], ['wha', 3, 2], ['wha', 1, 2]]);
  assert.strictEqual(seen[0][3], firstId);
  assert.strictEqual(seen[1][3], firstId);
  assert.notStrictEqual(seen[2][3], firstId);
  // The result carries the faces and the watcher's own recent results.
  dice.advance();
  dice.advance();
  const result = w.take()[1].body;
  assert.deepStrictEqual(result.d, [1, 2, 3]);
  assert.deepStrictEqual(result.rsl, [{ rl: 1, wl: 0 }, { rl: 1, wl: 0 }]);
  // CLOSE, or a closed link, ends watching.
  dice.request(me.a, me.l, { type: REQUEST.CLOSE, args: {} });
  dice.advance();
  assert.deepStrictEqual(w.take(), []);
  const other = w.player('u2', 10, 'c2/x');
  open(dice, other);
  dice.linkClosed('c2/x');
  dice.advance();
  assert.deepStrictEqual(w.take(), []);
});

test('a bet is refused unless watching, in betting time, on one side, a positive whole number within the Bảo', () => {
  const w = makeWorld();
  const dice = makeDice(w);
  const me = w.player('u1', 5000);
  const stranger = w.player('u9', 5000);
  open(dice, me);
  const cases = [
    ['not watching', stranger, { l: 100 }, TEXT.notWatching, 'rolling'],
    ['rolling', me, { l: 100 }, TEXT.notBetting, 'rolling'],
    ['result', me, { l: 100 }, TEXT.notBetting, 'result'],
    ['both sides', me, { l: 100, h: 100 }, TEXT.side],
    ['no side', me, {}, TEXT.side],
    ['zero', me, { l: 0 }, TEXT.amount],
    ['negative', me, { h: -5 }, TEXT.amount],
    ['a fraction', me, { l: 1.5 }, TEXT.amount],
    ['a text', me, { l: '100' }, TEXT.amount],
    ['too large', me, { l: 2 ** 60 }, TEXT.amount],
    ['more than the Bảo', me, { h: 5001 }, TEXT.notEnough],
  ];
  for (const [what, who, args, msg, phase] of cases) {
    const want = phase === 'rolling' ? 1 : phase === 'result' ? 3 : 2;
    while (dice.round.phase !== want) dice.advance();
    w.take();
    const r = bet(dice, who, args);
    assert.deepStrictEqual(r.reply, { data: { s: false, msg } }, what);
    assert.strictEqual(r.pushes, undefined, what);
    assert.strictEqual(who.a.cc, 5000, what);
    assert.strictEqual(dice.round.ida, 0, what);
    assert.deepStrictEqual(w.take(), [], what);
  }
  const r = bet(dice, me, { h: 5000 });
  assert.deepStrictEqual(r.reply, { data: { s: true } });
  assert.strictEqual(me.a.cc, 0);
});

test('an accepted bet: the reply, then "whc" and the new Bảo to the bettor; "whc" and a floating line to the others', () => {
  const w = makeWorld();
  const dice = makeDice(w);
  const me = w.player('u1', 5000);
  const other = w.player('u2', 5000);
  const second = { a: me.a, l: { key: 'c2/u1b', uid: 'u1' } };
  w.links.set(second.l.key, second.l);
  open(dice, me);
  open(dice, other);
  toBetting(dice);
  dice.tick();
  w.take();
  const r = bet(dice, me, { l: 1200 });
  assert.deepStrictEqual(r.reply, { data: { s: true } });
  const changed = { s: 2, id: dice.round.id, ida: 1, rs: dice.round.rs, l: { am: 1200, jc: 1 }, h: { am: 0, jc: 0 } };
  assert.deepStrictEqual(r.pushes, [{ route: 'whc', body: changed }, { route: 'Z', body: [{ id: 'u1', v: 3800 }] }]);
  assert.deepStrictEqual(w.take(), [
    { link: 'c1/u2', route: 'whc', body: changed },
    { link: 'c1/u2', route: 'whm', body: { t: 3, data: { m: 'U1 +1.200', ih: 0 } } },
    { link: 'c2/u1b', route: 'Z', body: [{ id: 'u1', v: 3800 }] },
  ]);
  // A second bet of the same player on the same side counts once in jc.
  bet(dice, me, { l: 300 });
  const r2 = bet(dice, other, { h: 700 });
  assert.deepStrictEqual(r2.pushes[0].body.l, { am: 1500, jc: 1 });
  assert.deepStrictEqual(r2.pushes[0].body.h, { am: 700, jc: 1 });
  assert.strictEqual(r2.pushes[0].body.ida, 3);
  assert.deepStrictEqual(w.take((p) => p.link === 'c1/u1').map((p) => [p.route, p.body.t]), [['whc', undefined], ['whm', 3]]);
  // The full state tells each player their own stakes.
  const state = open(dice, other).pushes[0].body;
  assert.deepStrictEqual([state.l.ma, state.h.ma, state.ida], [0, 700, 3]);
});

test('settlement: the larger side gets its excess back pro rata, winners 1.9 times the matched stake, one side alone gets the stake back', () => {
  const bets = (o) => new Map(Object.entries(o).map(([uid, b]) => [uid, Object.assign({ l: 0, h: 0 }, b)]));
  const cases = [
    ['balanced, low wins', { A: { l: 1000 }, B: { h: 1000 } }, 'l',
      { A: { l: { c: 1000, w: 1900, r: 0, wl: 0 }, net: 900 }, B: { h: { c: 1000, w: 0, r: 0, wl: 0 }, net: -1000 } }],
    ['low larger, high wins', { A: { l: 3000 }, B: { h: 1000 } }, 'h',
      { A: { l: { c: 3000, w: 0, r: 2000, wl: 0 }, net: -1000 }, B: { h: { c: 1000, w: 1900, r: 0, wl: 0 }, net: 900 } }],
    ['two on the larger side share its excess', { A: { l: 2000 }, C: { l: 1000 }, B: { h: 1500 } }, 'l',
      {
        A: { l: { c: 2000, w: 1900, r: 1000, wl: 0 }, net: 900 },
        C: { l: { c: 1000, w: 950, r: 500, wl: 0 }, net: 450 },
        B: { h: { c: 1500, w: 0, r: 0, wl: 0 }, net: -1500 },
      }],
    ['one side only', { A: { l: 500 }, C: { l: 700 } }, 'h',
      { A: { l: { c: 500, w: 0, r: 500, wl: 1 }, net: 0 }, C: { l: { c: 700, w: 0, r: 700, wl: 1 }, net: 0 } }],
    ['a player on both sides', { A: { l: 1000, h: 1000 }, B: { h: 1000 } }, 'l',
      { A: { l: { c: 1000, w: 1900, r: 0, wl: 0 }, h: { c: 1000, w: 0, r: 500, wl: 0 }, net: 400 }, B: { h: { c: 1000, w: 0, r: 500, wl: 0 }, net: -500 } }],
    ['whole Bảo only', { A: { l: 3 }, B: { h: 1 } }, 'l', { A: { l: { c: 3, w: 1, r: 2, wl: 0 }, net: 0 }, B: { h: { c: 1, w: 0, r: 0, wl: 0 }, net: -1 } }],
  ];
  for (const [what, staked, winner, want] of cases) {
    const parts = settleParts(bets(staked), winner);
    for (const [uid, p] of Object.entries(want)) {
      const got = parts.get(uid);
      assert.deepStrictEqual(got.l, p.l, `${what}: ${uid} low`);
      assert.deepStrictEqual(got.h, p.h, `${what}: ${uid} high`);
      assert.strictEqual(got.net, p.net, `${what}: ${uid} net`);
    }
  }
});

test('the result: sums to 10 are low; Bảo credited, the win message to winners, each one\'s own results and history', () => {
  const w = makeWorld();
  const dice = makeDice(w, [[4, 3, 3], [5, 3, 3], [6, 6, 6]]);
  const a = w.player('a', 10000);
  const b = w.player('b', 10000);
  open(dice, a);
  open(dice, b);
  // What each link heard at the result, in order.
  const round = (stakes) => {
    toBetting(dice);
    for (const [p, args] of stakes) assert.ok(bet(dice, p, args).reply.data.s);
    w.take();
    dice.advance();
    const heard = {};
    for (const p of w.take()) (heard[p.link] = heard[p.link] || []).push(p);
    return heard;
  };
  // 4 + 3 + 3 = 10: low.
  const first = round([[a, { l: 2000 }], [b, { h: 1000 }]]);
  assert.deepStrictEqual(first['c1/a'].map((p) => p.route), ['wha', 'Z', 'whm']);
  assert.deepStrictEqual(first['c1/b'].map((p) => p.route), ['wha']);
  assert.deepStrictEqual(first['c1/a'][0].body.d, [4, 3, 3]);
  assert.deepStrictEqual(first['c1/a'][0].body.rsl, [{ rl: 1, wl: 1 }]);
  assert.deepStrictEqual(first['c1/b'][0].body.rsl, [{ rl: 1, wl: 2 }]);
  assert.deepStrictEqual(first['c1/a'][1].body, [{ id: 'a', v: 8000 + 1000 + 1900 }]);
  assert.deepStrictEqual(first['c1/a'][2].body, { t: 2, data: ['win', '1.900'] });
  assert.strictEqual(b.a.cc, 9000);
  // 5 + 3 + 3 = 11: high; a staked on one side alone gets the stake back.
  const second = round([[a, { h: 500 }]]);
  assert.deepStrictEqual(second['c1/a'].map((p) => p.route), ['wha', 'Z']);
  assert.deepStrictEqual(second['c1/b'].map((p) => p.route), ['wha']);
  assert.deepStrictEqual(second['c1/a'][0].body.rsl, [{ rl: 1, wl: 1 }, { rl: 2, wl: 0 }]);
  assert.strictEqual(a.a.cc, 10900);
  round([]);
  // The history: the staked rounds only, oldest first, as JSON texts.
  const hba = dice.request(a.a, a.l, { type: REQUEST.HISTORY, args: {} }).reply.data.hba.map((t) => JSON.parse(t));
  for (const e of hba) {
    assert.match(e.ti, /^\d\d\/\d\d \d\d:\d\d$/);
    delete e.ti;
  }
  assert.deepStrictEqual(hba, [
    { kqt: '4-3-3', kqn: 10, l: { c: 2000, w: 1900, r: 1000, wl: 0 } },
    { kqt: '5-3-3', kqn: 11, h: { c: 500, w: 0, r: 500, wl: 1 } },
  ]);
  assert.deepStrictEqual(dice.request(b.a, b.l, { type: REQUEST.HISTORY, args: {} }).reply.data.hba.length, 1);
});

test('recent results keep the last 30 and the history the last 20 staked rounds, oldest first', () => {
  const w = makeWorld();
  const dice = makeDice(w, [[1, 1, 1]]);
  const a = w.player('a', 1e9);
  const b = w.player('b', 1e9);
  open(dice, a);
  open(dice, b);
  for (let i = 1; i <= 35; i++) {
    toBetting(dice);
    bet(dice, a, { l: i });
    bet(dice, b, { h: i });
    dice.advance();
  }
  const rsl = dice.stateOf('a').rsl;
  assert.strictEqual(rsl.length, 30);
  const hba = dice.historyOf('a').map((t) => JSON.parse(t));
  assert.deepStrictEqual(hba.map((e) => e.l.c), Array.from({ length: 20 }, (_, i) => 16 + i));
});

test('control: lengths, pause, next faces and switching off are checked before anything changes', () => {
  const w = makeWorld();
  const dice = makeDice(w);
  const bad = [{ betting: 0 }, { rolling: 1.5 }, { result: 4000 }, { paused: 'yes' }, { faces: [1, 2] },
    { faces: [0, 2, 3] }, { faces: [1, 2, 7] }, { off: 1 }, { off: '' }, { betting: 5, faces: 'x' }];
  for (const b of bad) assert.throws(() => dice.configure(b), Error, JSON.stringify(b));
  assert.deepStrictEqual(dice.lengths, { rolling: 5, betting: 25, result: 8 });
  for (const b of [{ seconds: 0 }, { seconds: 1.5 }, { phases: 0 }, { phases: 31 }]) {
    assert.throws(() => dice.step(b), Error, JSON.stringify(b));
  }
  dice.configure({ faces: [6, 5, 4] });
  toBetting(dice);
  dice.advance();
  assert.deepStrictEqual(dice.round.d, [6, 5, 4]);
  assert.strictEqual(dice.state().faces, null);
  // Switched off, the game refuses to open.
  const me = w.player('u1', 10);
  dice.configure({ off: true });
  assert.deepStrictEqual(open(dice, me).reply, { data: { s: false, off: 1, msg: TEXT.off } });
  dice.configure({ off: 'Bảo trì đến 15 giờ' });
  assert.strictEqual(open(dice, me).reply.data.msg, 'Bảo trì đến 15 giờ');
  dice.configure({ off: false });
  assert.strictEqual(open(dice, me).reply.data.s, true);
  assert.deepStrictEqual(dice.request(me.a, me.l, { type: 9 }).reply, { data: { s: false, msg: TEXT.unknown } });
});

test('on the sandbox: the hello entry, OPEN and its "wh", bets through the route, control orders and state', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'keldora-dice-test-'));
  const addrFile = path.join(dir, 'addresses.json');
  const sandbox = path.resolve(__dirname, '..');
  const A = JSON.parse(execFileSync(path.join(sandbox, 'start.sh'), ['--daemon', '--addr-file', addrFile]).toString());
  const c = new PomeloClient();
  t.after(() => {
    c.close();
    execFileSync(path.join(sandbox, 'stop.sh'), ['--addr-file', addrFile]);
    fs.rmSync(dir, { recursive: true, force: true });
  });
  const control = (method, p, body) => httpJson(method, A.control.url + p, body);
  const paused = await control('POST', '/control/dice', { paused: true, betting: 40 });
  assert.strictEqual(paused.status, 200);
  // Into a rolling phase, whichever phase the clock had reached.
  const phase = paused.json.dice.phase;
  if (phase !== 1) await control('POST', '/control/dice/step', { phases: 4 - phase });

  const hello = await httpJson('GET', A.hello.url);
  const cfg = hello.json.config.minigames.white_hand;
  assert.strictEqual(cfg.show, true);
  assert.deepStrictEqual(cfg.bet_ranges.map((b) => b.value), [1000, 10000, 50000, 100000, 'x2', 'all']);
  assert.ok(cfg.templates.help && cfg.templates.win && cfg.max_view_session > 0);
  await control('POST', '/control/options', { white_hand_show: false });
  assert.strictEqual((await httpJson('GET', A.hello.url)).json.config.minigames.white_hand.show, false);

  const rec = (await control('POST', '/control/signin', { username: 'tester' })).json;
  await c.connect('127.0.0.1', A.connectors[0].port);
  await c.request('connector.entryHandler.handshake', { uid: rec._id, access_token: rec.access_token });
  await c.nextPush('J');
  assert.deepStrictEqual(await c.request(DICE_ROUTE, { type: 2, args: {} }), { data: { s: true } });
  const wh = await c.nextPush('wh');
  assert.strictEqual(wh.s, 1);
  assert.deepStrictEqual(wh.l, { am: 0, jc: 0, ma: 0 });
  const step = await control('POST', '/control/dice/step', {});
  assert.strictEqual(step.json.dice.phase, 2);
  assert.strictEqual((await c.nextPush('wha')).rs, 40);
  assert.deepStrictEqual(await c.request(DICE_ROUTE, { type: 4, args: { h: 2500 } }), { data: { s: true } });
  assert.strictEqual((await c.nextPush('whc')).h.am, 2500);
  assert.deepStrictEqual(await c.nextPush('Z'), [{ id: rec._id, v: 1500000 - 2500 }]);
  const state = (await control('GET', '/control/state')).json.dice;
  assert.deepStrictEqual([state.phase, state.ida, state.h, state.watchers.length], [2, 1, { am: 2500, jc: 1 }, 1]);
  assert.strictEqual((await control('POST', '/control/dice/step', { seconds: 3 })).json.dice.rs, 37);
  assert.strictEqual((await control('POST', '/control/dice', { faces: [9, 9, 9] })).status, 400);
  assert.strictEqual((await control('POST', '/control/dice/step', { phases: 'x' })).status, 400);
  // A closed link ends watching.
  c.close();
  await c.closed();
  for (let i = 0; i < 50 && (await control('GET', '/control/state')).json.dice.watchers.length; i++) {
    await new Promise((r) => setTimeout(r, 20));
  }
  assert.deepStrictEqual((await control('GET', '/control/state')).json.dice.watchers, []);
});
