'use strict';
// What a hand's end says and what everybody pays, in stakes (the table's
// `cc`). Amounts move between purses (players' coins and the village pot, id
// "0"); nobody pays more than they hold, so the sum never changes.

const TITLES = {
  2: ['Nhất', 'Bét'],
  3: ['Nhất', 'Nhì', 'Bét'],
  4: ['Nhất', 'Nhì', 'Ba', 'Bét'],
};
// Stakes paid to the first by each title.
const OWES = { Nhất: 0, Nhì: 1, Ba: 2, Bét: 3, Móm: 4 };
const MOM_POINTS = 200;
const U_STAKES = 5;

// players: [{uid, points, mom}] in turn order (the first player first).
// Lowest points first, ties to the earlier in turn; those who laid nothing
// (Móm) after everybody else. Returns [{uid, kqt, p, w, owes}] by rank.
function rankNormal(players) {
  const ranked = players
    .map((p, order) => Object.assign({ order }, p))
    .sort((a, b) => (a.mom - b.mom) || (a.mom ? 0 : a.points - b.points) || a.order - b.order);
  const titles = TITLES[ranked.length] || TITLES[4];
  return ranked.map((p, i) => {
    const kqt = i > 0 && p.mom ? 'Móm' : titles[Math.min(i, titles.length - 1)];
    return { uid: p.uid, kqt, p: p.mom ? MOM_POINTS : p.points, w: i === 0, owes: i === 0 ? 0 : OWES[kqt] };
  });
}

// Stakes each other player pays the winner of an Ù; doubled for one without
// a loose card when the table plays "Ù tròn".
function uStakes(tron, rules) {
  return U_STAKES * (tron && Number(rules.utron) === 0 ? 2 : 1);
}

// Stakes a take costs the player whose discard was taken.
function takeStakes(turnNo) {
  return turnNo >= 4 ? 4 : 1;
}

// Where a take's payment goes: 'pot', 'taker' or null, by `bamt` (the pot
// only when the table plays it).
function takePayee(rules) {
  const bamt = Number(rules.bamt);
  if (bamt === 2) return null;
  if (bamt === 0 && Number(rules.ps) === 0) return 'pot';
  return 'taker';
}

// Stakes each player puts into the pot as a hand starts.
function potFeed(rules, pot) {
  if (Number(rules.ps) !== 0) return 0;
  if (Number(rules.ptt) === 10) return pot > 0 ? 0 : 10;
  return 1;
}

// A ledger of the moves of one step: purses {id: amount}, changes per id.
class Ledger {
  constructor(balance, setBalance) {
    this.balance = balance; // (id) -> amount
    this.setBalance = setBalance; // (id, amount)
    this.changes = new Map(); // id -> [signed amounts]
  }

  move(from, to, amount) {
    const paid = Math.max(0, Math.min(Math.floor(amount), this.balance(from)));
    if (paid <= 0 || from === to) return 0;
    this.setBalance(from, this.balance(from) - paid);
    this.setBalance(to, this.balance(to) + paid);
    this.note(from, -paid);
    this.note(to, paid);
    return paid;
  }

  note(id, delta) {
    if (!this.changes.has(id)) this.changes.set(id, []);
    this.changes.get(id).push(delta);
  }

  // The body of "money changed": [{id, v, m}], or null when nothing moved.
  body() {
    if (!this.changes.size) return null;
    return [...this.changes].map(([id, deltas]) => ({ id, v: this.balance(id), m: deltas.map(moneyText) }));
  }
}

function moneyText(delta) {
  const digits = String(Math.abs(delta)).replace(/\B(?=(\d{3})+(?!\d))/g, '.');
  return `${delta < 0 ? '-' : '+'}${digits}`;
}

module.exports = {
  TITLES, OWES, MOM_POINTS, U_STAKES, rankNormal, uStakes, takeStakes, takePayee, potFeed, Ledger, moneyText,
};
