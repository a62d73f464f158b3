#pragma once

// Seat 4 as a member of the club in a data folder: logged in before every
// game through the member login, as the program does, and every finished
// game written into the club, the local records and the history, exactly as
// the end of a game writes them.

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/engine.h"
#include "store/end_game.h"
#include "store/folder_lock.h"

namespace rovan::arena {

// Takes the data folder for the run, as the program does at start-up: its
// lock (held in `lock` until the arena ends; with `wait` the arena waits for
// another holder instead of giving up), the installation on a first start,
// the completion of a game whose recording was cut short; then both club
// files must pass the start-up check and be writable. Returns the reason
// when they do not; `busy` tells whether another process held the folder.
std::string PrepareClubFolder(const std::filesystem::path& dataFolder, DataFolderLock& lock, bool wait = false,
                              bool* busy = nullptr);

class ClubSeat {
public:
    // Inactive without a data folder.
    ClubSeat(const std::string& dataFolder, const std::string& player);
    bool Active() const { return Enabled; }

    // Logs in the member of the player's name with an empty password, or a
    // new player when the club has no such member, and puts the career into
    // the new game. Returns the reason when the login is refused.
    std::string BeforeGame(NewGame& game);
    // Runs the end of the game on the files; writes "series G place P score S"
    // to `lines` when the game completed a series. Returns the failures.
    std::string AfterGame(const GameEndValues& values, int game, std::ostream* lines);

private:
    bool Enabled = false;
    std::string Player;
    ClubSession Session;
};

}  // namespace rovan::arena
