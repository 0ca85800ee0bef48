'use strict';
// Cards and melds of Phỏm. A card id is the rank "01" (ace) to "13" (king),
// "_" and the suit "1" to "4". A meld is a set (three or four of a rank) or a
// run (three or more of a suit in a row, the ace low only).

const CARD_RE = /^(0[1-9]|1[0-3])_[1-4]$/;

const rank = (c) => Number(c.slice(0, 2));
const suit = (c) => Number(c[3]);
const isCard = (c) => typeof c === 'string' && CARD_RE.test(c);
const cardId = (r, s) => `${String(r).padStart(2, '0')}_${s}`;
const cardIndex = (c) => (rank(c) - 1) * 4 + (suit(c) - 1);
const byRank = (a, b) => rank(a) - rank(b) || suit(a) - suit(b);
const points = (cards) => cards.reduce((n, c) => n + rank(c), 0);

const ALL_CARDS = [];
for (let r = 1; r <= 13; r++) for (let s = 1; s <= 4; s++) ALL_CARDS.push(cardId(r, s));

function isSet(cards) {
  return cards.length >= 3 && cards.length <= 4 && cards.every((c) => rank(c) === rank(cards[0]));
}

function isRun(cards) {
  if (cards.length < 3 || !cards.every((c) => suit(c) === suit(cards[0]))) return false;
  const r = cards.map(rank).sort((a, b) => a - b);
  return r.every((x, i) => i === 0 || x === r[i - 1] + 1);
}

function isMeld(cards) {
  return new Set(cards).size === cards.length && cards.every(isCard) && (isSet(cards) || isRun(cards));
}

// A meld in the order it lies on the table: runs by rank, sets by suit.
function sortMeld(cards) {
  return cards.slice().sort(byRank);
}

// Every meld that can be made of the given cards.
function candidates(cards) {
  const out = [];
  const ranks = new Map();
  const suits = new Map();
  for (const c of cards) {
    if (!ranks.has(rank(c))) ranks.set(rank(c), []);
    ranks.get(rank(c)).push(c);
    if (!suits.has(suit(c))) suits.set(suit(c), []);
    suits.get(suit(c)).push(c);
  }
  for (const same of ranks.values()) {
    if (same.length === 4) {
      out.push(same.slice());
      for (let skip = 0; skip < 4; skip++) out.push(same.filter((_, i) => i !== skip));
    } else if (same.length === 3) {
      out.push(same.slice());
    }
  }
  for (const same of suits.values()) {
    const s = same.slice().sort(byRank);
    for (let i = 0; i < s.length; i++) {
      for (let j = i + 2; j < s.length; j++) {
        const run = s.slice(i, j + 1);
        if (!isRun(run)) break;
        out.push(run);
      }
    }
  }
  return out;
}

// The best way to put cards into melds. Options: taken (cards that must each
// lie in a meld, never two in one), keepOne (leave at least one card out, for
// the discard), by ('points': fewest loose points first; 'count': fewest loose
// cards first). Returns {melds, loose} or null when the taken cards cannot all
// be placed.
function arrange(cards, opts = {}) {
  const taken = new Set(opts.taken || []);
  const by = opts.by || 'points';
  const list = cards.slice().sort(byRank);
  const cands = candidates(list).map((m) => ({ cards: m, taken: m.filter((c) => taken.has(c)).length }))
    .filter((m) => m.taken <= 1);
  const byCard = new Map(list.map((c) => [c, []]));
  for (const m of cands) for (const c of m.cards) byCard.get(c).push(m);
  const used = new Set();
  const chosen = [];
  const loose = [];
  let best = null;

  const keyOf = (lo) => (by === 'count' ? [lo.length, points(lo)] : [points(lo), lo.length]);
  const better = (a, b) => a[0] < b[0] || (a[0] === b[0] && a[1] < b[1]);

  const walk = (i) => {
    while (i < list.length && used.has(list[i])) i++;
    if (i === list.length) {
      if (opts.keepOne && loose.length === 0) return;
      const key = keyOf(loose);
      if (!best || better(key, best.key)) best = { key, melds: chosen.map((m) => m.slice()), loose: loose.slice() };
      return;
    }
    const c = list[i];
    for (const m of byCard.get(c)) {
      if (m.cards.some((x) => used.has(x))) continue;
      for (const x of m.cards) used.add(x);
      chosen.push(m.cards);
      walk(i + 1);
      chosen.pop();
      for (const x of m.cards) used.delete(x);
    }
    if (!taken.has(c)) {
      used.add(c);
      loose.push(c);
      walk(i + 1);
      loose.pop();
      used.delete(c);
    }
  };
  walk(0);
  return best && { melds: best.melds.map(sortMeld), loose: best.loose };
}

// The cards of dsc, all of them, split into melds with at most one taken card
// in each; null when they cannot be.
function partition(dsc, taken) {
  const a = arrange(dsc, { taken: dsc.filter((c) => taken.includes(c)), by: 'count' });
  return a && a.loose.length === 0 ? a.melds : null;
}

// Whether a meld takes one more card.
function extendsMeld(meld, card) {
  if (meld.includes(card)) return false;
  if (isSet(meld)) return meld.length < 4 && rank(card) === rank(meld[0]);
  return isRun([...meld, card]);
}

// Places the cards on the target melds ([{owner, index, cards}]) one by one,
// trying again while one more fits; returns the changed targets, or null when
// a card fits none.
function placeSends(cards, targets) {
  const work = targets.map((t) => ({ owner: t.owner, index: t.index, cards: t.cards.slice(), sent: [] }));
  let left = cards.slice();
  while (left.length) {
    const next = [];
    for (const c of left) {
      const t = work.find((w) => extendsMeld(w.cards, c));
      if (t) {
        t.cards = sortMeld([...t.cards, c]);
        t.sent.push(c);
      } else {
        next.push(c);
      }
    }
    if (next.length === left.length) return null;
    left = next;
  }
  return work.filter((w) => w.sent.length);
}

// The cards of a hand that can be sent to the targets, keeping one card back.
function sendable(hand, targets) {
  const work = targets.map((t) => ({ cards: t.cards.slice() }));
  const out = [];
  let progress = true;
  while (progress && out.length < hand.length - 1) {
    progress = false;
    for (const c of hand.slice().sort(byRank)) {
      if (out.includes(c) || out.length >= hand.length - 1) continue;
      const t = work.find((w) => extendsMeld(w.cards, c));
      if (t) {
        t.cards = sortMeld([...t.cards, c]);
        out.push(c);
        progress = true;
      }
    }
  }
  return out;
}

// Fewest loose cards the hand can keep (taken cards placed when given), or
// null when the taken cards cannot be placed.
function looseCount(hand, taken) {
  const a = arrange(hand, { taken: taken || [], by: 'count' });
  return a ? a.loose.length : null;
}

// The card a player without a choice discards: the highest card outside the
// best melds that is not taken; failing that, the highest card whose discard
// keeps the taken cards placeable; failing that, the highest untaken card.
function highestFree(hand, taken) {
  const desc = hand.filter((c) => !taken.includes(c)).sort((a, b) => byRank(b, a));
  const best = arrange(hand, { taken, keepOne: true });
  if (best) {
    const free = desc.filter((c) => best.loose.includes(c));
    if (free.length) return free[0];
  }
  for (const c of desc) if (arrange(hand.filter((x) => x !== c), { taken })) return c;
  return desc[0] || hand[0];
}

module.exports = {
  ALL_CARDS, rank, suit, isCard, cardId, cardIndex, byRank, points,
  isSet, isRun, isMeld, sortMeld, candidates, arrange, partition, extendsMeld,
  placeSends, sendable, looseCount, highestFree,
};
