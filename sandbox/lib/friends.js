'use strict';
// The friends of the sandbox: a friend graph over the accounts (friendships,
// waiting requests), the social-network friends of social accounts, the
// friends web service ("/friends/..." with the access-token check, and the
// online count and social friends of "/game/push_dovo"), and the game
// server's side of friends: the friend-online push at each accepted
// handshake, invitations to a table ("account event" type 5), "invite ok"
// and the relay of "send data". Held by the world, which calls it from a few
// hooks.

const events = require('./events');

const ROUTE = (name) => events.routeOf(name);
const PAGE = 10;
const ACTIONS = new Set(['make', 'un', 'cancel', 'delete', 'check']);
const ACCOUNT_EVENT_TABLE_INVITE = 5;
const TABLE_INVITE = { SEND: 2, ACCEPT: 3 };
const PUSH = { FRIEND_ONLINE: 1, FRIEND_INVITE: 2 };

const TEXT = {
  tokenRefused: 'Phiên đăng nhập không hợp lệ',
  noInvite: 'Lời mời không còn hiệu lực',
  inviterLeft: 'Bạn của quý khách đã rời bàn chơi',
};

// The accounts the seed adds: tester's offline friends, the request tester
// received and the one tester sent, and the social account's friends with game
// accounts.
const OFFLINE_FRIENDS = [
  ['minh', 'Minh Anh', 12], ['tuan', 'Tuấn Kiệt', 60], ['ngoc', 'Ngọc Hân', 0],
  ['phuong', 'Phương Thảo', 8], ['khanh', 'Khánh Linh', 150],
];
const SEATED_BOT_FRIENDS = 8;
const SOCIAL_NAMES = [
  ['Nguyễn Văn Nam', 'nguyen van nam'], ['Trần Thị Hoa', 'tran thi hoa'], ['Lê Minh Tuấn', 'le minh tuan'],
  ['Phạm Thu Hà', 'pham thu ha'], ['Hoàng Nam Hoa', 'hoang nam hoa'], ['Vũ Đức Anh', 'vu duc anh'],
  ['Đặng Thị Lan', 'dang thi lan'], ['Bùi Quang Huy', 'bui quang huy'], ['Đỗ Thanh Tâm', 'do thanh tam'],
  ['Hồ Ngọc Mai', 'ho ngoc mai'], ['Ngô Bảo Châu', 'ngo bao chau'], ['Dương Văn Long', 'duong van long'],
  ['Lý Thị Hương', 'ly thi huong'], ['Phan Văn Đức', 'phan van duc'], ['Trịnh Công Sơn', 'trinh cong son'],
  ['Mai Phương Thúy', 'mai phuong thuy'], ['Đinh Tiến Dũng', 'dinh tien dung'], ['Tạ Quang Bửu', 'ta quang buu'],
  ['Châu Nhuận Phát', 'chau nhuan phat'], ['Kiều Minh Tuấn', 'kieu minh tuan'], ['Lâm Vỹ Dạ', 'lam vy da'],
  ['Hà Anh Tuấn', 'ha anh tuan'], ['Tôn Nữ Hoa', 'ton nu hoa'], ['Quách Tuấn Du', 'quach tuan du'],
  ['La Thành Nam', 'la thanh nam'],
];
// Of the social friends, these (by index) have game accounts.
const SOCIAL_WITH_ACCOUNTS = [0, 3, 6, 9, 12];
// Of the social friends, these have no picture.
const SOCIAL_WITHOUT_PICTURE = [7, 19];

const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const pairKey = (a, b) => (a < b ? `${a}|${b}` : `${b}|${a}`);
const text = (v) => (v === undefined || v === null ? '' : String(v));

class FriendError extends Error {
  constructor(message, status) {
    super(message);
    this.status = status || 400;
  }
}

class Friends {
  constructor(world) {
    this.world = world;
    this.pairs = new Set();
    this.requests = new Map(); // from uid -> Set of to uids
    this.social = new Map(); // uid -> social friends [{id, name, picture, tags, uid?}]
    this.invites = []; // web invitations {from, to, m, time}
    this.tableInvites = new Map(); // to uid -> Map(from uid -> tid)
  }

  // --- the graph -----------------------------------------------------------

  account(uid) {
    return this.world.accounts.get(text(uid)) || null;
  }

  // An account by id or user name.
  find(who) {
    return this.account(who) || this.world.accountByName(who);
  }

  areFriends(a, b) {
    return this.pairs.has(pairKey(a, b));
  }

  hasRequest(from, to) {
    const s = this.requests.get(from);
    return !!s && s.has(to);
  }

  addRequest(from, to) {
    if (!this.requests.has(from)) this.requests.set(from, new Set());
    this.requests.get(from).add(to);
  }

  dropRequest(from, to) {
    const s = this.requests.get(from);
    if (s) s.delete(to);
  }

  befriend(a, b) {
    this.dropRequest(a, b);
    this.dropRequest(b, a);
    this.pairs.add(pairKey(a, b));
  }

  unfriend(a, b) {
    this.pairs.delete(pairKey(a, b));
  }

  friendsOf(uid) {
    const out = [];
    for (const key of this.pairs) {
      const [x, y] = key.split('|');
      if (x === uid) out.push(y);
      else if (y === uid) out.push(x);
    }
    return out.filter((id) => this.account(id));
  }

  requestsTo(uid) {
    const out = [];
    for (const [from, to] of this.requests) if (to.has(uid) && this.account(from)) out.push(from);
    return out;
  }

  // The state between the player and another account, as the player sees it.
  stateOf(me, other) {
    return { sent: this.hasRequest(me, other), received: this.hasRequest(other, me), friend: this.areFriends(me, other) };
  }

  // Sets the relation of a toward b: friends, a's request to b, or nothing.
  set(a, b, state) {
    this.dropRequest(a, b);
    this.dropRequest(b, a);
    this.unfriend(a, b);
    if (state === 'friend') this.befriend(a, b);
    else if (state === 'request') this.addRequest(a, b);
  }

  mutualCount(a, b) {
    const mine = new Set(this.friendsOf(a));
    return this.friendsOf(b).filter((id) => id !== a && mine.has(id)).length;
  }

  isOnline(uid) {
    return this.world.linksOfUid(uid).length > 0;
  }

  onlineCount(uid) {
    return this.friendsOf(uid).filter((id) => this.isOnline(id)).length;
  }

  // --- the seed --------------------------------------------------------------

  seed() {
    const w = this.world;
    const tester = w.accountByName('tester');
    const bots = w.lobby.botIds.filter((id) => w.lobby.tableOf(id)).slice(0, SEATED_BOT_FRIENDS);
    for (const id of bots) this.befriend(tester.uid, id);
    const offline = OFFLINE_FRIENDS.map(([username, dname, pc]) => w.addAccount({ username, dname, password: '123456', pc, cc: 120000 + pc * 1000 }));
    for (const a of offline) this.befriend(tester.uid, a.uid);
    const hoa = w.addAccount({ username: 'hoa', dname: 'Hoa Mai', password: '123456', pc: 25 });
    const lan = w.addAccount({ username: 'lan', dname: 'Lan Chi', password: '123456', pc: 4 });
    this.addRequest(hoa.uid, tester.uid);
    this.addRequest(tester.uid, lan.uid);
    // Hoa knows two of tester's friends.
    this.befriend(hoa.uid, offline[0].uid);
    this.befriend(hoa.uid, offline[1].uid);

    const fb = w.accountByName('fbplayer') || w.addAccount({ username: 'fbplayer', dname: 'Bạn Facebook', cc: 80000 });
    const web = w.addresses.web.url;
    const list = SOCIAL_NAMES.map(([name, plain], i) => {
      const id = `1000${String(201 + i)}`;
      const mail = `${plain.split(' ').slice(-1)[0]}.${plain.split(' ')[0]}${i}@mail.example`;
      const f = { id, name, tags: [name, plain, mail] };
      if (!SOCIAL_WITHOUT_PICTURE.includes(i)) f.picture = { data: { url: `${web}/img/avatar/${i % 6}.png` } };
      if (SOCIAL_WITH_ACCOUNTS.includes(i)) {
        const a = w.addAccount({ username: `fbfriend${i}`, dname: name, password: '123456', cc: 90000 + i * 1000 });
        f.uid = a.uid;
        this.befriend(fb.uid, a.uid);
      }
      return f;
    });
    this.social.set(fb.uid, list);
  }

  // --- records ---------------------------------------------------------------

  friendRow(id) {
    const a = this.account(id);
    const t = this.world.lobby.tableOf(id);
    return {
      id: a.uid, n: a.dname, a: a.avatar, cc: a.cc, ol: this.isOnline(id),
      tn: t ? t.n : '', table_id: t ? t.id : '',
    };
  }

  personRow(me, id) {
    const a = this.account(id);
    return { id: a.uid, n: a.dname, a: a.avatar, cl: { t: levelTitle(a.pc) }, mc: this.mutualCount(me, id), pc: 0, f: this.stateOf(me, id) };
  }

  // Social friends as the push registration sends them (no account ids).
  socialOf(uid) {
    return (this.social.get(uid) || []).map(({ id, name, picture, tags }) => (picture ? { id, name, picture, tags } : { id, name, tags }));
  }

  // --- the web service -------------------------------------------------------

  // The account a request names, when its token was issued to it.
  caller(q) {
    const a = this.account(q.user_id);
    const token = text(q.access_token);
    if (!a || a.bot || !token || !a.tokens.has(token)) throw new FriendError(TEXT.tokenRefused, 401);
    return a;
  }

  // The answer of a "/friends/..." path, or null for a path of nobody's.
  web(path, q) {
    const routes = {
      '/friends/online_count': (a) => ({ c: this.onlineCount(a.uid) }),
      '/friends/online_and_request': (a) => ({
        online: this.friendsOf(a.uid).map((id) => this.friendRow(id)).filter((r) => r.ol || r.table_id),
        request: this.requestsTo(a.uid).map((id) => this.personRow(a.uid, id)),
      }),
      '/friends/online_first': (a) => {
        const rows = this.friendsOf(a.uid).map((id) => this.friendRow(id));
        const rank = (r) => (r.ol ? 0 : r.table_id ? 1 : 2);
        return { online: rows.sort((x, y) => rank(x) - rank(y)) };
      },
      '/friends/people/find': (a) => {
        const needle = text(q.text).trim().toLowerCase();
        const people = [...this.world.accounts.values()].filter((o) => o.uid !== a.uid && !o.guest && String(o.dname).toLowerCase().includes(needle));
        return page(people, q.p).map((o) => this.personRow(a.uid, o.uid));
      },
      '/friends/f_and_fb/find': (a) => {
        const needle = text(q.text).trim().toLowerCase();
        const rows = this.friendsOf(a.uid).map((id) => this.friendRow(id));
        for (const f of this.social.get(a.uid) || []) {
          if (f.uid) continue;
          rows.push({ id: f.id, n: f.name, a: f.picture ? f.picture.data.url : '', ol: false, tn: '', table_id: '' });
        }
        return page(rows.filter((r) => String(r.n).toLowerCase().includes(needle)), q.p);
      },
      '/friends/friend_action': (a) => this.action(a, text(q.action), text(q.friend_id)),
      '/friends/invite': (a) => this.invite(a, q.ids, text(q.m)),
    };
    const route = routes[path];
    if (!route) return null;
    try {
      return { body: route(this.caller(q)) };
    } catch (e) {
      if (!(e instanceof FriendError)) throw e;
      return { status: e.status, body: { err: true, msg: e.message } };
    }
  }

  action(a, action, otherId) {
    const other = this.account(otherId);
    if (!ACTIONS.has(action) || !other || other.uid === a.uid) return { err: true };
    const me = a.uid;
    const o = other.uid;
    if (action === 'make') {
      if (this.hasRequest(o, me)) this.befriend(me, o);
      else if (!this.areFriends(me, o)) this.addRequest(me, o);
    } else if (action === 'un') this.unfriend(me, o);
    else if (action === 'cancel') this.dropRequest(me, o);
    else if (action === 'delete') this.dropRequest(o, me);
    return this.stateOf(me, o);
  }

  invite(a, ids, m) {
    const list = (Array.isArray(ids) ? ids : [ids]).map(text).filter(Boolean);
    if (!list.length || !this.world.lobby.tables.has(m)) return { err: true };
    if (list.some((id) => !this.account(id) || !this.areFriends(a.uid, id))) return { err: true };
    for (const id of list) this.invites.push({ from: a.uid, to: id, m, time: Date.now() });
    return { err: false };
  }

  // --- the game server ---------------------------------------------------------

  // An accepted handshake: the player's online friends hear of it.
  cameOnline(a) {
    const online = this.friendsOf(a.uid).filter((id) => this.isOnline(id));
    this.world.pushToUids(online, 'account event from server', { type: PUSH.FRIEND_ONLINE, obj: { io: true, n: a.dname, a: a.uid } });
  }

  // "account event" of TABLE_INVITE: send an invitation to an online friend,
  // or accept one, which seats the player at the inviter's table.
  tableInvite(a, params) {
    const type = Number(params.type);
    if (type === TABLE_INVITE.SEND) {
      const to = this.account(params.aid_r);
      const t = this.world.lobby.tableOf(a.uid);
      if (!to || !t || !this.areFriends(a.uid, to.uid) || !this.isOnline(to.uid) || Number(to.ai) === 0) {
        return { reply: { data: { status: false } } };
      }
      if (!this.tableInvites.has(to.uid)) this.tableInvites.set(to.uid, new Map());
      this.tableInvites.get(to.uid).set(a.uid, t.id);
      this.world.pushToUids([to.uid], 'account event from server', {
        type: PUSH.FRIEND_INVITE, obj: { n: a.dname, a: a.uid, m: `${a.dname} mời bạn vào chơi ${t.n} (${t.roomName})`, tid: t.id },
      });
      return { reply: { data: { status: true } } };
    }
    if (type === TABLE_INVITE.ACCEPT) {
      const from = text(params.aid_s);
      const mine = this.tableInvites.get(a.uid);
      if (!mine || !mine.has(from)) return { reply: { data: { status: false, msg: TEXT.noInvite } } };
      mine.delete(from);
      const t = this.world.lobby.tableOf(from);
      if (!t) return { reply: { data: { status: false, msg: TEXT.inviterLeft } } };
      return { reply: { data: { status: true } }, pushes: [this.world.seat(a, t)] };
    }
    return { reply: { data: { status: false } } };
  }

  // "invite ok" {tid}: the player takes up an invitation to that table.
  inviteOk(a, body) {
    const t = this.world.lobby.tables.get(text(body.tid));
    if (!t || t.isLocked()) return { pushes: [{ route: ROUTE('play now'), body: { type: 1 } }] };
    return { pushes: [this.world.seat(a, t)] };
  }

  // "invite" {ids, m} from a seated player: each invited account with a link
  // hears of the table, then the sender gets the acknowledgement {}. Accounts
  // that refuse invitations are left out.
  inviteFromList(a, body) {
    const t = this.world.lobby.tableOf(a.uid);
    if (!t) return {};
    const ids = (Array.isArray(body.ids) ? body.ids : []).map(text).filter((id) => id && id !== a.uid);
    const to = [...new Set(ids)].filter((id) => { const o = this.account(id); return o && Number(o.ai) !== 0; });
    this.world.pushToUids(to, 'invite', { m: `${a.dname} mời bạn vào chơi ${t.n} (${t.roomName})`, tid: t.id });
    return { pushes: [{ route: ROUTE('invite'), body: {} }] };
  }

  // The social friends of an account that have no game account, as the
  // "invitable list" push carries them.
  invitable(uid) {
    return (this.social.get(uid) || []).filter((f) => !f.uid).map(({ id, name, picture }) => (picture ? { id, name, picture } : { id, name }));
  }

  // "send data" {r_id, data}: the record goes to the other player as the push
  // "send data", its `from` the sender's own id; a request is answered {}
  // once it is on its way.
  sendData(a, body, isRequest) {
    const to = this.account(body.r_id);
    if (to && isObject(body.data)) this.world.pushToUids([to.uid], 'send data', Object.assign({}, body.data, { from: a.uid }));
    return isRequest ? { reply: {} } : {};
  }

  // --- control -------------------------------------------------------------

  // Pushes "invitable list" to an account's links.
  controlInvitable(b) {
    const a = this.find(b.uid || b.username);
    if (!a) throw new FriendError('uid or username: an account', 404);
    const list = this.invitable(a.uid);
    const sent = this.world.linksOfUid(a.uid).length;
    this.world.pushToUids([a.uid], 'invitable list', list);
    return { sent, list };
  }

  control(b) {
    const a = this.find(b.a);
    const other = this.find(b.b);
    if (!a || !other) throw new FriendError('a and b: account ids or user names', 404);
    if (a.uid === other.uid) throw new FriendError('a and b: two accounts');
    if (!['friend', 'request', 'none'].includes(b.state)) throw new FriendError('state: friend, request or none');
    this.set(a.uid, other.uid, b.state);
    return { a: a.uid, b: other.uid, state: this.stateOf(a.uid, other.uid) };
  }

  view() {
    const requests = [];
    for (const [from, to] of this.requests) for (const t of to) requests.push([from, t]);
    const tableInvites = [];
    for (const [to, m] of this.tableInvites) for (const [from, tid] of m) tableInvites.push({ from, to, tid });
    return {
      pairs: [...this.pairs].map((k) => k.split('|')),
      requests,
      invites: this.invites,
      tableInvites,
      social: Object.fromEntries([...this.social].map(([uid, list]) => [uid, list.length])),
    };
  }
}

function levelTitle(pc) {
  const n = Number(pc) || 0;
  if (n < 10) return 'Tân binh';
  if (n < 50) return 'Binh nhì';
  if (n < 100) return 'Binh nhất';
  return 'Hạ sĩ';
}

function page(list, p) {
  const n = Number.parseInt(text(p), 10);
  const at = Number.isInteger(n) && n > 0 ? n : 0;
  return list.slice(at * PAGE, at * PAGE + PAGE);
}

// Handlers of the game-server events, by event name; `this` is the world.
const HANDLERS = {
  'invite ok'(a, body) {
    return this.friends.inviteOk(a, body);
  },
  'send data'(a, body, l, isRequest) {
    return this.friends.sendData(a, body, isRequest);
  },
  invite(a, body) {
    return this.friends.inviteFromList(a, body);
  },
  // The hosting page's result of its app requests: logged, nothing more.
  invitable() {
    return {};
  },
};

module.exports = { Friends, FriendError, HANDLERS, ACCOUNT_EVENT_TABLE_INVITE, TEXT, SOCIAL_NAMES };
