'use strict';
// The promotions on an in-process world: the handshake's events and gift,
// event list and details, the wheel, the online gift counted while a link is
// open, and the control orders that push "event info".

const test = require('node:test');
const assert = require('node:assert');
const { Harness } = require('../tools/harness');
const promos = require('../lib/promos');
const { parseArgs } = require('../lib/masterMain');

class BadRequest extends Error {
  constructor(message, status) {
    super(message);
    this.status = status || 400;
  }
}

// A world whose pushes to links are recorded.
function makeHarness() {
  const h = new Harness();
  h.linkPushes = [];
  h.world.push = async (links, route, body) => {
    for (const l of links) h.linkPushes.push({ link: l.key, route, body });
    return links.length;
  };
  return h;
}

const reward = (h, a, body) => h.send(a, 'game reward', body).pushes[0].body;
const control = (h, method, path, body = {}, query = {}) => promos.controlRoute(h.world, method, path, BadRequest)(body, query);

test('the handshake carries the running events: an underscore code, a table event with the id of "Bàn 6", badges per place', () => {
  const h = makeHarness();
  const a = h.human('eve');
  const ge = h.world.handshakeBody(a).ge;
  assert.deepStrictEqual(Object.keys(ge).sort(), ['ban6', 'daily', 'nap_the_x2']);
  const ban6 = [...h.world.lobby.tables.values()].find((t) => t.n === 'Bàn 6' && t.isLocked());
  assert.strictEqual(ge.ban6.tid, ban6.id);
  assert.strictEqual(ge.ban6.tid, '6b656c646f72613001010106');
  assert.deepStrictEqual(ge.nap_the_x2.inumber, { region: 3, room: 1, table: 2 });
  for (const e of Object.values(ge)) assert.strictEqual(e.s, 1);
});

test('"game event": the list with the packaged invitation banner and remote banners; details by code, s false for an unknown one', () => {
  const h = makeHarness();
  const a = h.human('eve');
  const list = h.send(a, 'game event', { type: 1 }).reply.data;
  assert.strictEqual(list.s, true);
  const invite = list.events.find((e) => e.code === 'invitefb');
  assert.deepStrictEqual([invite.image_type, invite.image_url], [0, 'event_invitefb.jpg']);
  const remote = list.events.filter((e) => e.image_type === 1);
  assert.ok(remote.length >= 2 && remote.every((e) => /\/img\/event\/banner_\d\.png$/.test(e.image_url)));
  assert.deepStrictEqual(h.send(a, 'game event', { type: 8, params: { code: 'nap_the_x2' } }).reply.data, {
    s: true, event: { info: 'Nạp thẻ trong tuần này nhận gấp đôi Bảo.', des: 'Áp dụng cho thẻ từ 50.000đ trở lên.' },
  });
  assert.deepStrictEqual(h.send(a, 'game event', { type: 8, params: { code: 'nope' } }).reply.data, { s: false });
  assert.deepStrictEqual(h.send(a, 'game event', { type: 8 }).reply.data, { s: false });
  assert.strictEqual(h.send(a, 'game event', { type: 99 }).reply.data.s, false);
});

test('the wheel: 22 rewards of the six names; a spin credits its cell and lowers the turns; none left gives only the count', () => {
  const h = makeHarness();
  const a = h.world.addAccount({ username: 'spinner', password: 'x', cc: 1000, luckyTurns: 40 });
  a.link = { key: 'test/spin', server: 'test', sid: 99, uid: a.uid };
  h.world.links.set(a.link.key, a.link);
  const list = reward(h, a, { kind: 'get_lucky' });
  assert.strictEqual(list.kind, 'get_lucky');
  assert.strictEqual(list.list_reward.length, 22);
  assert.deepStrictEqual([...new Set(list.list_reward.map((r) => r.name))].sort(), ['100k', '1m', '200k', '2m', '500k', 'lost']);
  assert.strictEqual(list.number_of_turn, 40);
  const seen = new Set();
  let cc = a.cc;
  for (let turn = 39; turn >= 0; turn--) {
    const r = reward(h, a, { kind: 'lucky' });
    assert.ok(Number.isInteger(r.index) && r.index >= 0 && r.index < 22);
    const name = list.list_reward[r.index].name;
    seen.add(name);
    assert.strictEqual(r.number_of_turn, turn);
    if (name === 'lost') {
      assert.ok(!('reward' in r));
    } else {
      assert.strictEqual(r.reward.coin, promos.PRIZES[name].coin);
      cc += r.reward.coin;
    }
    assert.strictEqual(r.cc, cc);
  }
  assert.ok(seen.has('lost') && seen.has('100k'));
  assert.deepStrictEqual(reward(h, a, { kind: 'lucky' }), { kind: 'lucky', number_of_turn: 0 });
  assert.strictEqual(a.cc, cc);
});

test('online gift: minutes left rounded up at the handshake, counted only while a link is open; early or foreign claims refused; granted names the next', () => {
  const h = makeHarness();
  const w = h.world;
  const a = w.addAccount({ username: 'gifted', password: 'x', cc: 0 });
  const link = { key: 'test/g', server: 'test', sid: 7, uid: null };
  w.links.set(link.key, link);
  const hs = () => w.handshake(link, { uid: a.uid, access_token: [...a.tokens][0] }).pushes[0].body.onlinetime_reward;
  w.signInRecord(a);
  let gift = hs();
  assert.deepStrictEqual(gift, { time: 5, code: `ot-${a.uid.slice(-4)}-1`, status: false });
  h.advance(60001);
  assert.strictEqual(hs().time, 4); // 3 min 59.999 s left: still 4
  // No link open: the time stands still.
  w.links.delete(link.key);
  w.promos.linkClosed(a.uid);
  h.advance(10 * 60000);
  w.links.set(link.key, link);
  gift = hs();
  assert.strictEqual(gift.time, 4);
  a.link = link;
  assert.deepStrictEqual(reward(h, a, { kind: 'onlinetime', code: gift.code }), { kind: 'onlinetime', success: false });
  h.advance(4 * 60000);
  assert.deepStrictEqual(hs(), { time: 0, code: gift.code, status: true });
  assert.deepStrictEqual(reward(h, a, { kind: 'onlinetime', code: 'other' }), { kind: 'onlinetime', success: false });
  const got = reward(h, a, { kind: 'onlinetime', code: gift.code });
  assert.strictEqual(got.success, true);
  assert.deepStrictEqual(got.reward, { coin: 5000, exp: 20 });
  assert.deepStrictEqual(got.next, { time: 10, code: `ot-${a.uid.slice(-4)}-2`, status: false });
  assert.deepStrictEqual([got.cc, got.exp, got.level, got.nextLevel], [5000, 30, 1, 2]);
  assert.deepStrictEqual(reward(h, a, { kind: 'onlinetime', code: gift.code }), { kind: 'onlinetime', success: false });
});

test('control: an event added or replaced pushes "event info" s 1 to every signed-in link; a removal pushes s 0 with its message', async () => {
  const h = makeHarness();
  const a = h.human('eve');
  h.world.links.set('test/anon', { key: 'test/anon', server: 'test', sid: 50, uid: null });
  const added = await control(h, 'POST', '/control/events', { code: 'tet_2025', title: 'Tết', avatar: 'http://x/t.png', inumber: { region: 4 }, message: 'Sự kiện Tết bắt đầu!' });
  assert.strictEqual(added.sent, 1);
  assert.deepStrictEqual(h.linkPushes, [{
    link: a.link.key, route: 'x',
    body: { s: 1, code: 'tet_2025', avatar: 'http://x/t.png', inumber: { region: 4 }, tid: '', message: 'Sự kiện Tết bắt đầu!', notify: '' },
  }]);
  assert.ok('tet_2025' in h.world.handshakeBody(a).ge);
  h.linkPushes = [];
  await control(h, 'DELETE', '/control/events/tet_2025');
  assert.deepStrictEqual(h.linkPushes[0].body, { s: 0, code: 'tet_2025', message: 'Sự kiện "Tết" đã kết thúc.', notify: '' });
  assert.ok(!('tet_2025' in h.world.handshakeBody(a).ge));
  await assert.rejects(control(h, 'DELETE', '/control/events/tet_2025'), (e) => e.status === 404);
  for (const bad of [{}, { code: '' }, { code: 'x', inumber: 3 }, { code: 'x', tid: 5 }]) {
    await assert.rejects(control(h, 'POST', '/control/events', bad), (e) => e.status === 400, JSON.stringify(bad));
  }
});

test('control: the online gift made ready or set to some minutes; hello switches as run options', async () => {
  const h = makeHarness();
  const a = h.human('eve');
  h.world.promos.linkOpened(a);
  assert.strictEqual((await control(h, 'POST', '/control/onlinegift', { username: 'eve', ready: true })).gift.leftMs, 0);
  assert.strictEqual(h.world.promos.giftRecord(a).status, true);
  assert.strictEqual((await control(h, 'POST', '/control/onlinegift', { uid: a.uid, minutes: 3 })).gift.leftMs, 180000);
  assert.strictEqual(h.world.promos.giftRecord(a).time, 3);
  await assert.rejects(control(h, 'POST', '/control/onlinegift', { username: 'nobody' }), (e) => e.status === 404);
  await assert.rejects(control(h, 'POST', '/control/onlinegift', { username: 'eve', minutes: -1 }), (e) => e.status === 400);
  assert.strictEqual(h.world.options.show_event_list, false);
  assert.deepStrictEqual(parseArgs(['--option', 'show_event_list=true', '--option', 'pop_down_event_list=true']).options,
    { show_event_list: true, pop_down_event_list: true });
  assert.throws(() => parseArgs(['--option', 'rm_rf=true']));
});
