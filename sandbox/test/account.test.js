'use strict';
// The player's own account through the real server: the profile record, name,
// avatar and password changes with their refusals, the "send data" relay's
// sender, the device account check and its control, the guest upgrade and the
// seat swap with a player and with a bot. The dealer's clock is the manual one.

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { PomeloClient, httpJson } = require('../tools/pomelo-client');

const SANDBOX = path.resolve(__dirname, '..');
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'keldora-account-test-'));
const addrFile = path.join(dir, 'addresses.json');
const iniFile = path.join(dir, 'app.ini');
const ONE_BOT = '6b656c646f72613001010102'; // one bot, waiting
let A;
let TOKEN;
const clients = [];

const form = (obj) => new URLSearchParams(obj).toString();
const post = (url, fields) => httpJson('POST', url, form(fields), { 'Content-Type': 'application/x-www-form-urlencoded' });
const ok = async (method, p, body) => {
  const r = await httpJson(method, A.control.url + p, body);
  assert.strictEqual(r.status, 200, `${method} ${p}: ${r.text}`);
  return r.json;
};

let seq = 0;
async function account(extra = {}) {
  return ok('POST', '/control/accounts', Object.assign({ username: `acc${++seq}`, password: 'secret1', cc: 1000 }, extra));
}

async function connect(rec) {
  const c = new PomeloClient();
  clients.push(c);
  await c.connect('127.0.0.1', A.connectors[0].port);
  await c.request('connector.entryHandler.handshake', { uid: rec._id, access_token: rec.access_token, extra: {} });
  assert.strictEqual((await c.nextPush('J')).status, 0);
  c.uid = rec._id;
  return c;
}

test.before(async () => {
  A = JSON.parse(execFileSync(path.join(SANDBOX, 'start.sh'), ['--daemon', '--addr-file', addrFile, '--app-settings', iniFile, '--heartbeat', '1']).toString());
  TOKEN = /^CLIENT_TOKEN=(.*)$/m.exec(fs.readFileSync(iniFile, 'utf8'))[1];
  await ok('POST', '/control/clock', { manual: true });
});

test.after(() => {
  for (const c of clients) c.close();
  execFileSync(path.join(SANDBOX, 'stop.sh'), ['--addr-file', addrFile]);
  fs.rmSync(dir, { recursive: true, force: true });
});

test('profile record and name changes', async () => {
  const me = await connect(await account({ dname: 'Người Một' }));
  const other = await account({ dname: 'Đã Có Tên' });
  const info = (await me.request('s', { type: 6, params: { aid: other._id } })).data;
  assert.strictEqual(info.status, true);
  assert.strictEqual(info.info.id, other._id);
  assert.deepStrictEqual(info.info.l, { i: 'binh_nhi', t: 'Binh nhì' });
  assert.strictEqual((await me.request('s', { type: 6, params: { aid: 'nobody' } })).data.status, false);

  const rename = async (dname) => (await me.request('s', { type: 0, params: { dname, device_id: 'd' } })).data;
  for (const bad of ['', '  abc  ', 'x'.repeat(31), 'đã có tên']) assert.ok((await rename(bad)).err, bad);
  assert.deepStrictEqual(await rename('  Tên Mới  '), {});
  assert.strictEqual((await me.request('s', { type: 6, params: {} })).data.info.n, 'Tên Mới');
  assert.deepStrictEqual(await rename('x'.repeat(30)), {});

  const guest = await connect(await account({ guest: true }));
  assert.ok((await guest.request('s', { type: 0, params: { dname: 'Khách Quen' } })).data.err);
});

test('avatar change takes only the web host pictures', async () => {
  const me = await connect(await account());
  const change = async (avatar) => (await me.request('s', { type: 1, params: { avatar, is_old: false } })).data;
  assert.strictEqual((await change('http://elsewhere.test/img/avatar/1.png')).des, false);
  assert.strictEqual((await change(`${A.web.url}/img/avatar/9.png`)).des, false);
  assert.strictEqual((await change(`${A.web.url}/img/avatar/2.png`)).des, true);
  assert.strictEqual((await me.request('s', { type: 6, params: {} })).data.info.av, `${A.web.url}/img/avatar/2.png`);
});

test('password change, then sign-in with the new password only', async () => {
  const rec = await account();
  const me = await connect(rec);
  const change = async (cp, np, rnp) => (await me.request('s', { type: 7, cp, np, rnp })).data;
  assert.deepStrictEqual(await change('wrong', 'newpass', 'newpass'), { status: false, message: 'Mật khẩu hiện tại không đúng' });
  assert.strictEqual((await change('secret1', 'newpass', 'other')).status, false);
  assert.deepStrictEqual(await change('secret1', 'newpass', 'newpass'), { status: true });
  assert.strictEqual((await post(`${A.web.url}/game/signin`, { uname: rec.username, pwd: 'secret1' })).json.status, false);
  assert.strictEqual((await post(`${A.web.url}/game/signin`, { uname: rec.username, pwd: 'newpass' })).json.status, true);
});

test('"send data" carries the sender as from', async () => {
  const a = await connect(await account());
  const b = await connect(await account());
  const data = { from: 'someone-else', from_name: 'X', action: 'account_avatar_changed' };
  assert.deepStrictEqual(await a.request('n', { r_id: b.uid, data }), {});
  assert.deepStrictEqual(await b.nextPush('n'), Object.assign({}, data, { from: a.uid }));
});

test('device account check by account and type, set by the control', async () => {
  const rec = await account();
  const check = async (type, id = rec._id) => (await post(`${A.web.url}/device/account_check`, { device_id: 'd', account_id: id, check_type: type })).json;
  assert.deepStrictEqual(await check('name'), { ok: true });
  assert.deepStrictEqual(await check('name', 'nobody'), { ok: false });
  assert.deepStrictEqual(await check('colour'), { ok: false });
  await ok('POST', '/control/accountcheck', { uid: rec._id, check_type: 'name', state: 'notified' });
  await ok('POST', '/control/accountcheck', { uid: rec._id, check_type: 'avatar', state: 'blocked', msg: 'Đã khóa' });
  assert.deepStrictEqual(await check('name'), { ok: false, notified: true });
  assert.deepStrictEqual(await check('avatar'), { ok: false, blocked: true, msg: 'Đã khóa' });
  await ok('POST', '/control/accountcheck', { uid: rec._id, check_type: 'name', state: 'ok' });
  assert.deepStrictEqual(await check('name'), { ok: true });
});

test('guest upgrade by aid with the client token', async () => {
  const guest = await post(`${A.web.url}/game/signup`, { deviceId: 'dev-up', token: TOKEN });
  const up = (fields) => post(`${A.web.url}/game/upgrade`, Object.assign({ aid: guest.json._id, token: TOKEN, phone_number: '0901' }, fields));
  assert.strictEqual((await up({ uname: 'ban_moi', pwd: 'abc123', token: 'wrong' })).json.status, false);
  assert.strictEqual((await up({ user_id: guest.json._id, aid: '', uname: 'ban_moi', pwd: 'abc123' })).json.status, false);
  assert.strictEqual((await up({ uname: 'tester', pwd: 'abc123' })).json.status, false);
  assert.deepStrictEqual((await up({ uname: ' ban_moi ', pwd: ' abc123 ' })).json, { status: true, error: '' });
  assert.strictEqual((await up({ uname: 'ban_moi2', pwd: 'abc123' })).json.status, false);
  const state = await ok('GET', '/control/state');
  const a = state.accounts.find((x) => x.uid === guest.json._id);
  assert.strictEqual(a.guest, false);
  assert.strictEqual(a.username, 'ban_moi');
  assert.strictEqual((await post(`${A.web.url}/game/signin`, { uname: 'ban_moi', pwd: 'abc123' })).json.status, true);
});

test('seat swap: asked to a player, accepted; with a bot, after a second', async () => {
  const a = await connect(await account());
  const b = await connect(await account());
  for (const c of [a, b]) {
    assert.strictEqual((await c.request('G', { id: ONE_BOT })).s, 1);
    await c.nextPush('F');
  }
  const seats = async () => (await ok('GET', `/control/tables/${ONE_BOT}`)).seats;
  const before = await seats();
  const bot = before.find((u) => u && u !== a.uid && u !== b.uid);

  assert.deepStrictEqual((await a.request('u', { type: 3, params: { to_aid: 'nobody', tid: ONE_BOT } })).data.s, false);
  assert.deepStrictEqual((await a.request('u', { type: 3, params: { to_aid: b.uid, tid: ONE_BOT } })).data, { s: true });
  const asked = await b.nextPush('u');
  assert.strictEqual(asked.type, 1);
  assert.strictEqual(asked.obj.from_aid, a.uid);
  assert.ok(asked.obj.m);
  assert.strictEqual((await a.request('u', { type: 4, params: { from_aid: b.uid, tid: ONE_BOT } })).data.s, false);
  assert.deepStrictEqual((await b.request('u', { type: 4, params: { from_aid: a.uid, tid: ONE_BOT } })).data, { s: true, msg: 'Đổi chỗ thành công' });
  const after = await seats();
  assert.strictEqual(after.indexOf(a.uid), before.indexOf(b.uid));
  assert.strictEqual(after.indexOf(b.uid), before.indexOf(a.uid));
  await a.nextPush('F');

  assert.deepStrictEqual((await a.request('u', { type: 3, params: { to_aid: bot, tid: ONE_BOT } })).data, { s: true });
  await ok('POST', '/control/clock', { advanceMs: 1000 });
  const last = await seats();
  assert.strictEqual(last.indexOf(a.uid), after.indexOf(bot));
  assert.strictEqual(last.indexOf(bot), after.indexOf(a.uid));
});
