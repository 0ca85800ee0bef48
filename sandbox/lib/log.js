'use strict';
// What the sandbox saw and sent, for tests to read: socket messages (both
// ways), web requests, notes. Entries are numbered; a reader asks for those
// after a number and may wait for the next ones.

const crypto = require('crypto');

const MAX_ENTRIES = 20000;

// Fields whose values are secrets: logged as a digest, never in the clear.
// p, lp and pass are table passwords.
const SECRET_KEYS = new Set(['pwd', 'password', 'np', 'cp', 'rnp', 'key', 'access_token', 'fb_token', 'token', 'p', 'lp', 'pass']);

function digest(v) {
  return `sha256:${crypto.createHash('sha256').update(String(v)).digest('hex')}`;
}

function redact(value, depth = 0) {
  if (depth > 8 || value === null || typeof value !== 'object') return value;
  if (Array.isArray(value)) return value.map((v) => redact(v, depth + 1));
  const out = {};
  for (const [k, v] of Object.entries(value)) {
    if (SECRET_KEYS.has(k) && v !== null && v !== undefined && typeof v !== 'object') out[k] = digest(v);
    else if (k === 'base64_image' && typeof v === 'string') out[k] = `<${v.length} characters>`;
    else out[k] = redact(v, depth + 1);
  }
  return out;
}

// Secrets that only some messages and forms carry (a card's code, a receipt),
// by event name and by web path: the hook gives the body with them digested.
const MESSAGE_SECRETS = new Map();
const FORM_SECRETS = new Map();

function addMessageSecrets(name, fn) {
  MESSAGE_SECRETS.set(name, fn);
}

function addFormSecrets(path, keys) {
  FORM_SECRETS.set(path, new Set(keys));
}

// A message body as the log keeps it.
function redactMessage(name, body) {
  const fn = MESSAGE_SECRETS.get(name);
  const value = fn && body !== null && typeof body === 'object' && !Array.isArray(body) ? fn(body) : body;
  return redact(value);
}

// A web form as the log keeps it.
function redactForm(path, form) {
  const keys = FORM_SECRETS.get(path);
  if (!keys || form === null || typeof form !== 'object') return redact(form);
  const out = {};
  for (const [k, v] of Object.entries(form)) out[k] = keys.has(k) && v !== null && v !== undefined ? digest(v) : v;
  return redact(out);
}

class Log {
  constructor() {
    this.entries = [];
    this.seq = 0;
    this.waiters = new Set();
  }

  add(kind, fields) {
    const entry = Object.assign({ seq: ++this.seq, time: Date.now(), kind }, fields);
    this.entries.push(entry);
    if (this.entries.length > MAX_ENTRIES) this.entries.splice(0, this.entries.length - MAX_ENTRIES);
    for (const w of [...this.waiters]) w.check();
    return entry;
  }

  note(text, extra) {
    return this.add('note', Object.assign({ text }, extra || {}));
  }

  clear() {
    this.entries = [];
  }

  query(filter) {
    return this.entries.filter((e) => matches(e, filter));
  }

  // Resolves with the matching entries once there is at least one, or with
  // [] after timeoutMs.
  wait(filter, timeoutMs) {
    const found = this.query(filter);
    if (found.length || !(timeoutMs > 0)) return Promise.resolve(found);
    return new Promise((resolve) => {
      const w = {
        check: () => {
          const now = this.query(filter);
          if (now.length) done(now);
        },
      };
      const done = (result) => {
        clearTimeout(timer);
        this.waiters.delete(w);
        resolve(result);
      };
      const timer = setTimeout(() => done([]), timeoutMs);
      this.waiters.add(w);
    });
  }
}

function matches(e, f) {
  if (f.since !== undefined && !(e.seq > f.since)) return false;
  for (const k of ['kind', 'dir', 'type', 'route', 'name', 'uid', 'link', 'server', 'service', 'path', 'method']) {
    if (f[k] !== undefined && e[k] !== f[k]) return false;
  }
  return true;
}

module.exports = { Log, redact, redactMessage, redactForm, addMessageSecrets, addFormSecrets, digest, SECRET_KEYS };
