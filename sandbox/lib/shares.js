'use strict';
// The picture upload of the web site ("/game/share/image_upload"): result
// pictures to share and new avatars. A picture under the prefix
// "data:image/jpg;base64," whose bytes are a PNG or a JPEG (avatars send PNG
// bytes under that prefix), from an account with its own access token, is
// stored and served at "/share/<n>.jpg".

const { pictureOf } = require('./inbox');

const PREFIX = 'data:image/jpg;base64,';
const MAX_BYTES = 2 * 1024 * 1024;

class Shares {
  constructor(world) {
    this.world = world;
    this.pictures = new Map();
    this.seq = 0;
  }

  // The form's fields → {success, path} or {success: false}.
  upload(f) {
    const no = (why) => {
      this.world.log.note('share refused', { why });
      return { success: false };
    };
    const a = this.world.accounts.get(String(f.account_id || ''));
    const token = f.access_token === undefined ? '' : String(f.access_token);
    if (!a || a.bot || !a.tokens.has(token)) return no('no account with that token');
    const data = f.base64_image;
    if (typeof data !== 'string' || !data.startsWith(PREFIX)) return no('base64_image: no jpg data address');
    const pic = pictureOf(data.replace(PREFIX, 'data:image/jpeg;base64,'));
    if (!pic) return no('base64_image: neither a PNG nor a JPEG');
    if (pic.bytes.length > MAX_BYTES) return no('base64_image: over 2 MiB');
    const path = `/share/${++this.seq}.jpg`;
    this.pictures.set(path, { bytes: pic.bytes, type: pic.type, uid: a.uid, description: String(f.feedback_description || '') });
    this.world.log.note('shared picture', { uid: a.uid, path, bytes: pic.bytes.length });
    return { success: true, path };
  }

  picture(path) {
    return this.pictures.get(path) || null;
  }

  view() {
    return [...this.pictures].map(([path, p]) => ({ path, uid: p.uid, type: p.type, bytes: p.bytes.length, description: p.description }));
  }
}

module.exports = { Shares, PREFIX, MAX_BYTES };
