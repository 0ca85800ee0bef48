'use strict';
// The inbox web service: each account's items (notices about Bảo, support
// messages, greetings, pictures and links, the player's own messages to
// support) stamped in increasing order, the notice that closes an account's
// send box, and the pictures that came with feedback. Held by the world;
// web.js and control.js reach it through a few calls.

// The picture the app sends with a message that has none: 1x1, 70 bytes.
const PLACEHOLDER_IMAGE = 'data:image/png;base64,'
  + 'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4AWP4//8/AwAI/AL+VeojUgAAAABJRU5ErkJggg==';

const MAX_COUNT = 1000;
const MAX_MESSAGE = 2000;
// Only these reports become items: the player's own (the app's automatic
// error reports are type 2).
const PLAYER_FEEDBACK = 0;

class InboxError extends Error {
  constructor(message, status) {
    super(message);
    this.status = status || 400;
  }
}

const pad = (n) => String(n).padStart(2, '0');

// "HH:mm dd/MM" in Vietnam's time (UTC+7, no daylight saving).
function timeVn(ms) {
  const d = new Date(ms + 7 * 3600 * 1000);
  return `${pad(d.getUTCHours())}:${pad(d.getUTCMinutes())} ${pad(d.getUTCDate())}/${pad(d.getUTCMonth() + 1)}`;
}

function formatBao(n) {
  return String(Math.trunc(n)).replace(/\B(?=(\d{3})+(?!\d))/g, '.');
}

// A data: address of a PNG or JPEG picture, decoded; null for anything else.
function pictureOf(dataUrl) {
  const m = /^data:image\/(png|jpe?g);base64,([A-Za-z0-9+/=\s]+)$/.exec(String(dataUrl || ''));
  if (!m) return null;
  const bytes = Buffer.from(m[2], 'base64');
  const isPng = bytes.length > 8 && bytes.readUInt32BE(0) === 0x89504e47;
  const isJpeg = bytes.length > 3 && bytes[0] === 0xff && bytes[1] === 0xd8 && bytes[2] === 0xff;
  if (isPng) return { bytes, type: 'image/png', ext: 'png' };
  if (isJpeg) return { bytes, type: 'image/jpeg', ext: 'jpg' };
  return null;
}

class Inboxes {
  constructor(world) {
    this.world = world;
    this.boxes = new Map();
    this.pictures = new Map();
    this.pictureSeq = 0;
    this.lastStamp = 0;
  }

  webUrl() {
    return this.world.addresses.web.url;
  }

  // Milliseconds since the epoch, never the same twice and never going back.
  stamp() {
    this.lastStamp = Math.max(Date.now(), this.lastStamp + 1);
    return this.lastStamp;
  }

  box(uid) {
    if (!this.boxes.has(uid)) this.boxes.set(uid, { items: [], locked: '' });
    return this.boxes.get(uid);
  }

  add(uid, fields) {
    const at = this.stamp();
    const item = Object.assign({ from: 0, type: 1, message: '', is_url: 0 }, fields, {
      time_vn: timeVn(at), time_detail: String(at),
    });
    this.box(uid).items.push(item);
    return item;
  }

  // --- what the sandbox's own accounts get ---------------------------------

  greet(a) {
    this.add(a.uid, { type: -1, message: `Chào mừng ${a.dname} đến với Keldora - Tá lả! Chúc quý khách chơi vui.` });
  }

  seedTester(a) {
    const web = this.webUrl();
    this.add(a.uid, { type: 0, message: 'Quý khách nhận được 50.000 Bảo quà tặng tân thủ.' });
    this.add(a.uid, { type: 1, message: 'Bộ phận chăm sóc khách hàng luôn sẵn sàng hỗ trợ quý khách.' });
    this.add(a.uid, { type: 1, is_url: 1, message: `${web}/img/inbox/promo.png` });
    this.add(a.uid, { type: 1, is_url: 1, message: `${web}/html/nhap_mon.html` });
    this.add(a.uid, { type: 5, message: 'Hệ thống bảo trì lúc 02:00 sáng mai, quý khách vui lòng thoát bàn trước giờ đó.' });
  }

  coinNotice(a, amount, why) {
    this.add(a.uid, { type: 2, message: `Quý khách nhận được ${formatBao(amount)} Bảo từ ${why}.` });
  }

  // --- POST /inbox ----------------------------------------------------------

  answer(f) {
    const a = this.world.accounts.get(String(f.account_id || ''));
    const token = f.access_token === undefined ? '' : String(f.access_token);
    if (!a || a.bot || !a.tokens.has(token)) return { err: true, msg: 'Phiên đăng nhập không hợp lệ' };
    let after = -Infinity;
    if (f.check_time !== undefined) {
      if (!/^\d{1,16}$/.test(String(f.check_time))) return { err: true, msg: 'check_time không hợp lệ' };
      after = Number(f.check_time);
    }
    const box = this.box(a.uid);
    // Every stamp given so far is at most server_time; every later one is above it.
    this.lastStamp = Math.max(Date.now(), this.lastStamp);
    const out = {
      err: false,
      server_time: String(this.lastStamp),
      messageList: box.items.filter((i) => Number(i.time_detail) > after),
    };
    if (box.locked) out.locked = box.locked;
    return out;
  }

  // --- feedback upload: a player's message becomes an own item -------------

  feedback(f) {
    if (Number(f.type) !== PLAYER_FEEDBACK) return;
    const a = this.world.accounts.get(String(f.account_id || ''));
    if (!a || a.bot) return;
    const item = {
      from: 1, type: 1, message: String(f.feedback_description || '').slice(0, MAX_MESSAGE), account_avatar: a.avatar,
    };
    if (f.base64_image !== undefined && f.base64_image !== PLACEHOLDER_IMAGE) {
      const pic = pictureOf(f.base64_image);
      if (pic) {
        const path = `/feedback/${++this.pictureSeq}.${pic.ext}`;
        this.pictures.set(path, pic);
        item.feedback_image = `${this.webUrl()}${path}`;
      }
    }
    this.add(a.uid, item);
  }

  // A picture sent with feedback: {bytes, type}, or null.
  picture(path) {
    return this.pictures.get(path) || null;
  }

  // --- control ----------------------------------------------------------------

  // {uid | username, item {from, type, message, is_url}, count, locked}
  control(b) {
    let a = null;
    if (b.uid !== undefined) a = this.world.accounts.get(String(b.uid));
    else if (b.username !== undefined) a = this.world.accountByName(b.username);
    else throw new InboxError('name the account: uid or username');
    if (!a || a.bot) throw new InboxError('no such account', 404);
    if (b.item === undefined && b.count === undefined && b.locked === undefined) {
      throw new InboxError('give item, count or locked');
    }
    const added = [];
    if (b.item !== undefined) {
      const it = b.item;
      if (it === null || typeof it !== 'object' || Array.isArray(it)) throw new InboxError('item: an object');
      for (const k of ['from', 'type']) {
        if (it[k] !== undefined && !Number.isInteger(it[k])) throw new InboxError(`item.${k}: a whole number`);
      }
      if (it.message !== undefined && typeof it.message !== 'string') throw new InboxError('item.message: a text');
      if (it.is_url !== undefined && it.is_url !== 0 && it.is_url !== 1) throw new InboxError('item.is_url: 0 or 1');
      added.push(this.add(a.uid, {
        from: it.from === undefined ? 0 : it.from, type: it.type === undefined ? 1 : it.type,
        message: it.message === undefined ? '' : it.message, is_url: it.is_url === undefined ? 0 : it.is_url,
      }));
    }
    if (b.count !== undefined) {
      if (!Number.isInteger(b.count) || b.count < 1 || b.count > MAX_COUNT) throw new InboxError(`count: 1 to ${MAX_COUNT}`);
      const first = this.box(a.uid).items.length + 1;
      for (let i = 0; i < b.count; i++) added.push(this.add(a.uid, { type: 1, message: `Tin hỗ trợ số ${first + i}` }));
    }
    if (b.locked !== undefined) {
      if (typeof b.locked !== 'string') throw new InboxError('locked: a text ("" clears)');
      this.box(a.uid).locked = b.locked;
    }
    const box = this.box(a.uid);
    return { uid: a.uid, added, items: box.items.length, locked: box.locked };
  }

  view() {
    const out = {};
    for (const [uid, box] of this.boxes) out[uid] = { items: box.items, locked: box.locked };
    return out;
  }
}

module.exports = { Inboxes, InboxError, PLACEHOLDER_IMAGE, timeVn, pictureOf };
