'use strict';
// The wallet: the payment record of the hello answer, scratch cards ("game
// bank"), store receipts ("game bank mobile") signed with a key pair made at
// start, the manual card service ("/card/check", "/card/add"), the top-up
// bonus ("game event" 9), gift codes (11), VIP points, levels and the
// exchange of Bảo for points (10), and the picture of the VIP levels.

const crypto = require('crypto');
const events = require('./events');
const { digest, addMessageSecrets, addFormSecrets } = require('./log');
const { timeVn } = require('./inbox');
const { flatJpeg } = require('./jpeg');

// Scratch cards that credit once: network, serial, code and value in đồng.
const TEST_CARDS = [
  { ncc: 'VTT', serial: '10000000001', code: '200000000001', amount: 50000 },
  { ncc: 'VTT', serial: '10000000002', code: '200000000002', amount: 100000 },
  { ncc: 'VTT', serial: '10000000003', code: '200000000003', amount: 500000 },
  { ncc: 'VMS', serial: '30000000001', code: '400000000001', amount: 20000 },
  { ncc: 'VNP', serial: '50000000001', code: '600000000001', amount: 200000 },
];

// Store packs: Bảo of the pack and its price in đồng.
const PRODUCTS = [
  { id: 'keldora.bao.20k', name: 'Túi Bảo', bao: 20000, price: 22000, image: 'topup_bank_tuibao' },
  { id: 'keldora.bao.50k', name: 'Ví Bảo', bao: 50000, price: 55000, image: 'topup_bank_vibao' },
  { id: 'keldora.bao.100k', name: 'Xâu Bảo', bao: 100000, price: 109000, image: 'topup_bank_xaubao' },
  { id: 'keldora.bao.200k', name: 'Hộp Bảo', bao: 200000, price: 219000, image: 'topup_bank_hopbao' },
  { id: 'keldora.bao.500k', name: 'Rương Bảo', bao: 500000, price: 549000, image: 'topup_bank_ruongbao' },
  { id: 'keldora.bao.1m', name: 'Tỷ Bảo', bao: 1000000, price: 1099000, image: '/img/bank/ty_bao.png' },
];
const PACKAGE_NAME = 'vn.keldora.tala';

// Points needed for each level, its bonus on top-ups and kick protection.
const VIP_LEVELS = [
  { c: 'VIP1', from: 10, per: 2, kick: false },
  { c: 'VIP2', from: 50, per: 5, kick: false },
  { c: 'VIP3', from: 200, per: 8, kick: false },
  { c: 'VIP4', from: 500, per: 10, kick: true },
  { c: 'VIP5', from: 2000, per: 15, kick: true },
];

// The remote configuration's exchange offers, with what each costs and gives.
const OFFERS = [
  { title: '10.000 Bảo đổi 10 điểm VIP', code: 'vip10', mimimum_required: 10000, cost: 10000, points: 10 },
  { title: '100.000 Bảo đổi 110 điểm VIP', code: 'vip110', mimimum_required: 100000, cost: 100000, points: 110 },
  { title: '1.000.000 Bảo đổi 1.200 điểm VIP', code: 'vip1200', mimimum_required: 1000000, cost: 1000000, points: 1200 },
  { title: '5.000.000 Bảo đổi 6.500 điểm VIP', code: 'vip6500', mimimum_required: 5000000, cost: 5000000, points: 6500 },
];

// Gift codes, each good once per account.
const GIFT_CODES = [
  { code: 'KELDORA2024', coin: 50000 },
  { code: 'TALA100K', coin: 100000 },
];

// Pictures of the payment record that come from the web host: path, size, colour.
const PICTURES = [
  ['/img/card/vinaphone.png', 120, 83, [0, 120, 200]],
  ['/img/card/viettel_guide.png', 305, 120, [0, 130, 110]],
  ['/img/bank/ty_bao.png', 126, 126, [200, 150, 30]],
];

const MANUAL_PROVIDERS = ['VTT', 'VMS', 'VNP'];
const MANUAL_VALUE = 50000;
const POINT_VND = 1000;

const TEXT = {
  cardWrong: 'Thẻ không hợp lệ hoặc chọn sai nhà mạng',
  cardUsed: 'Thẻ đã được sử dụng',
  receiptBad: 'Hóa đơn không hợp lệ',
  giftUnknown: 'Mã quà tặng không đúng',
  giftUsed: 'Quý khách đã nhận quà của mã này rồi',
  offerUnknown: 'Gói đổi không tồn tại',
  offerPoor: 'Quý khách không đủ Bảo để đổi gói này',
  manualKey: 'Sai khóa dịch vụ',
  manualAccount: 'Tài khoản không hợp lệ',
  manualLocked: 'Tài khoản của quý khách đã bị khóa chức năng nạp hộ',
  manualPending: 'Quý khách đang có một thẻ chờ nạp hộ, vui lòng chờ thẻ này được nạp xong',
  manualProvider: 'Nhà mạng không hợp lệ',
  manualCode: 'Mã thẻ không hợp lệ',
  manualAdded: 'Thẻ của quý khách đã được gửi, vui lòng chờ nạp hộ trong ít phút',
};

const formatBao = (n) => String(Math.trunc(n)).replace(/\B(?=(\d{3})+(?!\d))/g, '.');
const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const text = (v) => (v === undefined || v === null ? '' : String(v));

// Secrets of the wallet's messages and forms, kept in the log as digests.
addMessageSecrets('game bank', (b) => Object.assign({}, b, secretFields(b, ['serial', 'code'])));
addMessageSecrets('game bank mobile', (b) => {
  if (!isObject(b.receipt)) return b;
  return Object.assign({}, b, { receipt: Object.assign({}, b.receipt, secretFields(b.receipt, ['data', 'signature'])) });
});
addMessageSecrets('game event', (b) => (Number(b.type) === 11 ? Object.assign({}, b, secretFields(b, ['code'])) : b));
addFormSecrets('/card/add', ['code', 'serial']);

function secretFields(o, keys) {
  const out = {};
  for (const k of keys) if (o[k] !== undefined && o[k] !== null) out[k] = digest(o[k]);
  return out;
}

class BankError extends Error {
  constructor(message, status) {
    super(message);
    this.status = status || 400;
  }
}

class Bank {
  // The key pair lives for the run: the app settings hold its public half.
  constructor(world, { cardTopupKey, keys } = {}) {
    this.world = world;
    this.cardTopupKey = cardTopupKey || '';
    const pair = keys || crypto.generateKeyPairSync('rsa', { modulusLength: 2048 });
    this.privateKey = pair.privateKey;
    this.publicKey = pair.publicKey;
    this.reset();
  }

  reset() {
    this.bonus = 0.1;
    this.cards = TEST_CARDS.map((c) => Object.assign({ used: false }, c));
    this.giftCodes = GIFT_CODES.map((g) => Object.assign({ usedBy: new Set() }, g));
    this.orders = new Map();
    this.manual = new Map();
    this.locked = new Set();
  }

  // The store's public key as the app takes it: Base64 of the DER form.
  publicKeyText() {
    return this.publicKey.export({ type: 'spki', format: 'der' }).toString('base64');
  }

  // --- what the hello answer carries ----------------------------------------

  payment(web) {
    const pic = (p) => (p.startsWith('/') ? `${web}${p}` : p);
    const product = (p) => ({
      id: p.id, name: p.name, coin: `${formatBao(p.bao)} Bảo`, cost: `${formatBao(p.price)} đ`,
      image_url: pic(p.image), image_type: p.image.startsWith('/') ? 1 : 0,
    });
    const sms = (title, code, target) => ({
      title, sms: `KD ${code} {account_code}`, target, real_target: target, real_body: `KD ${code} {account_code}`,
    });
    return {
      card: {
        show: false, title: 'Thẻ cào', seri_required: true, check_card_count: 5,
        instruct: 'Chọn nhà mạng, nhập số seri và mã thẻ cào rồi bấm NẠP',
        cards: [
          { l: 'topup_logo_viettel', n: 'VTT' },
          { l: 'topup_logo_mobifone', n: 'VMS' },
          { l: `${web}/img/card/vinaphone.png`, n: 'VNP' },
        ],
        card_bonus: 'Thẻ cào: 10.000 đ = 10.000 Bảo',
      },
      card_manual: {
        show: false, title: 'Nạp hộ', seri_required: true, check_card_count: 20,
        instruct: 'Thẻ được nạp hộ bằng tay, kể cả thẻ của các mạng khác',
        cards: [
          { l: 'topup_logo_viettel', n: 'VTT', i: `${web}/img/card/viettel_guide.png` },
          { l: 'topup_logo_mobifone', n: 'VMS', i: 'topup_logo_mobifone' },
          { l: 'topup_logo_vinaphone', n: 'VNP' },
        ],
        card_bonus: 'Nạp hộ: 10.000 đ = 10.000 Bảo',
        notice: 'Thẻ được nạp hộ trong vòng 5 phút, từ 8 giờ đến 22 giờ hằng ngày',
        url: { add: `${web}/card/add`, check: `${web}/card/check` },
      },
      sms: false,
      check_sms_count: 10,
      sms_providers: [
        { l: 'topup_logo_viettel', n: 'VTT', amounts: [sms('10.000 đ', 'NAP10', '8779'), sms('20.000 đ', 'NAP20', '8779'), sms('50.000 đ', 'NAP50', '+84909008779')] },
        { l: 'topup_logo_mobifone', n: 'VMS', amounts: [sms('15.000 đ', 'NAP15', '8679')] },
        { l: 'topup_logo_sms', n: 'ALL', amounts: [] },
      ],
      sms_bonus: 'Tin nhắn: 10.000 đ = 8.000 Bảo',
      bank_bonus: 'Ngân hàng: thưởng thêm 10% cho mọi gói',
      android: PRODUCTS.map(product),
      ios: PRODUCTS.slice(0, 3).map(product),
    };
  }

  static vipOffers() {
    return OFFERS.map(({ title, code, mimimum_required }) => ({ title, code, mimimum_required }));
  }

  // --- VIP ---------------------------------------------------------------------

  static levelOf(points) {
    let level = null;
    for (const l of VIP_LEVELS) if (points >= l.from) level = l;
    return level;
  }

  points(a) {
    return a.vipPoints || 0;
  }

  // The VIP record of the handshake and the account record: null without a level.
  vipOf(a) {
    const l = Bank.levelOf(this.points(a));
    return l ? { c: l.c, per: l.per, kick: l.kick, expv: this.points(a) } : null;
  }

  vipFields(a) {
    return { vip: this.vipOf(a), new_vip: { expv: this.points(a) } };
  }

  // Adds points; a new level is told at once.
  addPoints(a, points) {
    const before = Bank.levelOf(this.points(a));
    a.vipPoints = this.points(a) + points;
    const after = Bank.levelOf(a.vipPoints);
    if (after && after !== before) {
      this.world.pushToUids([a.uid], 'account event from server', {
        type: 4, obj: { m: `Chúc mừng quý khách đã đạt ${after.c}!`, vip: this.vipOf(a) },
      });
    }
  }

  // Bảo for a payment: the promotion and the level's bonus on top.
  credit(a, vnd, bao, why) {
    const l = Bank.levelOf(this.points(a));
    const money = Math.round(bao * (1 + this.bonus + (l ? l.per / 100 : 0)));
    a.cc += money;
    this.world.inboxes.coinNotice(a, money, why);
    this.addPoints(a, Math.floor(vnd / POINT_VND));
    return money;
  }

  bankReply(a, vnd, money) {
    return { data: { success: true, data: { current_cost: a.cc, res_status: vnd, res_money: money } } };
  }

  // --- "game bank": scratch cards ----------------------------------------------

  useCard(a, body) {
    const card = this.cards.find((c) => c.ncc === text(body.ncc) && c.serial === text(body.serial).trim()
      && c.code === text(body.code).trim());
    if (String(body.kind) !== 'usecard' || !card) return { reply: { data: { success: false, error: TEXT.cardWrong } } };
    if (card.used) return { reply: { data: { success: false, error: TEXT.cardUsed } } };
    card.used = true;
    const money = this.credit(a, card.amount, card.amount, 'nạp thẻ cào');
    return { reply: this.bankReply(a, card.amount, money) };
  }

  // --- "game bank mobile": store receipts ---------------------------------------

  // A receipt as the store signs it.
  sign(productId, orderId) {
    const p = PRODUCTS.find((x) => x.id === productId);
    if (!p) throw new BankError(`no product ${productId}`);
    const order = orderId || `GPA.${crypto.randomBytes(8).toString('hex')}`;
    const data = JSON.stringify({
      orderId: order, packageName: PACKAGE_NAME, productId, purchaseTime: Date.now(), purchaseState: 0,
      purchaseToken: crypto.randomBytes(12).toString('base64url'),
    });
    const signature = crypto.sign('RSA-SHA1', Buffer.from(data), this.privateKey).toString('base64');
    return { data, signature, orderId: order };
  }

  receipt(a, body) {
    const refuse = { reply: { data: { success: false, error: TEXT.receiptBad } } };
    const r = isObject(body.receipt) ? body.receipt : {};
    if (body.kind !== 'mobile_payment' || body.ncc !== 'ANDROID' || typeof r.data !== 'string' || typeof r.signature !== 'string') return refuse;
    let good = false;
    try {
      good = crypto.verify('RSA-SHA1', Buffer.from(r.data), this.publicKey, Buffer.from(r.signature, 'base64'));
    } catch (e) {
      good = false;
    }
    let info = null;
    try {
      info = good ? JSON.parse(r.data) : null;
    } catch (e) {
      info = null;
    }
    const p = info && PRODUCTS.find((x) => x.id === info.productId);
    if (!p || info.packageName !== PACKAGE_NAME || typeof info.orderId !== 'string' || !info.orderId) {
      this.world.log.note('receipt refused', { uid: a.uid, signature: good });
      return refuse;
    }
    // One credit per order; a repeat answers as the first did, with the balance of now.
    const first = this.orders.get(info.orderId);
    if (first) {
      this.world.log.note('receipt repeated', { uid: a.uid, order: digest(info.orderId) });
      const owner = this.world.accounts.get(first.uid) || a;
      return { reply: this.bankReply(owner, first.vnd, first.money) };
    }
    const money = this.credit(a, p.price, p.bao, 'gói Bảo');
    this.orders.set(info.orderId, { uid: a.uid, vnd: p.price, money });
    return { reply: this.bankReply(a, p.price, money) };
  }

  // --- "game event" 9, 10 and 11 -------------------------------------------------

  // The answer to a wallet's "game event", or null for the other types.
  gameEvent(a, body) {
    const type = Number(body.type);
    if (type === 9) {
      return { reply: { data: { s: this.bonus !== null, obj: this.bonus === null ? {} : { v: this.bonus } } } };
    }
    if (type === 10) return this.exchange(a, isObject(body.params) ? body.params : {});
    if (type === 11) return this.giftCode(a, text(body.code).trim());
    return null;
  }

  moneyChanged(a, delta) {
    const sign = delta < 0 ? '-' : '+';
    return { route: events.routeOf('money changed'), body: [{ id: a.uid, v: a.cc, m: [`${sign}${formatBao(Math.abs(delta))}`] }] };
  }

  exchange(a, params) {
    const offer = OFFERS.find((o) => o.code === text(params.code));
    if (!offer) return { reply: { data: { s: false, msg: TEXT.offerUnknown } } };
    if (a.cc < offer.mimimum_required || a.cc < offer.cost) return { reply: { data: { s: false, msg: TEXT.offerPoor } } };
    a.cc -= offer.cost;
    const pushes = [this.moneyChanged(a, -offer.cost)];
    this.addPoints(a, offer.points);
    return { reply: { data: { s: true, msg: `Quý khách đã đổi thành công ${formatBao(offer.points)} điểm VIP` } }, pushes };
  }

  giftCode(a, code) {
    const g = this.giftCodes.find((x) => x.code.toUpperCase() === code.toUpperCase());
    if (!g) return { reply: { data: { s: false, message: TEXT.giftUnknown } } };
    if (g.usedBy.has(a.uid)) return { reply: { data: { s: false, message: TEXT.giftUsed } } };
    g.usedBy.add(a.uid);
    a.cc += g.coin;
    this.world.inboxes.coinNotice(a, g.coin, 'mã quà tặng');
    return {
      reply: { data: { s: true, message: `Chúc mừng quý khách nhận được ${formatBao(g.coin)} Bảo` } },
      pushes: [this.moneyChanged(a, g.coin)],
    };
  }

  // --- the manual card service -------------------------------------------------------

  manualAccount(f) {
    if (text(f.key) !== this.cardTopupKey) return { error: TEXT.manualKey };
    const a = this.world.accounts.get(text(f.aid));
    if (!a || a.bot || text(f.acc) !== this.world.accountCode(a) || f.from !== 'game') return { error: TEXT.manualAccount };
    return { a };
  }

  manualCards(a) {
    if (!this.manual.has(a.uid)) this.manual.set(a.uid, []);
    return this.manual.get(a.uid);
  }

  check(f) {
    const { a, error } = this.manualAccount(f);
    if (error) return { success: false, data: { message: error } };
    if (this.locked.has(a.uid)) return { success: true, data: { status_lock: 1, message: TEXT.manualLocked } };
    const cards = this.manualCards(a).map(({ ncc, code, time, status_card }) => ({ ncc, code, time, status_card }));
    return { success: true, data: { status_lock: 0, message: '', cards } };
  }

  add(f) {
    const { a, error } = this.manualAccount(f);
    if (error) return { success: false, data: { message: error } };
    if (this.locked.has(a.uid)) return { success: false, data: { message: TEXT.manualLocked } };
    const cards = this.manualCards(a);
    if (cards.length && (cards[0].status_card === 1 || cards[0].status_card === 2)) {
      return { success: false, data: { message: TEXT.manualPending } };
    }
    if (!MANUAL_PROVIDERS.includes(text(f.ncc))) return { success: false, data: { message: TEXT.manualProvider } };
    const code = text(f.code).trim();
    if (!/^[0-9]{8,20}$/.test(code)) return { success: false, data: { message: TEXT.manualCode } };
    cards.unshift({ ncc: text(f.ncc), code, serial: text(f.serial).trim(), time: timeVn(Date.now()), status_card: 1 });
    return { success: true, data: { message: TEXT.manualAdded } };
  }

  // The web routes of the wallet; null for other paths.
  web(method, path, form) {
    if (path === '/card/check' || path === '/card/add') {
      if (method !== 'POST') return { status: 405, body: { success: false, data: { message: 'POST only' } } };
      return { body: path === '/card/check' ? this.check(form) : this.add(form) };
    }
    if (path === '/images/vip-table.jpg' && method === 'GET') return { body: vipTablePicture(), type: 'image/jpeg' };
    return null;
  }

  // --- control ---------------------------------------------------------------------------

  accountOf(b) {
    const a = b.uid !== undefined ? this.world.accounts.get(String(b.uid)) : this.world.accountByName(b.username);
    if (!a || a.bot) throw new BankError('name an account: uid or username', 404);
    return a;
  }

  // POST /control/bank: the bonus, more cards and gift codes, an account's points.
  configure(b) {
    if (b.bonus !== undefined) {
      if (b.bonus !== null && (typeof b.bonus !== 'number' || !(b.bonus >= 0) || b.bonus > 10)) throw new BankError('bonus: a rate from 0 to 10, or null');
      this.bonus = b.bonus;
    }
    if (b.cards !== undefined) {
      if (!Array.isArray(b.cards)) throw new BankError('cards: a list of {ncc, serial, code, amount}');
      const added = b.cards.map((c) => {
        if (!isObject(c) || typeof c.ncc !== 'string' || typeof c.serial !== 'string' || typeof c.code !== 'string'
          || !Number.isInteger(c.amount) || c.amount <= 0) throw new BankError('cards: each {ncc, serial, code, amount}');
        return { ncc: c.ncc, serial: c.serial, code: c.code, amount: c.amount, used: false };
      });
      this.cards.push(...added);
    }
    if (b.giftCodes !== undefined) {
      if (!Array.isArray(b.giftCodes) || !b.giftCodes.every((g) => isObject(g) && typeof g.code === 'string' && g.code && Number.isInteger(g.coin) && g.coin >= 0)) {
        throw new BankError('giftCodes: a list of {code, coin}');
      }
      for (const g of b.giftCodes) this.giftCodes.push({ code: g.code, coin: g.coin, usedBy: new Set() });
    }
    if (b.points !== undefined) {
      if (!Number.isInteger(b.points) || b.points < 0) throw new BankError('points: a whole number of VIP points');
      this.accountOf(b).vipPoints = b.points;
    }
    return this.state();
  }

  // POST /control/bank/manual: the current card of an account moves on.
  manualOrder(b) {
    const a = this.accountOf(b);
    if (b.lock !== undefined) {
      if (typeof b.lock !== 'boolean') throw new BankError('lock: true or false');
      if (b.lock) this.locked.add(a.uid);
      else this.locked.delete(a.uid);
    }
    const current = this.manualCards(a)[0];
    if (b.status !== undefined) {
      if (b.status !== 2) throw new BankError('status: 2 (being topped up)');
      if (!current || current.status_card !== 1) throw new BankError('no card waiting');
      current.status_card = 2;
    }
    if (b.credit !== undefined) {
      if (b.credit !== true && !(Number.isInteger(b.credit) && b.credit > 0)) throw new BankError('credit: true or an amount in đồng');
      if (!current || (current.status_card !== 1 && current.status_card !== 2)) throw new BankError('no card pending');
      const vnd = b.credit === true ? MANUAL_VALUE : b.credit;
      current.status_card = 3;
      this.credit(a, vnd, vnd, 'nạp hộ');
      this.world.pushToUids([a.uid], 'money changed', [{ id: a.uid, v: a.cc, m: [`+${formatBao(vnd)}`] }]);
    }
    return { locked: this.locked.has(a.uid), cards: this.manualCards(a).map((c) => ({ ncc: c.ncc, time: c.time, status_card: c.status_card })) };
  }

  state() {
    return {
      bonus: this.bonus,
      cards: this.cards.map(({ ncc, serial, code, amount, used }) => ({ ncc, serial, code, amount, used })),
      orders: [...this.orders.values()].map(({ uid, vnd, money }) => ({ uid, vnd, money })),
      manual: Object.fromEntries([...this.manual].map(([uid, cards]) => [uid, cards.map((c) => ({ ncc: c.ncc, status_card: c.status_card }))])),
      locked: [...this.locked],
      giftCodes: this.giftCodes.map((g) => ({ code: g.code, coin: g.coin, usedBy: [...g.usedBy] })),
      points: Object.fromEntries([...this.world.accounts.values()].filter((a) => a.vipPoints).map((a) => [a.uid, a.vipPoints])),
    };
  }

  // Control endpoints under /control/bank (a BankError gives the answer's
  // status); null for other paths.
  controlRoute(method, path) {
    if (path === '/control/bank' && method === 'GET') return async () => this.state();
    if (path === '/control/bank' && method === 'POST') return async (b) => this.configure(b);
    if (path === '/control/bank/manual' && method === 'POST') return async (b) => this.manualOrder(b);
    if (path === '/control/bank/sign' && method === 'POST') {
      return async (b) => {
        if (typeof b.productId !== 'string') throw new BankError('productId: a product of the payment record');
        if (b.orderId !== undefined && (typeof b.orderId !== 'string' || !b.orderId)) throw new BankError('orderId: a text');
        return this.sign(b.productId, b.orderId);
      };
    }
    return null;
  }
}

// The levels as a table of coloured cells: a header, one row per level.
let vipPicture = null;
function vipTablePicture() {
  if (!vipPicture) {
    const badges = [[150, 150, 150], [60, 140, 200], [60, 170, 90], [220, 170, 30], [190, 60, 60], [140, 60, 190]];
    vipPicture = flatJpeg(488, 288, (bx, by) => {
      if (by < 5) return [90, 30, 0];
      const row = Math.min(VIP_LEVELS.length, Math.floor((by - 5) / 6));
      if (bx < 15) return badges[row];
      return row % 2 ? [232, 210, 166] : [245, 230, 200];
    });
  }
  return vipPicture;
}

module.exports = { Bank, BankError, PICTURES, TEST_CARDS, PRODUCTS, VIP_LEVELS, OFFERS, GIFT_CODES, TEXT, vipTablePicture };
