'use strict';
// The lobby's world: the regions, locations and rooms of the regions list that
// the app embeds (read from the app's own file, so the ids are the same), and
// the tables of each room with bots at their seats.

const path = require('path');
const { Table } = require('./tables');
const play = require('./play');

const REGIONS_FILE = path.resolve(__dirname, '../../assets/data/regions.json');
const REGIONS = require(REGIONS_FILE).regions;

const ID_PREFIX = '6b656c646f7261'; // "keldora"
const hex = (n, w) => n.toString(16).padStart(w, '0');

const BOT_NAMES = [
  'Ông Ba Bị', 'Cô Tấm', 'Thằng Bờm', 'Chú Cuội', 'Bà Tám', 'Anh Khoai', 'Lão Hạc',
  'Chị Dậu', 'Cậu Vàng', 'Thị Nở', 'Chí Phèo', 'Xuân Tóc Đỏ', 'Bá Kiến', 'Cô Hai',
];

// Stakes by region: the first entry is the table's default stake.
const BET_RANGES = {
  1: [100, 200, 500, 1000],
  2: [1000, 2000, 5000, 10000],
  3: [10000, 20000, 50000],
  4: [50000, 100000, 200000],
};

// Deterministic numbers, so every start has the same lobby.
function prng(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s * 1664525 + 1013904223) >>> 0;
    return s / 4294967296;
  };
}

class Lobby {
  constructor(world) {
    this.world = world;
    this.regions = REGIONS;
    this.locations = new Map();
    this.rooms = new Map();
    this.tables = new Map();
    this.watchers = new Map(); // room id -> idle players counted in the room
    this.botIds = [];
    this.botCount = 0;
    this.build();
  }

  bot(i) {
    this.botCount = Math.max(this.botCount, i + 1);
    const id = `${ID_PREFIX}40${hex(i, 8)}`;
    if (!this.world.accounts.has(id)) {
      this.world.addAccount({
        uid: id, username: `bot${i}`, dname: BOT_NAMES[i % BOT_NAMES.length], password: null, bot: true,
        cc: 50000 + ((i * 7919) % 20) * 25000,
      });
      this.botIds.push(id);
    }
    return id;
  }

  build() {
    const rnd = prng(12);
    let botIndex = 0;
    for (const region of this.regions) {
      region.locations.forEach((loc, li) => {
        this.locations.set(loc.id, { loc, region });
        loc.rooms.forEach((room, k) => {
          this.rooms.set(room.id, { room, loc, region, tables: [] });
          const first = region.r_id === 1 && k === 0;
          const count = first ? 9 : (k % 3 === 2 ? 0 : 3 + Math.floor(rnd() * 7));
          for (let t = 0; t < count; t++) {
            const id = `${ID_PREFIX}30${hex(region.r_id, 2)}${hex(li + 1, 2)}${hex(k + 1, 2)}${hex(t + 1, 2)}`;
            const bets = BET_RANGES[region.r_id] || BET_RANGES[1];
            // The first room shows one table of every kind.
            const pc = first ? [0, 1, 2, 3, 4, 2, 1, 3, 0][t] : Math.floor(rnd() * 5);
            const players = [];
            for (let i = 0; i < pc; i++) players.push(this.bot(botIndex++));
            const table = new Table({
              id,
              n: `Bàn ${t + 1}`,
              roomId: room.id,
              roomName: room.n,
              locationId: loc.id,
              regionId: region.r_id,
              regionName: region.n,
              cc: bets[first ? t % bets.length : Math.floor(rnd() * bets.length)],
              betRange: bets,
              tgud: first ? t % 3 : Math.floor(rnd() * 3),
              utron: first ? (t >> 1) % 2 : Math.floor(rnd() * 2),
              ps: first ? (t % 4 === 1 ? 1 : 0) : Math.floor(rnd() * 2),
              pv: first ? [0, 0, 5000, 0, 1200, 0, 0, 300, 0][t] : 0,
              players,
              password: first && t === 5 ? '2468' : null,
              makeEnv: (table) => play.makeEnv(this.world, table),
            });
            // A playing table is dealt now and waits, as every table without
            // a human does, until somebody comes to play or watch.
            if (pc >= 2 && (first ? t === 4 || t === 7 : rnd() < 0.4)) {
              table.dealer.nextDeck = { seed: parseInt(id.slice(-8), 16) };
              table.dealer.deal();
              table.dealer.startPlay();
            }
            this.tables.set(id, table);
            this.rooms.get(room.id).tables.push(table);
          }
          this.watchers.set(room.id, first ? 3 : Math.floor(rnd() * 30));
        });
      });
    }
  }

  regionByRid(rid) {
    return this.regions.find((r) => Number(r.r_id) === Number(rid)) || null;
  }

  roomCount(roomId) {
    const r = this.rooms.get(roomId);
    if (!r) return 0;
    return r.tables.reduce((n, t) => n + t.players().length + t.spectators.size, 0) + (this.watchers.get(roomId) || 0);
  }

  locationCount(locationId) {
    const l = this.locations.get(locationId);
    if (!l) return 0;
    return l.loc.rooms.reduce((n, room) => n + this.roomCount(room.id), 0);
  }

  // Body of the push "rooms".
  roomsBody(locationId, jt) {
    const l = this.locations.get(locationId);
    return {
      id: locationId,
      jt,
      data: l.loc.rooms.map((room) => ({ _id: room.id, n: room.n, c: this.roomCount(room.id) })),
    };
  }

  // Body of the push "tables": the first nine tables of the room.
  tablesBody(roomId) {
    const r = this.rooms.get(roomId);
    return { id: roomId, data: r.tables.slice(0, 9).map((t) => t.record()) };
  }

  locationsBody() {
    const data = [];
    for (const { loc } of this.locations.values()) data.push({ id: loc.id, n: loc.n, r_id: loc.r_id, cp: this.locationCount(loc.id) });
    return { data };
  }

  // A bot that sits at no table, made when every one does.
  spareBot() {
    for (const id of this.botIds) if (!this.tableOf(id)) return id;
    return this.bot(this.botCount);
  }

  tableOf(uid) {
    for (const t of this.tables.values()) if (t.isAt(uid)) return t;
    return null;
  }

  // "play now": the fullest table of the region that is open and has a seat.
  playNowTable(rid) {
    let best = null;
    for (const t of this.tables.values()) {
      if (Number(t.regionId) !== Number(rid) || t.isLocked() || !t.hasFreeSeat() || t.status !== 0) continue;
      if (!best || t.players().length > best.players().length) best = t;
    }
    return best;
  }
}

module.exports = { Lobby, ID_PREFIX, REGIONS_FILE };
