'use strict';
// The wallet: scratch cards credited once, store receipts checked against the
// key pair and credited once per order, VIP points and levels, the exchange
// offers, gift codes once per account, the manual card service and its
// orders, the log's digests, on a world of its own; then the same services
// on a started sandbox, with the keys it writes into the app settings.

const test = require('node:test');
const assert = require('node:assert');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { Bank, TEST_CARDS, PRODUCTS, OFFERS, TEXT } = require('../lib/bank');
const { redactMessage, redactForm, digest } = require('../lib/log');
const { PomeloClient, httpJson } = require('../tools/pomelo-client');

// One key pair for the in-process banks: making one takes a moment.
const KEYS = crypto.generateKeyPairSync('rsa', { modulusLength: 2048 });
const KEY = 'abcdEFGH123456';

function makeWorld() {
  const w = { accounts: new Map(), pushes: [], notes: [], notices: [] };
  w.addAccount = (o) => {
    const a = Object.assign({ cc: 100000, bot: false, vipPoints: 0 }, o);
    w.accounts.set(a.uid, a);
    return a;
  };
  w.accountByName = (name) => [...w.accounts.values()].find((a) => a.username === name) || null;
  w.accountCode = (a) => `KD${a.uid.toUpperCase()}`;
  w.pushToUids = (uids, name, body) => {
    for (const uid of uids) w.pushes.push({ uid, name, body });
  };
  w.inboxes = { coinNotice: (a, amount, why) => w.notices.push({ uid: a.uid, amount, why }) };
  w.log = { note: (text, fields) => w.notes.push({ text, fields }) };
  w.take = () => w.pushes.splice(0);
  w.addAccount({ uid: 'u1', username: 'one', cc: 100000 });
  w.addAccount({ uid: 'u2', username: 'two', cc: 5000 });
  return w;
}

const make = () => {
  const w = makeWorld();
  return { w, bank: new Bank(w, { cardTopupKey: KEY, keys: KEYS }) };
};
const card = (c, extra) => Object.assign({ kind: 'usecard', ncc: c.ncc, serial: c.serial, code: c.code }, extra || {});
const bankData = (res) => res.reply.data;

test('scratch cards: a test card credits once with the bonus and its points; wrong ones get the error text', () => {
  const { w, bank } = make();
  const a = w.accounts.get('u1');
  const [c50, c100] = TEST_CARDS;
  const cases = [
    // body, success, error, Bảo after
    [card(c50, { ncc: 'VMS' }), false, TEXT.cardWrong, 100000],
    [card(c50, { serial: '1' }), false, TEXT.cardWrong, 100000],
    [card(c50, { kind: 'other' }), false, TEXT.cardWrong, 100000],
    [{}, false, TEXT.cardWrong, 100000],
    // Blanks around the typed texts are the player's; the card is the same.
    [card(c50, { code: ` ${c50.code} `, serial: `${c50.serial} ` }), true, undefined, 155000],
    [card(c50), false, TEXT.cardUsed, 155000],
  ];
  for (const [body, success, error, cc] of cases) {
    const data = bankData(bank.useCard(a, body));
    assert.strictEqual(data.success, success, JSON.stringify(body));
    assert.strictEqual(data.error, error);
    assert.strictEqual(a.cc, cc);
  }
  assert.deepStrictEqual(bank.useCard(a, card(c50, { code: ` ${c50.code} ` })).reply.data.success, false);
  // 50.000 đ with a bonus of 10 %: 55.000 Bảo, and 50 points, which reach VIP2.
  assert.strictEqual(a.vipPoints, 50);
  assert.deepStrictEqual(w.take().map((p) => [p.name, p.body.type, p.body.obj.vip.c]), [['account event from server', 4, 'VIP2']]);
  // The level's bonus adds to the promotion from then on.
  const second = bankData(bank.useCard(a, card(c100)));
  assert.deepStrictEqual(second.data, { current_cost: 155000 + 115000, res_status: 100000, res_money: 115000 });
  assert.deepStrictEqual(w.notices.map((n) => n.amount), [55000, 115000]);
});

test('store receipts: signed by the key pair, credited once per order, a repeat answers as the first with the balance of now', () => {
  const { w, bank } = make();
  const a = w.accounts.get('u1');
  const p = PRODUCTS[0];
  const r = bank.sign(p.id);
  const body = (receipt) => ({ id: 'x'.repeat(16), kind: 'mobile_payment', ncc: 'ANDROID', receipt });
  const first = bankData(bank.receipt(a, body({ data: r.data, signature: r.signature })));
  assert.deepStrictEqual(first, { success: true, data: { current_cost: 100000 + 22000, res_status: p.price, res_money: 22000 } });
  a.cc -= 7000;
  const again = bankData(bank.receipt(a, body({ data: r.data, signature: r.signature })));
  assert.deepStrictEqual(again, { success: true, data: { current_cost: 115000, res_status: p.price, res_money: 22000 } });
  assert.strictEqual(a.cc, 115000);

  const other = bank.sign(p.id);
  const tampered = other.data.replace(p.id, PRODUCTS[5].id);
  const foreign = crypto.sign('RSA-SHA1', Buffer.from(other.data), crypto.generateKeyPairSync('rsa', { modulusLength: 1024 }).privateKey).toString('base64');
  const refused = [
    body({ data: tampered, signature: other.signature }),
    body({ data: other.data, signature: foreign }),
    body({ data: other.data, signature: 'not base64 at all' }),
    body({ data: other.data }),
    body('text'),
    Object.assign(body({ data: other.data, signature: other.signature }), { ncc: 'IOS' }),
    Object.assign(body({ data: other.data, signature: other.signature }), { kind: 'usecard' }),
  ];
  for (const b of refused) assert.deepStrictEqual(bankData(bank.receipt(a, b)), { success: false, error: TEXT.receiptBad }, JSON.stringify(b));
  assert.strictEqual(a.cc, 115000);
  // A receipt of a product the record does not sell.
  assert.throws(() => bank.sign('nope'), /no product/);
  // Still good after the refusals.
  assert.strictEqual(bankData(bank.receipt(a, body({ data: other.data, signature: other.signature }))).success, true);
});

test('VIP: points to levels, the record with and without a level, the offers by balance', () => {
  const { w, bank } = make();
  const levels = [[0, null], [9, null], [10, 'VIP1'], [49, 'VIP1'], [50, 'VIP2'], [500, 'VIP4'], [99999, 'VIP5']];
  for (const [points, c] of levels) assert.strictEqual((Bank.levelOf(points) || {}).c || null, c, String(points));
  const a = w.accounts.get('u1');
  assert.deepStrictEqual(bank.vipFields(a), { vip: null, new_vip: { expv: 0 } });
  a.vipPoints = 500;
  assert.deepStrictEqual(bank.vipFields(a), { vip: { c: 'VIP4', per: 10, kick: true, expv: 500 }, new_vip: { expv: 500 } });
  assert.deepStrictEqual(Bank.vipOffers()[0], { title: OFFERS[0].title, code: 'vip10', mimimum_required: 10000 });

  const two = w.accounts.get('u2');
  const exchange = (acc, code) => bank.gameEvent(acc, { type: 10, params: { code } });
  assert.deepStrictEqual(exchange(two, 'vip10').reply.data, { s: false, msg: TEXT.offerPoor });
  assert.deepStrictEqual(exchange(two, 'nope').reply.data, { s: false, msg: TEXT.offerUnknown });
  two.cc = 10000;
  const done = exchange(two, 'vip10');
  assert.deepStrictEqual(done.reply.data, { s: true, msg: 'Quý khách đã đổi thành công 10 điểm VIP' });
  assert.deepStrictEqual(done.pushes[0].body, [{ id: 'u2', v: 0, m: ['-10.000'] }]);
  assert.strictEqual(two.vipPoints, 10);
  assert.deepStrictEqual(w.take().map((p) => p.body.obj.vip.c), ['VIP1']);
  assert.deepStrictEqual(exchange(two, 'vip10').reply.data, { s: false, msg: TEXT.offerPoor });
  // Only the types of the wallet are answered here.
  assert.strictEqual(bank.gameEvent(two, { type: 1 }), null);
});

test('gift codes once per account; the top-up bonus as set', () => {
  const { w, bank } = make();
  const gift = (uid, code) => bank.gameEvent(w.accounts.get(uid), { type: 11, code });
  assert.deepStrictEqual(gift('u1', 'NOPE').reply.data, { s: false, message: TEXT.giftUnknown });
  const got = gift('u1', ' keldora2024 ');
  assert.deepStrictEqual(got.reply.data, { s: true, message: 'Chúc mừng quý khách nhận được 50.000 Bảo' });
  assert.deepStrictEqual(got.pushes[0].body, [{ id: 'u1', v: 150000, m: ['+50.000'] }]);
  assert.deepStrictEqual(gift('u1', 'KELDORA2024').reply.data, { s: false, message: TEXT.giftUsed });
  assert.strictEqual(gift('u2', 'KELDORA2024').reply.data.s, true);

  const bonus = () => bank.gameEvent(w.accounts.get('u1'), { type: 9, params: {} }).reply.data;
  assert.deepStrictEqual(bonus(), { s: true, obj: { v: 0.1 } });
  bank.configure({ bonus: 0.07 });
  assert.deepStrictEqual(bonus(), { s: true, obj: { v: 0.07 } });
  bank.configure({ bonus: null });
  assert.deepStrictEqual(bonus(), { s: false, obj: {} });
  assert.throws(() => bank.configure({ bonus: -1 }), /bonus/);
  bank.configure({ giftCodes: [{ code: 'MOI', coin: 7 }] });
  assert.strictEqual(gift('u1', 'moi').reply.data.s, true);
});

test('the manual card service: key and account checked, one pending card, the orders move it on or lock the account', () => {
  const { w, bank } = make();
  const fields = (extra) => Object.assign({ aid: 'u1', acc: 'KDU1', did: 'dev', from: 'game', key: KEY }, extra || {});
  const cards = () => bank.check(fields()).data.cards;
  assert.deepStrictEqual(bank.check(fields({ key: 'wrong' })), { success: false, data: { message: TEXT.manualKey } });
  assert.deepStrictEqual(bank.check(fields({ acc: 'KDU2' })), { success: false, data: { message: TEXT.manualAccount } });
  assert.deepStrictEqual(bank.check(fields()), { success: true, data: { status_lock: 0, message: '', cards: [] } });

  const add = (extra) => bank.add(fields(Object.assign({ ncc: 'VTT', code: '123456789012', serial: '99' }, extra)));
  assert.deepStrictEqual(add({ ncc: 'XX' }), { success: false, data: { message: TEXT.manualProvider } });
  assert.deepStrictEqual(add({ code: '12ab' }), { success: false, data: { message: TEXT.manualCode } });
  assert.deepStrictEqual(add({ code: ' 123456789012 ' }), { success: true, data: { message: TEXT.manualAdded } });
  assert.deepStrictEqual(cards().map((c) => [c.ncc, c.code, c.status_card]), [['VTT', '123456789012', 1]]);
  assert.match(cards()[0].time, /^\d\d:\d\d \d\d\/\d\d$/);
  assert.deepStrictEqual(add(), { success: false, data: { message: TEXT.manualPending } });

  bank.manualOrder({ uid: 'u1', status: 2 });
  assert.strictEqual(cards()[0].status_card, 2);
  assert.throws(() => bank.manualOrder({ uid: 'u1', status: 2 }), /no card waiting/);
  bank.manualOrder({ username: 'one', credit: true });
  assert.strictEqual(cards()[0].status_card, 3);
  assert.strictEqual(w.accounts.get('u1').cc, 155000);
  assert.deepStrictEqual(w.take().filter((p) => p.name === 'money changed').map((p) => p.body), [[{ id: 'u1', v: 155000, m: ['+50.000'] }]]);
  assert.throws(() => bank.manualOrder({ uid: 'u1', credit: true }), /no card pending/);
  // A credited card no longer blocks the next one, which comes first.
  assert.strictEqual(add({ ncc: 'VMS' }).success, true);
  assert.deepStrictEqual(cards().map((c) => [c.ncc, c.status_card]), [['VMS', 1], ['VTT', 3]]);

  bank.manualOrder({ uid: 'u1', lock: true });
  assert.deepStrictEqual(bank.check(fields()), { success: true, data: { status_lock: 1, message: TEXT.manualLocked } });
  assert.deepStrictEqual(add(), { success: false, data: { message: TEXT.manualLocked } });
  assert.throws(() => bank.manualOrder({ uid: 'nobody', lock: true }), /name an account/);
});

test('the log keeps card serials and codes, receipts, gift codes and manual codes as digests', () => {
  const b = { kind: 'usecard', ncc: 'VTT', serial: '10000000001', code: '200000000001' };
  assert.deepStrictEqual(redactMessage('game bank', b), Object.assign({}, b, { serial: digest(b.serial), code: digest(b.code) }));
  const m = redactMessage('game bank mobile', { id: 'i', receipt: { data: '{"orderId":"x"}', signature: 'sig' } });
  assert.deepStrictEqual(m.receipt, { data: digest('{"orderId":"x"}'), signature: digest('sig') });
  assert.deepStrictEqual(redactMessage('game event', { type: 11, code: 'KELDORA2024' }), { type: 11, code: digest('KELDORA2024') });
  // Other games events keep their codes (an event's or an offer's).
  assert.deepStrictEqual(redactMessage('game event', { type: 10, params: { code: 'vip10' } }), { type: 10, params: { code: 'vip10' } });
  assert.deepStrictEqual(redactForm('/card/add', { code: '1234', serial: '5', ncc: 'VTT', key: 'k' }),
    { code: digest('1234'), serial: digest('5'), ncc: 'VTT', key: digest('k') });
  assert.deepStrictEqual(redactForm('/card/check', { aid: 'u1', key: 'k' }), { aid: 'u1', key: digest('k') });
});

test('on the sandbox: the keys in the app settings, the payment record, the services and the log', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'keldora-bank-test-'));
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
  const ini = fs.readFileSync(iniFile, 'utf8');
  const key = /CARD_TOPUP_KEY=([A-Za-z0-9]{14})\n/.exec(ini)[1];
  const publicKey = /ANDROID_IAB_LICENSE_KEY="?([A-Za-z0-9+/=]+)"?\n/.exec(ini)[1];
  assert.strictEqual(publicKey.length, 392);

  // The hook signs as the store would; the settings' key checks it.
  const signed = (await control('POST', '/control/bank/sign', { productId: PRODUCTS[1].id })).json;
  const spki = crypto.createPublicKey({ key: Buffer.from(publicKey, 'base64'), format: 'der', type: 'spki' });
  assert.ok(crypto.verify('RSA-SHA1', Buffer.from(signed.data), spki, Buffer.from(signed.signature, 'base64')));
  assert.strictEqual((await control('POST', '/control/bank/sign', { productId: 'nope' })).status, 400);

  const hello = (await httpJson('GET', A.hello.url)).json;
  assert.deepStrictEqual(hello.payment.card.cards[0], { l: 'topup_logo_viettel', n: 'VTT' });
  assert.ok(hello.payment.card.cards.some((p) => p.l.startsWith('http://')));
  assert.ok(hello.payment.card_manual.cards.some((p) => p.i) && hello.payment.card_manual.cards.some((p) => !p.i));
  assert.ok(hello.payment.sms_providers[0].amounts[0].real_body.includes('{account_code}'));
  assert.deepStrictEqual(Object.keys(hello.payment.android[0]).sort(), ['coin', 'cost', 'id', 'image_type', 'image_url', 'name']);
  assert.ok(hello.config.vip_exchanged.length > 1);
  for (const p of [hello.payment.card.cards[2].l, hello.payment.card_manual.cards[0].i, hello.payment.android[5].image_url]) {
    assert.strictEqual((await httpJson('GET', p)).status, 200, p);
  }
  const picture = await new Promise((resolve, reject) => {
    require('http').get(`${A.web.url}/images/vip-table.jpg`, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve({ type: res.headers['content-type'], bytes: Buffer.concat(parts) }));
    }).on('error', reject);
  });
  assert.strictEqual(picture.type, 'image/jpeg');
  assert.deepStrictEqual([...picture.bytes.subarray(0, 3)], [0xff, 0xd8, 0xff]);

  const rec = (await control('POST', '/control/signin', { username: 'tester' })).json;
  await c.connect('127.0.0.1', A.connectors[0].port);
  await c.request('connector.entryHandler.handshake', { uid: rec._id, access_token: rec.access_token });
  const hs = await c.nextPush('J');
  assert.deepStrictEqual([hs.vip, hs.new_vip], [null, { expv: 0 }]);
  const good = TEST_CARDS[0];
  const paid = await c.request('l', { kind: 'usecard', ncc: good.ncc, serial: good.serial, code: ` ${good.code}` });
  assert.deepStrictEqual(paid.data.data, { current_cost: 1500000 + 55000, res_status: 50000, res_money: 55000 });
  assert.strictEqual((await c.request('l', { kind: 'usecard', ncc: good.ncc, serial: good.serial, code: good.code })).data.error, TEXT.cardUsed);
  const info = (await c.request('s', { type: 6, params: { aid: rec._id } })).data.info;
  assert.deepStrictEqual([info.vip.c, info.new_vip.expv], ['VIP2', 50]);
  const mobile = { id: 'abcdefghijklmnop', kind: 'mobile_payment', ncc: 'ANDROID', receipt: { data: signed.data, signature: signed.signature } };
  assert.strictEqual((await c.request('t', mobile)).data.success, true);
  const gift = await c.request('o', { type: 11, code: 'TALA100K' });
  assert.strictEqual(gift.data.s, true);

  const form = new URLSearchParams({ aid: rec._id, acc: hs.account_code, did: 'dev', from: 'game', key }).toString();
  const post = (p, body) => httpJson('POST', A.web.url + p, body, { 'Content-Type': 'application/x-www-form-urlencoded' });
  assert.deepStrictEqual((await post('/card/check', form)).json, { success: true, data: { status_lock: 0, message: '', cards: [] } });
  const wrongKey = form.replace(`key=${key}`, 'key=abcdefghijklmn');
  assert.deepStrictEqual((await post('/card/check', wrongKey)).json.data.message, TEXT.manualKey);
  assert.strictEqual((await post('/card/add', `${form}&ncc=VTT&code=123456789012&serial=77`)).json.success, true);
  await control('POST', '/control/bank/manual', { uid: rec._id, credit: 20000 });
  assert.deepStrictEqual((await post('/card/check', form)).json.data.cards.map((x) => x.status_card), [3]);

  // Nothing of the card, the receipt or the code in the clear.
  const log = JSON.stringify((await control('GET', '/control/log')).json.entries);
  for (const secret of [good.code, good.serial, signed.signature, 'TALA100K', '123456789012', key]) assert.ok(!log.includes(secret), secret);
  assert.ok(log.includes(digest(` ${good.code}`)));
  const state = (await control('GET', '/control/state')).json.bank;
  assert.strictEqual(state.cards.find((x) => x.code === good.code).used, true);
  // A reset puts the cards back but keeps the key pair of the run.
  await control('POST', '/control/reset', {});
  assert.strictEqual((await control('GET', '/control/bank')).json.cards[0].used, false);
  const after = (await control('POST', '/control/bank/sign', { productId: PRODUCTS[0].id })).json;
  assert.ok(crypto.verify('RSA-SHA1', Buffer.from(after.data), spki, Buffer.from(after.signature, 'base64')));
});
