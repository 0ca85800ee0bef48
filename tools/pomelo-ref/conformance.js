'use strict';
// The game server's own codec on one side of the conformance test.
//   node conformance.js encode < cases.json   -> parsed protos and npm's bytes
//   node conformance.js decode < bytes.json   -> what npm reads from our bytes
// Bytes travel as hex; bodies of data messages as UTF-8 text.
const { Package, Message } = require('pomelo-protocol');
const protobuf = require('pomelo-protobuf');

const hex = (buf) => (buf == null ? null : Buffer.from(buf).toString('hex'));
const bytes = (h) => Buffer.from(h || '', 'hex');

function readStdin() {
  return JSON.parse(require('fs').readFileSync(0, 'utf8'));
}

function encodeCase(c, parsed) {
  switch (c.kind) {
    case 'package':
      return hex(Package.encode(c.type, c.bodyHex ? bytes(c.bodyHex) : null));
    case 'message': {
      let body = Buffer.from(c.bodyText, 'utf8');
      if (c.protoDir) {
        protobuf.setEncoderProtos(parsed[c.protoDir]);
        body = protobuf.encode(c.route, c.body);
      }
      const route = c.code ? c.code : c.route;
      return hex(Package.encode(Package.TYPE_DATA, Message.encode(c.msgId, c.type, c.code ? 1 : 0, route, body)));
    }
    case 'protobuf':
      protobuf.setEncoderProtos(parsed[c.dir]);
      return hex(protobuf.encode(c.route, c.body));
  }
  throw new Error('unknown case kind ' + c.kind);
}

function decodeCase(c, parsed) {
  switch (c.kind) {
    case 'package': {
      const p = Package.decode(bytes(c.ourHex));
      return { type: p.type, bodyHex: p.body ? hex(p.body) : '' };
    }
    case 'message': {
      const p = Package.decode(bytes(c.ourHex));
      const m = Message.decode(p.body);
      const out = { pkgType: p.type, type: m.type, id: m.id, compressRoute: m.compressRoute, route: m.route };
      if (c.protoDir) {
        protobuf.setDecoderProtos(parsed[c.protoDir]);
        out.body = protobuf.decode(c.route, m.body);
      } else {
        out.bodyText = m.body.toString('utf8');
      }
      return out;
    }
    case 'protobuf':
      protobuf.setDecoderProtos(parsed[c.dir]);
      return protobuf.decode(c.route, bytes(c.ourHex));
  }
  throw new Error('unknown case kind ' + c.kind);
}

const mode = process.argv[2];
const input = readStdin();
const parsed = {
  client: protobuf.parse(input.protos.client || {}),
  server: protobuf.parse(input.protos.server || {}),
};
const out = { parsed, results: {} };
for (const c of input.cases) {
  out.results[c.id] = mode === 'encode' ? encodeCase(c, parsed) : decodeCase(c, parsed);
}
process.stdout.write(JSON.stringify(out));
