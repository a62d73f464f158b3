#pragma once

// Headless self-play: whole games through the same commands the table uses,
// with one policy per seat, checking the game's invariants after every round
// and every game.

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "arena_stats.h"
#include "engine/engine.h"
#include "session/game_session.h"

namespace rovan::arena {

enum class GameMode { Fixed, Eralash, Ordered, OrderedLong };

bool ParseMode(const std::string& text, GameMode& mode);
void ApplyMode(NewGame& game, GameMode mode);

struct ArenaOptions {
    int Games = 1;
    std::uint64_t Seed = 1;
    GameMode Mode = GameMode::Fixed;
    std::array<std::string, 4> Seats = {"random", "random", "random", "random"};
    int Threads = 1;         // search threads of each computer-player seat
    bool Duplicate = false;  // every deal four times, the policies one seat on each time
    std::string DataFolder;  // seat 4 plays as the club member `Player` of this folder
    std::string Player = "Arena";
};

struct SeatSummary {
    std::string Policy;
    std::int64_t Total = 0;
};

struct ArenaSummary {
    int Games = 0;
    int Rounds = 0;
    std::array<SeatSummary, 4> Seats;
    double Rating = 0.0;  // seat 4's rating after the last game
    int InvariantFailures = 0;
    std::vector<std::string> PolicyOrder;  // the distinct policies, in seat order
    PolicyScores Scores;
    DecisionStats Decisions;
};

// Plays the games. `lines` receives one line per game (may be null); `log`
// the whole course of every game (may be null).
ArenaSummary RunArena(const ArenaOptions& options, std::ostream* lines, std::ostream* log);

// The last line of the arena's output.
std::string SummaryJson(const ArenaSummary& summary);

// A session that plays without a window: no worker thread, no timers, no
// sounds, no flights; the caller drives it.
void MakeHeadless(session::GameSession& session);
// One step of the local seats on a session: the order, the continue button,
// seat 4's card, a computer seat's card, or leaving the finished game.
// Waiting: nothing is due here (a peer's move, or a game not begun).
enum class StepResult { Acted, Waiting, Finished, Stuck };
StepResult StepOnce(session::GameSession& session, Array1<SeatPolicy*, 4>& policies);
// Starts `game` on a headless session and plays it to its end with the given
// policies (seat 4 plays through the human's commands). Returns false when
// the game got stuck.
bool PlayOneGame(session::GameSession& session, Array1<SeatPolicy*, 4>& policies, const NewGame& game);

}  // namespace rovan::arena
