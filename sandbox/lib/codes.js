'use strict';
// The numbers the app and the server share for a hand: the phases of a table
// with their match status `s`, the match-action codes and a player's status.

const PHASE = { WAITING: 'waiting', DEALING: 'dealing', RUNNING: 'running', WIN_CHECK: 'winCheck', CHOICE: 'choice', ENDED: 'ended' };
const S_OF = { waiting: 0, dealing: 1, running: 5, winCheck: 5, choice: 5, ended: 5 };

const A = {
  BAT_DAU: -1, CHOI: 5, DANH: 11, MO: 12, AN: 16, U: 17, BI_BAO: 18,
  U_NOTOK: 19, U_NOTOK_BI_BAO: 20, U_NOTOK_BO_U: 21, U_OK: 22, XUONG: 23, CHON_CUOC: 24, KIEM_TRA_U_OK_CHON_CUOC: 25, KET_QUA_U: 26,
  TEMP_LEFT: 31, VAO_LAI: 33, XEM_NOC: 50, BOC_CHO: 200, HA_DOVO: 301, GUI_BAI: 312,
  HA_DOVO_NOTOK: 315, GUI_BAI_NOTOK: 316, DANH_NOTOK: 318,
};
const OPPONENT = { NORMAL: 0, BI_BAO: 1, DA_ROI_BAN: 5 };

module.exports = { PHASE, S_OF, A, OPPONENT };
