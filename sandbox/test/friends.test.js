'use strict';
// The friends of the sandbox: the seed, the web service with its token check
// (and tokens logged only as digests), lists, search pages, friend actions,
// invitations with repeated ids, the push registration's count and social
// friends, the friend-online push, invitations at the table, "invite ok",
// the "send data" relay, the control endpoint and reset.

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { PomeloClient, httpJson } = require('../tools/pomelo-client');

const SANDBOX = path.resolve(__dirname, '..');
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'keldora-friends-test-'));
const addrFile = path.join(dir, 'addresses.json');
let A;
const clients = [];

const form = (obj) => new URLSearchParams(obj).toString();
const post = (url, fields) => httpJson('POST', url, form(fields), { 'Content-Type': 'application/x-www-form-urlencoded' });
const control = (method, p, body) => httpJson(method, A.control.url + p, body);
// A GET of the web host; fields may repeat as [key, value] pairs.
const get = (p, fields) => httpJson('GET', `${A.web.url}${p}?${new URLSearchParams(fields).toString()}`);

async function signIn(username = 'tester') {
  return (await post(`${A.web.url}/game/signin`, { uname: username, pwd: '123456' })).json;
}

// Asks the friends service as the signed-in account.
async function ask(rec, p, fields = []) {
  const r = await get(p, [['user_id', rec._id], ['access_token', rec.access_token], ...fields]);
  return r.json;
}

async function connect(rec) {
  const c = new PomeloClient();
  clients.push(c);
  await c.connect('127.0.0.1', A.connectors[0].port);
  await c.request('connector.entryHandler.handshake', { uid: rec._id, access_token: rec.access_token, extra: {} });
  await c.nextPush('J');
  return c;
}

async function uidOf(username) {
  const state = (await control('GET', '/control/state')).json;
  return state.accounts.find((a) => a.username === username).uid;
}

test.before(() => {
  A = JSON.parse(execFileSync(path.join(SANDBOX, 'start.sh'), ['--daemon', '--addr-file', addrFile, '--heartbeat', '1']).toString());
});

test.after(() => {
  for (const c of clients) c.close();
  execFileSync(path.join(SANDBOX, 'stop.sh'), ['--addr-file', addrFile]);
  fs.rmSync(dir, { recursive: true, force: true });
});

test.beforeEach(async () => {
  for (const c of clients.splice(0)) c.close();
  assert.strictEqual((await control('POST', '/control/reset', {})).status, 200);
});

test('the seed: tester has 13 friends, a request received and one sent; player2 none', async () => {
  const rec = await signIn();
  const all = (await ask(rec, '/friends/online_first')).online;
  assert.strictEqual(all.length, 13);
  const seated = all.filter((r) => r.table_id);
  assert.strictEqual(seated.length, 8);
  assert.ok(seated.every((r) => r.tn.startsWith('Bàn ') && !r.ol && typeof r.cc === 'number'));
  assert.deepStrictEqual(all.slice(0, 8).map((r) => Boolean(r.table_id)), new Array(8).fill(true), 'seated before offline');
  const lists = await ask(rec, '/friends/online_and_request');
  assert.deepStrictEqual(lists.online.map((r) => r.id), seated.map((r) => r.id));
  assert.deepStrictEqual(lists.request.map((p) => [p.n, p.mc, p.pc, p.cl.t, p.f]),
    [['Hoa Mai', 2, 0, 'Binh nhì', { sent: false, received: true, friend: false }]]);
  const lan = (await ask(rec, '/friends/people/find', [['text', 'LAN c'], ['p', '0']]));
  assert.deepStrictEqual(lan.map((p) => [p.n, p.f]), [['Lan Chi', { sent: true, received: false, friend: false }]]);
  const p2 = await signIn('player2');
  assert.deepStrictEqual(await ask(p2, '/friends/online_and_request'), { online: [], request: [] });
  const state = (await control('GET', '/control/state')).json.friends;
  assert.ok(state.pairs.length >= 13 + 2 + 5);
  assert.strictEqual(Object.values(state.social)[0], 25);
});

test('a token of another account, or none, is refused; tokens are logged as digests', async () => {
  const rec = await signIn();
  const other = await signIn('player2');
  for (const bad of [[['user_id', rec._id]], [['user_id', rec._id], ['access_token', other.access_token]],
    [['user_id', 'nobody'], ['access_token', rec.access_token]]]) {
    const r = await get('/friends/online_count', bad);
    assert.strictEqual(r.status, 401, JSON.stringify(bad));
    assert.strictEqual(r.json.err, true);
  }
  assert.strictEqual((await get('/friends/unknown', [['user_id', rec._id], ['access_token', rec.access_token]])).status, 404);
  assert.deepStrictEqual(await ask(rec, '/friends/online_count'), { c: 0 });
  const log = (await control('GET', '/control/log?kind=web&path=/friends/online_count')).json.entries;
  assert.ok(log.length >= 3);
  for (const e of log) {
    assert.ok(!JSON.stringify(e).includes(rec.access_token) && !JSON.stringify(e).includes(other.access_token));
    if (e.query.access_token) assert.match(e.query.access_token, /^sha256:[0-9a-f]{64}$/);
  }
});

test('online friends: the count, the push at their handshake, the lists', async () => {
  const rec = await signIn();
  const tester = await connect(rec);
  const minh = await signIn('minh');
  await connect(minh);
  const online = await tester.nextPush('p');
  assert.deepStrictEqual(online, { type: 1, obj: { io: true, n: 'Minh Anh', a: minh._id } });
  assert.deepStrictEqual(await ask(rec, '/friends/online_count'), { c: 1 });
  const first = (await ask(rec, '/friends/online_first')).online;
  assert.deepStrictEqual([first[0].id, first[0].ol, first[0].tn, first[0].table_id], [minh._id, true, '', '']);
  assert.ok((await ask(rec, '/friends/online_and_request')).online.some((r) => r.id === minh._id && r.ol));
  // A stranger's sign-in tells tester nothing.
  await connect(await signIn('player2'));
  await assert.rejects(tester.nextPush('p', 500));
  // The push registration answers the count and the social friends.
  assert.deepStrictEqual((await get('/game/push_dovo', [['user_id', rec._id]])).json, { c: 1, f: [] });
});

test('people search: the name, any case, ten a page; the social search of friends', async () => {
  const rec = await signIn();
  const all = [];
  for (let p = 0; ; p++) {
    const page = await ask(rec, '/friends/people/find', [['text', ''], ['p', String(p)]]);
    assert.ok(page.length <= 10);
    all.push(...page);
    if (page.length < 10) break;
  }
  const state = (await control('GET', '/control/state')).json;
  assert.ok(all.length > 20);
  assert.ok(!all.some((p) => p.id === rec._id), 'not the player');
  assert.deepStrictEqual(new Set(all.map((p) => p.id)).size, all.length);
  assert.ok(all.some((p) => p.n === 'player2'));
  assert.ok(state.accounts.length > 0);
  const hoa = await ask(rec, '/friends/people/find', [['text', 'hOA'], ['p', '0']]);
  assert.ok(hoa.length >= 1 && hoa.every((p) => p.n.toLowerCase().includes('hoa')));
  assert.ok(hoa.every((p) => p.cl && typeof p.cl.t === 'string' && p.f && 'friend' in p.f));

  const fb = (await control('POST', '/control/signin', { username: 'fbplayer' })).json;
  const reg = (await get('/game/push_dovo', [['user_id', fb._id]])).json;
  assert.strictEqual(reg.f.length, 25);
  assert.strictEqual(reg.f.filter((f) => !f.picture).length, 2);
  assert.ok(reg.f.every((f) => f.tags.length === 3 && f.tags[0] === f.name && /@/.test(f.tags[2])));
  const mixed = [];
  for (let p = 0; p < 3; p++) mixed.push(...await ask(fb, '/friends/f_and_fb/find', [['text', ''], ['p', String(p)]]));
  assert.strictEqual(mixed.length, 25);
  assert.strictEqual(mixed.filter((r) => 'cc' in r).length, 5, 'game friends carry their Bảo');
  assert.deepStrictEqual((await ask(fb, '/friends/f_and_fb/find', [['text', 'tuấn'], ['p', '0']])).map((r) => r.n),
    ['Lê Minh Tuấn', 'Kiều Minh Tuấn', 'Hà Anh Tuấn', 'Quách Tuấn Du']);
});

test('friend actions walk the states; bad actions and ids fail', async () => {
  const rec = await signIn();
  const act = (action, id) => ask(rec, '/friends/friend_action', [['action', action], ['friend_id', id]]);
  const p2 = await uidOf('player2');
  const hoa = await uidOf('hoa');
  const lan = await uidOf('lan');
  const S = (sent, received, friend) => ({ sent, received, friend });
  assert.deepStrictEqual(await act('check', p2), S(false, false, false));
  assert.deepStrictEqual(await act('make', p2), S(true, false, false));
  assert.deepStrictEqual(await act('make', p2), S(true, false, false));
  assert.deepStrictEqual(await act('cancel', p2), S(false, false, false));
  assert.deepStrictEqual(await act('make', hoa), S(false, false, true), 'accepting a received request');
  assert.deepStrictEqual(await act('un', hoa), S(false, false, false));
  assert.deepStrictEqual(await act('cancel', lan), S(false, false, false));
  await control('POST', '/control/friends', { a: 'player2', b: 'tester', state: 'request' });
  assert.deepStrictEqual(await act('delete', p2), S(false, false, false));
  for (const [action, id] of [['hug', p2], ['make', 'nobody'], ['make', rec._id], ['', p2]]) {
    assert.deepStrictEqual(await act(action, id), { err: true }, `${action} ${id}`);
  }
  // Both ways at once.
  await control('POST', '/control/friends', { a: 'tester', b: 'player2', state: 'request' });
  const r = await control('POST', '/control/friends', { a: 'player2', b: 'tester', state: 'friend' });
  assert.deepStrictEqual(r.json.state, S(false, false, true));
  assert.strictEqual((await control('POST', '/control/friends', { a: 'tester', b: 'nobody', state: 'friend' })).status, 404);
  assert.strictEqual((await control('POST', '/control/friends', { a: 'tester', b: 'player2', state: 'maybe' })).status, 400);
});

test('web invitations: repeated ids recorded; a bad id or table fails', async () => {
  const rec = await signIn();
  const friends = (await ask(rec, '/friends/online_first')).online;
  const state = (await control('GET', '/control/state')).json;
  const table = friends[0].table_id;
  const ids = [friends[9].id, friends[10].id];
  assert.deepStrictEqual(await ask(rec, '/friends/invite', [['ids', ids[0]], ['ids', ids[1]], ['m', table]]), { err: false });
  const after = (await control('GET', '/control/state')).json.friends.invites;
  assert.deepStrictEqual(after.map((i) => [i.from, i.to, i.m]), ids.map((id) => [rec._id, id, table]));
  const p2 = state.accounts.find((a) => a.username === 'player2').uid;
  assert.deepStrictEqual(await ask(rec, '/friends/invite', [['ids', ids[0]], ['ids', p2], ['m', table]]), { err: true });
  assert.deepStrictEqual(await ask(rec, '/friends/invite', [['ids', ids[0]], ['m', 'no-table']]), { err: true });
  assert.deepStrictEqual(await ask(rec, '/friends/invite', [['m', table]]), { err: true });
  const log = (await control('GET', '/control/log?kind=web&path=/friends/invite')).json.entries;
  assert.deepStrictEqual(log[0].query.ids, ids, 'the log keeps every id');
});

test('at the table: an invitation to an online friend, its acceptance; invite ok; send data', async () => {
  const rec = await signIn();
  const tester = await connect(rec);
  const p2rec = await signIn('player2');
  const p2 = await connect(p2rec);
  // Not friends, not seated: refused.
  assert.deepStrictEqual(await tester.request('s', { type: 5, params: { type: 2, aid_r: p2rec._id } }), { data: { status: false } });
  await control('POST', '/control/friends', { a: 'tester', b: 'player2', state: 'friend' });
  assert.deepStrictEqual(await tester.request('s', { type: 5, params: { type: 2, aid_r: p2rec._id } }), { data: { status: false } });
  tester.notify('O', {});
  const table = await tester.nextPush('F');
  assert.deepStrictEqual(await tester.request('s', { type: 5, params: { type: 2, aid_r: p2rec._id } }), { data: { status: true } });
  const invite = await p2.nextPush('p');
  assert.strictEqual(invite.type, 2);
  assert.deepStrictEqual([invite.obj.n, invite.obj.a, invite.obj.tid], ['tester', rec._id, table.id]);
  assert.ok(invite.obj.m.includes('tester'));
  // Only an invitation can be accepted, and only once.
  assert.strictEqual((await p2.request('s', { type: 5, params: { type: 3, aid_s: 'nobody' } })).data.status, false);
  assert.deepStrictEqual(await p2.request('s', { type: 5, params: { type: 3, aid_s: rec._id } }), { data: { status: true } });
  const seated = await p2.nextPush('F');
  assert.strictEqual(seated.id, table.id);
  const again = await p2.request('s', { type: 5, params: { type: 3, aid_s: rec._id } });
  assert.deepStrictEqual([again.data.status, typeof again.data.msg], [false, 'string']);

  // "invite ok" seats at the table named, else "play now" type 1.
  const minhRec = await signIn('minh');
  const minh = await connect(minhRec);
  minh.notify('e', { tid: table.id });
  assert.strictEqual((await minh.nextPush('F')).id, table.id);
  minh.notify('e', { tid: 'no-table' });
  assert.deepStrictEqual(await minh.nextPush('O'), { type: 1 });

  // "send data" is relayed to r_id and answered {}.
  const record = { from: p2rec._id, from_name: 'player2', action: 'friend_make' };
  assert.deepStrictEqual(await p2.request('n', { r_id: rec._id, data: record }), {});
  assert.deepStrictEqual(await tester.nextPush('n'), record);
});

test('invitations of the invite list: each online id hears of the table, the sender gets {}', async () => {
  const rec = await signIn();
  const tester = await connect(rec);
  const p2rec = await signIn('player2');
  const p2 = await connect(p2rec);
  // Not seated: nothing goes out.
  tester.notify('d', { ids: [p2rec._id], m: '' });
  tester.notify('O', {});
  const table = await tester.nextPush('F');
  tester.notify('c', { p: 0 });
  assert.deepStrictEqual((await tester.nextPush('c')).map((p) => p.id), [p2rec._id]);
  tester.notify('d', { ids: [p2rec._id, 'nobody', rec._id], m: '' });
  const invite = await p2.nextPush('d');
  assert.strictEqual(invite.tid, table.id);
  assert.ok(invite.m.includes('tester'));
  assert.deepStrictEqual(await tester.nextPush('d'), {});
  const sent = (await control('GET', `/control/log?kind=socket&name=invite&dir=out&uid=${p2rec._id}`)).json.entries;
  assert.strictEqual(sent.length, 1, 'one invitation, none for the unseated try');
  // An account that refuses invitations is left out.
  p2.notify('W', { ai: 0 });
  await control('GET', '/control/log?kind=socket&name=allow%20invited&wait=2000');
  tester.notify('d', { ids: [p2rec._id], m: '' });
  assert.deepStrictEqual(await tester.nextPush('d'), {});
  assert.strictEqual((await control('GET', `/control/log?kind=socket&name=invite&dir=out&uid=${p2rec._id}`)).json.entries.length, 1);
});

test('the invitable list: social friends without a game account; the page\'s result only logged', async () => {
  const fb = (await control('POST', '/control/signin', { username: 'fbplayer' })).json;
  const c = await connect(fb);
  const r = await control('POST', '/control/invitable', { username: 'fbplayer' });
  assert.strictEqual(r.status, 200);
  const pushed = await c.nextPush('f');
  assert.strictEqual(pushed.length, 20);
  assert.deepStrictEqual(pushed, r.json.list);
  assert.ok(pushed.every((f) => f.id && f.name && !('tags' in f) && !('uid' in f)));
  assert.strictEqual(pushed.filter((f) => !f.picture).length, 2);
  const tester = await connect(await signIn());
  await control('POST', '/control/invitable', { username: 'tester' });
  assert.deepStrictEqual(await tester.nextPush('f'), []);
  assert.strictEqual((await control('POST', '/control/invitable', { username: 'nobody' })).status, 404);
  c.notify('g', { request: '42', to: ['1000201'] });
  const logged = (await control('GET', '/control/log?kind=socket&name=invitable&dir=in&wait=2000')).json.entries;
  assert.deepStrictEqual(logged[0].body, { request: '42', to: ['1000201'] });
});

test('reset restores the seed', async () => {
  const rec = await signIn();
  await control('POST', '/control/friends', { a: 'tester', b: 'minh', state: 'none' });
  assert.strictEqual((await ask(rec, '/friends/online_first')).online.length, 12);
  await control('POST', '/control/reset', {});
  const again = await signIn();
  assert.strictEqual((await ask(again, '/friends/online_first')).online.length, 13);
});
