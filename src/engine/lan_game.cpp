// A LAN game on this machine: how it starts on the host and on a guest, and
// the steps that arrive from the peers. The receiver has checked each record
// against the state before it gets here; every step is still ignored when it
// is not due, so that nothing out of turn can move the game.

#include "engine/engine.h"

namespace rovan {

namespace {

std::string SeatNameOf(const std::string& wireName) {
    std::string name = wireName;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

}  // namespace

void Engine::UpdateLanTable(int lanGuests, const Array1<std::string, 4>& namesByPlayer) {
    if (lanGuests < 0 || lanGuests > 3) return;
    G.LanGuests = lanGuests;
    for (int p = 1; p <= 4; ++p) G.SeatName[LocalSeatOfPlayer(G.NetPlayerNo, p)] = SeatNameOf(namesByPlayer[p]);
    // The own seat shows the whole name; only four characters travel.
    G.SeatName[4] = SeatNameOf(G.ProfileName);
}

void Engine::StartLanGame(const NewGame& game, const LanTable& table) {
    if (table.NetPlayerNo < 1 || table.NetPlayerNo > 4) return;
    TakeNewGame(game);
    G.LanMode = true;
    G.NetPlayerNo = table.NetPlayerNo;
    G.AwaitingFirstDeal = table.NetPlayerNo >= 2;
    ReceivedLeaderPlayer = 0;
    UpdateLanTable(table.LanGuests, table.NamesByPlayer);
    DealRound(false);
}

void Engine::ReceiveDeal(const ReceivedDeal& deal) {
    if (!G.LanMode || G.NetPlayerNo < 2) return;
    if (!G.AwaitingFirstDeal && !(G.GameActive && G.TurnState == TurnNextRound)) return;
    for (int p = 1; p <= 36; ++p) {
        G.Deck[p] = deal.Deck[p];
        G.DeckRank[p] = deal.Ranks[p];
        G.DeckMark[p] = 0;
    }
    G.EralashOn = deal.EralashOn;
    G.OrderedMode = deal.OrderedMode;
    G.LongMatch = deal.LongMatch;
    for (int s = 1; s <= 4; ++s) {
        G.Hand[s].fill(EmptyCard);
        G.HandRank[s].fill(99);
    }
    if (G.AwaitingFirstDeal) {
        // The first round was counted when the guest sat down at the table.
        G.AwaitingFirstDeal = false;
        G.KeepRoundNo = true;
        // The options of the host hold from the first deal on: the short
        // ordered game starts every seat with "Take tricks" used.
        for (auto& set : G.OrderedSet) set.reset();
        if (G.OrderedMode && !G.LongMatch)
            for (auto& set : G.OrderedSet) set.set(8);
    }
    ReceivedLeaderPlayer = deal.FirstLeaderPlayer;
    SetTurnTimer(false, 200);
    DealRound(true);
}

void Engine::ReceivePlay(int place) {
    if (!G.GameActive || G.RoundState != RoundInPlay || G.TurnState < 1 || G.TurnState > 4) return;
    if (G.OrderedMode && G.Contract == 0) return;
    PlayCard(G.TurnState, place, false);
}

void Engine::ReceiveCollect() {
    if (!G.GameActive || G.TurnState != TurnTrickComplete) return;
    G.Button7.Enabled = false;
    EmitButtons();
    CollectTrick();
    G.TurnState = static_cast<std::uint8_t>(G.TrickLeader);
}

void Engine::ReceiveRoundEnd() {
    if (!G.GameActive || G.TurnState != TurnRoundOver) return;
    EndRound(false);
}

void Engine::ToggleRevealHands() {
    if (!G.GameActive) return;
    G.RevealHands = !G.RevealHands;
    // After a round the hands lie open anyway.
    for (int s = 1; s <= 3; ++s) EmitHand(s, G.TurnState >= TurnNextRound);
}

void Engine::InterruptLanGame(int player) {
    if (!G.LanMode) return;
    // After the last round the game is complete and recorded as usual.
    const bool running = G.GameActive && !G.GameOver;
    G.AwaitingFirstDeal = false;
    if (!running) return;
    Sound("WWrongs", false);
    Emit(LanInterrupted{player});
    AbandonGame();
}

}  // namespace rovan
