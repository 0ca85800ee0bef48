'use strict';
// The player's own account: the profile record of "account event" 6, the
// name, avatar and password changes (types 0, 1 and 7), the web site's device
// account check, the guest upgrade and the seat swap at a table ("table
// event" 3 and 4). Held by the world.

const events = require('./events');

const ROUTE = (name) => events.routeOf(name);
const ACCOUNT_EVENT = { CHANGE_NAME: 0, CHANGE_AVATAR: 1, ACCOUNT_INFO: 6, CHANGE_PASSWORD: 7 };
const TABLE_EVENT = { SWAP_SEAT_REQUEST: 3, SWAP_SEAT_ACCEPT: 4 };
const SWAP_SEAT_ASKED = 1;
const CHECK_TYPES = ['name', 'avatar'];
const BOT_ANSWER_MS = 1000;

const TEXT = {
  nameLength: 'Tên người chơi chỉ được từ 4 đến 30 ký tự',
  nameTaken: 'Tên người chơi đã có người dùng',
  trial: 'Tài khoản chơi thử không đổi được tên',
  badAvatar: 'Ảnh đại diện không hợp lệ',
  wrongPassword: 'Mật khẩu hiện tại không đúng',
  passwordsDiffer: 'Mật khẩu nhập lại không giống nhau',
  emptyPassword: 'Mật khẩu mới không được để trống',
  noTable: 'Quý khách không ở bàn nào',
  notSeated: 'Người chơi không ngồi ở bàn này',
  inHand: 'Không thể đổi chỗ khi ván đang chơi',
  noAsk: 'Yêu cầu đổi chỗ không còn',
  swapped: 'Đổi chỗ thành công',
};

const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const text = (v) => (v === undefined || v === null ? '' : String(v));

class AccountDesk {
  constructor(world) {
    this.world = world;
    // uid → check_type → {notified, blocked, msg}
    this.checks = new Map();
    // table id → Map(asker uid → asked uid)
    this.swapAsks = new Map();
  }

  // --- "account event" ------------------------------------------------------

  info(who) {
    return {
      id: who.uid, n: who.dname, c: who.cc, av: who.avatar, l: { i: 'binh_nhi', t: 'Binh nhì' },
      pc: who.pc, wc: Math.floor(who.pc / 3), mwc: 5000, ...this.world.bank.vipFields(who),
    };
  }

  // The answer to an "account event" of these types, or null for another type.
  accountEvent(a, type, params, body) {
    switch (type) {
      case ACCOUNT_EVENT.ACCOUNT_INFO: {
        const who = this.world.accounts.get(text(params.aid || a.uid));
        if (!who) return { reply: { data: { status: false } } };
        return { reply: { data: { status: true, info: this.info(who) } } };
      }
      case ACCOUNT_EVENT.CHANGE_NAME: return { reply: { data: this.changeName(a, params) } };
      case ACCOUNT_EVENT.CHANGE_AVATAR: return { reply: { data: this.changeAvatar(a, params) } };
      case ACCOUNT_EVENT.CHANGE_PASSWORD: return { reply: { data: this.changePassword(a, body) } };
      default: return null;
    }
  }

  changeName(a, params) {
    if (a.guest) return { err: TEXT.trial };
    const name = text(params.dname).trim();
    if (name.length < 4 || name.length > 30) return { err: TEXT.nameLength };
    const lower = name.toLowerCase();
    for (const o of this.world.accounts.values()) {
      if (o.uid !== a.uid && text(o.dname).toLowerCase() === lower) return { err: TEXT.nameTaken };
    }
    a.dname = name;
    this.world.log.note('name changed', { uid: a.uid, dname: name });
    return {};
  }

  // Only a picture of the sandbox's own web host: a stock avatar or an upload.
  changeAvatar(a, params) {
    const web = this.world.addresses.web.url;
    const at = text(params.avatar);
    const path = at.startsWith(`${web}/`) ? at.slice(web.length) : '';
    const known = /^\/img\/avatar\/[0-5]\.png$/.test(path) || (this.world.shares && this.world.shares.picture(path));
    if (a.guest || !known) return { des: false, msg: TEXT.badAvatar };
    a.avatar = at;
    this.world.log.note('avatar changed', { uid: a.uid, avatar: at });
    return { des: true };
  }

  changePassword(a, body) {
    const cp = text(body.cp);
    const np = text(body.np);
    if (a.guest || a.password === null) return { err: true };
    if (cp !== a.password) return { status: false, message: TEXT.wrongPassword };
    if (!np) return { status: false, message: TEXT.emptyPassword };
    if (np !== text(body.rnp)) return { status: false, message: TEXT.passwordsDiffer };
    a.password = np;
    this.world.log.note('password changed', { uid: a.uid });
    return { status: true };
  }

  // --- the web site ---------------------------------------------------------

  // POST /device/account_check {device_id, account_id, check_type}.
  deviceCheck(f) {
    const a = this.world.accounts.get(text(f.account_id));
    const type = text(f.check_type);
    if (!a || a.bot || !CHECK_TYPES.includes(type)) return { ok: false };
    const set = (this.checks.get(a.uid) || {})[type];
    if (!set) return { ok: true };
    if (set.blocked) return { ok: false, blocked: true, msg: set.msg };
    return { ok: false, notified: true };
  }

  // POST /game/upgrade: the trial account `aid` becomes a full account.
  upgrade(f, badClient) {
    if (badClient) return { status: false, error: 'Ứng dụng không hợp lệ' };
    const w = this.world;
    const a = w.accounts.get(text(f.aid));
    const uname = text(f.uname).trim();
    const pwd = text(f.pwd).trim();
    if (!a || !a.guest) return { status: false, error: 'Tài khoản không phải tài khoản chơi thử' };
    if (!/^[A-Za-z0-9_.]{3,30}$/.test(uname)) return { status: false, error: 'Tên tài khoản không hợp lệ' };
    if (pwd.length < 3) return { status: false, error: 'Mật khẩu phải có ít nhất 3 ký tự' };
    if (w.accountByName(uname)) return { status: false, error: 'Tên tài khoản đã tồn tại' };
    w.byName.delete(text(a.username).toLowerCase());
    if (a.deviceId && w.byDevice.get(a.deviceId) === a.uid) w.byDevice.delete(a.deviceId);
    a.username = uname;
    a.password = pwd;
    a.phone = text(f.phone_number).trim();
    a.guest = false;
    w.byName.set(uname.toLowerCase(), a.uid);
    w.log.note('account upgraded', { uid: a.uid, username: uname });
    return { status: true, error: '' };
  }

  // --- seat swap --------------------------------------------------------------

  // The answer to "table event" 3 or 4 at table t, or null for another type.
  tableEvent(a, t, type, params) {
    if (type === TABLE_EVENT.SWAP_SEAT_REQUEST) return { reply: { data: this.askSwap(a, t, text(params.to_aid)) } };
    if (type === TABLE_EVENT.SWAP_SEAT_ACCEPT) return { reply: { data: this.acceptSwap(a, t, text(params.from_aid)) } };
    return null;
  }

  askSwap(a, t, to) {
    const w = this.world;
    const other = w.accounts.get(to);
    if (!t.isSeated(a.uid) || !other || other.uid === a.uid || !t.isSeated(other.uid)) return { s: false, msg: TEXT.notSeated };
    if (t.dealer.inHand()) return { s: false, msg: TEXT.inHand };
    if (!this.swapAsks.has(t.id)) this.swapAsks.set(t.id, new Map());
    this.swapAsks.get(t.id).set(a.uid, other.uid);
    if (other.bot) {
      w.clock.setTimeout(() => this.acceptSwap(other, t, a.uid), BOT_ANSWER_MS);
    } else {
      w.pushToUids([other.uid], 'table event', {
        type: SWAP_SEAT_ASKED, obj: { m: `${a.dname} muốn đổi chỗ với quý khách. Quý khách có đồng ý không?`, from_aid: a.uid },
      });
    }
    return { s: true };
  }

  acceptSwap(a, t, from) {
    const asks = this.swapAsks.get(t.id);
    if (!asks || asks.get(from) !== a.uid) return { s: false, msg: TEXT.noAsk };
    asks.delete(from);
    if (!t.isSeated(a.uid) || !t.isSeated(from)) return { s: false, msg: TEXT.notSeated };
    if (t.dealer.inHand()) return { s: false, msg: TEXT.inHand };
    const i = t.seats.indexOf(from);
    const j = t.seats.indexOf(a.uid);
    t.seats[i] = a.uid;
    t.seats[j] = from;
    this.world.log.note('seats swapped', { table: t.id, from, to: a.uid });
    this.world.tableChanged(t, null);
    return { s: true, msg: TEXT.swapped };
  }

  // --- control ----------------------------------------------------------------

  // {uid | username, check_type, state: "ok" | "notified" | "blocked", msg}
  control(b) {
    const w = this.world;
    const a = b.uid ? w.accounts.get(text(b.uid)) : w.accountByName(b.username);
    if (!a || a.bot) throw Object.assign(new Error('no such account'), { status: 404 });
    const type = text(b.check_type);
    if (!CHECK_TYPES.includes(type)) throw new Error(`check_type: one of ${CHECK_TYPES.join(', ')}`);
    const state = text(b.state);
    if (!['ok', 'notified', 'blocked'].includes(state)) throw new Error('state: ok, notified or blocked');
    const mine = this.checks.get(a.uid) || {};
    mine[type] = state === 'ok' ? null : { blocked: state === 'blocked', msg: text(b.msg) };
    this.checks.set(a.uid, mine);
    return { uid: a.uid, check_type: type, answer: this.deviceCheck({ account_id: a.uid, check_type: type }) };
  }
}

module.exports = { AccountDesk, TEXT, ACCOUNT_EVENT, TABLE_EVENT, ROUTE, isObject };
