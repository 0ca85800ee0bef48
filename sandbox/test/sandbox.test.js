'use strict';
// The whole sandbox, started as start.sh starts it: gate, connectors,
// handshake, lobby, web services, control interface, and a clean stop.

const test = require('node:test');
const assert = require('node:assert');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { PomeloClient, httpJson } = require('../tools/pomelo-client');

const SANDBOX = path.resolve(__dirname, '..');
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'keldora-sandbox-test-'));
const addrFile = path.join(dir, 'addresses.json');
const iniFile = path.join(dir, 'app.ini');
let A;
const clients = [];

// The regions list the app embeds, whose ids the sandbox shares.
const REGIONS = require('../../assets/data/regions.json').regions;
const FIRST_LOCATION = REGIONS[0].locations[0].id;
const FIRST_ROOM = REGIONS[0].locations[0].rooms[0].id;
const LOCKED_TABLE = '6b656c646f72613001010106';

function form(obj) {
  return new URLSearchParams(obj).toString();
}

async function post(url, fields) {
  return httpJson('POST', url, form(fields), { 'Content-Type': 'application/x-www-form-urlencoded' });
}

const control = (method, p, body) => httpJson(method, A.control.url + p, body);

async function signIn(username = 'tester', pwd = '123456') {
  const r = await post(`${A.web.url}/game/signin`, { uname: username, pwd, deviceId: 'dev-1' });
  assert.strictEqual(r.status, 200);
  assert.strictEqual(r.json.status, true, r.text);
  return r.json;
}

async function connected(port = A.connectors[0].port) {
  const c = new PomeloClient();
  clients.push(c);
  const answer = await c.connect('127.0.0.1', port);
  assert.strictEqual(answer.code, 200);
  return c;
}

async function handshaken(record, extra = null) {
  const c = await connected();
  await c.request('connector.entryHandler.handshake', {
    uid: record._id, uname: record.username, access_token: record.access_token, extra, deviceId: 'dev-1',
  });
  const hs = await c.nextPush('J');
  assert.strictEqual(hs.status, 0);
  return c;
}

test.before(() => {
  const out = execFileSync(path.join(SANDBOX, 'start.sh'), ['--daemon', '--addr-file', addrFile, '--app-settings', iniFile, '--heartbeat', '1']);
  A = JSON.parse(out.toString());
});

test.after(() => {
  for (const c of clients) c.close();
  execFileSync(path.join(SANDBOX, 'stop.sh'), ['--addr-file', addrFile]);
  fs.rmSync(dir, { recursive: true, force: true });
});

test.beforeEach(async () => {
  const r = await control('POST', '/control/reset', {});
  assert.strictEqual(r.status, 200, r.text);
});

test('start writes every address and an app settings file pointing at the sandbox', () => {
  const file = JSON.parse(fs.readFileSync(addrFile, 'utf8'));
  assert.deepStrictEqual(file, A);
  assert.strictEqual(A.connectors.length, 2);
  assert.strictEqual(A.cdn.length, 3);
  const ini = fs.readFileSync(iniFile, 'utf8');
  assert.match(ini, new RegExp(`^HELLO_SERVER_URL=${A.hello.url.replace(/[.]/g, '\\.')}$`, 'm'));
  assert.match(ini, new RegExp(`^CDN_HOSTS="127\\.0\\.0\\.1:${A.cdn[0].port},127\\.0\\.0\\.1:${A.cdn[1].port},127\\.0\\.0\\.1:${A.cdn[2].port}"$`, 'm'));
  assert.match(ini, /^\[Config\]\nFB_KEY=[a-z0-9]{17}\nCLIENT_TOKEN=[a-z0-9]{16}$/m);
  assert.strictEqual(fs.statSync(iniFile).mode & 0o077, 0, 'the settings file holds a key: owner only');
});

test('the gate answers the entry query with a running connector, and code 500 without one; a stopped connector takes its links', async () => {
  const g = await connected(A.gate.port);
  const entry = await g.request('gate.gateHandler.queryEntry', {});
  assert.strictEqual(entry.code, 200);
  assert.ok(A.connectors.some((c) => c.port === entry.port && c.host === entry.host), JSON.stringify(entry));
  await handshaken(await signIn());
  const server = A.connectors[0].id;
  assert.ok((await control('GET', '/control/state')).json.links.some((l) => l.server === server));

  for (const c of A.connectors) assert.strictEqual((await control('POST', `/control/connectors/${c.id}/stop`)).status, 200);
  assert.strictEqual((await g.request('gate.gateHandler.queryEntry', {})).code, 500);
  assert.deepStrictEqual((await control('GET', '/control/state')).json.links.filter((l) => l.server === server), []);
  const started = await control('POST', `/control/connectors/${A.connectors[0].id}/start`);
  assert.deepStrictEqual(started.json, { started: true });
  assert.strictEqual((await g.request('gate.gateHandler.queryEntry', {})).port, A.connectors[0].port);
});

test('the connector accepts a handshake with an issued record, refuses a bad token, and beats', async () => {
  const rec = await signIn();
  const c = await connected();
  const reply = await c.request('connector.entryHandler.handshake', {
    uid: rec._id, uname: rec.username, access_token: rec.access_token, extra: {}, deviceId: 'dev-1',
  });
  assert.strictEqual(reply.code, 200);
  const hs = await c.nextPush('J');
  assert.strictEqual(hs.status, 0);
  assert.strictEqual(hs.uid, rec._id);
  assert.strictEqual(hs.uname, 'tester');
  assert.ok(typeof hs.cc === 'number' && hs.onlinetime_reward && 'pc' in hs && 'ge' in hs);
  assert.ok((await c.nextPush('5')).data.some((l) => l.id === FIRST_LOCATION));
  // Heartbeats keep coming at the interval (1 s here), answered at once by the client.
  await new Promise((resolve) => c.once('heartbeat', resolve));
  const before = c.heartbeats;
  await new Promise((resolve) => c.once('heartbeat', resolve));
  assert.strictEqual(c.heartbeats, before + 1);

  for (const bad of [{ access_token: 'wrong' }, { uid: 'nobody' }, { access_token: null }]) {
    const d = await connected();
    await d.request('connector.entryHandler.handshake', Object.assign({ uid: rec._id, uname: 'tester', access_token: rec.access_token }, bad));
    assert.notStrictEqual((await d.nextPush('J')).status, 0, JSON.stringify(bad));
    // Nothing else is served before an accepted handshake.
    assert.strictEqual((await d.request('G', { id: FIRST_ROOM })).code, 500);
  }
});

test('lobby: rooms of a location, tables of a room, a locked table, play now and leaving', async () => {
  const c = await handshaken(await signIn());
  c.notify('0', { id: FIRST_LOCATION });
  const rooms = await c.nextPush('S');
  assert.strictEqual(rooms.id, FIRST_LOCATION);
  assert.strictEqual(rooms.jt, 1);
  assert.strictEqual(rooms.data.length, REGIONS[0].locations[0].rooms.length);
  assert.deepStrictEqual(rooms.data.map((r) => r._id), REGIONS[0].locations[0].rooms.map((r) => r.id));
  assert.ok(rooms.data.every((r) => typeof r._id === 'string' && typeof r.c === 'number'));

  c.notify('V', { id: FIRST_ROOM });
  const tables = await c.nextPush('8');
  assert.strictEqual(tables.id, FIRST_ROOM);
  assert.strictEqual(tables.data.length, 9);
  const locked = tables.data.find((t) => t.id === LOCKED_TABLE);
  assert.strictEqual(locked.ls, 1);

  assert.deepStrictEqual(await c.request('G', { id: LOCKED_TABLE }), { s: 0 });
  assert.deepStrictEqual(await c.request('G', { id: LOCKED_TABLE, p: '0000' }), { s: 0 });
  assert.strictEqual((await c.request('G', { id: LOCKED_TABLE, p: '2468' })).s, 1);
  const snap = await c.nextPush('F');
  assert.strictEqual(snap.id, LOCKED_TABLE);
  assert.ok(snap.m.ops.includes((await control('GET', '/control/state')).json.accounts[0].uid));
  assert.ok(Array.isArray(snap.ti.bet_range) && snap.t.pt);

  assert.deepStrictEqual(await c.request('H', { id: LOCKED_TABLE }), { al: [] });
  c.notify('O', {});
  const played = await c.nextPush('F');
  assert.strictEqual(played.m.s, 0);
  assert.strictEqual(played.rid, 1);
  // The rooms of the table's location came before the table, with jt 2.
  assert.ok(c.pushes.some((p) => p.route === 'S'), 'rooms before the table');
  const near = await c.nextPush('S');
  assert.strictEqual(near.jt, 2);
  const location = REGIONS[0].locations.find((l) => l.id === near.id);
  assert.ok(location, `a location of the table's region: ${near.id}`);
  assert.deepStrictEqual(near.data.map((r) => r._id), location.rooms.map((r) => r.id));
});

test('reconnecting with a remembered place puts the player back there', async () => {
  const rec = await signIn();
  const c = await handshaken(rec, { location_id: FIRST_LOCATION });
  const rooms = await c.nextPush('S');
  assert.strictEqual(rooms.jt, 3);
  c.close();
  const d = await handshaken(await signIn(), { room_id: FIRST_ROOM });
  assert.strictEqual((await d.nextPush('8')).id, FIRST_ROOM);
});

test('control: push any route, read the log, canned answers, drop a link', async () => {
  const rec = await signIn();
  const c = await handshaken(rec);

  const sent = await control('POST', '/control/push', { uid: rec._id, event: 'push out', body: { status: 2 } });
  assert.deepStrictEqual(sent.json, { sent: 1, route: 'K' });
  assert.deepStrictEqual(await c.nextPush('K'), { status: 2 });
  await control('POST', '/control/push', { uid: rec._id, route: 'whm', body: { t: 1, data: 'x' } });
  assert.deepStrictEqual(await c.nextPush('whm'), { t: 1, data: 'x' });
  const batch = await control('POST', '/control/push', {
    uid: rec._id, pushes: [{ event: 'match action', body: { a: 11, ida: 2 } }, { event: 'match action', body: { a: 12, ida: 3 } }],
  });
  assert.deepStrictEqual(batch.json, { sent: 1, routes: ['R', 'R'] });
  assert.strictEqual((await c.nextPush('R')).ida, 2);
  assert.strictEqual((await c.nextPush('R')).ida, 3);
  await control('POST', '/control/push', { uid: rec._id, route: '\u0080', raw: '{not json' });
  assert.deepStrictEqual(await c.nextPush('\u0080'), { __text: '{not json' });

  const id = await c.request('G', { id: 'no-such-table', p: '1234' });
  assert.strictEqual(id.s, -1);
  const log = await control('GET', `/control/log?kind=socket&dir=in&name=join%20table&uid=${rec._id}`);
  assert.strictEqual(log.json.entries.length, 1);
  const e = log.json.entries[0];
  assert.strictEqual(e.route, 'G');
  assert.strictEqual(e.type, 'request');
  assert.ok(e.id > 0);
  // The table password is logged as a digest only.
  assert.deepStrictEqual(e.body, { id: 'no-such-table', p: `sha256:${crypto.createHash('sha256').update('1234').digest('hex')}` });

  await control('POST', '/control/answers/event', { key: 'join table', reply: { s: 7 }, pushes: [{ event: 'system chat', body: { m: 'canned' } }], times: 1 });
  assert.deepStrictEqual(await c.request('G', { id: FIRST_ROOM }), { s: 7 });
  assert.deepStrictEqual(await c.nextPush('A'), { m: 'canned' });
  assert.strictEqual((await c.request('G', { id: 'no-such-table' })).s, -1, 'used up after one answer');
  await control('POST', '/control/answers/event', { key: 'G', raw: '{"s":' });
  assert.deepStrictEqual(await c.request('G', {}), { __text: '{"s":' });

  const waited = control('GET', `/control/log?kind=socket&dir=in&name=send%20chat&wait=5000&since=${log.json.last}`);
  c.notify('D', { m: 'xin chào' });
  assert.strictEqual((await waited).json.entries.length, 1);

  const dropped = await control('POST', '/control/drop', { uid: rec._id });
  assert.deepStrictEqual(dropped.json, { dropped: 1 });
  await c.closed();
  const closedLog = await control('GET', '/control/log?kind=link&wait=5000');
  assert.ok(closedLog.json.entries.some((x) => x.event === 'closed' && x.uid === rec._id));
});

test('control: refuse a protocol handshake, silence a link\'s heartbeat', async () => {
  await control('POST', '/control/answers/handshake', { server: 'gate', refuse: true, times: 1 });
  const g = new PomeloClient();
  clients.push(g);
  assert.strictEqual((await g.connect('127.0.0.1', A.gate.port)).code, 500);
  await g.closed();
  const hello = (await control('GET', '/control/log?kind=socket&server=gate-server-1')).json.entries;
  assert.strictEqual(hello[0].type, 'hello');
  assert.strictEqual(hello[0].body.sys.type, 'sandbox-test');
  await connected(A.gate.port);

  const rec = await signIn();
  const c = await handshaken(rec);
  await new Promise((resolve) => c.once('heartbeat', resolve));
  assert.deepStrictEqual((await control('POST', '/control/silence', { uid: rec._id })).json, { silenced: 1 });
  const before = c.heartbeats;
  await new Promise((resolve) => setTimeout(resolve, 1600)); // more than the 1 s interval
  assert.strictEqual(c.heartbeats, before, 'no heartbeat while silenced');
  await control('POST', '/control/silence', { uid: rec._id, on: false });
  await new Promise((resolve) => c.once('heartbeat', resolve));
});

test('control: bad input gets 400 with a message', async () => {
  const cases = [
    ['POST', '/control/push', '{not json'],
    ['POST', '/control/push', []],
    ['POST', '/control/push', { uid: 'x' }],
    ['POST', '/control/push', { all: true, event: 'no such event' }],
    ['POST', '/control/push', { all: true, pushes: [] }],
    ['POST', '/control/answers/event', { reply: {} }],
    ['POST', '/control/answers/web', { path: 'no-slash' }],
    ['POST', '/control/answers/web', { path: '/x', status: 42 }],
    ['POST', '/control/options', { use_gate: 'no' }],
    ['POST', '/control/options', { nonsense: true }],
    ['GET', '/control/log?since=-1'],
    ['POST', '/control/drop', { uid: 'x', mode: 'gently' }],
    ['POST', '/control/answers/handshake', { refuse: 'yes' }],
    ['POST', '/control/silence', { on: true }],
  ];
  for (const [method, p, body] of cases) {
    const r = await control(method, p, body);
    assert.strictEqual(r.status, 400, `${method} ${p} ${JSON.stringify(body)}: ${r.text}`);
    assert.ok(r.json && typeof r.json.error === 'string' && r.json.error.length > 0);
  }
  assert.strictEqual((await control('GET', '/control/nothing')).status, 404);
  assert.strictEqual((await control('POST', '/control/push', { uid: 'nobody', event: 'table' })).status, 404);
});

test('web: bootstrap plain and shifted, hello, sign-up, guest, push, top, feedback, pages, pictures', async () => {
  for (const cdn of A.cdn) {
    const r = await httpJson('GET', cdn.url);
    assert.strictEqual(r.status, 200);
    assert.strictEqual(r.json.sx, A.hello.url);
    assert.deepStrictEqual(r.json.sk, A.connectors.map((c) => ({ ip: c.host, port: c.port })));
  }
  await control('POST', '/control/options', { bootstrap_shifted: true });
  const shifted = await httpJson('GET', A.cdn[1].url);
  assert.notStrictEqual(shifted.text[0], '{');
  const plain = [...shifted.text].map((ch) => String.fromCharCode((ch.charCodeAt(0) - A.cdnShift + 65536) % 65536)).join('');
  assert.strictEqual(JSON.parse(plain).sx, A.hello.url);

  const hello = (await httpJson('GET', `${A.hello.url}?version=1.0.0&name=dovo_android_1.0.0&deviceId=d`)).json;
  assert.strictEqual(hello.s, 0);
  for (const k of ['payment', 'announcements', 'config', 'regions', 'auth', 'sr', 'facebook_login_url', 'facebook_app_url', 'report_error_url', 'logout_url', 'thumb_url']) {
    assert.ok(k in hello, k);
  }
  assert.strictEqual(hello.auth.signin, `${A.web.url}/game/signin`);

  const token = /^CLIENT_TOKEN=(.*)$/m.exec(fs.readFileSync(iniFile, 'utf8'))[1];
  assert.strictEqual((await post(hello.auth.signup, { token: 'wrong', deviceId: 'd9' })).json.status, false, 'the client token is checked');
  const up = await post(hello.auth.signup, { uname: 'newbie', pwd: 'secret', phone: '0900000000', token, deviceId: 'd2' });
  assert.strictEqual(up.json.status, true);
  assert.strictEqual(up.json.use_gate, true);
  assert.deepStrictEqual(up.json.gate, { front_host: '127.0.0.1', clientPort: A.gate.port });
  assert.strictEqual((await post(hello.auth.signup, { uname: 'newbie', pwd: 'secret', phone: '1', token })).json.status, false);
  assert.strictEqual((await post(hello.auth.signin, { uname: 'newbie', pwd: 'wrong' })).json.status, false);
  const guest = (await post(hello.auth.signup, { token, deviceId: 'dev-g' })).json;
  assert.strictEqual(guest.status, true);
  assert.strictEqual((await post(hello.auth.signup, { token, deviceId: 'dev-g' })).json._id, guest._id, 'one guest per device');
  await control('POST', '/control/options', { use_gate: false });
  const direct = await signIn('newbie', 'secret');
  assert.strictEqual(direct.use_gate, false);
  assert.deepStrictEqual(direct.connector, { front_host: '127.0.0.1', clientPort: A.connectors[0].port });

  const push = await httpJson('GET', `${A.web.url}/game/push_dovo?version=1&token=abc&device_id=d`);
  assert.ok('c' in push.json && Array.isArray(push.json.f));
  const top = (await httpJson('GET', `${A.web.url}/game/top`)).json;
  assert.ok(top.tabs.length >= 1 && Array.isArray(top[top.tabs[0].code]));
  // The friends service asks for the account's token (test/friends.test.js).
  assert.strictEqual((await httpJson('GET', `${A.web.url}/friends/online_count?user_id=x`)).json.err, true);

  const key = /^FB_KEY=(.*)$/m.exec(fs.readFileSync(iniFile, 'utf8'))[1];
  assert.strictEqual((await post(hello.report_error_url, { key, type: 0, account_id: 'a', feedback_description: 'x' })).json.status, true);
  assert.strictEqual((await post(hello.report_error_url, { key: 'wrong', type: 2 })).status, 403);
  const logged = (await control('GET', '/control/log?kind=web&path=/game/feedback2/image_upload')).json.entries;
  assert.ok(logged.length === 2 && logged.every((e) => String(e.form.key).startsWith('sha256:')), 'the key is never logged');

  const guide = await httpJson('GET', `${A.web.url}/html/luat_choi.html`);
  assert.strictEqual(guide.status, 200);
  assert.match(guide.headers['content-type'], /text\/html/);
  const pic = await httpJson('GET', hello.config.table_bgs[0].url);
  assert.strictEqual(pic.headers['content-type'], 'image/png');
});

test('web: canned answers give errors, malformed text, drops and slow answers', async () => {
  await control('POST', '/control/answers/web', { path: '/game/request', status: 500, body: { s: 2 } });
  assert.strictEqual((await httpJson('GET', A.hello.url)).status, 500);
  await control('POST', '/control/answers/web', { path: '/vinaphone.png', service: 'cdn1', raw: '' });
  assert.strictEqual((await httpJson('GET', A.cdn[0].url)).text, '');
  assert.strictEqual((await httpJson('GET', A.cdn[1].url)).json.sx, A.hello.url, 'other hosts unchanged');
  await control('POST', '/control/answers/web', { path: '/game/top', raw: '{"tabs": [', times: 1 });
  assert.strictEqual((await httpJson('GET', `${A.web.url}/game/top`)).text, '{"tabs": [');
  assert.ok((await httpJson('GET', `${A.web.url}/game/top`)).json.tabs, 'used up');
  await control('POST', '/control/answers/web', { path: '/game/signin', drop: true });
  await assert.rejects(post(`${A.web.url}/game/signin`, { uname: 'tester', pwd: '123456' }));
  const away = `${A.web.url}/mobile_fail_response?value=%7B%7D`;
  await control('POST', '/control/answers/web', { path: '/fb/login', location: away, times: 1 });
  const moved = await httpJson('GET', `${A.web.url}/fb/login`);
  assert.strictEqual(moved.status, 302);
  assert.strictEqual(moved.headers.location, away);
  assert.strictEqual((await httpJson('GET', away)).status, 200);
  await control('POST', '/control/answers/web', { path: '/game/push_dovo', delayMs: 300, body: { c: 5, f: [] } });
  const t0 = Date.now();
  assert.strictEqual((await httpJson('GET', `${A.web.url}/game/push_dovo`)).json.c, 5);
  assert.ok(Date.now() - t0 >= 250);
});

test('stop ends every process of the sandbox', async () => {
  // A second sandbox, side by side with the first, stopped on its own.
  const file = path.join(dir, 'second.json');
  const B = JSON.parse(execFileSync(path.join(SANDBOX, 'start.sh'), ['--daemon', '--addr-file', file, '--connectors', '1']).toString());
  assert.notStrictEqual(B.gate.port, A.gate.port);
  const group = () => execFileSync('ps', ['-eo', 'pgid=']).toString().split('\n').filter((l) => Number(l.trim()) === B.pid).length;
  assert.strictEqual(group(), 3, 'master, gate and one connector');
  execFileSync(path.join(SANDBOX, 'stop.sh'), ['--addr-file', file]);
  assert.strictEqual(group(), 0);
  assert.ok(!fs.existsSync(file));
});
