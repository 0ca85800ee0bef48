'use strict';
// The rules of Phỏm as the dealer plays them: melds, takes, lay-downs, sends,
// win claims, ranking and payments, each as a table of cases.

const test = require('node:test');
const assert = require('node:assert');
const C = require('../lib/cards');
const scoring = require('../lib/scoring');

const cards = (text) => (text ? text.split(' ') : []);

test('melds: sets of three or four of a rank, runs of three or more of a suit, the ace low', () => {
  const cases = [
    ['05_1 05_2 05_3', true],
    ['05_1 05_2 05_3 05_4', true],
    ['05_1 05_2', false],
    ['05_1 05_2 06_3', false],
    ['01_2 02_2 03_2', true],
    ['03_2 01_2 02_2', true],
    ['09_3 10_3 11_3 12_3 13_3', true],
    ['12_1 13_1 01_1', false],
    ['04_1 05_1 07_1', false],
    ['04_1 05_2 06_1', false],
    ['05_1 05_1 05_2', false],
    ['14_1 14_2 14_3', false],
  ];
  for (const [meld, ok] of cases) assert.strictEqual(C.isMeld(cards(meld)), ok, meld);
});

test('the best melds leave the fewest loose points; taken cards lie in melds, one to a meld', () => {
  const cases = [
    // hand, taken, keepOne, melds, loose
    ['01_1 02_1 03_1 07_2 07_3 07_4 13_4', '', false, ['01_1 02_1 03_1', '07_2 07_3 07_4'], '13_4'],
    // The fives as a set or the club five in a run: the set keeps fewer points loose.
    ['03_1 04_1 05_1 05_2 05_3 12_2', '', false, ['05_1 05_2 05_3'], '03_1 04_1 12_2'],
    // Four of a kind with a run through one of them: the set of three and the run.
    ['06_1 06_2 06_3 06_4 07_4 08_4', '', false, ['06_1 06_2 06_3', '06_4 07_4 08_4'], ''],
    // keepOne leaves a card out even when everything fits.
    ['06_1 06_2 06_3 09_4 10_4 11_4', '', true, ['09_4 10_4 11_4'], '06_1 06_2 06_3'],
    // Two taken cards never share a meld.
    ['02_1 02_2 02_3 02_4 13_1', '02_1 02_2', false, null, null],
    ['02_1 02_2 02_3 03_2 04_2', '02_1 02_2', false, null, null],
    ['02_1 02_2 02_3 02_4 03_2 04_2', '02_1 02_2', false, ['02_1 02_3 02_4', '02_2 03_2 04_2'], ''],
  ];
  for (const [hand, taken, keepOne, melds, loose] of cases) {
    const a = C.arrange(cards(hand), { taken: cards(taken), keepOne });
    if (melds === null) {
      assert.strictEqual(a, null, hand);
      continue;
    }
    assert.deepStrictEqual(a.melds.map((m) => m.join(' ')).sort(), melds.slice().sort(), hand);
    assert.deepStrictEqual(a.loose.slice().sort(C.byRank), cards(loose), hand);
  }
});

test('takes: the discard must make a meld with the hand, and the taken cards must still all fit', () => {
  const can = (hand, taken, card) => !!C.arrange([...cards(hand), card], { taken: [...cards(taken), card] });
  const cases = [
    ['07_1 07_2 12_3', '', '07_3', true],
    ['07_1 08_1 12_3', '', '09_1', true],
    ['07_1 09_1 12_3', '', '08_1', true],
    ['07_1 09_2 12_3', '', '08_1', false],
    ['07_1 12_3', '', '07_2', false],
    // The second taken card would need the first one's meld.
    ['05_1 05_2 07_3', '05_1', '05_3', false],
    ['05_1 05_2 05_3 07_3 07_4', '05_1', '07_1', true],
  ];
  for (const [hand, taken, card, ok] of cases) assert.strictEqual(can(hand, taken, card), ok, `${hand} + ${card}`);
});

test('lay-downs: the raised cards split into melds, at most one taken card in each', () => {
  const cases = [
    ['03_1 03_2 03_3', '', 1],
    ['03_1 03_2 03_3 09_4 10_4 11_4', '', 2],
    ['03_1 03_2 03_3 03_4 04_4 05_4', '', 2],
    ['03_1 03_2', '', null],
    ['03_1 03_2 03_3 11_4', '', null],
    ['03_1 03_2 03_3', '03_1 03_2', null],
    ['03_1 03_2 03_3 03_4 04_4 05_4', '03_4 04_4', null],
    ['03_1 03_2 03_3 03_4 04_4 05_4', '03_1 04_4', 2],
  ];
  for (const [dsc, taken, n] of cases) {
    const melds = C.partition(cards(dsc), cards(taken));
    assert.strictEqual(melds ? melds.length : null, n, dsc);
  }
});

test('sends: each card extends a meld of another player, runs at either end, a set up to four', () => {
  const targets = [
    { owner: 'b', index: 0, cards: cards('04_2 05_2 06_2') },
    { owner: 'c', index: 0, cards: cards('09_1 09_2 09_3') },
  ];
  const cases = [
    ['07_2', [['b', '04_2 05_2 06_2 07_2']]],
    ['03_2', [['b', '03_2 04_2 05_2 06_2']]],
    ['08_2 07_2', [['b', '04_2 05_2 06_2 07_2 08_2']]],
    ['09_4', [['c', '09_1 09_2 09_3 09_4']]],
    ['09_4 03_2', [['b', '03_2 04_2 05_2 06_2'], ['c', '09_1 09_2 09_3 09_4']]],
    ['08_2', null],
    ['07_3', null],
    ['07_2 12_1', null],
  ];
  for (const [sent, want] of cases) {
    const placed = C.placeSends(cards(sent), targets);
    if (want === null) {
      assert.strictEqual(placed, null, sent);
      continue;
    }
    assert.deepStrictEqual(placed.map((p) => [p.owner, p.cards.join(' ')]), want, sent);
  }
  // The suggestion keeps a card to discard.
  assert.deepStrictEqual(C.sendable(cards('07_2 09_4'), targets).sort(), cards('07_2'));
  assert.deepStrictEqual(C.sendable(cards('07_2 09_4 13_1'), targets).sort(), cards('07_2 09_4'));
});

test('claims: at most one loose card; the claim also places the taken cards', () => {
  const cases = [
    // hand (after the draw), taken, melds alone, with taken
    ['01_1 02_1 03_1 05_2 05_3 05_4 09_1 10_1 11_1 13_2', '', 1, 1],
    ['01_1 02_1 03_1 05_2 05_3 05_4 09_1 10_1 11_1 12_1', '', 0, 0],
    ['01_1 02_1 03_1 05_2 05_3 05_4 09_1 10_1 12_1 13_2', '', 4, 4],
    // Taken 05_2 and 05_3 both need the one set of fives.
    ['05_1 05_2 05_3 05_4 06_2 07_2 08_3 09_3 10_3 13_1', '05_2 05_3', 1, 1],
    ['05_1 05_2 05_3 08_1 09_1 10_1 12_2 12_3 12_4 13_1', '05_2 05_3', 1, null],
  ];
  for (const [hand, taken, alone, withTaken] of cases) {
    assert.strictEqual(C.looseCount(cards(hand)), alone, hand);
    assert.strictEqual(C.looseCount(cards(hand), cards(taken)), withTaken, `${hand} taken ${taken}`);
  }
});

test('the discard with no choice: the highest card outside the melds, never a taken card', () => {
  const cases = [
    ['01_1 02_1 03_1 07_2 13_4 12_1', '', '13_4'],
    ['05_1 05_2 05_3 13_1 13_2 02_4', '05_1', '13_2'],
    // The run 05-06-07 of clubs keeps fewer points than the fives' set.
    ['05_1 05_2 05_3 06_1 07_1', '05_1', '05_3'],
  ];
  for (const [hand, taken, want] of cases) assert.strictEqual(C.highestFree(cards(hand), cards(taken)), want, hand);
});

test('ranking: lowest points first, ties to the earlier in turn, Móm last; who pays how many stakes', () => {
  const p = (uid, points, mom = false) => ({ uid, points, mom });
  const cases = [
    [[p('a', 20), p('b', 5), p('c', 12), p('d', 30)], 'b Nhất 0, c Nhì 1, a Ba 2, d Bét 3'],
    [[p('a', 7), p('b', 7)], 'a Nhất 0, b Bét 3'],
    [[p('a', 9), p('b', 3), p('c', 0, true)], 'b Nhất 0, a Nhì 1, c Móm 4'],
    [[p('a', 0, true), p('b', 40), p('c', 0, true), p('d', 41)], 'b Nhất 0, d Nhì 1, a Móm 4, c Móm 4'],
    [[p('a', 0, true), p('b', 0, true)], 'a Nhất 0, b Móm 4'],
  ];
  for (const [players, want] of cases) {
    const r = scoring.rankNormal(players);
    assert.strictEqual(r.map((x) => `${x.uid} ${x.kqt} ${x.owes}`).join(', '), want);
    assert.ok(r.every((x) => x.w === (x === r[0])));
    for (const x of r) assert.strictEqual(x.p, players.find((q) => q.uid === x.uid).mom ? 200 : players.find((q) => q.uid === x.uid).points);
  }
});

test('payments: Ù, takes, the pot\'s feed and where a take pays, by the house rules', () => {
  assert.strictEqual(scoring.uStakes(false, { utron: 0 }), 5);
  assert.strictEqual(scoring.uStakes(true, { utron: 0 }), 10);
  assert.strictEqual(scoring.uStakes(true, { utron: 1 }), 5);
  assert.deepStrictEqual([1, 2, 3, 4].map(scoring.takeStakes), [1, 1, 1, 4]);
  const payee = [
    [{ bamt: 0, ps: 0 }, 'pot'], [{ bamt: 0, ps: 1 }, 'taker'], [{ bamt: 1, ps: 0 }, 'taker'], [{ bamt: 2, ps: 0 }, null],
  ];
  for (const [rules, want] of payee) assert.strictEqual(scoring.takePayee(rules), want, JSON.stringify(rules));
  const feed = [
    [{ ps: 1, ptt: 1 }, 0, 0], [{ ps: 0, ptt: 1 }, 500, 1], [{ ps: 0, ptt: 10 }, 0, 10], [{ ps: 0, ptt: 10 }, 500, 0],
  ];
  for (const [rules, pot, want] of feed) assert.strictEqual(scoring.potFeed(rules, pot), want, JSON.stringify([rules, pot]));

  // Nobody pays more than they hold; the total stays.
  const purse = { a: 1000, b: 300, 0: 0 };
  const l = new scoring.Ledger((id) => purse[id], (id, v) => { purse[id] = v; });
  assert.strictEqual(l.move('b', 'a', 500), 300);
  assert.strictEqual(l.move('a', '0', 2000), 1300);
  assert.strictEqual(l.move('b', 'a', 100), 0);
  assert.deepStrictEqual(purse, { a: 0, b: 0, 0: 1300 });
  assert.deepStrictEqual(l.body(), [
    { id: 'b', v: 0, m: ['-300'] },
    { id: 'a', v: 0, m: ['+300', '-1.300'] },
    { id: '0', v: 1300, m: ['+1.300'] },
  ]);
});
