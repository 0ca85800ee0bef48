'use strict';
// The web services: three content hosts with the bootstrap file, the hello
// service, the web host (account, push registration, leaderboard, friends,
// feedback upload, guide pages, pictures) and the tournament service.

const http = require('http');
const zlib = require('zlib');
const { URL, URLSearchParams } = require('url');
const { redact, redactForm } = require('./log');
const { helloConfig } = require('./dice');
const promos = require('./promos');
const { tourRoute } = require('./tournaments');
const bank = require('./bank');

const MAX_BODY = 8 * 1024 * 1024;

// --- pictures, drawn here so that no binary file is shipped ----------------

const CRC_TABLE = (() => {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  return t;
})();

function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const len = Buffer.alloc(4);
  len.writeUInt32BE(data.length);
  const td = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(td));
  return Buffer.concat([len, td, crc]);
}

// An RGB PNG: a coloured field with a lighter disc in the middle.
function png(width, height, [r, g, b]) {
  const rows = [];
  const cx = width / 2;
  const cy = height / 2;
  const rad = Math.min(width, height) / 3;
  for (let y = 0; y < height; y++) {
    const row = Buffer.alloc(1 + width * 3);
    for (let x = 0; x < width; x++) {
      const inDisc = (x - cx) ** 2 + (y - cy) ** 2 < rad * rad;
      row[1 + x * 3] = inDisc ? Math.min(255, r + 90) : r;
      row[2 + x * 3] = inDisc ? Math.min(255, g + 90) : g;
      row[3 + x * 3] = inDisc ? Math.min(255, b + 90) : b;
    }
    rows.push(row);
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8;
  ihdr[9] = 2;
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(Buffer.concat(rows))),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

const AVATAR_COLOURS = [[200, 60, 60], [60, 140, 200], [60, 170, 90], [190, 150, 40], [140, 80, 180], [90, 90, 90]];
const PICTURES = new Map();
AVATAR_COLOURS.forEach((c, i) => PICTURES.set(`/img/avatar/${i}.png`, () => png(96, 96, c)));
PICTURES.set('/img/bg/0.png', () => png(300, 180, [0, 69, 29]));
PICTURES.set('/img/bg/1.png', () => png(300, 180, [57, 19, 1]));
PICTURES.set('/img/games/avatar.png', () => png(64, 64, [20, 120, 220]));
PICTURES.set('/img/inbox/promo.png', () => png(240, 140, [200, 40, 90]));
for (const [path, w, h, rgb] of bank.PICTURES) PICTURES.set(path, () => png(w, h, rgb));
for (const [path, w, h, rgb] of promos.PICTURES) PICTURES.set(path, () => png(w, h, rgb));
const pictureCache = new Map();
function picture(path) {
  if (!PICTURES.has(path)) return null;
  if (!pictureCache.has(path)) pictureCache.set(path, PICTURES.get(path)());
  return pictureCache.get(path);
}

// --- guide pages -------------------------------------------------------------

const PAGES = {
  '/html/nhap_mon.html': ['Nhập môn', 'Phỏm (Tá lả) chơi từ 2 đến 4 người với bộ bài 52 lá.'],
  '/html/cach_choi.html': ['Cách chơi', 'Mỗi lượt: ăn hoặc bốc một lá, rồi đánh ra một lá.'],
  '/html/luat_choi.html': ['Luật chơi', 'Phỏm là bộ ba lá cùng số hoặc ba lá liền nhau cùng chất.'],
  '/html/tinh_diem.html': ['Tính điểm', 'Điểm là tổng số các lá còn lại trên tay; ít điểm nhất thắng.'],
  '/html/ga.html': ['Gà làng', 'Mỗi ván góp vào gà; người ù ăn cả gà.'],
  '/html/quy-dinh.html': ['Quy định và chính sách', 'Trò chơi chỉ dùng tiền ảo Bảo, không quy đổi thành tiền thật.'],
};

function page(title, text) {
  return `<!DOCTYPE html>\n<html lang="vi"><head><meta charset="utf-8"><title>${title}</title></head>`
    + `<body><h1>${title}</h1><p>${text}</p></body></html>\n`;
}

// Pages whose links lead out of the web view: SMS links, other schemes, and
// web links that merely mention "sms", for the app's link guard.
const LINK_PAGES = {
  '/html/nap_sms.html': () => '<!DOCTYPE html>\n<html lang="vi"><head><meta charset="utf-8"><title>Nạp SMS</title></head><body>'
    + '<h1>Nạp Bảo qua SMS</h1>'
    + '<p><a id="sms" href="sms:8779?body=NAP%20DOVO%20tester">Soạn NAP DOVO gửi 8779</a></p>'
    + '<p><a id="sms2" href="SMS:+84901234567">Gọi tổng đài SMS</a></p>'
    + '<p><a id="smspath" href="/html/sms_huong_dan.html">Hướng dẫn nhắn tin (sms)</a></p>'
    + '<p><a id="guide" href="/html/nhap_mon.html">Nhập môn</a></p>'
    + '<p><a id="tel" href="tel:19001234">Tổng đài</a> <a id="mailto" href="mailto:hotro@example.invalid">Thư</a>'
    + ' <a id="file" href="file:///etc/passwd">Tệp</a> <a id="intent" href="intent://open#Intent;scheme=game;end">Mở</a>'
    + ' <a id="smsto" href="smsto:8779">smsto</a></p>'
    + '</body></html>\n',
  '/html/sms_huong_dan.html': () => page('Hướng dẫn nhắn tin', 'Soạn tin theo cú pháp rồi gửi đến tổng đài.'),
};

// --- answers -----------------------------------------------------------------

function shift(text, k) {
  let out = '';
  for (let i = 0; i < text.length; i++) out += String.fromCharCode((text.charCodeAt(i) + k) % 65536);
  return out;
}

function bootstrap(world, addresses) {
  return {
    sx: addresses.hello.url,
    sk: addresses.connectors.map((c) => ({ ip: c.host, port: c.port })),
  };
}

function hello(world, addresses) {
  const web = addresses.web.url;
  return {
    s: 0,
    message: '',
    force: false,
    apk: `${web}/download`,
    payment: world.bank.payment(web),
    announcements: [{
      id: 'welcome-1', title: 'Chào mừng', num_show: 1, check_count: 0,
      messages: [{ type: 'text', content: 'Chào mừng quý khách đến với Keldora - Tá lả!' }],
    }],
    config: {
      fan_page: world.fanPage,
      show_fan_page: true,
      other_game: {
        show: false, games: [], games_avatar: `${web}/img/games/avatar.png`, games_title: 'Trò chơi khác', welcome_instruct: '',
      },
      minigames: {
        white_hand: helloConfig(world.options.white_hand_show),
      },
      show_event_list: world.options.show_event_list,
      pop_down_event_list: world.options.pop_down_event_list,
      table_bgs: [{ url: `${web}/img/bg/0.png`, color: '0x00451D' }, { url: `${web}/img/bg/1.png`, color: '0x391301' }],
      vip_enable: true,
      vip_exchanged: bank.Bank.vipOffers(),
    },
    regions: [{ title: 'Nhà tranh' }, { title: 'Nhà ngói' }, { title: 'Biệt thự' }],
    facebook_app_id: 'sandbox-app',
    facebook_login_url: `${web}/fb/login`,
    facebook_app_url: `${web}/game/fb_signin`,
    report_error_url: `${web}/game/feedback2/image_upload`,
    logout_url: [`Đăng xuất|${web}/fb/logout`, `Thoát|${web}/fb/logout2`],
    thumb_url: `${web}/thumb`,
    auth: { signin: `${web}/game/signin`, signup: `${web}/game/signup`, upgrade: `${web}/game/upgrade` },
    sr: { 'region-1': { host: addresses.host, port: addresses.connectors[0].port } },
  };
}

function leaderboard(world) {
  const people = [...world.accounts.values()].sort((a, b) => b.cc - a.cc).slice(0, 10);
  const rows = (f) => people.map((a) => ({ id: a.uid, a: a.avatar, n: a.dname, title: f(a) }));
  return {
    tabs: [{ code: 'rich', title: 'Đại gia' }, { code: 'play', title: 'Cao thủ' }],
    rich: rows((a) => `${a.cc} Bảo`),
    play: rows((a) => `${a.pc} ván`),
  };
}

// Account web services: form fields in, a sign-in record out.
function signIn(world, f) {
  const a = world.accountByName((f.uname || '').trim());
  if (!a || a.bot || a.guest || a.password === null || a.password !== String(f.pwd || '').trim()) {
    return { status: false, error: 'Sai tên tài khoản hoặc mật khẩu' };
  }
  if (f.deviceId) a.deviceId = String(f.deviceId);
  return world.signInRecord(a);
}

// Sign-up, guest play and the token sign-in carry the app's fixed client token.
function badClient(world, f) {
  return world.clientToken && f.token !== world.clientToken;
}

function signUp(world, f) {
  if (badClient(world, f)) return { status: false, error: 'Ứng dụng không hợp lệ' };
  const uname = String(f.uname || '').trim();
  if (!uname && !f.pwd) {
    // Guest play: one guest account per device.
    const device = String(f.deviceId || '');
    let a = device && world.byDevice.has(device) ? world.accounts.get(world.byDevice.get(device)) : null;
    if (!a) {
      const n = world.accounts.size + 1;
      a = world.addAccount({ username: `guest${n}`, dname: `Khách ${n}`, guest: true, deviceId: device, cc: 50000 });
    }
    return world.signInRecord(a);
  }
  const pwd = String(f.pwd || '').trim();
  if (!/^[A-Za-z0-9_.]{3,30}$/.test(uname)) return { status: false, error: 'Tên tài khoản không hợp lệ' };
  if (pwd.length < 3) return { status: false, error: 'Mật khẩu phải có ít nhất 3 ký tự' };
  if (world.accountByName(uname)) return { status: false, error: 'Tên tài khoản đã tồn tại' };
  const a = world.addAccount({ username: uname, password: pwd, phone: String(f.phone || ''), deviceId: String(f.deviceId || '') });
  return world.signInRecord(a);
}

// The social-network road: a token sign-in, and a login page for the web view
// that ends at the success location carrying the record.
function fbAccount(world) {
  return world.accountByName('fbplayer') || world.addAccount({ username: 'fbplayer', dname: 'Bạn Facebook', cc: 80000 });
}

function fbSignIn(world, f) {
  if (badClient(world, f)) return { status: false, error: 'Ứng dụng không hợp lệ' };
  if (!f.access_token) return { status: false, error: 'Thiếu mã truy cập' };
  return world.signInRecord(fbAccount(world), { fb_token: `fb-${Date.now()}`, facebook_id: '1000001' });
}

// --- the HTTP side -----------------------------------------------------------

function readBody(req) {
  return new Promise((resolve, reject) => {
    const parts = [];
    let size = 0;
    req.on('data', (c) => {
      size += c.length;
      if (size > MAX_BODY) {
        reject(Object.assign(new Error('body too large'), { status: 413 }));
        req.destroy();
        return;
      }
      parts.push(c);
    });
    req.on('end', () => resolve(Buffer.concat(parts).toString('utf8')));
    req.on('error', reject);
  });
}

function formOf(text, type) {
  if (/application\/json/.test(type || '')) {
    try {
      const v = JSON.parse(text);
      return v && typeof v === 'object' ? v : {};
    } catch (e) {
      return {};
    }
  }
  return Object.fromEntries(new URLSearchParams(text));
}

function send(res, status, body, type) {
  const buf = Buffer.isBuffer(body) ? body : Buffer.from(typeof body === 'string' ? body : JSON.stringify(body), 'utf8');
  res.writeHead(status, { 'Content-Type': type || 'application/json; charset=utf-8', 'Content-Length': buf.length });
  res.end(buf);
}

// A canned answer from the control interface, for this service and path.
async function applyCanned(res, a) {
  if (a.delayMs > 0) await new Promise((r) => setTimeout(r, a.delayMs));
  if (a.drop) {
    res.socket.destroy();
    return;
  }
  const status = a.status || 200;
  if (a.location !== undefined) {
    res.writeHead(a.status || 302, { Location: String(a.location), 'Content-Length': 0 });
    res.end();
    return;
  }
  if (a.raw !== undefined) send(res, status, String(a.raw), a.contentType || 'text/plain; charset=utf-8');
  else send(res, status, a.body === undefined ? {} : a.body, a.contentType);
}

// The query with a list for a field given more than once.
function multiQuery(params) {
  const out = {};
  for (const k of new Set(params.keys())) {
    const all = params.getAll(k);
    out[k] = all.length > 1 ? all : all[0];
  }
  return out;
}

function makeHandler(service, world, addresses, route) {
  return async (req, res) => {
    const url = new URL(req.url, `http://${addresses.host}`);
    const query = Object.fromEntries(url.searchParams);
    const fullQuery = multiQuery(url.searchParams);
    let form = {};
    const entry = { service, method: req.method, path: url.pathname, query: redact(fullQuery) };
    try {
      if (req.method === 'POST') form = formOf(await readBody(req), req.headers['content-type']);
      entry.form = req.method === 'POST' ? redactForm(url.pathname, form) : undefined;
      const canned = world.takeWebAnswer(service, url.pathname);
      if (canned) {
        entry.canned = true;
        entry.status = canned.drop ? 0 : canned.status || 200;
        world.log.add('web', entry);
        await applyCanned(res, canned);
        return;
      }
      const out = await route(req.method, url.pathname, query, form, fullQuery);
      entry.status = out ? out.status || 200 : 404;
      world.log.add('web', entry);
      if (!out) send(res, 404, { error: 'not found' });
      else if (out.location) {
        res.writeHead(out.status || 302, { Location: out.location, 'Content-Length': 0 });
        res.end();
      } else send(res, out.status || 200, out.body, out.type);
    } catch (e) {
      entry.status = e.status || 500;
      world.log.add('web', Object.assign(entry, { error: e.message }));
      if (!res.headersSent) send(res, entry.status, { error: e.message });
    }
  };
}

function cdnRoute(world, addresses) {
  return async (method, path) => {
    if (method !== 'GET' || path !== '/vinaphone.png') return null;
    const text = JSON.stringify(bootstrap(world, addresses));
    const body = world.options.bootstrap_shifted ? shift(text, addresses.cdnShift) : text;
    return { body, type: 'text/plain; charset=utf-8' };
  };
}

function helloRoute(world, addresses) {
  return async (method, path) => (path === '/game/request' ? { body: hello(world, addresses) } : null);
}

function webRoute(world, addresses) {
  const pushPath = '/game/push_dovo';
  return async (method, path, query, form, fullQuery) => {
    const f = Object.assign({}, query, form);
    const banked = world.bank.web(method, path, form);
    if (banked) return banked;
    if (path.startsWith('/friends/')) return world.friends.web(path, fullQuery);
    switch (path) {
      case '/game/signin': return { body: signIn(world, f) };
      case '/game/signup': return { body: signUp(world, f) };
      case '/game/upgrade':
        if (method !== 'POST') return { status: 405, body: { status: false, error: 'POST only' } };
        return { body: world.account.upgrade(form, badClient(world, form)) };
      case '/device/account_check':
        if (method !== 'POST') return { status: 405, body: {} };
        return { body: world.account.deviceCheck(form) };
      case '/game/fb_signin': return { body: fbSignIn(world, f) };
      case pushPath: {
        const a = world.accounts.get(String(f.user_id || ''));
        return { body: { c: a ? world.friends.onlineCount(a.uid) : 0, f: a ? world.friends.socialOf(a.uid) : [] } };
      }
      case '/game/top': return { body: leaderboard(world) };
      case '/game/feedback2/image_upload':
        if (method !== 'POST') return { status: 405, body: { status: false, error: 'POST only' } };
        if (form.key !== world.fbKey) return { status: 403, body: { status: false, error: 'wrong key' } };
        world.inboxes.feedback(form);
        return { body: { status: true } };
      case '/game/share/image_upload':
        if (method !== 'POST') return { status: 405, body: { success: false } };
        return { body: world.shares.upload(form) };
      case '/inbox':
        if (method !== 'POST') return { status: 405, body: { err: true, msg: 'POST only' } };
        return { body: world.inboxes.answer(form) };
      case '/fb/login': {
        const rec = world.signInRecord(fbAccount(world), { fb_token: `fb-${Date.now()}`, facebook_id: '1000001' });
        const value = JSON.stringify(rec).replace(/\{/g, '%7B').replace(/\}/g, '%7D').replace(/"/g, '%22');
        return { status: 302, body: '', type: 'text/html; charset=utf-8', location: `${addresses.web.url}/mobile_success_response?value=${value}` };
      }
      case '/mobile_success_response':
      case '/mobile_fail_response':
      case '/fb/logout':
      case '/fb/logout2':
        return { body: page('Facebook', 'OK'), type: 'text/html; charset=utf-8' };
      case '/thumb': {
        const at = new URL(String(query.url || ''), addresses.web.url).pathname;
        const pic = picture(at);
        if (pic) return { body: pic, type: 'image/png' };
        const sent = world.inboxes.picture(at);
        return sent ? { body: sent.bytes, type: sent.type } : null;
      }
      default:
        break;
    }
    if (PAGES[path]) return { body: page(...PAGES[path]), type: 'text/html; charset=utf-8' };
    if (LINK_PAGES[path]) return { body: LINK_PAGES[path](), type: 'text/html; charset=utf-8' };
    const pic = picture(path);
    if (pic) return { body: pic, type: 'image/png' };
    const sent = world.inboxes.picture(path) || world.shares.picture(path);
    if (sent) return { body: sent.bytes, type: sent.type };
    return null;
  };
}

function listen(server, port, host) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

async function startWeb(world, addresses) {
  const servers = [];
  const make = (service, route) => http.createServer(makeHandler(service, world, addresses, route));
  addresses.cdn.forEach((c, i) => servers.push([make(`cdn${i + 1}`, cdnRoute(world, addresses)), c.port]));
  servers.push([make('hello', helloRoute(world, addresses)), addresses.hello.port]);
  servers.push([make('web', webRoute(world, addresses)), addresses.web.port]);
  servers.push([make('tour', tourRoute(world)), addresses.tour.port]);
  for (const [s, port] of servers) await listen(s, port, addresses.host);
  return servers.map(([s]) => s);
}

module.exports = { startWeb, shift, png, bootstrap, hello, signIn, signUp };
