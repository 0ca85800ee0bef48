'use strict';
// What a dealer shows: the match record and the running hand's part of
// "table" as one recipient sees them, and the whole truth for tests.

const C = require('./cards');
const { PHASE, A, OPPONENT } = require('./codes');

function playerInfo(d, uid) {
  const a = d.env.accounts.get(uid) || { username: uid, cc: 0, avatar: '' };
  const h = d.hand;
  const p = {
    id: uid, n: a.dname || a.username, av: a.avatar || '', c: Number(a.cc) || 0,
    status: h && h.status.get(uid) ? OPPONENT.BI_BAO : OPPONENT.NORMAL,
    status_roi_ban: h && (h.left.has(uid) || h.away.has(uid)) ? OPPONENT.DA_ROI_BAN : 0,
  };
  if (a.vip) p.vip = { c: a.vip.c };
  return p;
}

// The match record `m`; with a recipient, its number in the stream.
function matchRecord(d, uid) {
  const ops = d.ops();
  const m = {
    id: d.matchId,
    s: d.s,
    ops,
    opsinfo: ops.map((u) => playerInfo(d, u)),
    hostid: d.table.hostId,
    pv: Number(d.table.rules.pv) || 0,
    winid: d.winId,
  };
  if (d.s > 0 && uid !== undefined) m.ida = d.streams.ida(uid);
  if (d.phase === PHASE.ENDED && d.result) m.kq = d.result.kq;
  if (d.env.options().match_status !== false) m.status = d.s;
  return m;
}

// Laid melds, and after an Ù the winner's melds too.
function shownMelds(d, uid) {
  const melds = d.hand.melds.get(uid).map((m) => m.slice());
  const w = d.result && d.result.winner;
  if (w && w.uid === uid) melds.push(...w.melds);
  return melds;
}

// `ca`: the awaited move, none while dealing.
function currentAction(d, uid) {
  const t = d.turn;
  if (d.phase === PHASE.DEALING || !t) return null;
  const ca = { a: t.a, naid: t.uid, time: Math.max(0, d.msLeft('turn') - (t.grace || 0)) };
  if (d.phase === PHASE.ENDED) ca.m = d.result ? d.result.text : 'Ván chơi đã kết thúc';
  if (uid === t.uid && d.phase === PHASE.RUNNING) {
    ca.subInfo = { eat: false, isU: t.isU || 0, clp: [], sc: [] };
    if (t.a === A.MO) ca.subInfo.eat = d.canTake(uid);
    if (t.a === A.HA_DOVO) ca.subInfo.clp = d.layDownSuggestion(uid);
    if (t.a === A.GUI_BAI) ca.subInfo.sc = d.sendSuggestion(uid);
  } else {
    ca.subInfo = { [uid]: { isU: 0 } };
  }
  return ca;
}

// The running hand's part of "table" for one recipient: acl, cl, ca, pcc.
function handView(d, uid) {
  const h = d.hand;
  if (!h) return {};
  const out = { pcc: h.deck.length };
  out.acl = d.ops().map((u) => ({
    uid: u,
    cll: h.piles.get(u).map((e) => ({ card_id: e.card_id, card_index: e.card_index, time: e.time })),
    ph: shownMelds(d, u),
    cle: h.takenAll.get(u).map((c) => ({ card_id: c, card_index: C.cardIndex(c) })),
  }));
  if (h.hands.has(uid)) out.cl = d.cardList(uid);
  const ca = currentAction(d, uid);
  if (ca) out.ca = ca;
  return out;
}

function truth(d) {
  const h = d.hand;
  const mapOf = (m) => (m ? Object.fromEntries(m) : {});
  const t = d.turn;
  return {
    phase: d.phase,
    s: d.s,
    matchId: d.matchId,
    winId: d.winId,
    active: d.active,
    bots: d.bots,
    turn: t ? { uid: t.uid, a: t.a, msLeft: Math.max(0, d.msLeft('turn') - (t.grace || 0)), serverMs: d.msLeft('turn'), opening: t.opening, isU: t.isU } : null,
    timers: Object.fromEntries(Object.keys(d.timers).map((k) => [k, d.msLeft(k)])),
    streams: d.streams.view(),
    hand: h && {
      order: h.order,
      first: h.first,
      hands: mapOf(h.hands),
      taken: mapOf(h.taken),
      takenAll: mapOf(h.takenAll),
      piles: Object.fromEntries([...h.piles].map(([u, p]) => [u, p.map((e) => e.card_id)])),
      melds: mapOf(h.melds),
      discards: mapOf(h.discards),
      deck: h.deck,
      last: h.last,
      laid: [...h.laid],
      mom: [...h.mom],
      penalised: [...h.status.keys()].filter((u) => h.status.get(u)),
      left: [...h.left],
      away: [...h.away],
      passedU: [...h.passedU],
    },
    result: d.result && { kq: d.result.kq, text: d.result.text, winner: d.result.winner },
  };
}

// Every card of a running hand, once: hands (laid melds apart), piles, deck.
function cardsInPlay(d) {
  const h = d.hand;
  if (!h) return [];
  const out = [...h.deck];
  for (const u of h.order) {
    out.push(...h.hands.get(u));
    out.push(...h.piles.get(u).map((e) => e.card_id));
    for (const m of h.melds.get(u)) out.push(...m);
  }
  return out;
}

module.exports = { playerInfo, matchRecord, shownMelds, currentAction, handView, truth, cardsInPlay };
