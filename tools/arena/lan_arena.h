#pragma once

// The arena at a LAN table: this process is the host or one guest, plays its
// own seat (and, on the host, the computer seats) with the arena's policies
// and plays the others' moves as they arrive over TCP. Needs a
// QCoreApplication; runs its event loop while it waits for the peers.

#include <ostream>
#include <string>

#include "arena.h"

namespace rovan::arena {

struct LanOptions {
    bool Host = false;
    int Port = 0;
    int Guests = 1;       // the host starts each game with this many
    std::string Address;  // the guest's host, dotted
    std::string Name = "Arena";
    int TimeoutSeconds = 120;  // per game, from the first contact
};

struct LanFigures {
    long long Relayed = 0;
    long long Rejected = 0;
    int Interrupted = 0;
    double Seconds = 0.0;
};

// Plays `options.Games` LAN games. Each game writes a line
//   game G player P totals T1 T2 T3 T4 course HASH
// with the totals by player number and a digest of the whole course of the
// game in player numbers, the same on every machine of an honest table.
ArenaSummary RunLanArena(const ArenaOptions& options, const LanOptions& lan, std::ostream* lines, std::ostream* log,
                         LanFigures* figures);

}  // namespace rovan::arena
