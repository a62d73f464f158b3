#pragma once

// The arena at a game-server table: one process plays one or more seats of
// one table, each a client of its own with its own connection, its seat 4
// played by the 4th policy of --seats. Needs a QCoreApplication.

#include <ostream>
#include <string>
#include <vector>

#include "arena.h"

namespace rovan::arena {

struct ServerOptions {
    std::string Address = "127.0.0.1";  // the table's own address
    int Port = 0;                       // and port
    int Table = 1;                      // 1..10: fixes the options of the games
    std::vector<int> Seats{1};          // the seats this process takes
    int TimeoutSeconds = 300;           // per game
    // Leave the table (close the connection) after this many own cards, 0: never.
    int DropAfterCards = 0;
    // The table service where each seat is registered before connecting
    // ("http://127.0.0.1:8680/tables"); empty: the seats are not registered.
    std::string TableService;
};

struct ServerFigures {
    int Finished = 0;     // games summed up on every own client
    int Interrupted = 0;  // games ended by a peer, a lost connection or a time-out
    long long Rejected = 0;
    double Seconds = 0.0;
};

// Plays `options.Games` games at the table, one after another, the clients
// taking their seats again for each. Each client writes a line per game
//   game G player P totals T1 T2 T3 T4 end HOW
// with the totals by player number; HOW is summed, peer-left, time-out,
// lost or dropped.
ArenaSummary RunServerArena(const ArenaOptions& options, const ServerOptions& server, std::ostream* lines,
                            ServerFigures* figures);

}  // namespace rovan::arena
