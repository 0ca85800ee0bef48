'use strict';
// The score recorder: named score tables that add up each recorded hand's
// points, per player and for the village pot. A seated player starts one at
// a table of two or more (which locks the table), any seated player stops it,
// and the same players can list their stored tables and continue one.
// Points are a hand's coins in stakes of the table.

const { timeVn } = require('./inbox');
const { moneyText } = require('./scoring');

const TYPE = { START: 7, LIST: 10, STOP: 11, FIND_OLD: 13 };
const PUSH = { STARTED: 1, STOPPED: 3, CHANGED: 4 };
const PSUB = { CONTINUE: 0, NEW: 4 };

const TEXT = {
  notSeated: 'Quý khách không ngồi ở chiếu chơi nào',
  fewPlayers: 'Để thực hiện ghi điểm, chiếu chơi hiện tại phải có từ 2 người trở lên!',
  running: 'Chiếu chơi đang ghi điểm',
  notRunning: 'Chiếu chơi không ghi điểm',
  password: 'Mật khẩu không hợp lệ',
  unknown: 'Không tìm thấy bảng điểm',
  otherPlayers: 'Bảng điểm này không phải của những người đang chơi',
  bad: 'Yêu cầu không hợp lệ',
};

const sameSet = (a, b) => a.length === b.length && a.every((x) => b.includes(x));

class Scores {
  constructor(world) {
    this.world = world;
    this.stored = []; // every score table, oldest first
    this.seq = 0;
  }

  static handles(type) {
    return Object.values(TYPE).includes(type);
  }

  // {id, name, num, pot, d [{aid, n, p, a}]}: what the lists and pushes carry.
  static record(st) {
    return { id: st.id, name: st.name, num: st.num, pot: st.pot, d: st.d.map((e) => Object.assign({}, e)) };
  }

  runningAt(t) {
    return t ? this.stored.find((st) => st.tableId === t.id) || null : null;
  }

  // "table event" 7, 10, 11 and 13 from account a, at table t (or none).
  request(a, t, type, params, isRequest) {
    const reply = (data) => (isRequest ? { reply: { data } } : {});
    if (type === TYPE.LIST) {
      const obj = this.stored.filter((st) => st.d.some((e) => e.aid === a.uid)).reverse().map(Scores.record);
      return reply({ s: true, obj });
    }
    if (type === TYPE.FIND_OLD) {
      if (typeof params.aids !== 'string') return reply({ s: false, err: TEXT.bad });
      const aids = params.aids.split(',').filter(Boolean);
      const obj = this.stored.filter((st) => !st.tableId && sameSet(st.d.map((e) => e.aid), aids)).reverse().map(Scores.record);
      return reply({ s: true, obj });
    }
    if (type === TYPE.STOP) {
      if (!t || !t.isSeated(a.uid)) return reply({ s: false, err: TEXT.notSeated });
      const st = this.runningAt(t);
      if (!st) return reply({ s: false, err: TEXT.notRunning });
      st.tableId = null;
      delete t.scoreTable;
      const msg = `${a.dname} đã dừng ghi điểm. Bảng điểm "${st.name}" đã được lưu.`;
      this.world.pushToUids(t.dealer.recipients().filter((u) => u !== a.uid), 'event score', { type: PUSH.STOPPED, s: true, msg });
      return reply({ s: true });
    }
    return this.start(a, t, params);
  }

  start(a, t, params) {
    const refuse = (err) => {
      this.world.pushToUids([a.uid], 'event score', { type: PUSH.STARTED, s: false, err });
      return {};
    };
    if (!t || !t.isSeated(a.uid)) return refuse(TEXT.notSeated);
    const players = t.players();
    if (players.length < 2) return refuse(TEXT.fewPlayers);
    if (this.runningAt(t)) return refuse(TEXT.running);
    const pass = params.pass === undefined || params.pass === null ? '' : String(params.pass);
    if (!/^\d{4}$/.test(pass)) return refuse(TEXT.password);
    const psub = Number(params.psub);
    let st;
    if (psub === PSUB.NEW) {
      st = {
        id: `score-${++this.seq}`,
        name: `Bảng điểm ${t.n} ${timeVn(Date.now())}`,
        num: 0,
        pot: 0,
        d: players.map((u) => this.entry(u, 0)),
      };
      this.stored.push(st);
    } else if (psub === PSUB.CONTINUE) {
      st = this.stored.find((s) => s.id === String(params.pid));
      if (!st || st.tableId) return refuse(TEXT.unknown);
      if (!sameSet(st.d.map((e) => e.aid), players)) return refuse(TEXT.otherPlayers);
      // Names and pictures as they are now.
      st.d = st.d.map((e) => this.entry(e.aid, e.p));
    } else {
      return refuse(TEXT.bad);
    }
    st.tableId = t.id;
    t.scoreTable = st;
    t.rules.ls = 1;
    t.rules.lp = pass;
    const msg = `Bắt đầu ghi điểm vào bảng "${st.name}". Chiếu chơi đã được khóa.`;
    const data = Object.assign(Scores.record(st), { ls: 1, lp: pass, pid: st.id });
    this.world.pushToUids(t.dealer.recipients(), 'event score', { type: PUSH.STARTED, s: true, msg, data });
    this.world.tileChanged(t);
    return {};
  }

  entry(uid, p) {
    const acc = this.world.accounts.get(uid);
    return { aid: uid, n: acc ? acc.dname : uid, p, a: acc ? acc.avatar || '' : '' };
  }

  // After a hand's coins moved: its points go onto the table's score table.
  handEnded(t, ledger) {
    const st = this.runningAt(t);
    if (!st) return;
    const stake = Math.max(1, Number(t.rules.cc) || 0);
    const points = (id) => Math.round((ledger.changes.get(id) || []).reduce((x, y) => x + y, 0) / stake);
    st.num += 1;
    const data = [];
    for (const e of st.d) {
      const p = points(e.aid);
      if (!p) continue;
      e.p += p;
      data.push({ id: e.aid, v: e.p, m: [moneyText(p)] });
    }
    const pot = points('0');
    if (pot) {
      st.pot += pot;
      data.push({ id: '0', v: st.pot, m: [moneyText(pot)] });
    }
    if (data.length) this.world.pushToUids(t.dealer.recipients(), 'event score', { type: PUSH.CHANGED, data });
  }

  view() {
    return this.stored.map((st) => Object.assign(Scores.record(st), { table: st.tableId || null }));
  }
}

module.exports = { Scores, TYPE, PUSH, PSUB, TEXT };
