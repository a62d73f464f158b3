#pragma once

// A checked record becomes an engine command. The moves and the deal of the
// peers are applied here, the same way on the host and on every guest; what
// only the transport knows (hello, seat grant, chat, abort, keep-alive)
// stays with the transport.

#include "engine/engine.h"
#include "net/lan/lan_referee.h"

namespace rovan::lan {

// What a machine remembers between records: the first leader of the deal
// that comes next (a guest), 0 when none was announced.
struct ReceiveState {
    int PendingLeader = 0;
};

// Checks a play record or a deal from the player at the other end of the
// connection and, when it is accepted, applies it. Any other verdict leaves
// the engine untouched.
Verdict ReceiveGameRecord(Engine& engine, ReceiveState& state, int fromPlayer, const LanRecord& record);

}  // namespace rovan::lan
