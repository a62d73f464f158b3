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

// The seconds a table stays listed as served after its server's last beat.
inline constexpr int ServedWithinSeconds = 60;

// The numbered schema steps of the module "game".
inline const std::vector<services::Migration>& GameMigrations() {
    static const std::vector<services::Migration> steps = {
        {1,
         {
             // One row per tournament table; a game server fills the address
             // of the tables it serves and refreshes seen_at while it runs
             // (seconds since 1970).
             "CREATE TABLE game_tables (table_no INTEGER PRIMARY KEY, ip TEXT NOT NULL DEFAULT '0.0.0.0', "
             "port INTEGER NOT NULL DEFAULT 0, server TEXT NOT NULL DEFAULT 'X', playing INTEGER NOT NULL DEFAULT 0, "
             "games INTEGER NOT NULL DEFAULT 0, seen_at BIGINT NOT NULL DEFAULT 0)",
             // A seat held by a player; no row is a free seat. `session` is the
             // web login that took it ('' for a player registered without one).
             "CREATE TABLE game_seats (table_no INTEGER NOT NULL, seat INTEGER NOT NULL, nick TEXT NOT NULL, "
             "score INTEGER NOT NULL DEFAULT 0, kon INTEGER NOT NULL DEFAULT 0, rating INTEGER NOT NULL DEFAULT 0, "
             "country TEXT NOT NULL DEFAULT 'X', city TEXT NOT NULL DEFAULT 'X', sex TEXT NOT NULL DEFAULT 'M', "
             "ip TEXT NOT NULL DEFAULT 'X', session TEXT NOT NULL DEFAULT '', taken_at BIGINT NOT NULL DEFAULT 0, "
             "PRIMARY KEY (table_no, seat))",
             "CREATE TABLE game_standings (nick TEXT PRIMARY KEY, score INTEGER NOT NULL DEFAULT 0, "
             "kon INTEGER NOT NULL DEFAULT 0, rating INTEGER NOT NULL DEFAULT 1500, country TEXT NOT NULL DEFAULT 'X', "
             "city TEXT NOT NULL DEFAULT 'X', sex TEXT NOT NULL DEFAULT 'M')",
             "CREATE TABLE game_games (id {serial}, table_no INTEGER NOT NULL, finished_at BIGINT NOT NULL, "
             "rounds INTEGER NOT NULL, nick1 TEXT NOT NULL, nick2 TEXT NOT NULL, nick3 TEXT NOT NULL, "
             "nick4 TEXT NOT NULL, total1 INTEGER NOT NULL, total2 INTEGER NOT NULL, total3 INTEGER NOT NULL, "
             "total4 INTEGER NOT NULL, report TEXT NOT NULL DEFAULT '')",
             "CREATE TABLE game_info (id INTEGER PRIMARY KEY, status TEXT NOT NULL, welcome TEXT NOT NULL)",
             "INSERT INTO game_info (id, status, welcome) VALUES (1, 'Y', 'Welcome to the world online tournament!')",
             "INSERT INTO game_tables (table_no) VALUES (1), (2), (3), (4), (5), (6), (7), (8), (9), (10)",
             "CREATE INDEX game_standings_score ON game_standings (score)",
             "CREATE INDEX game_standings_rating ON game_standings (rating)",
             "CREATE INDEX game_standings_kon ON game_standings (kon)",
         }},
    };
    return steps;
}

}  // namespace rovan::game
