'use strict';
// What a bot does when its move is awaited, as the body the app would send:
// claims a win it holds, takes a discard into a meld, lays its best melds,
// sends what fits, and discards its highest free card.

const C = require('./cards');
const { PHASE, A } = require('./codes');

function decide(dealer, uid) {
  const t = dealer.turn;
  const h = dealer.hand;
  if (!t || !h || t.uid !== uid) return null;
  if (dealer.phase === PHASE.CHOICE) return { a: A.XUONG, m: '', cuocU: '' };
  if (dealer.phase !== PHASE.RUNNING) return null;
  const hand = h.hands.get(uid);
  const taken = dealer.inHandTaken(uid);
  const canWin = (cards, placed) => {
    const a = C.arrange(cards, { taken: placed, by: 'count' });
    return !!a && a.loose.length <= 1;
  };
  const winner = !h.status.get(uid) && !h.passedU.has(uid) && !h.laid.has(uid);
  switch (t.a) {
    case A.MO: {
      if (dealer.canTake(uid)) {
        const card = h.last.card;
        if (winner && canWin([...hand, card], [...taken, card])) return { a: A.U };
        return { a: A.AN, r: 0 };
      }
      return { a: A.MO, bc: 1 };
    }
    case A.DANH:
      if (winner && t.got && canWin(hand, taken)) return { a: A.U };
      return { a: A.DANH, i: C.highestFree(hand, taken), bc: 1, r: 0 };
    case A.HA_DOVO:
      if (winner && canWin(hand, taken)) return { a: A.U };
      return { a: A.HA_DOVO, dsc: dealer.layDownSuggestion(uid), bc: 1, r: 0 };
    case A.GUI_BAI:
      return { a: A.GUI_BAI, dsc: dealer.sendSuggestion(uid), bc: 1, r: 0 };
    default:
      return null;
  }
}

module.exports = { decide };
