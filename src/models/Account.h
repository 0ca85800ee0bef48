#pragma once

// The player's own state in the current match.
class Account
{
public:
    // The player is "bị báo" in this match.
    bool isBiBao = false;
};
