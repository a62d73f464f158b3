#pragma once

// The local steps of the end of a game: what the finished game writes into
// the player's files, and where a club member's game starts from.

#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/engine.h"
#include "store/club.h"
#include "store/messages.h"

namespace rovan {

// The human's place in the club for this run: the member logged in (or the
// new player) and whether the club files may be written.
struct ClubSession {
    std::filesystem::path DataFolder;
    MemberLogin Login;
    bool ClubWritable = true;  // false after a fault or bad attributes at start-up
};

// Before a new game: the career of the logged-in member goes into the new
// game (slots 1..5), or the new player's name (slot 6).
void StartClubGame(NewGame& game, const ClubSession& session);

struct EndGameResult {
    int SeriesPlace = 0;
    std::int32_t SeriesScore = 0;
    int NewSlot = 0;                      // the member's line after the update
    std::vector<StoreMessage> Messages;   // failures to show, in order
};

// After "Exit to menu" of a game that is not a server game: the member
// update (with the series and its place) in "Rovan4.net" for a LAN game,
// else "Rovan4.clb", when no account game is on; then the history record of
// the game's kind. The session's login moves to the member's new line.
EndGameResult EndGameLocal(const GameEndValues& values, ClubSession& session, const std::tm& when);
EndGameResult EndGameLocal(const GameEndValues& values, ClubSession& session);

}  // namespace rovan
