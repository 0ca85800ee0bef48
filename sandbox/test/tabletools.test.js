'use strict';
// The host's tools in-process: house rules read and changed, table and pot
// locks with their refusals, joining a locked table, kicking.

const test = require('node:test');
const assert = require('node:assert');
const { Harness } = require('../tools/harness');
const play = require('../lib/play');

const EMPTY = '6b656c646f72613001010101';
const POT = '6b656c646f72613001010103'; // "Bàn 3": two bots, a pot of 5.000

function seat(h, name, id) {
  const a = h.human(name);
  assert.strictEqual(h.send(a, 'join table', { id }).reply.s, 1);
  return a;
}

const lockEvent = (h, a, type, pass) =>
  h.send(a, 'table event', { type, params: { tid: EMPTY, isBlock: type !== 17, pass }, lox: EMPTY }, false);

test('locks: the host alone, four digits, the pot only while played and holding coins; joining needs the password', () => {
  const h = new Harness();
  const t = h.table(EMPTY);
  const host = seat(h, 'host', EMPTY);
  const guest = seat(h, 'guest', EMPTY);
  assert.strictEqual(t.hostId, host.uid);
  h.clear();

  // Refusals go to the asker alone as a table line; nothing changes.
  const refused = (a, type, pass, text) => {
    const answer = lockEvent(h, a, type, pass);
    assert.deepStrictEqual(answer.pushes.map((p) => p.body), [{ m: `1|${text}` }]);
    assert.strictEqual(t.rules.ls, 0);
  };
  refused(guest, 15, '1234', 'Chỉ chủ bàn được khóa bàn');
  refused(host, 15, '12345', 'Mật khẩu không hợp lệ');
  refused(host, 15, '', 'Mật khẩu không hợp lệ');
  // An empty table plays the pot (ps 0) but it holds nothing.
  assert.strictEqual(Number(t.rules.ps), 0);
  refused(host, 16, '1234', 'Bàn không có gà để khóa');
  assert.deepStrictEqual(h.pushesTo(guest.uid, 'table event'), []);

  // Locked: everyone there hears the new state; joining needs the password.
  const locked = lockEvent(h, host, 15, '4321');
  assert.deepStrictEqual(locked.pushes[0].body, { type: 3, obj: { ls: 1, lp: '4321', m: 'Bàn đã được khóa' } });
  assert.deepStrictEqual(h.pushesTo(guest.uid, 'table event'), [{ type: 3, obj: { ls: 1, lp: '4321', m: 'Bàn đã được khóa' } }]);
  const third = h.human('third');
  for (const p of [undefined, '', '1234', 4320]) assert.deepStrictEqual(h.send(third, 'join table', { id: EMPTY, p }).reply, { s: 0 });
  assert.strictEqual(h.send(third, 'join table', { id: EMPTY, p: '4321' }).reply.s, 1);
  // Who is there already comes back without it.
  assert.strictEqual(h.send(guest, 'join table', { id: EMPTY }).reply.s, 1);

  // Unlocked: the password goes with the lock.
  const open = lockEvent(h, host, 17);
  assert.deepStrictEqual(open.pushes[0].body, { type: 5, obj: { ls: 0, lp: '', m: 'Bàn đã mở khóa' } });
  assert.strictEqual(h.send(h.human('fourth'), 'join table', { id: EMPTY }).reply.s, 1);
});

test('the pot lock: a played pot with coins; not once the pot is not played', () => {
  const h = new Harness();
  const t = h.table(POT);
  const me = seat(h, 'me', POT);
  // The bots go: the player is the host of a table whose pot holds 5.000.
  for (const bot of t.players().filter((u) => u !== me.uid)) play.act(h.world, bot, 'left table', { id: POT });
  assert.strictEqual(t.hostId, me.uid);
  assert.strictEqual(Number(t.rules.pv), 5000);
  const pot = (pass) => h.send(me, 'table event', { type: 16, params: { tid: POT, isBlock: true, pass }, lox: POT }, false);
  assert.deepStrictEqual(pot('2222').pushes[0].body, { type: 4, obj: { ls: 1, lp: '2222', m: 'Bàn đã được khóa' } });
  h.send(me, 'table event', { type: 17, params: { tid: POT }, lox: POT }, false);
  t.rules.ps = 1;
  assert.deepStrictEqual(pot('2222').pushes[0].body, { m: '1|Bàn không có gà để khóa' });
});

test('house rules: the host changes them between hands, others hear the change; the pot or a non-host is refused', () => {
  const h = new Harness();
  const t = h.table(EMPTY);
  const host = seat(h, 'host', EMPTY);
  const guest = seat(h, 'guest', EMPTY);
  const info = (a) => h.send(a, 'table info', { lox: EMPTY }, false).pushes[0].body;
  assert.strictEqual(info(host).ed, true);
  assert.strictEqual(info(guest).ed, false);
  h.clear();
  const body = Object.assign(info(host), { cc: String(t.rules.bet_range[1]), cac: 8, ps: 1, lox: EMPTY, xyz: 'kept' });
  const answer = h.send(host, 'table info update', body, false);
  assert.strictEqual(answer.pushes[0].body.uid, host.uid);
  assert.strictEqual(t.rules.cc, t.rules.bet_range[1]);
  assert.strictEqual(t.rules.cac, 8);
  assert.strictEqual(h.pushesTo(guest.uid, 'table info update')[0].uid, host.uid);
  // A stake outside the range, a non-host, a pot holding coins: refused, unchanged.
  const refusal = (a, b) => h.send(a, 'table info update', b, false).pushes[0].body.m;
  assert.strictEqual(refusal(host, { cc: '7' }), '1|Mức cược không hợp lệ');
  assert.strictEqual(refusal(guest, { cac: 9 }), '1|Chỉ chủ bàn được cài đặt chiếu chơi');
  t.rules.pv = 300;
  assert.strictEqual(refusal(host, { cac: 9 }), '1|Không thể cài đặt lại chiếu chơi khi vẫn còn gà làng');
  assert.strictEqual(t.rules.cac, 8);
});

test('kicking: the host alone, a seated player; the kicked one is told and leaves', () => {
  const h = new Harness();
  const t = h.table(EMPTY);
  const host = seat(h, 'host', EMPTY);
  const a = seat(h, 'a', EMPTY);
  const b = seat(h, 'b', EMPTY);
  h.clear();
  assert.deepStrictEqual(h.send(a, 'table get out', { table_id: EMPTY, ak: b.uid, lox: EMPTY }, false), {});
  assert.ok(t.isAt(b.uid));
  const kicked = h.send(host, 'table get out', { table_id: EMPTY, ak: b.uid, lox: EMPTY }, false);
  assert.deepStrictEqual(kicked.pushes[0].body, { m: '1|b đã bị mời ra khỏi bàn' });
  assert.deepStrictEqual(h.pushesTo(b.uid, 'table get out'), [{ type: 2 }]);
  assert.ok(!t.isAt(b.uid));
  // One gone already: nothing more happens.
  assert.deepStrictEqual(h.send(host, 'table get out', { table_id: EMPTY, ak: b.uid, lox: EMPTY }, false), {});
});
