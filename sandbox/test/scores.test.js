'use strict';
// The score recorder, the control's win and the picture upload, in-process
// on the manual clock: starting (and the refusals), a recorded hand's points,
// the snapshot's score table, stopping, listing, finding and continuing old
// tables; a won hand's choice; the upload's checks.

const test = require('node:test');
const assert = require('node:assert');
const play = require('../lib/play');
const { A } = require('../lib/dealer');
const { Harness } = require('../tools/harness');
const { TEXT } = require('../lib/scores');
const { PREFIX } = require('../lib/shares');
const { PLACEHOLDER_IMAGE } = require('../lib/inbox');

const FULL = '6b656c646f72613001010104'; // three bots, waiting
const EMPTY = '6b656c646f72613001010101';

const event = (h, a, type, params, request = true) => h.send(a, 'table event', { type, params, lox: null }, request);
const scorePushes = (h, uid, type) => h.pushesTo(uid, 'event score').filter((b) => b.type === type);

// Two humans and two bots at a table.
function seatedAtFull(h) {
  const t = h.table(FULL);
  t.unseat(t.players()[0]);
  const me = h.human('me');
  const you = h.human('you');
  for (const a of [me, you]) {
    h.send(a, 'join table', { id: FULL });
    assert.ok(t.isSeated(a.uid));
  }
  return { t, me, you };
}

test('starting is refused off a seat, alone, twice, with a bad password, psub or score table', () => {
  const h = new Harness();
  const loner = h.human('loner');
  const alone = h.human('alone');
  h.send(alone, 'join table', { id: EMPTY });
  const { t, me } = seatedAtFull(h);
  const cases = [
    [loner, { tid: 'x', pass: '1234', psub: 4 }, TEXT.notSeated],
    [alone, { tid: EMPTY, pass: '1234', psub: 4 }, TEXT.fewPlayers],
    [me, { tid: FULL, pass: '12a4', psub: 4 }, TEXT.password],
    [me, { tid: FULL, pass: '123', psub: 4 }, TEXT.password],
    [me, { tid: FULL, pass: '1234', psub: 2 }, TEXT.bad],
    [me, { tid: FULL, pass: '1234', psub: 0, pid: 'score-99' }, TEXT.unknown],
  ];
  for (const [who, params, err] of cases) {
    h.clear();
    assert.deepStrictEqual(event(h, who, 7, params, false), {});
    assert.deepStrictEqual(h.pushesTo(who.uid, 'event score'), [{ type: 1, s: false, err }], JSON.stringify(params));
  }
  assert.strictEqual(Number(t.rules.ls), 0, 'a refusal locks nothing');
  event(h, me, 7, { tid: FULL, pass: '1234', psub: 4 }, false);
  h.clear();
  event(h, me, 7, { tid: FULL, pass: '5678', psub: 4 }, false);
  assert.deepStrictEqual(h.pushesTo(me.uid, 'event score'), [{ type: 1, s: false, err: TEXT.running }]);
  assert.strictEqual(t.rules.lp, '1234');
});

test('a score table: started and locked, a hand\'s points, the snapshot\'s st, stopped, listed, found and continued', () => {
  const h = new Harness();
  const { t, me, you } = seatedAtFull(h);
  const players = t.players();
  assert.strictEqual(players.length, 4);

  event(h, me, 7, { tid: FULL, pass: '4321', psub: 4, pid: null }, false);
  const started = scorePushes(h, you.uid, 1)[0];
  assert.deepStrictEqual(scorePushes(h, me.uid, 1), [started]);
  assert.strictEqual(started.s, true);
  assert.match(started.msg, /Bắt đầu ghi điểm/);
  assert.deepStrictEqual([started.data.num, started.data.pot, started.data.ls, started.data.lp], [0, 0, 1, '4321']);
  assert.deepStrictEqual(started.data.d.map((e) => [e.aid, e.p]), players.map((u) => [u, 0]));
  assert.strictEqual(started.data.d[players.indexOf(me.uid)].n, 'me');
  const pid = started.data.pid;
  assert.deepStrictEqual([Number(t.rules.ls), t.rules.lp], [1, '4321']);
  const st = t.snapshot(h.world.accounts, me.uid, false).m.st;
  assert.deepStrictEqual([st.id, st.num, st.d.length], [pid, 0, 4]);
  assert.match(st.name, /^Bảng điểm /);

  // One hand, played by the bots and by me as a bot would.
  h.clear();
  assert.ok(h.runUntil(t, [me, you], () => t.dealer.phase === 'ended'));
  const [changed] = scorePushes(h, me.uid, 4);
  assert.ok(changed && changed.data.length >= 2, 'points for the winner and the losers');
  const total = changed.data.reduce((n, c) => n + c.v, 0);
  assert.strictEqual(total, 0, 'the points of a hand add up to nothing');
  for (const c of changed.data) assert.deepStrictEqual(c.m, [`${c.v > 0 ? '+' : '-'}${Math.abs(c.v)}`]);
  const listed = event(h, me, 10, { s: null }).reply.data;
  assert.strictEqual(listed.s, true);
  assert.deepStrictEqual([listed.obj.length, listed.obj[0].id, listed.obj[0].num], [1, pid, 1]);

  // Stopped by a seated player: the others hear it, the table keeps its lock.
  h.clear();
  assert.deepStrictEqual(event(h, me, 11, { tid: FULL, isClient: true }).reply, { data: { s: true } });
  assert.deepStrictEqual(scorePushes(h, me.uid, 3), []);
  assert.strictEqual(scorePushes(h, you.uid, 3)[0].s, true);
  assert.ok(!('st' in t.snapshot(h.world.accounts, me.uid, false).m));
  assert.deepStrictEqual(event(h, me, 11, { tid: FULL }).reply.data, { s: false, err: TEXT.notRunning });

  // Found for exactly these players, in any order, and continued.
  const find = (aids) => event(h, me, 13, { s: null, ex: true, aids }).reply.data;
  assert.deepStrictEqual(find([...players].reverse().join(',')).obj.map((o) => o.id), [pid]);
  assert.deepStrictEqual(find(players.slice(0, 3).join(',')).obj, []);
  assert.strictEqual(find(undefined).s, false);
  h.clear();
  event(h, me, 7, { tid: FULL, pass: '4321', psub: 0, pid }, false);
  const again = scorePushes(h, me.uid, 1)[0];
  assert.deepStrictEqual([again.s, again.data.pid, again.data.num], [true, pid, 1]);
  assert.deepStrictEqual(again.data.d.map((e) => e.p), listed.obj[0].d.map((e) => e.p));
  assert.deepStrictEqual(find(players.join(',')).obj, [], 'a running table is not offered');

  // The newest first; another player's list holds only their own.
  event(h, me, 11, { tid: FULL });
  event(h, me, 7, { tid: FULL, pass: '4321', psub: 4 }, false);
  assert.deepStrictEqual(event(h, me, 10, {}).reply.data.obj.map((o) => o.num), [0, 1]);
  assert.deepStrictEqual(event(h, h.human('other'), 10, {}).reply.data, { s: true, obj: [] });
});

test('the control\'s win: 24 from the server for that winner, the choice, 26 naming the announcement; 103 s without one', () => {
  const h = new Harness();
  const { t, me } = seatedAtFull(h);
  const win = (uid) => play.controlRoute(h.world, 'POST', `/control/tables/${FULL}/win`)({ uid });
  return (async () => {
    await assert.rejects(win(me.uid), /not in the running hand/);
    const running = () => {
      t.dealer.bots.mode = 'play';
      t.dealer.settle();
      assert.ok(h.runUntil(t, [me], () => t.dealer.phase === 'running'));
      t.dealer.bots.mode = 'pause';
    };
    running();
    h.clear();
    assert.deepStrictEqual(await win(me.uid), { ok: true });
    const [choose] = h.actionsTo(me.uid);
    assert.deepStrictEqual([choose.a, choose.uid], [A.CHON_CUOC, me.uid]);
    assert.ok(choose.cl.length >= 9);
    // Only the winner declares.
    play.act(h.world, t.players().find((u) => u !== me.uid), 'match action', { a: A.XUONG, m: ' Xuông', cuocU: '-Xuông;' });
    assert.strictEqual(t.dealer.phase, 'choice');
    h.move(me, { a: A.XUONG, m: ' Thiên Ù Xuông', cuocU: '-Thiên Ù;-Xuông;' });
    const res = h.actionsTo(me.uid).find((b) => b.a === A.KET_QUA_U);
    assert.strictEqual(res.xm, 'Thiên Ù Xuông');
    assert.match(res.m, /Thiên Ù Xuông$/);

    // Next hand: nothing declared within the choice's 100 s and the grace.
    assert.ok(h.runUntil(t, [], () => t.dealer.phase === 'waiting'));
    running();
    await win(me.uid);
    h.clear();
    h.advance(103000 - 1);
    assert.strictEqual(t.dealer.phase, 'choice');
    h.advance(1);
    const late = h.actionsTo(me.uid).find((b) => b.a === A.KET_QUA_U);
    assert.ok(late && !('xm' in late));
  })();
});

test('the picture upload: a jpg data address of PNG or JPEG bytes up to 2 MiB from the account\'s own token', () => {
  const h = new Harness();
  const me = h.world.addAccount({ username: 'sharer', password: 'x', access_token: 'tok-me' });
  h.world.addAccount({ username: 'someone', password: 'x', access_token: 'tok-other' });
  const png = PLACEHOLDER_IMAGE.split(',')[1];
  const jpeg = Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0, 16, 0x4a, 0x46]).toString('base64');
  const big = Buffer.concat([Buffer.from([0xff, 0xd8, 0xff]), Buffer.alloc(2 * 1024 * 1024)]).toString('base64');
  const base = { account_id: me.uid, access_token: 'tok-me', feedback_description: 'Ù', image_type: 'jpg' };
  const refused = [
    {}, Object.assign({}, base, { base64_image: PREFIX + jpeg, access_token: 'tok-other' }),
    Object.assign({}, base, { base64_image: PREFIX + jpeg, access_token: undefined }),
    Object.assign({}, base, { base64_image: `data:image/png;base64,${png}` }),
    Object.assign({}, base, { base64_image: PREFIX + Buffer.from('GIF89a').toString('base64') }),
    Object.assign({}, base, { base64_image: PREFIX }),
    Object.assign({}, base, { base64_image: PREFIX + big }),
  ];
  for (const f of refused) assert.deepStrictEqual(h.world.shares.upload(f), { success: false }, JSON.stringify(f).slice(0, 120));
  const one = h.world.shares.upload(Object.assign({}, base, { base64_image: PREFIX + jpeg }));
  const two = h.world.shares.upload(Object.assign({}, base, { base64_image: PREFIX + png }));
  assert.deepStrictEqual([one, two], [{ success: true, path: '/share/1.jpg' }, { success: true, path: '/share/2.jpg' }]);
  assert.strictEqual(h.world.shares.picture('/share/1.jpg').type, 'image/jpeg');
  assert.strictEqual(h.world.shares.picture('/share/2.jpg').bytes.length, 70);
  assert.deepStrictEqual(h.world.shares.view()[0], { path: '/share/1.jpg', uid: me.uid, type: 'image/jpeg', bytes: 8, description: 'Ù' });
});
