'use strict';
// The same read work as bench_pomelo_codec, done by the server's own codec
// under Node: frame packages out of a chunked stream, decode package and
// message, parse the JSON body. Prints one JSON line of packages per second,
// keyed by the name of the C++ benchmark that does the same work.
//   node bench-baseline.js [bodies folder]
const fs = require('fs');
const path = require('path');
const Protocol = require('pomelo-protocol');
const { Package, Message } = Protocol;

const BODIES = process.argv[2] || path.join(__dirname, '../../bench/codec/bodies');
const MATCH_ACTION = '{"a":11,"mid":"6571f0c2a9d3","ida":37,"uid":"5f1e2d3c4b5a","i":"07_3","nt":"5f1e2d3c4b5b","cc":125000,"r":412,"tour":false}';
const SHAPES = {
  BM_ActionPush: 'action.json',
  BM_TablePush: 'table.json',
  BM_ChatPush: 'chat.json',
  BM_TournamentListPush: 'tournaments.json',
};

const pushOf = (text) => Package.encode(Package.TYPE_DATA,
  Message.encode(0, Message.TYPE_PUSH, 0, 'R', Protocol.strencode(text)));
const push = pushOf(MATCH_ACTION);
const heartbeat = Package.encode(Package.TYPE_HEARTBEAT);

let sink = 0;
// A reader as a Pomelo client keeps one: buffered bytes, whole packages out.
function makeReader() {
  let buf = Buffer.alloc(0);
  return (chunk) => {
    buf = buf.length ? Buffer.concat([buf, chunk]) : chunk;
    let off = 0;
    while (buf.length - off >= 4) {
      const len = (buf[off + 1] << 16) | (buf[off + 2] << 8) | buf[off + 3];
      if (buf.length - off < 4 + len) break;
      const pkg = Package.decode(buf.subarray(off, off + 4 + len));
      off += 4 + len;
      if (pkg.type === Package.TYPE_DATA) {
        const msg = Message.decode(pkg.body);
        const body = JSON.parse(Protocol.strdecode(msg.body));
        sink += body ? 1 : 0;
      }
    }
    buf = buf.subarray(off);
  };
}

function rate(packagesPerRound, round) {
  const deadline = process.hrtime.bigint() + 1000000000n;
  for (let i = 0; i < 3; i++) round(); // warm up
  let packages = 0;
  const start = process.hrtime.bigint();
  let now = start;
  while (now < deadline) {
    round();
    packages += packagesPerRound;
    now = process.hrtime.bigint();
  }
  return packages / (Number(now - start) / 1e9);
}

// Random split points, as in the C++ benchmark (not the same generator).
let seed = 42;
const random = (lo, hi) => {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return lo + (seed % (hi - lo));
};
const parts = [];
for (let i = 0; i < 10000; i++) parts.push(i % 100 === 99 ? heartbeat : push);
const stream = Buffer.concat(parts);
const chunks = [];
for (let pos = 0; pos < stream.length;) {
  const n = Math.min(stream.length - pos, random(1, 1500));
  chunks.push(stream.subarray(pos, pos + n));
  pos += n;
}

// Packages of one round: about 200 kB of bytes, at least one package.
function pushRate(bytes) {
  const reader = makeReader();
  const n = Math.max(1, Math.floor(200000 / bytes.length));
  return rate(n, () => { for (let i = 0; i < n; i++) reader(bytes); });
}

const result = {
  BM_MatchActionPush: pushRate(push),
  BM_Stream10k: rate(10000, () => { const r = makeReader(); for (const c of chunks) r(c); }),
};
for (const [name, file] of Object.entries(SHAPES)) {
  result[name] = pushRate(pushOf(fs.readFileSync(path.join(BODIES, file), 'utf8').trim()));
}
if (sink === 0) throw new Error('nothing decoded');
process.stdout.write(JSON.stringify(result) + '\n');
