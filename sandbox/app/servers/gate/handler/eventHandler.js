'use strict';
const { handlerModule } = require('../../../../lib/frontend');
const { METHODS } = require('../../../../lib/codec');

module.exports = (app) => handlerModule(app, [...METHODS, 'dice', 'unknown']);
