#pragma once

// A table with a game session of its own: for the tools and tests that show
// a game without the main window. The session is made first, so it outlives
// the screen that plays its events.

#include <random>

#include "session/game_session.h"
#include "table/table_screen.h"

namespace rovan::table {

struct SessionTable {
    // The same seed deals the same cards and the computer plays them the same way.
    explicit SessionTable(std::uint64_t seed = std::random_device{}()) : Session(seed) {
        Session.Reseed(seed);
        Screen.SetSession(&Session);
    }

    // A new game of the given player: career, profile slot and mode.
    void Start(const CareerValues& career, int profileSlot, NewGame game = {}) {
        game.Career = career;
        game.ProfileSlot = profileSlot;
        Session.StartGame(game);
    }
    const GameState& State() const { return Session.State(); }

    session::GameSession Session;
    TableScreen Screen;
};

}  // namespace rovan::table
