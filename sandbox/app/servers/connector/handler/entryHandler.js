'use strict';
const { handlerModule } = require('../../../../lib/frontend');

module.exports = (app) => handlerModule(app, ['handshake']);
