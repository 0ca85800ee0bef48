'use strict';
// The game tables: seats, host, house rules, lock, who is there, and the
// snapshot the server pushes as "table". The play is the dealer's.

const { Dealer } = require('./dealer');
const view = require('./handview');

const SEATS = 4;

class Table {
  constructor(o) {
    this.id = o.id;
    this.n = o.n;
    this.roomId = o.roomId;
    this.roomName = o.roomName;
    this.locationId = o.locationId;
    this.regionId = o.regionId;
    this.regionName = o.regionName;
    this.rules = {
      cc: o.cc,
      bet_range: o.betRange.slice(),
      cac: 9,
      tgud: o.tgud,
      utron: o.utron,
      uthong: 1,
      ukhan: 1,
      umau: 1,
      ps: o.ps,
      ptt: 1,
      bamt: 0,
      ls: o.password ? 1 : 0,
      lp: o.password || '',
      pv: o.pv || 0,
    };
    this.seats = new Array(SEATS).fill('');
    (o.players || []).slice(0, SEATS).forEach((uid, i) => { this.seats[i] = uid; });
    this.spectators = new Set();
    this.waiting = []; // sat down during a hand: they play the next one
    this.standup = new Set(); // leave when the hand ends
    this.hostId = this.seats.find(Boolean) || '';
    this.pt = o.pt || 15;
    this.first = false; // a tournament table
    this.tourId = null;
    this.dealer = new Dealer(this, o.makeEnv(this));
  }

  get status() { return this.dealer.s; }

  players() { return this.seats.filter(Boolean); }
  isSeated(uid) { return this.seats.includes(uid) && !this.hasLeft(uid); }
  hasLeft(uid) { const h = this.dealer.hand; return !!h && h.left.has(uid); }
  isAt(uid) { return this.isSeated(uid) || this.spectators.has(uid) || this.waiting.includes(uid); }
  freeSeats() { return this.seats.filter((s) => !s).length - this.waiting.length; }
  hasFreeSeat() { return this.freeSeats() > 0; }
  isLocked() { return Number(this.rules.ls) === 1; }
  checkPassword(p) { return !this.isLocked() || (p !== undefined && p !== null && String(p) === String(this.rules.lp)); }

  // Seats the player when a seat is free (for the next hand when one is under
  // way), else lets them watch; a spectator who joins again takes a free seat.
  // One who left this hand comes back to the seat.
  join(uid) {
    const d = this.dealer;
    let how;
    if (this.spectators.has(uid) && this.hasFreeSeat()) this.spectators.delete(uid);
    if (this.isAt(uid)) {
      how = this.isSeated(uid) ? 'seated' : 'spectator';
    } else if (this.hasLeft(uid)) {
      d.back(uid);
      how = 'seated';
    } else if (!d.inHand() && this.freeSeats() > 0) {
      this.seats[this.seats.indexOf('')] = uid;
      if (!this.hostId) this.hostId = uid;
      how = 'seated';
    } else if (d.inHand() && this.freeSeats() > 0) {
      this.waiting.push(uid);
      how = 'waiting';
    } else {
      this.spectators.add(uid);
      how = 'spectator';
    }
    d.checkActive();
    d.settle();
    return how;
  }

  // A player of the running hand keeps the seat to its end (the dealer plays
  // for them); everyone else goes at once.
  leave(uid) {
    const d = this.dealer;
    this.standup.delete(uid);
    if (this.spectators.delete(uid) || this.waiting.includes(uid)) {
      this.waiting = this.waiting.filter((u) => u !== uid);
    } else if (!this.isSeated(uid)) {
      return false;
    } else if (d.hand && d.hand.hands.has(uid)) {
      d.left(uid);
      return true;
    } else {
      this.unseat(uid);
    }
    d.checkActive();
    d.settle();
    return true;
  }

  unseat(uid) {
    const i = this.seats.indexOf(uid);
    if (i >= 0) this.seats[i] = '';
    if (this.hostId === uid) this.hostId = this.seats.find(Boolean) || '';
  }

  // Between hands: those who left or stood up go, those who waited sit.
  // Returns who stood up.
  afterHand(leavers) {
    for (const u of leavers) this.unseat(u);
    const stood = [...this.standup].filter((u) => this.seats.includes(u));
    for (const u of stood) this.unseat(u);
    this.standup.clear();
    for (const u of this.waiting) {
      const free = this.seats.indexOf('');
      if (free < 0) this.spectators.add(u);
      else this.seats[free] = u;
    }
    this.waiting = [];
    if (!this.seats.includes(this.hostId)) this.hostId = this.seats.find(Boolean) || '';
    return stood;
  }

  // The table is taken down: its dealer stops.
  close() {
    this.dealer.stop();
  }

  // New seat order, for the seat draw.
  reseat(order) {
    this.seats = new Array(SEATS).fill('');
    order.slice(0, SEATS).forEach((u, i) => { this.seats[i] = u; });
  }

  // One tile of the room's grid.
  record() {
    return {
      id: this.id,
      n: this.n,
      pc: this.players().length,
      cc: this.rules.cc,
      ls: this.rules.ls,
      tgud: this.rules.tgud,
      utron: this.rules.utron,
      ps: this.rules.ps,
      s: this.status,
      pv: this.rules.pv,
    };
  }

  // The house rules as the given player sees them: only the host may change
  // them, and not while the village pot holds money.
  info(uid) {
    return Object.assign({}, this.rules, { ed: uid === this.hostId && !(Number(this.rules.pv) > 0) && !this.dealer.inHand() });
  }

  updateRules(uid, body) {
    if (uid !== this.hostId) return 'Chỉ chủ bàn được cài đặt chiếu chơi';
    if (Number(this.rules.pv) > 0) return 'Không thể cài đặt lại chiếu chơi khi vẫn còn gà làng';
    if (this.dealer.inHand()) return 'Không thể cài đặt lại chiếu chơi khi đang chơi';
    const ints = ['cac', 'tgud', 'utron', 'uthong', 'ukhan', 'umau', 'ps', 'ptt', 'bamt'];
    const cc = parseInt(body.cc, 10);
    if (!Number.isNaN(cc)) {
      if (!this.rules.bet_range.includes(cc)) return 'Mức cược không hợp lệ';
      this.rules.cc = cc;
    }
    for (const k of ints) {
      const v = parseInt(body[k], 10);
      if (!Number.isNaN(v)) this.rules[k] = v;
    }
    return null;
  }

  // Locks the table (or its village pot, which only a played pot holding
  // coins can be) with a four-digit password, or unlocks it.
  lock(uid, isBlock, pass, pot = false) {
    if (uid !== this.hostId) return 'Chỉ chủ bàn được khóa bàn';
    if (pot && !(Number(this.rules.ps) === 0 && Number(this.rules.pv) > 0)) return 'Bàn không có gà để khóa';
    if (isBlock) {
      if (!/^\d{4}$/.test(String(pass || ''))) return 'Mật khẩu không hợp lệ';
      this.rules.ls = 1;
      this.rules.lp = String(pass);
    } else {
      this.rules.ls = 0;
      this.rules.lp = '';
    }
    return null;
  }

  // The "table" push for one player, at any phase, seated or watching; rt
  // marks a resend to a player already there.
  snapshot(accounts, uid, rt) {
    const body = {
      id: this.id,
      rid: this.regionId,
      rn: this.regionName,
      ron: this.roomName,
      t: Object.assign(this.record(), { pt: String(this.pt) }),
      ti: this.info(uid),
      m: view.matchRecord(this.dealer, uid),
      first: this.first,
      tour_id: this.tourId,
    };
    // The running score table, while one records here.
    const st = this.scoreTable;
    if (st) body.m.st = { id: st.id, name: st.name, num: st.num, pot: st.pot, d: st.d.map((e) => Object.assign({}, e)) };
    if (this.dealer.s > 0) Object.assign(body, view.handView(this.dealer, uid));
    if (rt) body.rt = true;
    return body;
  }
}

module.exports = { Table, SEATS };
