'use strict';
// An in-process world for trying the dealer (and for its tests): no frontends,
// the manual clock, and every push recorded (and checked) as it would go out.

const { World } = require('../lib/world');
const { decide } = require('../lib/bots');

const ADDRESSES = {
  web: { url: 'http://127.0.0.1:1' },
  connectors: [{ id: 'connector-server-1', host: '127.0.0.1', port: 2 }],
  gate: { host: '127.0.0.1', port: 3 },
};

class Harness {
  constructor() {
    this.world = new World({ addresses: ADDRESSES, fbKey: 'k'.repeat(17), clientToken: 't'.repeat(16) });
    this.world.clock.setManual(true);
    this.sent = [];
    this.checks = [];
    this.linkSeq = 0;
    this.world.pushToUids = (uids, event, body) => {
      for (const uid of uids) {
        const copy = JSON.parse(JSON.stringify(body));
        for (const c of this.checks) c(uid, event, copy);
        this.sent.push({ uid, event, body: copy });
      }
    };
  }

  table(id) { return this.world.lobby.tables.get(id); }

  // A human account with an open link.
  human(name, cc = 1000000) {
    const a = this.world.addAccount({ username: name, password: 'x', cc });
    const link = { key: `test/${++this.linkSeq}`, server: 'test', sid: this.linkSeq, uid: a.uid };
    this.world.links.set(link.key, link);
    a.link = link;
    return a;
  }

  send(a, event, body, request = true) {
    const events = require('../lib/events');
    return this.world.dispatch(a.link, events.routeOf(event), event, body, request) || {};
  }

  move(a, body) { return this.send(a, 'match action', body, false); }

  advance(ms) { this.world.clock.advance(ms); }

  // Plays the human's awaited moves as a bot would, until the condition holds.
  runUntil(t, humans, until, maxMs = 600000, stepMs = 250) {
    for (let ms = 0; ms < maxMs; ms += stepMs) {
      if (until()) return true;
      for (const a of humans) {
        const d = t.dealer;
        if (d.turn && d.turn.uid === a.uid && (d.phase === 'running' || d.phase === 'choice')) {
          const mv = decide(d, a.uid);
          if (mv) this.move(a, mv);
        } else if (d.phase === 'waiting' && t.hostId === a.uid && t.players().length >= 2) {
          this.move(a, { a: -1 });
        }
      }
      this.advance(stepMs);
    }
    return until();
  }

  pushesTo(uid, event) { return this.sent.filter((s) => s.uid === uid && (!event || s.event === event)).map((s) => s.body); }

  actionsTo(uid) { return this.pushesTo(uid, 'match action'); }

  clear() { this.sent = []; }
}

module.exports = { Harness };
