#pragma once

// The game tables' part of the services' database: the tables and which
// process serves them, the seat registrations, the tournament standings, the
// finished games and the server's welcome line. Shared by the game server
// (which writes games and standings) and the web service (which seats players
// and answers the table calls).

#include <vector>

#include "common/database.h"

namespace rovan::game {

inline constexpr int TournamentTables = 10;
inline constexpr const char* SchemaModule = "game";

// The numbered schema steps of the module "game".
const std::vector<services::Migration>& GameMigrations();

}  // namespace rovan::game
