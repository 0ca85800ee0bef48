'use strict';
// The inbox web service of the sandbox over HTTP: the token check, items
// after check_time with increasing stamps, the greetings and the tester's
// items, feedback becoming own items (and its picture served), coin notices
// of "game reward", the control endpoint and reset.

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { PomeloClient, httpJson } = require('../tools/pomelo-client');
const { PLACEHOLDER_IMAGE, timeVn } = require('../lib/inbox');

const SANDBOX = path.resolve(__dirname, '..');
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'keldora-inbox-test-'));
const addrFile = path.join(dir, 'addresses.json');
const iniFile = path.join(dir, 'app.ini');
let A;
let key;
const clients = [];

const form = (obj) => new URLSearchParams(obj).toString();
const post = (url, fields) => httpJson('POST', url, form(fields), { 'Content-Type': 'application/x-www-form-urlencoded' });
const control = (method, p, body) => httpJson(method, A.control.url + p, body);
const inbox = (fields) => post(`${A.web.url}/inbox`, fields).then((r) => r.json);

async function signIn(username = 'tester') {
  return (await post(`${A.web.url}/game/signin`, { uname: username, pwd: '123456' })).json;
}

test.before(() => {
  A = JSON.parse(execFileSync(path.join(SANDBOX, 'start.sh'), ['--daemon', '--addr-file', addrFile, '--app-settings', iniFile, '--heartbeat', '1']).toString());
  key = /^FB_KEY=(.*)$/m.exec(fs.readFileSync(iniFile, 'utf8'))[1];
});

test.after(() => {
  for (const c of clients) c.close();
  execFileSync(path.join(SANDBOX, 'stop.sh'), ['--addr-file', addrFile]);
  fs.rmSync(dir, { recursive: true, force: true });
});

test.beforeEach(async () => {
  assert.strictEqual((await control('POST', '/control/reset', {})).status, 200);
});

test('the placeholder picture is a 70-byte PNG of one pixel', () => {
  const bytes = Buffer.from(PLACEHOLDER_IMAGE.split(',')[1], 'base64');
  assert.strictEqual(PLACEHOLDER_IMAGE.split(',')[1].length, 96);
  assert.strictEqual(bytes.length, 70);
  assert.strictEqual(bytes.readUInt32BE(16), 1);
  assert.strictEqual(bytes.readUInt32BE(20), 1);
});

test('only a token issued to the account is answered; items after check_time, oldest first', async () => {
  const rec = await signIn();
  const other = await signIn('player2');
  for (const bad of [{}, { account_id: rec._id }, { account_id: rec._id, access_token: other.access_token },
    { account_id: 'nobody', access_token: rec.access_token }, { account_id: rec._id, access_token: rec.access_token, check_time: 'soon' }]) {
    assert.strictEqual((await inbox(bad)).err, true, JSON.stringify(bad));
  }
  const all = await inbox({ account_id: rec._id, access_token: rec.access_token });
  assert.strictEqual(all.err, false);
  assert.ok(!('locked' in all), 'no notice: no locked field');
  assert.deepStrictEqual(all.messageList.map((i) => [i.from, i.type, i.is_url]),
    [[0, -1, 0], [0, 0, 0], [0, 1, 0], [0, 1, 1], [0, 1, 1], [0, 5, 0]]);
  const stamps = all.messageList.map((i) => Number(i.time_detail));
  assert.ok(stamps.every((s, i) => i === 0 || s > stamps[i - 1]), 'stamps increase');
  assert.ok(Number(all.server_time) >= stamps[stamps.length - 1]);
  for (const i of all.messageList) assert.match(i.time_vn, /^\d\d:\d\d \d\d\/\d\d$/);
  assert.match(all.messageList[3].message, /\/img\/inbox\/promo\.png$/);
  assert.match(all.messageList[4].message, /\/html\/nhap_mon\.html$/);
  // The guide page is no picture: the resizer has nothing for it.
  assert.strictEqual((await httpJson('GET', `${A.web.url}/thumb?height=46&url=${encodeURIComponent(all.messageList[4].message)}`)).status, 404);
  assert.strictEqual((await httpJson('GET', `${A.web.url}/thumb?height=46&url=${encodeURIComponent(all.messageList[3].message)}`)).headers['content-type'], 'image/png');

  const none = await inbox({ account_id: rec._id, access_token: rec.access_token, check_time: all.server_time });
  assert.deepStrictEqual(none.messageList, []);
  const r = await control('POST', '/control/inbox', { username: 'tester', item: { type: 1, message: 'Xin chào' } });
  assert.strictEqual(r.status, 200, r.text);
  const next = await inbox({ account_id: rec._id, access_token: rec.access_token, check_time: all.server_time });
  assert.deepStrictEqual(next.messageList.map((i) => i.message), ['Xin chào']);
  assert.ok(Number(next.messageList[0].time_detail) > Number(all.server_time));
  // player2 has only its greeting.
  assert.deepStrictEqual((await inbox({ account_id: other._id, access_token: other.access_token })).messageList.map((i) => i.type), [-1]);
  assert.strictEqual(timeVn(Date.UTC(2024, 0, 31, 17, 5)), '00:05 01/02');
});

test('feedback becomes an own item; its picture is kept and served; automatic reports do not', async () => {
  const rec = await signIn();
  const url = `${A.web.url}/game/feedback2/image_upload`;
  const before = (await inbox({ account_id: rec._id, access_token: rec.access_token })).server_time;
  const jpeg = Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0, 16, 0x4a, 0x46, 0x49, 0x46, 0, 1, 0xff, 0xd9]);
  const sent = [
    { key, type: 0, account_id: rec._id, feedback_description: 'Cần hỗ trợ nạp thẻ', base64_image: PLACEHOLDER_IMAGE },
    { key, type: 0, account_id: rec._id, feedback_description: 'Lỗi bàn chơi', base64_image: `data:image/jpg;base64,${jpeg.toString('base64')}` },
    { key, type: 0, account_id: rec._id, feedback_description: 'Ảnh hỏng', base64_image: 'data:image/png;base64,AAAA' },
    { key, type: 2, account_id: rec._id, feedback_description: 'uncaught error' },
  ];
  for (const f of sent) assert.strictEqual((await post(url, f)).json.status, true);
  assert.strictEqual((await post(url, Object.assign({}, sent[0], { key: 'wrong' }))).status, 403);
  const own = (await inbox({ account_id: rec._id, access_token: rec.access_token, check_time: before })).messageList;
  assert.deepStrictEqual(own.map((i) => [i.from, i.type, i.message]),
    [[1, 1, 'Cần hỗ trợ nạp thẻ'], [1, 1, 'Lỗi bàn chơi'], [1, 1, 'Ảnh hỏng']]);
  assert.ok(own.every((i) => i.account_avatar.startsWith(`${A.web.url}/img/avatar/`)));
  assert.ok(!('feedback_image' in own[0]) && !('feedback_image' in own[2]), 'no picture for the placeholder or a broken one');
  const pic = await httpJson('GET', own[1].feedback_image);
  assert.strictEqual(pic.headers['content-type'], 'image/jpeg');
  assert.strictEqual((await httpJson('GET', `${A.web.url}/thumb?height=26&url=${encodeURIComponent(own[1].feedback_image)}`)).status, 200);
});

test('the Bảo of a game reward adds a coin notice', async () => {
  const rec = await signIn();
  const c = new PomeloClient();
  clients.push(c);
  await c.connect('127.0.0.1', A.connectors[0].port);
  await c.request('connector.entryHandler.handshake', { uid: rec._id, uname: 'tester', access_token: rec.access_token, extra: {} });
  const { code } = (await c.nextPush('J')).onlinetime_reward;
  await control('POST', '/control/onlinegift', { uid: rec._id, ready: true });
  const before = (await inbox({ account_id: rec._id, access_token: rec.access_token })).server_time;
  await c.request('k', { kind: 'onlinetime', code });
  const items = (await inbox({ account_id: rec._id, access_token: rec.access_token, check_time: before })).messageList;
  assert.deepStrictEqual(items.map((i) => [i.type, i.message]), [[2, 'Quý khách nhận được 5.000 Bảo từ quà online.']]);
});

test('control: items, numbered support items, the notice; bad input; state and reset', async () => {
  const rec = await signIn();
  const many = await control('POST', '/control/inbox', { uid: rec._id, count: 120 });
  assert.strictEqual(many.json.items, 126);
  assert.strictEqual(many.json.added[119].message, 'Tin hỗ trợ số 126');
  assert.strictEqual((await control('POST', '/control/inbox', { username: 'tester', locked: 'Tài khoản tạm khóa gửi tin' })).json.locked, 'Tài khoản tạm khóa gửi tin');
  const answer = await inbox({ account_id: rec._id, access_token: rec.access_token });
  assert.strictEqual(answer.locked, 'Tài khoản tạm khóa gửi tin');
  assert.strictEqual(answer.messageList.length, 126);
  const state = (await control('GET', '/control/state')).json;
  assert.strictEqual(state.inboxes[rec._id].items.length, 126);
  await control('POST', '/control/inbox', { username: 'tester', locked: '' });
  assert.ok(!('locked' in (await inbox({ account_id: rec._id, access_token: rec.access_token }))));

  for (const bad of [{}, { username: 'tester' }, { username: 'nobody', count: 1 }, { username: 'tester', count: 0 },
    { username: 'tester', item: { type: 'x' } }, { username: 'tester', item: { is_url: 2 } }, { username: 'tester', locked: 3 }]) {
    const r = await control('POST', '/control/inbox', bad);
    assert.ok(r.status === 400 || r.status === 404, `${JSON.stringify(bad)}: ${r.status}`);
    assert.ok(r.json.error);
  }
  await control('POST', '/control/reset', {});
  const fresh = await signIn();
  assert.strictEqual((await inbox({ account_id: fresh._id, access_token: fresh.access_token })).messageList.length, 6);
});
