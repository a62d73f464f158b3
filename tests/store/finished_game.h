#pragma once

// The end of a game of a club session's player, for the tests of the files:
// the engine loads the career as a real game does, the total is set.

#include <cstdint>

#include "engine/engine.h"
#include "store/end_game.h"

namespace rovan::test {

inline GameEndValues FinishedGameValues(const ClubSession& session, std::int32_t total) {
    Engine engine(7);
    NewGame game;
    StartClubGame(game, session);
    engine.StartGame(game);
    GameState& g = engine.State();
    g.GameTotal[4] = total;
    return ComputeGameEnd(g);
}

}  // namespace rovan::test
