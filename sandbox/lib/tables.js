'use strict';
// The game tables: seats, host, house rules, lock, and the snapshot the server
// pushes as "table". Match play itself grows here.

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
    this.hostId = this.seats.find(Boolean) || '';
    this.status = o.playing ? 5 : 0;
    this.hand = 0;
    this.matchId = this.newMatchId();
    this.ida = 0;
    this.pt = o.pt || 15;
    this.winId = '';
  }

  newMatchId() {
    this.hand += 1;
    return `${this.id}-${this.hand}`;
  }

  players() { return this.seats.filter(Boolean); }
  isSeated(uid) { return this.seats.includes(uid); }
  isAt(uid) { return this.isSeated(uid) || this.spectators.has(uid); }
  hasFreeSeat() { return this.seats.some((s) => !s); }
  isLocked() { return Number(this.rules.ls) === 1; }
  checkPassword(p) { return !this.isLocked() || (p !== undefined && p !== null && String(p) === String(this.rules.lp)); }

  // Seats the player when a seat is free, else lets them watch.
  join(uid) {
    if (this.isAt(uid)) return this.isSeated(uid) ? 'seated' : 'spectator';
    const free = this.seats.indexOf('');
    if (free >= 0) {
      this.seats[free] = uid;
      if (!this.hostId) this.hostId = uid;
      return 'seated';
    }
    this.spectators.add(uid);
    return 'spectator';
  }

  leave(uid) {
    this.spectators.delete(uid);
    const i = this.seats.indexOf(uid);
    if (i < 0) return false;
    this.seats[i] = '';
    if (this.hostId === uid) this.hostId = this.seats.find(Boolean) || '';
    if (this.players().length < 2 && this.status !== 0) {
      this.status = 0;
      this.matchId = this.newMatchId();
      this.ida = 0;
    }
    return true;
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
    return Object.assign({}, this.rules, { ed: uid === this.hostId && !(Number(this.rules.pv) > 0) });
  }

  updateRules(uid, body) {
    if (uid !== this.hostId) return 'Chỉ chủ bàn được cài đặt chiếu chơi';
    if (Number(this.rules.pv) > 0) return 'Không thể cài đặt lại chiếu chơi khi vẫn còn gà làng';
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

  lock(uid, isBlock, pass) {
    if (uid !== this.hostId) return 'Chỉ chủ bàn được khóa bàn';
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

  // The "table" push for one player; rt marks a resend to a player already there.
  snapshot(accounts, uid, rt) {
    const ops = this.players();
    const m = {
      id: this.matchId,
      s: this.status,
      ops,
      opsinfo: ops.map((id) => {
        const a = accounts.get(id) || { username: id, cc: 0, avatar: '' };
        const p = { id, n: a.dname || a.username, av: a.avatar, c: a.cc, status: 0, status_roi_ban: 0 };
        if (a.vip) p.vip = { c: a.vip.c };
        return p;
      }),
      hostid: this.hostId,
      winid: this.winId,
      pv: this.rules.pv,
    };
    const body = {
      id: this.id,
      rid: this.regionId,
      rn: this.regionName,
      ron: this.roomName,
      t: Object.assign(this.record(), { pt: String(this.pt) }),
      ti: this.info(uid),
      m,
      first: false,
      tour_id: null,
    };
    if (this.status > 0) {
      m.ida = this.ida;
      body.acl = [];
      body.pcc = 52 - 9 * ops.length - 1;
    }
    if (rt) body.rt = true;
    return body;
  }
}

module.exports = { Table, SEATS };
