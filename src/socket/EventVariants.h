#pragma once

// The numeric variants carried in event bodies. The server knows only the
// numbers; these names are for the code.

// "type" of the sent "table event" {type, params, lox}.
namespace TABLE_EVENT {
inline constexpr int RESYNC = 1;
inline constexpr int LAG_CHECK = 2;
inline constexpr int SWAP_SEAT_REQUEST = 3;
inline constexpr int SWAP_SEAT_ACCEPT = 4;
inline constexpr int SCORE_START = 7;
inline constexpr int SCORE_CONFIRM = 8;
inline constexpr int SCORE_LIST = 10;
inline constexpr int SCORE_STOP = 11;
inline constexpr int SCORE_FIND_OLD = 13;
inline constexpr int SPLIT_POT = 14;
inline constexpr int LOCK_TABLE = 15;
inline constexpr int LOCK_POT = 16;
inline constexpr int UNLOCK_TABLE = 17;
} // namespace TABLE_EVENT

// "type" of the pushed "table event" {type, obj}. 3, 4 and 5 are all lock
// states and are handled alike.
namespace TABLE_EVENT_PUSH {
inline constexpr int SWAP_SEAT_ASKED = 1;
inline constexpr int SEAT_DRAW = 2;
inline constexpr int LOCK_STATE = 3;
inline constexpr bool isLockState(int type) { return type >= 3 && type <= 5; }
} // namespace TABLE_EVENT_PUSH

// "type" of the sent "account event".
namespace ACCOUNT_EVENT {
inline constexpr int CHANGE_NAME = 0;
inline constexpr int CHANGE_AVATAR = 1;
inline constexpr int TABLE_INVITE = 5;
inline constexpr int ACCOUNT_INFO = 6;
inline constexpr int CHANGE_PASSWORD = 7;
} // namespace ACCOUNT_EVENT

// params.type of ACCOUNT_EVENT::TABLE_INVITE.
namespace TABLE_INVITE {
inline constexpr int SEND = 2;
inline constexpr int ACCEPT = 3;
} // namespace TABLE_INVITE

// "type" of the pushed "account event from server" {type, obj}.
namespace ACCOUNT_EVENT_PUSH {
inline constexpr int FRIEND_ONLINE = 1;
inline constexpr int FRIEND_INVITE = 2;
inline constexpr int ACCOUNT_NOTICE = 4;
} // namespace ACCOUNT_EVENT_PUSH

// "type" of the sent "game event".
namespace GAME_EVENT {
inline constexpr int EVENT_LIST = 1;
inline constexpr int RELIEF_PACKAGE = 7;
inline constexpr int EVENT_DETAIL = 8;
inline constexpr int TOPUP_BONUS = 9;
inline constexpr int VIP_EXCHANGE = 10;
inline constexpr int GIFT_CODE = 11;
} // namespace GAME_EVENT

// "type" of the sent "tournament event" {type, params}.
namespace TOURNAMENT_EVENT {
inline constexpr int REGISTER = 1;
inline constexpr int UNREGISTER = 2;
inline constexpr int JOIN = 3;
} // namespace TOURNAMENT_EVENT

// params.join_type of TOURNAMENT_EVENT::JOIN.
namespace TOUR_JOIN_TYPE {
inline constexpr int ENTER = 0;
inline constexpr int REQUEST = 1;
inline constexpr int LEAVE = 2;
} // namespace TOUR_JOIN_TYPE

// "type" of the sent "match event".
namespace MATCH_EVENT {
inline constexpr int LEAVE_AFTER_HAND = 1;
} // namespace MATCH_EVENT

// "type" of the pushed "event score".
namespace EVENT_SCORE {
inline constexpr int STARTED = 1;
inline constexpr int ASK_CONTINUE = 2;
inline constexpr int STOPPED = 3;
inline constexpr int CHANGED = 4;
} // namespace EVENT_SCORE

// "s" of the pushed "event info".
namespace EVENT_INFO {
inline constexpr int REMOVE = 0;
inline constexpr int UPDATE = 1;
} // namespace EVENT_INFO

// "type" of the dice side-game requests {type, args}.
namespace WHITE_HAND_REQUEST {
inline constexpr int OPEN = 2;
inline constexpr int CLOSE = 3;
inline constexpr int BET = 4;
inline constexpr int HISTORY = 5;
} // namespace WHITE_HAND_REQUEST

// "t" of the dice side-game push "whm" {t, data}.
namespace WHITE_HAND_MESSAGE {
inline constexpr int INFO = 1;
inline constexpr int TEMPLATE = 2;
inline constexpr int FLOATING = 3;
} // namespace WHITE_HAND_MESSAGE
