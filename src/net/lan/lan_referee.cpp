/*
 * Checks every record a LAN peer sends against this machine's own game before it is applied.
 * CheckPlay vets the sender number first, then whether the named step is due, then the card or
 * order. MoverOf and OpenerOf decide whose machine may move a seat, and fall back to the host for
 * computer seats. FloodGuard rate-limits chat lines and keep-alives per connection.
 */
#include "net/lan/lan_referee.h"

#include "engine/engine.h"

namespace rovan::lan {

const char* VerdictText(Verdict v) {
    switch (v) {
        case Verdict::Accept: return "accepted";
        case Verdict::Malformed: return "malformed record";
        case Verdict::WrongSender: return "wrong sender number";
        case Verdict::OutOfTurn: return "record out of turn";
        case Verdict::IllegalCard: return "illegal card or order";
        case Verdict::Flood: return "flood";
    }
    return "?";
}

// Returns 0 when no player of 1..4 maps to `seat`.
int PlayerAtSeat(int ownPlayer, int seat) {
    for (int p = 1; p <= 4; ++p)
        if (LocalSeatOfPlayer(ownPlayer, p) == seat) return p;
    return 0;
}

Array1<std::string, 4> SeatNamesOf(int ownPlayer, const Array1<std::string, 4>& namesByPlayer) {
    Array1<std::string, 4> seats;
    for (int p = 1; p <= 4; ++p) seats[LocalSeatOfPlayer(ownPlayer, p)] = namesByPlayer[p];
    return seats;
}

// A computer seat's moves come from the host, so number 1 is returned instead of the seat's
// player.
int MoverOf(const GameState& g, int seat) {
    const int player = PlayerAtSeat(g.NetPlayerNo, seat);
    return IsHumanPlayer(player, g.LanGuests) ? player : 1;
}

int OpenerOf(const GameState& g) { return MoverOf(g, g.FirstLeader); }

// A host hears each guest directly, so the number must be the connection's own; a guest hears
// everyone through the host, so any human number but its own passes.
Verdict CheckSenderNumber(const GameState& g, int fromPlayer, int sender) {
    if (g.NetPlayerNo == 1) return sender == fromPlayer ? Verdict::Accept : Verdict::WrongSender;
    if (sender == g.NetPlayerNo || !IsHumanPlayer(sender, g.LanGuests)) return Verdict::WrongSender;
    return Verdict::Accept;
}

Verdict CheckPlay(const GameState& g, int fromPlayer, const LanRecord& r, bool leaderPending) {
    if (r.Kind != RecordKind::Play) return Verdict::Malformed;
    if (const Verdict v = CheckSenderNumber(g, fromPlayer, r.Sender); v != Verdict::Accept) return v;
    const bool host = g.NetPlayerNo == 1;
    // A leader record is due once per deal: only while a deal is due and no earlier leader record
    // still waits for its deal.
    if (r.Play == PlayLeader) {
        // Only the host names the leader, right before it deals.
        if (host || r.Sender != 1) return Verdict::WrongSender;
        const bool dealDue = g.AwaitingFirstDeal || (g.GameActive && g.TurnState == TurnNextRound);
        return dealDue && !leaderPending ? Verdict::Accept : Verdict::OutOfTurn;
    }
    if (!g.GameActive || g.AwaitingFirstDeal || leaderPending) return Verdict::OutOfTurn;
    switch (r.Play) {
        case PlayBegin:
            if (g.RoundState != RoundWaitsToBegin) return Verdict::OutOfTurn;
            return r.Sender == OpenerOf(g) && r.Sender != g.NetPlayerNo ? Verdict::Accept : Verdict::OutOfTurn;
        case PlayOrder: {
            if (!g.OrderedMode || g.RoundState != RoundInPlay || g.Contract != 0 || g.TurnState != g.FirstLeader ||
                g.TrickNo != 1 || g.TrickPos != 1)
                return Verdict::OutOfTurn;
            if (r.Sender != OpenerOf(g) || r.Sender == g.NetPlayerNo) return Verdict::OutOfTurn;
            // An order already marked in the first leader's OrderedSet is illegal.
            return g.OrderedSet[g.TurnState].test(static_cast<std::size_t>(r.Arg)) ? Verdict::IllegalCard
                                                                                   : Verdict::Accept;
        }
        case PlayCardAt: {
            const int seat = g.TurnState;
            if (g.RoundState != RoundInPlay || seat < 1 || seat > 4 || (g.OrderedMode && g.Contract == 0))
                return Verdict::OutOfTurn;
            if (r.Sender != MoverOf(g, seat) || r.Sender == g.NetPlayerNo) return Verdict::OutOfTurn;
            // For example, Arg 3 passes only when bit 3 (value 8) of LegalPlaceMask is set.
            return (LegalPlaceMask(g, seat) >> r.Arg) & 1u ? Verdict::Accept : Verdict::IllegalCard;
        }
        case PlayCollect:
            if (host || r.Sender != 1) return Verdict::OutOfTurn;
            return g.RoundState == RoundInPlay && g.TurnState == TurnTrickComplete ? Verdict::Accept
                                                                                   : Verdict::OutOfTurn;
        case PlayRoundEnd:
            if (host || r.Sender != 1) return Verdict::OutOfTurn;
            return g.RoundState == RoundInPlay && g.TurnState == TurnRoundOver ? Verdict::Accept : Verdict::OutOfTurn;
        default: return Verdict::Malformed;
    }
}

// A host never receives a deal.
Verdict CheckDeal(const GameState& g, bool leaderPending) {
    if (g.NetPlayerNo < 2) return Verdict::WrongSender;
    return leaderPending ? Verdict::Accept : Verdict::OutOfTurn;
}

// Entries at least `window` old are dropped first. With limit 8 and window 10000, eight chats at
// t=0..7 refuse one at t=9999 but admit one at t=10000, once t=0 expires. Refused records are not
// stored.
bool FloodGuard::Within(std::deque<std::int64_t>& times, int limit, std::int64_t window, std::int64_t now) {
    while (!times.empty() && now - times.front() >= window) times.pop_front();
    if (static_cast<int>(times.size()) >= limit) return false;
    times.push_back(now);
    return true;
}

bool FloodGuard::Admit(RecordKind kind, std::int64_t nowMs) {
    if (kind == RecordKind::Chat) return Within(Chats, ChatLines, ChatWindowMs, nowMs);
    if (kind == RecordKind::KeepAlive) return Within(Alive, KeepAlives, KeepAliveWindowMs, nowMs);
    return true;
}

}  // namespace rovan::lan
