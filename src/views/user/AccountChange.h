#pragma once

#include <QString>

// What follows a change of the player's own name or avatar, once the
// handshake data holds the new value: the strips and the own seat redrawn,
// and the other players of the last match told.
class AccountChange
{
public:
    static void applied();
    // "send data" {r_id, data {from, from_name, from_avatar, action
    // "account_avatar_changed"}} to every other id of the match's seat list.
    static void relay();
};
