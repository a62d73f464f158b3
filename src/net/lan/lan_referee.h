#pragma once

// What a LAN machine accepts from a peer. Every machine runs the whole game,
// so a received record is checked against the own state before it is passed
// on or applied: its sender, whether its step is due, and whether its card or
// order is legal. A record that fails is never applied; the game ends.

#include <cstdint>
#include <deque>
#include <string>

#include "engine/game_state.h"
#include "net/lan/lan_records.h"

namespace rovan::lan {

enum class Verdict : std::uint8_t {
    Accept,
    Malformed,    // not a record of the protocol
    WrongSender,  // the number in the record is not the connection's player
    OutOfTurn,    // the step it names is not due, or is another player's
    IllegalCard,  // the card or the order breaks the rules
    Flood,        // more chat lines or keep-alives than a person or a clock sends
};

// A short English description for logs and the error box's detail.
const char* VerdictText(Verdict v);

// The player number at local seat `seat` on the machine of `ownPlayer`.
int PlayerAtSeat(int ownPlayer, int seat);
// The four names by player number stored into the seats of `ownPlayer`.
Array1<std::string, 4> SeatNamesOf(int ownPlayer, const Array1<std::string, 4>& namesByPlayer);
// Player numbers held by humans: the host and its guests; the rest are the
// host's computer seats.
inline bool IsHumanPlayer(int player, int lanGuests) { return player >= 1 && player <= lanGuests + 1; }
// The machine that presses "To Begin of Round" and orders: the first
// leader's own, or the host for a computer leader.
int OpenerOf(const GameState& g);
// The machine whose record moves the seat to play: its human's, or the
// host for a computer seat.
int MoverOf(const GameState& g, int seat);

// Checks a play record received on a running table. `fromPlayer` is the
// player at the other end of the connection (1 on a guest: the host, which
// also relays the other guests' records). `leaderPending` is set when a
// first-leader record has arrived and its deal has not.
Verdict CheckPlay(const GameState& g, int fromPlayer, const LanRecord& r, bool leaderPending);
// A deal received by a guest: due only after its first-leader record.
Verdict CheckDeal(const GameState& g, bool leaderPending);
// The number in a chat line or keep-alive: the sender's own on the host,
// any joined player but the own on a guest.
Verdict CheckSenderNumber(const GameState& g, int fromPlayer, int sender);

// Counts the chat lines and keep-alives of one connection; times in
// milliseconds from any steady clock.
class FloodGuard {
public:
    static constexpr int ChatLines = 8;  // at most per window
    static constexpr std::int64_t ChatWindowMs = 10'000;
    static constexpr int KeepAlives = 12;  // at most per window (one a second is sent)
    static constexpr std::int64_t KeepAliveWindowMs = 5'000;

    // False when the record goes over its limit.
    bool Admit(RecordKind kind, std::int64_t nowMs);

private:
    static bool Within(std::deque<std::int64_t>& times, int limit, std::int64_t window, std::int64_t now);
    std::deque<std::int64_t> Chats;
    std::deque<std::int64_t> Alive;
};

}  // namespace rovan::lan
