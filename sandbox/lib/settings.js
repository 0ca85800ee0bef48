'use strict';
// The app's settings file (QSettings IniFormat) that points every address of
// the app at this sandbox.

const crypto = require('crypto');

const ALPHABET = 'abcdefghijklmnopqrstuvwxyz0123456789';

function makeKey(length) {
  const bytes = crypto.randomBytes(length);
  let s = '';
  for (let i = 0; i < length; i++) s += ALPHABET[bytes[i] % ALPHABET.length];
  return s;
}

// QSettings reads an unquoted value with commas as a list; quoted, it is one text.
function iniValue(v) {
  const s = String(v);
  return /[,;"=\\]|^\s|\s$/.test(s) ? `"${s.replace(/\\/g, '\\\\').replace(/"/g, '\\"')}"` : s;
}

function section(name, entries) {
  const lines = [`[${name}]`];
  for (const [k, v] of Object.entries(entries)) lines.push(`${k}=${iniValue(v)}`);
  return lines.join('\n');
}

function appIni(addresses, world) {
  const web = addresses.web.url;
  return `${[
    section('Language', {
      APP_DOMAIN: addresses.host,
      APP_DOMAIN_URL: web,
      // The connector port the app takes when no bootstrap list is known.
      APP_PORT: addresses.connectors[0].port,
      GATE_PORT: addresses.gate.port,
      CDN_DOMAIN: addresses.host,
      CDN_HOSTS: addresses.cdn.map((c) => `${c.host}:${c.port}`).join(','),
      CDN_SHIFT: addresses.cdnShift,
      CONTENT_HOST: `${addresses.web.host}:${addresses.web.port}`,
      PUSH_SERVER_URL: web,
      HELLO_SERVER_URL: addresses.hello.url,
      REPORT_ERROR_URL: `${web}/game/feedback2/image_upload`,
      SHARE_URL: `${web}/game/share/image_upload`,
      TOURNAMENT_URL: addresses.tour.url,
      APP_FB_PAGE_URL: `${web}/fanpage`,
      APP_FB_PAGE_ID: world.fanPage.id,
      APP_FB_PAGE_NAME: world.fanPage.name,
      FB_MOBILE_SITE_URL: `${web}/fb/mobile`,
      SIBLING_DOMAIN_URL: web,
      SIBLING_CDN_HOST: `${addresses.cdn[2].host}:${addresses.cdn[2].port}`,
      // The public half of the key pair that signs the store's receipts.
      ANDROID_IAB_LICENSE_KEY: world.bank.publicKeyText(),
    }),
    section('Config', { FB_KEY: world.fbKey, CLIENT_TOKEN: world.clientToken, CARD_TOPUP_KEY: world.bank.cardTopupKey }),
  ].join('\n\n')}\n`;
}

module.exports = { makeKey, appIni, iniValue };
