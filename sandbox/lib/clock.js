'use strict';
// The clock of every dealer and bot timer. It runs on real time, or, for tests,
// on a manual time that moves only when told to (advance). Timers are kept here
// in both modes, so switching modes keeps every timer with its due time.

class Clock {
  constructor() {
    this.timers = new Map(); // id -> {due, fn}
    this.seq = 0;
    this.manual = false;
    this.base = 0; // time at realBase
    this.realBase = Date.now();
    this.node = null; // the one real timer, for the earliest due
    this.firing = false;
    this.onError = null; // (error) for a timer that throws
  }

  now() {
    return this.manual ? this.base : this.base + (Date.now() - this.realBase);
  }

  setTimeout(fn, ms) {
    const id = ++this.seq;
    this.timers.set(id, { due: this.now() + Math.max(0, Number(ms) || 0), fn, id });
    this.arm();
    return id;
  }

  clearTimeout(id) {
    if (id && this.timers.delete(id)) this.arm();
  }

  clearAll() {
    this.timers.clear();
    this.arm();
  }

  setManual(on) {
    const t = this.now();
    this.manual = !!on;
    this.base = t;
    this.realBase = Date.now();
    this.arm();
  }

  // Manual time only: moves it by ms, firing what falls due in order, timers
  // set meanwhile included.
  advance(ms) {
    const target = this.now() + Math.max(0, Number(ms) || 0);
    for (;;) {
      const next = this.earliest();
      if (!next || next.due > target) break;
      this.base = Math.max(this.base, next.due);
      this.fire(next);
    }
    this.base = target;
  }

  earliest() {
    let best = null;
    for (const t of this.timers.values()) {
      if (!best || t.due < best.due || (t.due === best.due && t.id < best.id)) best = t;
    }
    return best;
  }

  fire(t) {
    this.timers.delete(t.id);
    try {
      t.fn();
    } catch (e) {
      if (this.onError) this.onError(e);
    }
  }

  arm() {
    if (this.node) {
      clearTimeout(this.node);
      this.node = null;
    }
    if (this.manual || this.firing) return;
    const next = this.earliest();
    if (!next) return;
    this.node = setTimeout(() => {
      this.node = null;
      this.firing = true;
      try {
        const now = this.now();
        for (;;) {
          const t = this.earliest();
          if (!t || t.due > now) break;
          this.fire(t);
        }
      } finally {
        this.firing = false;
        this.arm();
      }
    }, Math.max(0, next.due - this.now()));
    if (this.node.unref) this.node.unref();
  }
}

module.exports = { Clock };
