'use strict';
// A baseline JPEG of flat 8 x 8 blocks, made here so that no binary file is
// shipped. Every block is one colour, so only its DC coefficient is coded:
// quantisation by 1, a DC code of four bits per size category and a one-bit
// end of block.

function rgbToYcc([r, g, b]) {
  return [
    0.299 * r + 0.587 * g + 0.114 * b,
    -0.168736 * r - 0.331264 * g + 0.5 * b + 128,
    0.5 * r - 0.418688 * g - 0.081312 * b + 128,
  ];
}

class BitWriter {
  constructor() {
    this.bytes = [];
    this.acc = 0;
    this.n = 0;
  }

  put(value, bits) {
    for (let i = bits - 1; i >= 0; i--) {
      this.acc = (this.acc << 1) | ((value >> i) & 1);
      if (++this.n === 8) this.flushByte();
    }
  }

  flushByte() {
    this.bytes.push(this.acc);
    // A data byte 0xFF is followed by 0 so that it reads as no marker.
    if (this.acc === 0xff) this.bytes.push(0);
    this.acc = 0;
    this.n = 0;
  }

  end() {
    while (this.n !== 0) this.put(1, 1);
    return Buffer.from(this.bytes);
  }
}

function segment(marker, payload) {
  const head = Buffer.from([0xff, marker, (payload.length + 2) >> 8, (payload.length + 2) & 0xff]);
  return Buffer.concat([head, payload]);
}

// width and height are multiples of 8; colourAt(bx, by) gives the [r, g, b]
// of the block at that block column and row.
function flatJpeg(width, height, colourAt) {
  if (width % 8 || height % 8) throw new Error('flatJpeg: sizes must be multiples of 8');
  const dqt = Buffer.alloc(65, 1);
  dqt[0] = 0;
  const sof = Buffer.from([8, height >> 8, height & 0xff, width >> 8, width & 0xff, 3,
    1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0]);
  const dcBits = Array(16).fill(0);
  dcBits[3] = 12;
  const acBits = Array(16).fill(0);
  acBits[0] = 1;
  const dht = Buffer.from([0x00, ...dcBits, ...Array.from({ length: 12 }, (_, i) => i), 0x10, ...acBits, 0x00]);
  const sos = Buffer.from([3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0]);

  const w = new BitWriter();
  const previous = [0, 0, 0];
  for (let by = 0; by < height / 8; by++) {
    for (let bx = 0; bx < width / 8; bx++) {
      const ycc = rgbToYcc(colourAt(bx, by));
      for (let c = 0; c < 3; c++) {
        // The DC coefficient of a flat block is 8 times its level-shifted value.
        const dc = Math.max(-1024, Math.min(1016, Math.round(8 * (ycc[c] - 128))));
        const diff = dc - previous[c];
        previous[c] = dc;
        const size = diff === 0 ? 0 : Math.floor(Math.log2(Math.abs(diff))) + 1;
        w.put(size, 4);
        if (size) w.put(diff > 0 ? diff : diff + (1 << size) - 1, size);
        w.put(0, 1);
      }
    }
  }
  const jfif = Buffer.from([0x4a, 0x46, 0x49, 0x46, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0]);
  return Buffer.concat([
    Buffer.from([0xff, 0xd8]),
    segment(0xe0, jfif),
    segment(0xdb, dqt),
    segment(0xc0, sof),
    segment(0xc4, dht),
    segment(0xda, sos),
    w.end(),
    Buffer.from([0xff, 0xd9]),
  ]);
}

module.exports = { flatJpeg };
