'use strict';
// The game's promotions, held by the master: the running game events (the
// records of their icons, kept by code, and their rules), the event list
// with its banners, the lucky-gift wheel and each account's online-time gift,
// which counts the time while the account has a link open.

const events = require('./events');

const ROUTE = (name) => events.routeOf(name);
const GAME_EVENT = { EVENT_LIST: 1, EVENT_DETAIL: 8 };
const EVENT_INFO = { REMOVE: 0, UPDATE: 1 };
const MINUTE_MS = 60000;

// The wheel: 22 cells clockwise from the top left corner, each drawn with
// the weight of its reward.
const WHEEL = [
  '100k', 'lost', '200k', '100k', '500k', 'lost', '1m', '100k', 'lost', '200k', '2m',
  'lost', '100k', '500k', 'lost', '200k', '1m', 'lost', '100k', '200k', 'lost', '500k',
];
const PRIZES = {
  '100k': { coin: 100000, weight: 30 },
  '200k': { coin: 200000, weight: 20 },
  '500k': { coin: 500000, weight: 10 },
  '1m': { coin: 1000000, weight: 4 },
  '2m': { coin: 2000000, weight: 1 },
  lost: { coin: 0, weight: 30 },
};

// Minutes online for each gift in turn; the last one repeats.
const GIFT_MINUTES = [5, 10, 15, 30];
const GIFT_REWARD = { coin: 5000, exp: 20 };
const EXP_PER_LEVEL = 100;

// Pictures the web host serves for the promotions: [path, width, height, RGB].
const PICTURES = [
  ['/img/event/daily.png', 64, 64, [220, 120, 20]],
  ['/img/event/nap_the_x2.png', 64, 64, [200, 40, 60]],
  ['/img/event/ban6.png', 64, 64, [40, 150, 90]],
  ['/img/event/banner_1.png', 700, 143, [40, 90, 170]],
  ['/img/event/banner_2.png', 700, 143, [150, 60, 160]],
];

const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const text = (v) => (v === undefined || v === null ? '' : String(v));

class Promotions {
  constructor(world) {
    this.world = world;
    this.events = new Map(); // code -> {record (as the icons carry it), title, info, des}
    this.seed();
  }

  web() {
    return this.world.addresses.web.url;
  }

  // The table id of "Bàn 6" in the lobby's first room.
  ban6Id() {
    const room = this.world.lobby.rooms.values().next().value;
    const t = room && room.tables.find((x) => x.n === 'Bàn 6');
    return t ? t.id : '';
  }

  seed() {
    const web = this.web();
    this.set({
      code: 'daily', title: 'Quà hằng ngày', avatar: `${web}/img/event/daily.png`,
      inumber: { region: 1, room: 0, table: 0 }, info: '', des: 'Đăng nhập mỗi ngày nhận 1.000 Bảo.',
    });
    this.set({
      code: 'nap_the_x2', title: 'Nạp thẻ x2', avatar: `${web}/img/event/nap_the_x2.png`,
      inumber: { region: 3, room: 1, table: 2 },
      info: 'Nạp thẻ trong tuần này nhận gấp đôi Bảo.', des: 'Áp dụng cho thẻ từ 50.000đ trở lên.',
    });
    this.set({
      code: 'ban6', title: 'Bàn 6 may mắn', avatar: `${web}/img/event/ban6.png`, tid: this.ban6Id(),
      inumber: { region: 0, room: 2, table: 5 }, info: 'Thắng 3 ván liên tiếp ở Bàn 6 nhận 50.000 Bảo.', des: '',
    });
  }

  // Adds or replaces an event from a record {code, avatar, inumber, tid,
  // message, notify, title, info, des}; returns the icons' record.
  set(o) {
    const record = {
      code: String(o.code),
      avatar: text(o.avatar),
      inumber: isObject(o.inumber) ? o.inumber : {},
      tid: text(o.tid),
      message: text(o.message),
      notify: text(o.notify),
    };
    this.events.set(record.code, { record, title: text(o.title), info: text(o.info), des: text(o.des) });
    return record;
  }

  // The handshake's `ge`: the running events by code.
  gameEventMap() {
    const ge = {};
    for (const [code, e] of this.events) ge[code] = Object.assign({ s: EVENT_INFO.UPDATE }, e.record);
    return ge;
  }

  eventList() {
    const web = this.web();
    return [
      {
        code: 'invitefb', title: 'Mời bạn cùng chơi nhận ngay triệu bảo', image_type: 0, image_url: 'event_invitefb.jpg',
        info: 'Keldora - Tá lả: mỗi người bạn nhận lời mời và vào chơi, quý khách nhận 10.000 Bảo, tối đa 1.000.000 Bảo.',
      },
      {
        code: 'nap_the_x2', title: 'Nạp thẻ x2 cả tuần', image_type: 0, image_url: 'event_topup.jpg',
        info: 'Nạp thẻ trong tuần này nhận gấp đôi Bảo.\nÁp dụng cho thẻ từ 50.000đ trở lên.',
      },
      {
        code: 'tour_week', title: 'Giải đấu Tá lả mỗi tuần', image_type: 0, image_url: 'event_tournament.jpg',
        info: 'Đăng ký giải đấu mỗi tối thứ Bảy, nhận cúp vàng và 2.000.000 Bảo.',
      },
      {
        code: 'ban6', title: 'Bàn 6 may mắn', image_type: 1, image_url: `${web}/img/event/banner_1.png`,
        info: 'Thắng 3 ván liên tiếp ở Bàn 6 nhận 50.000 Bảo.',
      },
      {
        code: 'daily', title: 'Quà hằng ngày', image_type: 1, image_url: `${web}/img/event/banner_2.png`,
        info: 'Đăng nhập mỗi ngày nhận 1.000 Bảo.',
      },
    ];
  }

  // "game event" {type 1} and {type 8, params {code}}; null for other types.
  gameEvent(a, body) {
    const type = Number(body.type);
    if (type === GAME_EVENT.EVENT_LIST) return { reply: { data: { s: true, events: this.eventList() } } };
    if (type === GAME_EVENT.EVENT_DETAIL) {
      const params = isObject(body.params) ? body.params : {};
      const e = this.events.get(text(params.code));
      if (!e) return { reply: { data: { s: false } } };
      return { reply: { data: { s: true, event: { info: e.info, des: e.des } } } };
    }
    return null;
  }

  // --- the wheel ------------------------------------------------------------

  drawCell() {
    const total = WHEEL.reduce((n, name) => n + PRIZES[name].weight, 0);
    let x = Math.random() * total;
    for (let i = 0; i < WHEEL.length; i++) {
      x -= PRIZES[WHEEL[i]].weight;
      if (x < 0) return i;
    }
    return WHEEL.length - 1;
  }

  // --- the online gift ------------------------------------------------------

  now() {
    return this.world.clock.now();
  }

  giftOf(a) {
    if (!a.gift) {
      a.gift = { seq: 0, code: '', minutes: 0, countedMs: 0, since: null };
      this.nextGift(a);
    }
    return a.gift;
  }

  nextGift(a) {
    const g = a.gift;
    g.seq += 1;
    g.minutes = GIFT_MINUTES[Math.min(g.seq, GIFT_MINUTES.length) - 1];
    g.code = `ot-${a.uid.slice(-4)}-${g.seq}`;
    g.countedMs = 0;
    g.since = this.world.linksOfUid(a.uid).length ? this.now() : null;
  }

  giftLeftMs(a) {
    const g = this.giftOf(a);
    const counted = g.countedMs + (g.since === null ? 0 : this.now() - g.since);
    return Math.max(0, g.minutes * MINUTE_MS - counted);
  }

  // What the handshake tells of the gift: minutes left rounded up, so that
  // the app's clock never reads "Nhận" before the gift is ready.
  giftRecord(a) {
    const left = this.giftLeftMs(a);
    return { time: Math.ceil(left / MINUTE_MS), code: this.giftOf(a).code, status: left === 0 };
  }

  // The account's time counts from its first open link to its last one.
  linkOpened(a) {
    const g = this.giftOf(a);
    if (g.since === null) g.since = this.now();
  }

  linkClosed(uid) {
    const a = uid && this.world.accounts.get(uid);
    if (!a || !a.gift || a.gift.since === null || this.world.linksOfUid(uid).length) return;
    a.gift.countedMs += this.now() - a.gift.since;
    a.gift.since = null;
  }

  levelOf(a) {
    if (a.exp === undefined) a.exp = 10;
    const level = 1 + Math.floor(a.exp / EXP_PER_LEVEL);
    return { level, nextLevel: level + 1, exp: a.exp };
  }

  // The handshake's fields of the promotions.
  handshakeFields(a) {
    return Object.assign({ ge: this.gameEventMap(), onlinetime_reward: this.giftRecord(a) }, this.levelOf(a));
  }

  // "game reward" by kind; the result comes as the push of the same kind.
  gameReward(a, body, isRequest) {
    const kind = text(body.kind);
    const res = isRequest ? { reply: {} } : {};
    const push = (b) => Object.assign(res, { pushes: [{ route: ROUTE('game reward'), body: Object.assign({ kind }, b) }] });
    if (kind === 'get_lucky') return push({ list_reward: WHEEL.map((name) => ({ name })), number_of_turn: a.luckyTurns });
    if (kind === 'lucky') {
      if (a.luckyTurns <= 0) return push({ number_of_turn: 0 });
      a.luckyTurns -= 1;
      const index = this.drawCell();
      const { coin } = PRIZES[WHEEL[index]];
      if (!coin) return push({ index, cc: a.cc, number_of_turn: a.luckyTurns });
      a.cc += coin;
      this.world.inboxes.coinNotice(a, coin, 'vòng quay may mắn');
      return push({ index, reward: { coin }, cc: a.cc, number_of_turn: a.luckyTurns });
    }
    if (kind === 'onlinetime') {
      const g = this.giftOf(a);
      if (text(body.code) !== g.code || this.giftLeftMs(a) > 0) return push({ success: false });
      a.cc += GIFT_REWARD.coin;
      a.exp = this.levelOf(a).exp + GIFT_REWARD.exp;
      this.world.inboxes.coinNotice(a, GIFT_REWARD.coin, 'quà online');
      this.nextGift(a);
      return push(Object.assign({
        success: true,
        reward: Object.assign({}, GIFT_REWARD),
        next: { time: g.minutes, code: g.code, status: false },
        cc: a.cc,
      }, this.levelOf(a)));
    }
    return res;
  }

  // --- control --------------------------------------------------------------

  view() {
    return [...this.events.values()].map((e) => Object.assign({ title: e.title, info: e.info, des: e.des }, e.record));
  }

  giftView(a) {
    const g = this.giftOf(a);
    return { uid: a.uid, code: g.code, minutes: g.minutes, leftMs: this.giftLeftMs(a), counting: g.since !== null };
  }

  // Every link past its handshake.
  signedInLinks() {
    return [...this.world.links.values()].filter((l) => l.uid);
  }
}

// POST /control/events, DELETE /control/events/CODE, POST /control/onlinegift.
function controlRoute(world, method, path, BadRequest) {
  if (path === '/control/events' && method === 'POST') {
    return async (b) => {
      if (typeof b.code !== 'string' || !b.code || b.code.length > 64) throw new BadRequest('code: a text of 1 to 64 characters');
      if (b.inumber !== undefined && !isObject(b.inumber)) throw new BadRequest('inumber: {region, room, table}');
      for (const k of ['avatar', 'tid', 'message', 'notify', 'title', 'info', 'des']) {
        if (b[k] !== undefined && typeof b[k] !== 'string') throw new BadRequest(`${k}: a text`);
      }
      const record = world.promos.set(b);
      const sent = await world.push(world.promos.signedInLinks(), ROUTE('event info'), Object.assign({ s: EVENT_INFO.UPDATE }, record));
      return { event: record, sent };
    };
  }
  const m = /^\/control\/events\/([^/]+)$/.exec(path);
  if (m && method === 'DELETE') {
    return async (b, q) => {
      const code = decodeURIComponent(m[1]);
      const e = world.promos.events.get(code);
      if (!e) throw new BadRequest(`no event ${code}`, 404);
      world.promos.events.delete(code);
      const body = {
        s: EVENT_INFO.REMOVE,
        code,
        message: q.message !== undefined ? String(q.message) : `Sự kiện "${e.title || code}" đã kết thúc.`,
        notify: q.notify !== undefined ? String(q.notify) : '',
      };
      const sent = await world.push(world.promos.signedInLinks(), ROUTE('event info'), body);
      return { removed: code, sent };
    };
  }
  if (path === '/control/onlinegift' && method === 'POST') {
    return async (b) => {
      const a = b.uid !== undefined ? world.accounts.get(String(b.uid)) : world.accountByName(b.username);
      if (!a || a.bot) throw new BadRequest('no such account: give uid or username', 404);
      const g = world.promos.giftOf(a);
      if (b.minutes !== undefined) {
        if (!Number.isInteger(b.minutes) || b.minutes < 0 || b.minutes > 1440) throw new BadRequest('minutes: 0 to 1440');
        g.minutes = b.minutes;
        g.countedMs = 0;
        if (g.since !== null) g.since = world.promos.now();
      }
      if (b.ready !== undefined) {
        if (b.ready !== true) throw new BadRequest('ready: true');
        g.countedMs = g.minutes * MINUTE_MS;
        if (g.since !== null) g.since = world.promos.now();
      }
      return { gift: world.promos.giftView(a) };
    };
  }
  return null;
}

module.exports = { Promotions, controlRoute, PICTURES, WHEEL, PRIZES, GIFT_MINUTES, GIFT_REWARD };
