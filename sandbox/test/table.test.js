'use strict';
// Table play through the real server, as the app meets it over its link
// (tools/pomelo-client.js): refusals, the server's clocks, leaving and coming
// back, shaped streams, history, resynchronisation and a snapshot of every
// phase for a player and a spectator. The dealer's clock is the manual one.

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { PomeloClient, httpJson } = require('../tools/pomelo-client');

const SANDBOX = path.resolve(__dirname, '..');
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'keldora-table-test-'));
const addrFile = path.join(dir, 'addresses.json');
const TABLE = '6b656c646f72613001010104'; // three bots, waiting
let A;
const clients = [];

const control = async (method, p, body) => {
  const r = await httpJson(method, A.control.url + p, body);
  return r;
};
const ok = async (method, p, body) => {
  const r = await control(method, p, body);
  assert.strictEqual(r.status, 200, `${method} ${p}: ${r.text}`);
  return r.json;
};
const truth = () => ok('GET', `/control/tables/${TABLE}`);
const advance = (ms) => ok('POST', '/control/clock', { advanceMs: ms });

let accountSeq = 0;
async function player(extra = null) {
  const rec = await ok('POST', '/control/accounts', { username: `p${++accountSeq}`, password: 'x', cc: 1000000 });
  const c = new PomeloClient();
  clients.push(c);
  await c.connect('127.0.0.1', A.connectors[0].port);
  await c.request('connector.entryHandler.handshake', { uid: rec._id, uname: rec.username, access_token: rec.access_token, extra, deviceId: 'd' });
  assert.strictEqual((await c.nextPush('J')).status, 0);
  c.uid = rec._id;
  c.rec = rec;
  return c;
}

async function join(c, id = TABLE) {
  assert.strictEqual((await c.request('G', { id })).s, 1);
  return c.nextPush('F');
}

// Match actions in the order they came, waiting for n of them.
async function actions(c, n) {
  const out = [];
  for (let i = 0; i < n; i++) out.push(await c.nextPush('R'));
  return out;
}

// Nothing more on the route for a while.
async function quiet(c, route, ms = 300) {
  await new Promise((r) => setTimeout(r, ms));
  assert.deepStrictEqual(c.pushes.filter((p) => p.route === route).map((p) => p.body), []);
}

const cards = (text) => text.split(' ');
// The 52 cards suit by suit.
const order52 = () => {
  const out = [];
  for (let s = 1; s <= 4; s++) for (let r = 1; r <= 13; r++) out.push(`${String(r).padStart(2, '0')}_${s}`);
  return out;
};

// A running hand set up by the control: the player c and two bots; "ME" names c.
async function running(c, extra) {
  const t = await truth();
  const [b, cc] = t.seats.filter((u) => u && u !== c.uid);
  const names = { ME: c.uid, B: b, C: cc };
  const resolve = (v) => {
    if (typeof v === 'string') return names[v] || v;
    if (Array.isArray(v)) return v.map(resolve);
    if (v && typeof v === 'object') return Object.fromEntries(Object.entries(v).map(([k, x]) => [names[k] || k, resolve(x)]));
    return v;
  };
  const body = resolve(Object.assign({
    seats: ['ME', 'B', 'C'],
    hands: {
      ME: cards('01_1 02_1 03_1 05_2 05_3 05_4 09_1 10_1 11_1 13_2'),
      B: cards('04_1 04_2 04_3 06_1 07_2 08_3 12_1 12_2 13_1'),
      C: cards('06_2 06_3 07_1 08_1 09_2 10_2 11_2 12_3 13_3'),
    },
    turn: { uid: 'ME', a: 11 },
    discards: { ME: 1 },
  }, extra || {}));
  await ok('POST', `/control/tables/${TABLE}/bots`, { mode: 'pause' });
  await ok('PUT', `/control/tables/${TABLE}/state`, body);
  // The new hand's table; what came before it is of no interest.
  let snap;
  do snap = await c.nextPush('F'); while (snap.m.s !== 5);
  c.pushes = c.pushes.filter((p) => p.route !== 'R');
  return { b, cc, snap };
}

test.before(() => {
  A = JSON.parse(execFileSync(path.join(SANDBOX, 'start.sh'), ['--daemon', '--addr-file', addrFile]).toString());
});

test.after(() => {
  for (const c of clients) c.close();
  execFileSync(path.join(SANDBOX, 'stop.sh'), ['--addr-file', addrFile]);
  fs.rmSync(dir, { recursive: true, force: true });
});

test.beforeEach(async () => {
  for (const c of clients.splice(0)) c.close();
  await ok('POST', '/control/reset', {});
  await ok('POST', '/control/clock', { manual: true });
});

test('refusals: the move stays awaited; untrusted bodies are refused and logged, the server stays up', async () => {
  const me = await player();
  await join(me);
  await running(me, { taken: { ME: ['05_2'] } });
  const turnOf = async () => { const t = await truth(); return `${t.turn.uid} ${t.turn.a}`; };
  const awaited = await turnOf();
  const cases = [
    // body, the refusal
    [{ a: 11, i: '07_4' }, 318], // not in the hand
    [{ a: 11, i: '05_2' }, 318], // taken
    [{ a: 11, i: '05_3' }, 318], // the taken five would lose its meld
    [{ a: 11, i: 42 }, 318], // not a card
  ];
  for (const [body, refusal] of cases) {
    me.notify('R', Object.assign({ bc: 1, r: 5, tour: false, lox: TABLE }, body));
    const [got] = await actions(me, 1);
    assert.deepStrictEqual([got.a, got.uid], [refusal, me.uid], JSON.stringify(body));
    assert.strictEqual(await turnOf(), awaited);
  }
  // Junk of every kind: ignored or refused, logged, and the hand goes on.
  for (const junk of [{}, { a: 'eleven' }, { a: 11.5 }, { a: 999 }, { a: 12 }, { a: 16 }, { a: 301, dsc: 'x' }, { a: 23, m: 1 }, { a: 50 }]) {
    me.notify('R', junk);
  }
  me.notify('R', { a: 11, i: '13_2', bc: 1, r: 1, tour: false, lox: TABLE });
  const [discard] = await actions(me, 1);
  assert.strictEqual(discard.a, 11);
  assert.strictEqual(discard.mc.card_id, '13_2');
  const notes = (await ok('GET', '/control/log?kind=note')).entries.filter((e) => /move (ignored|refused)/.test(e.text));
  assert.ok(notes.length >= 13, JSON.stringify(notes.map((n) => n.why)));
  assert.strictEqual((await control('GET', '/control/state')).status, 200);

  // Lay-downs and sends in the fourth turn: the taken card, melds, sends.
  await running(me, {
    turn: { uid: 'ME', a: 301 }, discards: { ME: 3 }, taken: { ME: ['05_2', '05_3'] },
    hands: {
      ME: cards('01_1 02_1 03_1 05_2 05_3 05_4 05_1 06_2 07_2 13_2'),
      B: cards('04_1 04_2 04_3 06_1 08_2 08_3 12_1 12_2 13_1'),
      C: cards('06_3 06_4 07_1 08_1 09_2 10_2 11_2 12_3 13_3'),
    },
    melds: { B: [cards('09_3 10_3 11_3')] },
  });
  const layDowns = [
    [[], 315], // a pass holding taken cards
    [cards('01_1 02_1'), 315], // not melds
    [cards('01_1 02_1 03_1 05_1 05_4 05_2 05_3'), 315], // two taken cards in one meld
    [cards('01_1 02_1 03_1 05_1 05_2 05_4'), 315], // a taken card left out
    [cards('01_1 02_1 03_1 01_1'), 315], // a card twice
    [new Array(30).fill('01_1'), 315], // a huge list
  ];
  for (const [dsc, refusal] of layDowns) {
    me.notify('R', { a: 301, dsc, bc: 1, r: 2, tour: false, lox: TABLE });
    assert.strictEqual((await actions(me, 1))[0].a, refusal, JSON.stringify(dsc));
  }
  me.notify('R', { a: 301, dsc: cards('01_1 02_1 03_1 05_1 05_3 05_4 05_2 06_2 07_2'), bc: 1, r: 2, tour: false, lox: TABLE });
  const [laid] = await actions(me, 1);
  assert.strictEqual(laid.a, 301);
  assert.deepStrictEqual(laid.dovo.map((m) => m.join(' ')).sort(), ['01_1 02_1 03_1', '05_1 05_3 05_4', '05_2 06_2 07_2']);
  assert.deepStrictEqual(laid.next, { a: 11, id: me.uid }, 'nothing to send: the discard');
});

test('sends and win claims: 316 for a card that fits no meld; 19, 20 and 21', async () => {
  const me = await player();
  await join(me);
  await running(me, {
    turn: { uid: 'ME', a: 312 }, discards: { ME: 3 },
    hands: { ME: cards('08_3 12_4 13_2'), B: cards('04_1 04_2 04_3 06_1 08_2 12_1 12_2 13_1 01_2'), C: cards('06_3 06_4 07_1 08_1 09_2 10_2 11_2 12_3 13_3') },
    melds: { ME: [cards('01_1 02_1 03_1')], B: [cards('09_3 10_3 11_3')] },
  });
  me.notify('R', { a: 312, dsc: ['12_4'], bc: 1, r: 3, tour: false, lox: TABLE });
  assert.strictEqual((await actions(me, 1))[0].a, 316);
  me.notify('R', { a: 312, dsc: ['08_3'], bc: 1, r: 3, tour: false, lox: TABLE });
  const [sent] = await actions(me, 1);
  assert.deepStrictEqual([sent.a, sent.sc, sent.sp], [312, ['08_3'], [cards('08_3 09_3 10_3 11_3')]]);

  // Claims: no win; penalised; a win let pass.
  await running(me, { hands: { ME: cards('01_1 02_1 03_1 05_2 05_3 07_4 09_1 10_1 11_1 13_2'), B: cards('04_1 04_2 04_3 06_1 07_2 08_3 12_1 12_2 13_1'), C: cards('06_2 06_3 07_1 08_1 09_2 10_2 11_2 12_3 13_3') } });
  me.notify('R', { a: 17, tour: false, lox: TABLE });
  assert.strictEqual((await actions(me, 1))[0].a, 19);
  const { b } = await running(me, {});
  await ok('POST', `/control/tables/${TABLE}/penalise`, { uid: me.uid });
  const [penalised] = await actions(me, 1);
  assert.deepStrictEqual([penalised.a, penalised.uid, typeof penalised.m, typeof penalised.am], [18, me.uid, 'string', 'string']);
  me.notify('R', { a: 17, tour: false, lox: TABLE });
  assert.strictEqual((await actions(me, 1))[0].a, 20);
  // The win offered at the draw (by taking 04_1), let pass by drawing.
  await running(me, {
    turn: { uid: 'ME', a: 12 },
    hands: { ME: cards('01_1 02_1 03_1 05_2 05_3 05_4 09_1 10_1 11_1'), B: cards('04_2 04_3 04_4 06_1 07_2 08_3 12_1 12_2 13_1'), C: cards('06_2 06_3 07_1 08_1 09_2 10_2 11_2 12_3 13_4') },
    piles: { C: ['04_1'] },
  });
  const snap = await ok('POST', `/control/tables/${TABLE}/snapshot`, { uid: me.uid });
  assert.deepStrictEqual(snap.table.ca.subInfo, { eat: true, isU: 1, clp: [], sc: [] });
  me.notify('R', { a: 12, bc: 1, tour: false, lox: TABLE });
  const [drew] = await actions(me, 1);
  assert.strictEqual(drew.a, 12);
  me.notify('R', { a: 17, tour: false, lox: TABLE });
  assert.strictEqual((await actions(me, 1))[0].a, 21);
  assert.ok(b);
});

test('the server\'s clocks: with the app\'s seconds and 3 s gone it draws, discards, lays down, sends nothing', async () => {
  const me = await player();
  await join(me);
  await running(me, { turn: { uid: 'ME', a: 12 }, hands: { ME: cards('01_1 02_1 03_1 05_2 05_3 05_4 09_1 10_1 11_1'), B: cards('04_1 04_2 04_3 06_1 07_2 08_3 12_1 12_2 13_1'), C: cards('06_2 06_3 07_1 08_1 09_2 10_2 11_2 12_3 13_3') }, discards: { ME: 3, B: 3, C: 3 } });
  await advance(15000 + 2999);
  await quiet(me, 'R', 100);
  await advance(1);
  const [drew] = await actions(me, 1);
  assert.strictEqual(drew.a, 12);
  assert.strictEqual(drew.next.a, 301);
  assert.ok(drew.clp.length >= 9);
  await advance(23000);
  const [laid] = await actions(me, 1);
  assert.strictEqual(laid.a, 301);
  assert.strictEqual(laid.dovo.length, 3);
  await advance(18000);
  const [discard] = await actions(me, 1);
  assert.strictEqual(discard.a, 11);
  assert.strictEqual(discard.uid, me.uid);
  // The clock-made discard with i "" is the server's pick.
  await running(me, {});
  me.notify('R', { a: 11, i: '', bc: 0, r: 9, tour: false, lox: TABLE });
  assert.strictEqual((await actions(me, 1))[0].mc.card_id, '13_2');
});

test('leaving and coming back: 31 and 33 to the others, the running hand\'s table again', async () => {
  const me = await player();
  const other = await player();
  await join(me);
  await join(other);
  await me.nextPush('F');
  await ok('POST', `/control/tables/${TABLE}/bots`, { mode: 'pause' });
  const t0 = await truth();
  const seats = t0.seats.filter(Boolean);
  const bot = seats.find((u) => u !== me.uid && u !== other.uid);
  await ok('PUT', `/control/tables/${TABLE}/state`, {
    seats: [me.uid, other.uid, bot],
    hands: { [me.uid]: cards('01_1 02_1 03_1 05_2 05_3 05_4 09_1 10_1 11_1 13_2'), [other.uid]: cards('04_1 04_2 04_3 06_1 07_2 08_3 12_1 12_2 13_1'), [bot]: cards('06_2 06_3 07_1 08_1 09_2 10_2 11_2 12_3 13_3') },
    turn: { uid: me.uid, a: 11 }, discards: { [me.uid]: 1 },
  });
  await me.nextPush('F');
  await other.nextPush('F');

  // The link drops: the seat stays, the others hear 31.
  me.close();
  const [away] = await actions(other, 1);
  assert.deepStrictEqual([away.a, away.uid, away.s], [31, me.uid, 0]);
  // The clock plays for the absent player.
  await advance(18000);
  const [played] = await actions(other, 1);
  assert.deepStrictEqual([played.a, played.uid], [11, me.uid]);
  // Back with the remembered table: the running hand, and 33 to the others.
  const again = new PomeloClient();
  clients.push(again);
  await again.connect('127.0.0.1', A.connectors[0].port);
  const rec = await ok('POST', '/control/signin', { username: me.rec.username });
  await again.request('connector.entryHandler.handshake', { uid: me.uid, uname: rec.username, access_token: rec.access_token, extra: { table_id: TABLE, tour: false }, deviceId: 'd' });
  const snap = await again.nextPush('F');
  assert.strictEqual(snap.rt, true);
  assert.strictEqual(snap.m.s, 5);
  assert.strictEqual(snap.m.ida, 1, 'the discard numbered for the absent player too');
  assert.strictEqual(snap.cl.fcl.length, 9);
  assert.strictEqual(snap.ca.naid, other.uid);
  const [back] = await actions(other, 1);
  assert.deepStrictEqual([back.a, back.uid, back.s], [33, me.uid, 0]);

  // Leaving the table for good: 31 with s 1, penalised, and nothing more to the leaver.
  assert.deepStrictEqual(await again.request('H', { id: TABLE }), { al: [] });
  const [left] = await actions(other, 1);
  assert.deepStrictEqual([left.a, left.uid, left.s], [31, me.uid, 1]);
  const info = (await ok('POST', `/control/tables/${TABLE}/snapshot`, { uid: other.uid })).table.m.opsinfo.find((p) => p.id === me.uid);
  assert.deepStrictEqual([info.status, info.status_roi_ban], [1, 5]);
  await quiet(again, 'R');
});

test('shaped streams and history: reordered, repeated and dropped actions; "game history" and the lag check', async () => {
  const me = await player();
  await join(me);
  const { snap } = await running(me, {});
  const mid = snap.m.id;
  assert.strictEqual(snap.m.ida, 0);
  await ok('POST', `/control/tables/${TABLE}/shape`, { uid: me.uid, count: 3, order: [2, 0, 1], duplicate: [0], drop: [1] });
  // Three actions: the discard, then the next player's draw and discard by the clock.
  await ok('POST', '/control/act', { uid: me.uid, event: 'match action', body: { a: 11, i: '13_2', bc: 1, r: 1, tour: false, lox: TABLE } });
  await advance(18000);
  await advance(18000);
  const got = await actions(me, 3);
  assert.deepStrictEqual(got.map((b) => b.ida), [3, 1, 1]);
  assert.deepStrictEqual(got.map((b) => b.a), [11, 11, 11]);

  // History keeps what was dropped; numbers not given yet answer empty; another match, err.
  const history = async (ida, m = mid) => me.request('q', { mid: m, tid: TABLE, ida, tour: false, lox: TABLE });
  assert.deepStrictEqual((await history(2)).data.map((x) => [x.msg.ida, x.msg.a]), [[2, 12]]);
  assert.deepStrictEqual(await history(9), { data: [] });
  assert.ok((await history(1, 'another-match')).err);

  // The lag check: behind, the table again (rt); up to date, nothing.
  me.notify('u', { type: 2, params: { tid: TABLE, mid, ida: 1, tour: false }, lox: TABLE });
  const resent = await me.nextPush('F');
  assert.deepStrictEqual([resent.rt, resent.m.ida], [true, 3]);
  me.notify('u', { type: 2, params: { tid: TABLE, mid, ida: 3, tour: false }, lox: TABLE });
  await quiet(me, 'F');
  // Resync: the table at the recipient's number.
  me.notify('u', { type: 1, params: { tid: TABLE, tour: false }, lox: TABLE });
  assert.strictEqual((await me.nextPush('F')).m.ida, 3);

  // dropHistory takes the dropped action out of the history as well.
  await ok('POST', `/control/tables/${TABLE}/shape`, { uid: me.uid, count: 1, drop: [0], dropHistory: true });
  await advance(18000);
  await quiet(me, 'R');
  assert.deepStrictEqual(await history(4), { data: [] });
});

test('a snapshot of every phase for a player and a spectator', async () => {
  const me = await player();
  const watcher = await player();
  await join(me);
  const snaps = async () => [
    (await ok('POST', `/control/tables/${TABLE}/snapshot`, { uid: me.uid })).table,
    (await ok('POST', `/control/tables/${TABLE}/snapshot`, { uid: watcher.uid })).table,
  ];
  // Waiting: four seated, nothing dealt.
  await join(watcher);
  let [mine, theirs] = await snaps();
  for (const s of [mine, theirs]) {
    assert.strictEqual(s.m.s, 0);
    assert.strictEqual(s.m.status, 0);
    assert.strictEqual(s.m.ops.length, 4);
    assert.ok(!('acl' in s) && !('ca' in s) && !('cl' in s));
  }
  assert.ok(!theirs.m.ops.includes(watcher.uid));
  // Dealing: the bot host deals 3 s after the table is ready.
  await advance(3000);
  [mine, theirs] = await snaps();
  assert.strictEqual(mine.m.s, 1);
  assert.strictEqual(mine.cl.fcl.length >= 9, true);
  assert.ok(!('cl' in theirs));
  assert.ok(!('ca' in mine), 'no move before the first');
  // Running.
  await advance(3000);
  [mine, theirs] = await snaps();
  for (const s of [mine, theirs]) {
    assert.strictEqual(s.m.s, 5);
    assert.strictEqual(s.acl.length, 4);
    assert.ok(s.acl.every((e) => Array.isArray(e.cll) && Array.isArray(e.ph) && Array.isArray(e.cle)));
    assert.strictEqual(s.pcc, 15);
    assert.strictEqual(s.ca.a, 11);
    assert.ok(s.ca.time > 0);
  }
  assert.deepStrictEqual(theirs.ca.subInfo, { [watcher.uid]: { isU: 0 } });
  assert.ok(Number.isInteger(mine.m.ida) && Number.isInteger(theirs.m.ida));
  assert.ok(!('cl' in theirs));

  // The win check and the choice, then the end.
  await running(me, {});
  await actions(watcher, 0);
  me.notify('R', { a: 17, tour: false, lox: TABLE });
  await actions(me, 1);
  [mine, theirs] = await snaps();
  assert.deepStrictEqual([mine.ca.a, mine.ca.naid, theirs.ca.a], [22, me.uid, 22]);
  await advance(10000);
  await actions(me, 1);
  [mine, theirs] = await snaps();
  assert.deepStrictEqual([mine.ca.a, theirs.ca.a, mine.m.s], [23, 23, 5]);
  assert.ok(!mine.ca.m);
  await advance(103000);
  await actions(me, 2);
  [mine, theirs] = await snaps();
  for (const s of [mine, theirs]) {
    assert.ok(s.m.s > 0);
    assert.strictEqual(s.ca.a, 23);
    assert.ok(s.ca.m);
    assert.deepStrictEqual(s.m.kq.map((k) => k.w), [true, false, false]);
    assert.ok(s.acl.find((e) => e.uid === me.uid).ph.length >= 3, 'the winner\'s melds on the table');
  }
  // The deck after the hand.
  me.notify('R', { a: 50, tour: false, lox: TABLE });
  const [deck] = await actions(me, 1);
  assert.strictEqual(deck.a, 50);
  assert.ok(deck.pcl.every((x) => typeof x.id === 'string'));
  // The next match: s 0 again.
  await advance(15000);
  const changed = await me.nextPush('Q');
  assert.strictEqual(changed.m.s, 0);
  assert.strictEqual(changed.m.winid, me.uid);
  // A state option leaves status out.
  await ok('POST', '/control/options', { match_status: false });
  [mine] = await snaps();
  assert.ok(!('status' in mine.m));
});

test('control: the state checked whole, decks, bots, acting for an account', async () => {
  const me = await player();
  await join(me);
  const t = await truth();
  const [b, c] = t.seats.filter((u) => u && u !== me.uid);
  const bads = [
    ['PUT', 'state', { seats: [me.uid, b], hands: { [me.uid]: ['01_1'], [b]: ['01_1'] }, turn: { uid: me.uid, a: 11 } }],
    ['PUT', 'state', { seats: [me.uid, b], hands: { [me.uid]: ['99_9'] }, turn: { uid: me.uid, a: 11 } }],
    ['PUT', 'state', { seats: [me.uid, b], melds: { [me.uid]: [['01_1', '05_2', '09_3']] }, turn: { uid: me.uid, a: 11 } }],
    ['PUT', 'state', { seats: [me.uid, b], turn: { uid: 'nobody', a: 11 } }],
    ['PUT', 'state', { seats: [me.uid, b], turn: { uid: me.uid, a: 23 } }],
    ['PUT', 'state', { phase: 'running', seats: [me.uid] }],
    ['PUT', 'state', { seats: [me.uid, b], hands: { [me.uid]: order52().slice(0, 13) }, turn: { uid: me.uid, a: 11 } }],
    ['POST', 'deck', { order: ['01_1'] }],
    ['POST', 'deck', {}],
    ['POST', 'bots', { mode: 'sleep' }],
    ['POST', 'shape', { uid: me.uid, count: 2, order: [0, 0] }],
    ['POST', 'penalise', { uid: me.uid }],
  ];
  for (const [method, what, body] of bads) {
    const r = await control(method, `/control/tables/${TABLE}/${what}`, body);
    assert.strictEqual(r.status, 400, `${what} ${JSON.stringify(body)}: ${r.text}`);
  }
  assert.strictEqual((await control('GET', '/control/tables/nothing')).status, 404);

  // A tournament table's state goes out as "table tour".
  await ok('PUT', `/control/tables/${TABLE}/state`, { first: true, tour_id: 'giai-1' });
  const tour = await me.nextPush('w');
  assert.deepStrictEqual([tour.first, tour.tour_id, tour.m.s], [true, 'giai-1', 0]);
  await ok('PUT', `/control/tables/${TABLE}/state`, { first: false, tour_id: null });
  assert.strictEqual((await me.nextPush('F')).first, false);
  assert.strictEqual((await control('POST', '/control/clock', { advanceMs: -1 })).status, 400);

  // A fixed deck: the hands dealt from it, the first player one more.
  const order = order52();
  await ok('POST', `/control/tables/${TABLE}/deck`, { order });
  await ok('POST', `/control/tables/${TABLE}/bots`, { mode: 'pause' });
  // A bot host deals when told to step.
  const stepped = await ok('POST', `/control/tables/${TABLE}/bots`, { mode: 'step' });
  assert.strictEqual(stepped.stepped, t.host);
  const dealt = await truth();
  assert.strictEqual(dealt.phase, 'dealing');
  const first = dealt.hand.order[0];
  assert.strictEqual(dealt.hand.hands[first].length, 10);
  assert.deepStrictEqual(dealt.hand.deck, order.slice(37));
  // Acting for a bot, through the sandbox's own handlers.
  await advance(3000);
  const acted = await ok('POST', '/control/act', { uid: first, event: 'match action', body: { a: 11, i: '' } });
  assert.deepStrictEqual(acted.reply, {});
  const after = await truth();
  assert.strictEqual(after.hand.piles[first].length, 1);
  const acts = (await ok('GET', '/control/log?kind=act')).entries;
  assert.ok(acts.some((e) => e.uid === first && e.name === 'match action'));
  assert.strictEqual((await control('POST', '/control/act', { uid: 'nobody', event: 'match action', body: {} })).status, 404);
  assert.strictEqual((await control('POST', '/control/act', { uid: me.uid, event: 'no such', body: {} })).status, 400);
  assert.ok(c);
});

test('chat: a line goes to every player and watcher at the table, the sender too; bots and watchers speak through act', async () => {
  const me = await player();
  await join(me);
  const watcher = await player();
  await join(watcher);
  const t = await truth();
  assert.ok(t.spectators.includes(watcher.uid));
  const bot = t.seats.find((u) => u && u !== me.uid);

  me.notify('D', { m: '<b>Chào</b> cả bàn', type: 'table', id: TABLE });
  const line = { f: me.rec.dname || me.rec.username, m: '<b>Chào</b> cả bàn', uid: me.uid };
  assert.deepStrictEqual(await me.nextPush('U'), line);
  assert.deepStrictEqual(await watcher.nextPush('U'), line);
  const logged = await ok('GET', `/control/log?kind=socket&dir=in&name=send%20chat&uid=${me.uid}`);
  assert.deepStrictEqual(logged.entries.map((e) => e.body), [{ m: '<b>Chào</b> cả bàn', type: 'table', id: TABLE }]);

  for (const who of [bot, watcher.uid]) {
    await ok('POST', '/control/act', { uid: who, event: 'send chat', body: { m: 'smiley_22' } });
    const heard = await me.nextPush('U');
    assert.deepStrictEqual([heard.uid, heard.m], [who, 'smiley_22']);
    assert.strictEqual((await watcher.nextPush('U')).uid, who);
  }

  // No text, or nobody at a table: no line.
  me.notify('D', { m: 5 });
  const away = await player();
  away.notify('D', { m: 'ở sảnh' });
  await quiet(me, 'U');
  await quiet(away, 'U');
});
