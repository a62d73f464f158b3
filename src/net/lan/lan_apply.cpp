/*
 * Turns one peer record into one engine call, but only after the referee's CheckDeal or CheckPlay
 * accepts it.
 */
#include "net/lan/lan_apply.h"

namespace rovan::lan {

Verdict ReceiveGameRecord(Engine& engine, ReceiveState& state, int fromPlayer, const LanRecord& r) {
    const GameState& g = engine.State();
    // Outside a LAN game every record is out of turn.
    if (!g.LanMode) return Verdict::OutOfTurn;
    if (r.Kind == RecordKind::Deal) {
        // Only player 1, the host, deals.
        if (fromPlayer != 1) return Verdict::WrongSender;
        // CheckDeal is told whether a leader was announced for this deal.
        const Verdict v = CheckDeal(g, state.PendingLeader != 0);
        if (v != Verdict::Accept) return v;
        ReceivedDeal deal;
        deal.Deck = r.Deck;
        deal.Ranks = r.Ranks;
        deal.EralashOn = r.EralashOn;
        deal.OrderedMode = r.OrderedMode;
        deal.LongMatch = r.LongMatch;
        // The leader from an earlier PlayLeader record is used up by this deal; 0 means none came.
        deal.FirstLeaderPlayer = state.PendingLeader;
        state.PendingLeader = 0;
        engine.ReceiveDeal(deal);
        return Verdict::Accept;
    }
    if (r.Kind != RecordKind::Play) return Verdict::Malformed;
    const Verdict v = CheckPlay(g, fromPlayer, r, state.PendingLeader != 0);
    if (v != Verdict::Accept) return v;
    switch (r.Play) {
        // A leader announcement changes no engine state; it is only kept for the deal that follows
        // it.
        case PlayLeader: state.PendingLeader = r.Arg; break;
        case PlayBegin: engine.StartPlay(); break;
        case PlayOrder: engine.ReceiveOrder(r.Arg); break;
        case PlayCardAt: engine.ReceivePlay(r.Arg); break;
        case PlayCollect: engine.ReceiveCollect(); break;
        case PlayRoundEnd: engine.ReceiveRoundEnd(); break;
        // An unknown play code is refused before anything is applied.
        default: return Verdict::Malformed;
    }
    return Verdict::Accept;
}

}  // namespace rovan::lan
