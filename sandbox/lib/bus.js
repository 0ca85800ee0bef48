'use strict';
// The link between the master (which holds the game world, the web services and
// the control interface) and the frontend servers: a pomelo admin module, so
// that it rides on the admin console every server already keeps to the master.

const MODULE_ID = 'sandbox';

const state = {
  masterAgent: null,
  monitorAgent: null,
  onMonitorMessage: null, // master side: (msg, cb)
  onMasterMessage: null, // frontend side: (msg, cb)
};

function SandboxModule(opts, consoleService) {
  if (consoleService && consoleService.master) state.masterAgent = consoleService.agent;
  else if (consoleService) state.monitorAgent = consoleService.agent;
}

SandboxModule.prototype.masterHandler = function (agent, msg, cb) {
  if (!state.onMonitorMessage) return cb && cb(new Error('no master handler'));
  state.onMonitorMessage(msg || {}, (err, res) => cb && cb(err, res));
};

SandboxModule.prototype.monitorHandler = function (agent, msg, cb) {
  if (!state.onMasterMessage) return cb && cb(new Error('no frontend handler'));
  state.onMasterMessage(msg || {}, (err, res) => cb && cb(err, res));
};

function factory(opts, consoleService) {
  return new SandboxModule(opts, consoleService);
}
factory.moduleId = MODULE_ID;

function requestMaster(msg, cb) {
  const agent = state.monitorAgent;
  if (!agent) return process.nextTick(cb, new Error('not connected to the master'));
  try {
    agent.request(MODULE_ID, msg, cb);
  } catch (e) {
    process.nextTick(cb, e);
  }
}

function notifyMaster(msg) {
  const agent = state.monitorAgent;
  if (agent && agent.state === 3) agent.notify(MODULE_ID, msg);
}

function requestServer(serverId, msg, cb) {
  const agent = state.masterAgent;
  if (!agent) return process.nextTick(cb, new Error('no master agent'));
  agent.request(serverId, MODULE_ID, msg, cb);
}

module.exports = {
  MODULE_ID, factory, state, requestMaster, notifyMaster, requestServer,
  setMasterHandler(fn) { state.onMonitorMessage = fn; },
  setFrontendHandler(fn) { state.onMasterMessage = fn; },
};
