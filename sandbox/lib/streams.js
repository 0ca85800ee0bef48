'use strict';
// The numbered match actions of one hand, one stream per recipient: each
// stream counts from 1 without gaps and keeps what it sent, for "game
// history". A test may shape the next actions of one recipient (reorder,
// repeat, leave out); what is left out stays in the history unless asked.

const MAX_IDA = 199;
// Actions that only inform (refusals, win-check answers, the deck view,
// presence) are numbered only below this, so the play itself always fits.
const SIDE_LIMIT = 180;

class Streams {
  constructor(send) {
    this.send = send; // (uid, body)
    this.byUid = new Map();
  }

  reset() {
    this.byUid.clear();
  }

  stream(uid) {
    let s = this.byUid.get(uid);
    if (!s) {
      s = { ida: 0, history: new Map(), shape: null };
      this.byUid.set(uid, s);
    }
    return s;
  }

  ida(uid) {
    return this.byUid.has(uid) ? this.byUid.get(uid).ida : 0;
  }

  // Numbers the body for the recipient and sends it; false when the stream
  // has no room for it.
  emit(uid, body, side) {
    const s = this.stream(uid);
    if (s.ida >= (side ? SIDE_LIMIT : MAX_IDA)) return false;
    s.ida += 1;
    const numbered = Object.assign({}, body, { ida: s.ida });
    s.history.set(s.ida, numbered);
    if (s.shape) this.hold(uid, s, numbered);
    else this.send(uid, numbered);
    return true;
  }

  // The action with that number as the recipient got it; null when not sent yet.
  history(uid, ida) {
    const s = this.byUid.get(uid);
    return (s && s.history.get(ida)) || null;
  }

  // shape: {count, order, duplicate, drop, dropHistory}, indices into the next
  // count actions.
  setShape(uid, shape) {
    this.stream(uid).shape = Object.assign({ held: [] }, shape);
  }

  hold(uid, s, body) {
    const sh = s.shape;
    sh.held.push(body);
    if (sh.held.length < sh.count) return;
    s.shape = null;
    const order = sh.order || sh.held.map((_, i) => i);
    for (const i of order) {
      const b = sh.held[i];
      if ((sh.drop || []).includes(i)) {
        if (sh.dropHistory) s.history.delete(b.ida);
        continue;
      }
      this.send(uid, b);
      if ((sh.duplicate || []).includes(i)) this.send(uid, b);
    }
  }

  // Sends what a shape still holds, as it came (before a new hand).
  flush() {
    for (const [uid, s] of this.byUid) {
      if (!s.shape) continue;
      const held = s.shape.held;
      s.shape = null;
      for (const b of held) this.send(uid, b);
    }
  }

  view() {
    const out = {};
    for (const [uid, s] of this.byUid) out[uid] = { ida: s.ida, held: s.shape ? s.shape.held.length : 0 };
    return out;
  }
}

module.exports = { Streams, MAX_IDA, SIDE_LIMIT };
