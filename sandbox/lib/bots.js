'use strict';
// What a bot does when its move is awaited, as the body the app would send:
// claims a win it holds, takes a discard into a meld, lays its best melds,
// sends what fits, and discards its highest free card.

const C = require('./cards');

function decide(dealer, uid) {
  const t = dealer.turn;
  const h = dealer.hand;
  if (!t || !h || t.uid !== uid) return null;
  if (dealer.phase === 'choice') return { a: 23, m: '', cuocU: '' };
  if (dealer.phase !== 'running') return null;
  const hand = h.hands.get(uid);
  const taken = dealer.inHandTaken(uid);
  const canWin = (cards, placed) => {
    const a = C.arrange(cards, { taken: placed, by: 'count' });
    return !!a && a.loose.length <= 1;
  };
  const winner = !h.status.get(uid) && !h.passedU.has(uid) && !h.laid.has(uid);
  switch (t.a) {
    case 12: {
      if (dealer.canTake(uid)) {
        const card = h.last.card;
        if (winner && canWin([...hand, card], [...taken, card])) return { a: 17 };
        return { a: 16, r: 0 };
      }
      return { a: 12, bc: 1 };
    }
    case 11:
      if (winner && t.got && canWin(hand, taken)) return { a: 17 };
      return { a: 11, i: C.highestFree(hand, taken), bc: 1, r: 0 };
    case 301:
      if (winner && canWin(hand, taken)) return { a: 17 };
      return { a: 301, dsc: dealer.layDownSuggestion(uid), bc: 1, r: 0 };
    case 312:
      return { a: 312, dsc: dealer.sendSuggestion(uid), bc: 1, r: 0 };
    default:
      return null;
  }
}

module.exports = { decide };
