#!/usr/bin/env node
'use strict';
// One entry for every process of the sandbox. Run by start.sh, it is the pomelo
// master: it picks the ports, writes the run configuration, starts the gate and
// the connectors (pomelo spawns them with this same file) and serves the game
// world, the web services and the control interface. Spawned by the master
// with pomelo's key=value arguments, it is a gate or a connector.

const path = require('path');

const isFrontend = process.argv.slice(2).some((a) => a.startsWith('serverType='));

if (isFrontend) {
  require('./lib/frontendMain').run();
} else {
  require('./lib/masterMain').run(process.argv.slice(2)).catch((e) => {
    process.stderr.write(`sandbox: ${e && e.message ? e.message : e}\n`);
    process.exit(2);
  });
}

module.exports = { main: path.resolve(__filename) };
