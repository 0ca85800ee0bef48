'use strict';
// Tournaments: the checks of registering and unregistering, the web
// service's records, the start that seats players at tables of up to four,
// joining and leaving, the end and a cancel, on a world of its own; then the
// tournament service's own port, its events and control orders on a started
// sandbox.

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { Tournaments, groupsOf, STATE, TEXT } = require('../lib/tournaments');
const { PomeloClient, httpJson } = require('../tools/pomelo-client');
const { Harness } = require('../tools/harness');
const { A, DEAL_CARD_MS, AFTER_WIN_MS } = require('../lib/dealer');

// Accounts, the lobby's table list, every push and note, as the world keeps them.
function makeWorld() {
  const w = { accounts: new Map(), lobby: { tables: new Map() }, pushes: [], notes: [] };
  w.addAccount = (o) => {
    const a = Object.assign({ cc: 100000, bot: false, place: {} }, o, { dname: o.dname || o.username });
    w.accounts.set(a.uid, a);
    return a;
  };
  w.accountByName = (name) => [...w.accounts.values()].find((a) => a.username === name) || null;
  w.pushToUids = (uids, name, body) => {
    for (const uid of uids) w.pushes.push({ uid, name, body });
  };
  w.log = { note: (text, fields) => w.notes.push({ text, fields }) };
  w.take = () => w.pushes.splice(0);
  for (const [uid, cc] of [['u1', 50000], ['u2', 15000], ['u3', 0], ['u4', 0], ['u5', 0]]) {
    w.addAccount({ uid, username: uid, cc });
  }
  return w;
}

const at = Date.UTC(2024, 2, 5, 13, 30);
const make = (w) => new Tournaments(w, { now: () => at });
const ask = (tours, uid, type, params) => tours.request(tours.world.accounts.get(uid), { type, params });
const register = (tours, uid, id) => ask(tours, uid, 1, { tour_id: id });
const unregister = (tours, uid, id) => ask(tours, uid, 2, { tour_id: id });
const join = (tours, uid, id, joinType) => ask(tours, uid, 3, { tour_id: id, join_type: joinType });

test('registering: open for registration, not twice, room left, the fee within the Bảo; the fee taken and given back', () => {
  const w = makeWorld();
  const tours = make(w);
  const fee = tours.create({ n: 'Phí', rc: 20000, max: 2 });
  const closed = tours.create({ n: 'Đóng', ar: 0 });
  const cases = [
    // uid, request, tournament, data of the reply, Bảo after, money pushed
    ['u2', register, 'nope', { s: false, msg: TEXT.unknown }, 15000, false],
    ['u2', register, closed.id, { s: false, msg: TEXT.closed }, 15000, false],
    ['u2', register, fee.id, { s: false, msg: TEXT.fee }, 15000, false],
    ['u1', unregister, fee.id, { s: false, msg: TEXT.notRegistered }, 50000, false],
    ['u1', register, fee.id, { s: true, msg: `${TEXT.registered}\nPhí tham gia: 20.000 Bảo` }, 30000, true],
    ['u1', register, fee.id, { s: false, msg: TEXT.twice }, 30000, false],
    ['u3', register, fee.id, { s: false, msg: TEXT.fee }, 0, false],
    ['u1', unregister, fee.id, { s: true, msg: `${TEXT.unregistered}\nHoàn lại: 20.000 Bảo` }, 50000, true],
  ];
  for (const [uid, fn, id, data, cc, pushed] of cases) {
    const out = fn(tours, uid, id);
    assert.deepStrictEqual(out.reply, { data }, `${uid} ${fn.name} ${id}`);
    assert.strictEqual(w.accounts.get(uid).cc, cc);
    assert.deepStrictEqual(out.pushes, pushed ? [{ route: 'Z', body: [{ id: uid, v: cc }] }] : []);
  }
  // Room left: two places.
  const free = tours.create({ n: 'Hai chỗ', max: 2 });
  assert.strictEqual(register(tours, 'u3', free.id).reply.data.s, true);
  assert.strictEqual(register(tours, 'u4', free.id).reply.data.s, true);
  assert.deepStrictEqual(register(tours, 'u5', free.id).reply.data, { s: false, msg: TEXT.full });
  // A free tournament moves no Bảo and pushes nothing.
  assert.deepStrictEqual(unregister(tours, 'u4', free.id).pushes, []);
  assert.deepStrictEqual(ask(tours, 'u1', 9, {}).reply, { data: { s: false, msg: TEXT.badRequest } });
});

test('records: isRegister and ar per player, the lists by state, et only when finished; an unknown player is refused', () => {
  const w = makeWorld();
  const tours = make(w);
  const open = tours.create({ n: 'Mở', st: '20:00 05/03/2024', rc: 5000, max: 2, p: 'Luật' });
  const closed = tours.create({ n: 'Đóng', ar: 0, registered: ['u2'] });
  const running = tours.create({ n: 'Chạy', registered: ['u1', 'u2'] });
  tours.start(running.id);
  const done = tours.create({ n: 'Xong', registered: ['u1', 'u2'] });
  tours.start(done.id);
  tours.finish(done.id);
  register(tours, 'u1', open.id);

  assert.deepStrictEqual(tours.web('/tournament/get', { aid: 'u1', t_id: open.id }), {
    status: true,
    data: { r: [{ _id: open.id, n: 'Mở', st: '20:00 05/03/2024', ts: 0, cp: 1, rc: 5000, isRegister: 1, ar: 1, p: 'Luật' }] },
  });
  const rec = (uid, t) => tours.web('/tournament/get', { aid: uid, t_id: t.id }).data.r[0];
  // [who, tournament] → [isRegister, ar]
  const cases = [
    ['u2', open, 0, 1], ['u1', closed, 0, 0], ['u2', closed, 1, 0], ['u1', running, 1, 0], ['u3', running, 0, 0],
  ];
  for (const [uid, t, isRegister, ar] of cases) {
    assert.deepStrictEqual([rec(uid, t).isRegister, rec(uid, t).ar], [isRegister, ar], `${uid} ${t.n}`);
  }
  // Full: no room for one more, while the registered may still cancel.
  register(tours, 'u2', open.id);
  assert.deepStrictEqual([rec('u3', open).ar, rec('u2', open).ar], [0, 1]);
  assert.strictEqual(rec('u1', done).et, tours.get(done.id).et);
  assert.ok(!('et' in rec('u1', running)));

  const lists = tours.web('/tournament/list', { aid: 'u1' }).data;
  assert.deepStrictEqual(lists.np_r.map((r) => r.n), ['Mở', 'Đóng']);
  assert.deepStrictEqual(lists.p_r.map((r) => r.n), ['Chạy']);
  assert.deepStrictEqual(lists.r.map((r) => [r.n, r.ts]), [['Xong', 2]]);
  assert.deepStrictEqual(tours.web('/tournament/get', { aid: 'u1', t_id: 'nope' }), { status: true, data: { r: [] } });
  assert.deepStrictEqual(tours.web('/tournament/list', { aid: 'nobody' }), { status: false });
  assert.deepStrictEqual(tours.web('/tournament/get', { t_id: open.id }), { status: false });
});

test('start: tables of up to four as even as may be, "table tour" to each; fewer than two cancel and give the fees back', () => {
  assert.deepStrictEqual([1, 4, 5, 8, 9].map((n) => groupsOf([...Array(n).keys()]).map((g) => g.length)),
    [[1], [4], [3, 2], [4, 4], [3, 3, 3]]);
  const w = makeWorld();
  const tours = make(w);
  const t = tours.create({ n: 'Năm', registered: ['u1', 'u2', 'u3', 'u4', 'u5'] });
  tours.start(t.id);
  assert.strictEqual(t.ts, STATE.RUNNING);
  assert.strictEqual(t.tables.length, 2);
  const pushes = w.take();
  assert.deepStrictEqual(pushes.map((p) => [p.uid, p.name]), ['u1', 'u3', 'u5', 'u2', 'u4'].map((u) => [u, 'table tour']));
  const snap = pushes[0].body;
  assert.deepStrictEqual([snap.first, snap.tour_id, snap.id], [true, t.id, t.tables[0]]);
  assert.deepStrictEqual(snap.m.ops, ['u1', 'u3', 'u5']);
  const table = w.lobby.tables.get(t.tables[1]);
  assert.deepStrictEqual(table.players(), ['u2', 'u4']);
  // Never a table for play now; somebody else only watches.
  assert.strictEqual(table.hasFreeSeat(), false);
  assert.strictEqual(table.join('u9'), 'spectator');
  assert.throws(() => tours.start(t.id), /cannot start/);

  const lone = tours.create({ n: 'Một', rc: 20000 });
  register(tours, 'u1', lone.id);
  assert.strictEqual(w.accounts.get('u1').cc, 30000);
  w.take();
  tours.start(lone.id);
  assert.strictEqual(lone.ts, STATE.CANCELLED);
  assert.strictEqual(w.accounts.get('u1').cc, 50000);
  assert.deepStrictEqual(w.take(), [{ uid: 'u1', name: 'money changed', body: [{ id: 'u1', v: 50000 }] }]);
  assert.deepStrictEqual(lone.tables, []);
});

test('join: the request seats a registered player of a running tournament again; enter and leave; the end reaches those at the tables', () => {
  const w = makeWorld();
  const tours = make(w);
  const t = tours.create({ n: 'Ba', registered: ['u1', 'u2', 'u3'] });
  assert.deepStrictEqual(join(tours, 'u1', t.id, 1).reply, { data: { status: false } });
  tours.start(t.id);
  w.take();
  const table = w.lobby.tables.get(t.tables[0]);
  // [who, join type] → status
  const cases = [['u4', 1, false], ['u1', 1, true], ['u1', 0, true], ['u2', 0, true], ['u3', 2, true], ['u3', 2, false]];
  for (const [uid, jt, status] of cases) {
    const out = join(tours, uid, t.id, jt);
    assert.deepStrictEqual(out.reply, { data: { status } }, `${uid} ${jt}`);
  }
  assert.deepStrictEqual(join(tours, 'u1', t.id, 1).pushes.map((p) => [p.route, p.body.first, p.body.tour_id]), [['w', true, t.id]]);
  assert.deepStrictEqual(table.players(), ['u1', 'u2']);
  assert.deepStrictEqual(w.accounts.get('u1').place, { table_id: table.id });
  assert.deepStrictEqual(w.notes.map((n) => n.text), ['tournament table entered', 'tournament table entered']);
  // Back at the table after leaving.
  assert.strictEqual(join(tours, 'u3', t.id, 1).reply.data.status, true);
  assert.deepStrictEqual(table.players(), ['u1', 'u2', 'u3']);

  tours.finish(t.id);
  assert.strictEqual(t.ts, STATE.FINISHED);
  assert.ok(t.et);
  // u3 came back but has not entered the table yet: it hears nothing.
  assert.deepStrictEqual(w.take(), [{ uid: 'u1', name: 'tournament event', body: { type: 1 } }, { uid: 'u2', name: 'tournament event', body: { type: 1 } }]);
  assert.strictEqual(w.lobby.tables.size, 0);
  assert.deepStrictEqual(w.accounts.get('u1').place, {});
  assert.deepStrictEqual(join(tours, 'u1', t.id, 1).reply, { data: { status: false } });
  assert.throws(() => tours.finish(t.id), /cannot finish/);
  assert.throws(() => tours.cancel(t.id), /cannot be cancelled/);
});

test('a tournament table plays its hands as any table: the host deals, the hand runs to its result, the next match follows', () => {
  const h = new Harness();
  const me = h.human('me');
  const you = h.human('you');
  const tours = h.world.tournaments;
  const t = tours.create({ n: 'Giải ván', registered: [me.uid, you.uid] });
  tours.start(t.id);
  const table = h.table(t.tables[0]);
  assert.deepStrictEqual([table.first, table.tourId, table.hostId], [true, t.id, me.uid]);
  h.send(me, 'tournament event', { type: 3, params: { tour_id: t.id, join_type: 0 } });
  h.clear();
  h.move(me, { a: A.BAT_DAU });
  assert.strictEqual(table.dealer.phase, 'dealing');
  h.advance(DEAL_CARD_MS * 2 * 2 + 500);
  assert.strictEqual(table.dealer.phase, 'running');
  for (const a of [me, you]) {
    const codes = h.actionsTo(a.uid).map((b) => b.a);
    assert.deepStrictEqual(codes, [A.BAT_DAU, A.CHOI], a.username);
    assert.strictEqual(h.actionsTo(a.uid)[1].cl.fcl.length, a === me ? 10 : 9);
  }
  const first = table.dealer.matchId;
  assert.ok(h.runUntil(table, [me, you], () => table.dealer.phase === 'ended'), 'the hand ends');
  assert.ok(h.actionsTo(me.uid).some((b) => b.a === A.XUONG && b.mid === first));
  h.advance(AFTER_WIN_MS);
  assert.notStrictEqual(table.dealer.matchId, first);
  assert.deepStrictEqual(h.pushesTo(you.uid, 'match changed').map((b) => b.m.s), [0]);
});

test('create checks its fields before anything changes; the seed holds one tournament of each kind', () => {
  const w = makeWorld();
  const tours = make(w);
  for (const bad of [{}, { n: ' ' }, { n: 'x', rc: -1 }, { n: 'x', rc: 1.5 }, { n: 'x', max: 1 }, { n: 'x', ar: 2 },
    { n: 'x', st: 5 }, { n: 'x', registered: 'u1' }, { n: 'x', registered: ['zz'] }, { n: 'x', registered: ['u1', 'u1'] },
    { n: 'x', max: 2, registered: ['u1', 'u2', 'u3'] }]) {
    assert.throws(() => tours.create(bad), Error, JSON.stringify(bad));
  }
  assert.strictEqual(tours.byId.size, 0);

  tours.seed();
  const lists = tours.lists('u1');
  const kinds = [...lists.np_r, ...lists.p_r, ...lists.r].map((r) => [r.ts, r.rc, r.ar]);
  assert.deepStrictEqual(kinds, [[0, 0, 1], [0, 20000, 1], [0, 100000, 0], [1, 0, 0], [2, 10000, 0], [3, 5000, 0]]);
  // The running one has its tables, with players of its own.
  const running = tours.get(lists.p_r[0]._id);
  assert.strictEqual(running.tables.length, 2);
  assert.ok(running.tables.every((id) => w.lobby.tables.get(id).players().every((uid) => w.accounts.get(uid).bot)));
});

test('on the sandbox: the service on its own port, the events through the game server, start and finish by control', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'keldora-tour-test-'));
  const addrFile = path.join(dir, 'addresses.json');
  const iniFile = path.join(dir, 'app.ini');
  const sandbox = path.resolve(__dirname, '..');
  const A = JSON.parse(execFileSync(path.join(sandbox, 'start.sh'), ['--daemon', '--addr-file', addrFile, '--app-settings', iniFile]).toString());
  const c = new PomeloClient();
  t.after(() => {
    c.close();
    execFileSync(path.join(sandbox, 'stop.sh'), ['--addr-file', addrFile]);
    fs.rmSync(dir, { recursive: true, force: true });
  });
  const control = (method, p, body) => httpJson(method, A.control.url + p, body);
  const post = (p, fields) => httpJson('POST', A.tour.url + p, new URLSearchParams(fields).toString(),
    { 'Content-Type': 'application/x-www-form-urlencoded' });
  assert.match(fs.readFileSync(iniFile, 'utf8'), new RegExp(`TOURNAMENT_URL=${A.tour.url}\\n`));

  const rec = (await control('POST', '/control/signin', { username: 'tester' })).json;
  const list = (await post('/tournament/list', { aid: rec._id })).json;
  assert.strictEqual(list.status, true);
  assert.deepStrictEqual([list.data.np_r.length, list.data.p_r.length, list.data.r.length], [3, 1, 2]);
  assert.deepStrictEqual((await post('/tournament/list', { aid: 'nobody' })).json, { status: false });
  assert.strictEqual((await httpJson('GET', `${A.tour.url}/tournament/list?aid=${rec._id}`)).status, 405);
  const web = (await control('GET', `/control/log?kind=web&service=tour`)).json.entries;
  assert.deepStrictEqual(web.map((e) => [e.path, e.form && e.form.aid]).slice(0, 2), [['/tournament/list', rec._id], ['/tournament/list', 'nobody']]);
  // Canned answers name the service.
  await control('POST', '/control/answers/web', { service: 'tour', path: '/tournament/get', status: 500, times: 1 });
  assert.strictEqual((await post('/tournament/get', { aid: rec._id, t_id: 'x' })).status, 500);

  const p2 = (await control('POST', '/control/accounts', { username: 'tourfan', password: 'x' })).json;
  const made = await control('POST', '/control/tournaments', { n: 'Giải thử', rc: 20000, registered: ['tourfan'] });
  assert.strictEqual(made.status, 200, made.text);
  const id = made.json.tournament.id;
  assert.deepStrictEqual(made.json.tournament.registered, [p2._id]);
  assert.strictEqual((await control('POST', '/control/tournaments', { n: 'x', rc: -5 })).status, 400);
  assert.strictEqual((await control('POST', '/control/tournaments/nope/start', {})).status, 404);

  await c.connect('127.0.0.1', A.connectors[0].port);
  await c.request('connector.entryHandler.handshake', { uid: rec._id, access_token: rec.access_token });
  await c.nextPush('J');
  const reg = await c.request('v', { type: 1, params: { tour_id: id } });
  assert.deepStrictEqual(reg, { data: { s: true, msg: `${TEXT.registered}\nPhí tham gia: 20.000 Bảo` } });
  assert.deepStrictEqual(await c.nextPush('Z'), [{ id: rec._id, v: 1500000 - 20000 }]);
  const got = (await post('/tournament/get', { aid: rec._id, t_id: id })).json.data.r[0];
  assert.deepStrictEqual([got.isRegister, got.cp, got.ar], [1, 2, 1]);

  const started = await control('POST', `/control/tournaments/${id}/start`, {});
  assert.strictEqual(started.json.tournament.ts, 1);
  const tour = await c.nextPush('w');
  assert.deepStrictEqual([tour.first, tour.tour_id, tour.m.ops.length], [true, id, 2]);
  c.notify('v', { type: 3, params: { tour_id: id, join_type: 0 } });
  const entered = (await control('GET', `/control/log?kind=note&uid=${rec._id}&wait=3000`)).json.entries;
  assert.ok(entered.some((e) => e.text === 'tournament table entered'));
  assert.deepStrictEqual(await c.request('v', { type: 3, params: { tour_id: id, join_type: 1 } }), { data: { status: true } });
  await c.nextPush('w');
  const finished = await control('POST', `/control/tournaments/${id}/finish`, {});
  assert.deepStrictEqual([finished.json.tournament.ts, finished.json.tournament.tables.length > 0], [2, true]);
  assert.deepStrictEqual(await c.nextPush('v'), { type: 1 });
  assert.strictEqual((await control('POST', `/control/tournaments/${id}/cancel`, {})).status, 400);
  const state = (await control('GET', '/control/state')).json;
  assert.strictEqual(state.tournaments.find((x) => x.id === id).ts, 2);
});
