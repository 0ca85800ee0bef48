#pragma once

#include <QString>

// Which of the maker's other games named in the remote configuration are
// installed on the device. One instance, made on first use; it holds nothing.
class OtherGames
{
public:
    static OtherGames &getInstance();

    OtherGames(const OtherGames &) = delete;
    OtherGames &operator=(const OtherGames &) = delete;

    // The `code`s of the installed games of `other_game.games`, in list
    // order, joined with ","; "" when none is installed or none is listed.
    // A game whose check fails or whose `url_scheme` is not an app's address
    // counts as not installed.
    QString scanCurrentInstallGames() const;

private:
    OtherGames() = default;
};
