'use strict';
// The event table of the game: each event name travels as a one-character route.

const TABLE = [
  ['join location web', '0'], ['show regions', '1'], ['show locations', '2'],
  ['join region', '3'], ['regions', '4'], ['locations', '5'], ['error', '6'],
  ['show tables', '7'], ['tables', '8'], ['join location', '9'],
  ['system chat', 'A'], ['location header', 'B'], ['left location', 'C'],
  ['send chat', 'D'], ['show table', 'E'], ['table', 'F'], ['join table', 'G'],
  ['left table', 'H'], ['refresh', 'I'], ['handshake', 'J'], ['push out', 'K'],
  ['location changed', 'L'], ['table changed', 'M'], ['region header', 'N'],
  ['play now', 'O'], ['account short info', 'P'], ['match changed', 'Q'],
  ['match action', 'R'], ['rooms', 'S'], ['rooms sort info', 'T'],
  ['user chat', 'U'], ['join room web', 'V'], ['allow invited', 'W'],
  ['table info', 'X'], ['table info update', 'Y'], ['money changed', 'Z'],
  ['get not play list', 'a'], ['exp changed', 'b'], ['invite list', 'c'],
  ['invite', 'd'], ['invite ok', 'e'], ['invitable list', 'f'],
  ['invitable', 'g'], ['friends list', 'h'], ['disconnect', 'i'],
  ['left region', 'j'], ['game reward', 'k'], ['game bank', 'l'],
  ['table get out', 'm'], ['send data', 'n'], ['game event', 'o'],
  ['account event from server', 'p'], ['game history', 'q'], ['match history', 'r'],
  ['account event', 's'], ['game bank mobile', 't'], ['table event', 'u'],
  ['tournament event', 'v'], ['table tour', 'w'], ['event info', 'x'],
  ['event score', 'y'], ['match event', 'z'], ['msg array', '\u0080'],
];

// Routes the server pushes in full, outside the table.
const FULL_PUSH_ROUTES = ['wh', 'wha', 'whc', 'whm'];

const GATE_ROUTE = 'gate.gateHandler.queryEntry';
const HANDSHAKE_ROUTE = 'connector.entryHandler.handshake';
const DICE_ROUTE = 'minigame.minigameHandler.taixiuGame';

const byName = new Map(TABLE);
const byRoute = new Map(TABLE.map(([n, r]) => [r, n]));

function routeOf(name) {
  return byName.get(name) || '';
}

function nameOf(route) {
  return byRoute.has(route) ? byRoute.get(route) : route;
}

// What a control request may name: an event name, a one-character route or a
// full route. Returns the route to push on.
function pushRouteFor(nameOrRoute) {
  if (byName.has(nameOrRoute)) return byName.get(nameOrRoute);
  return nameOrRoute;
}

module.exports = {
  TABLE, FULL_PUSH_ROUTES, GATE_ROUTE, HANDSHAKE_ROUTE, DICE_ROUTE,
  routeOf, nameOf, pushRouteFor,
};
