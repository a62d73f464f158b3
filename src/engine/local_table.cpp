// What a local table allows beyond the rules: a kept game taken up again
// where it stood (the state comes back whole and the table is drawn from it
// as the game's events had left it), and a new name for the human at the table.

#include "engine/engine.h"

namespace rovan {

bool Engine::ResumeGame(const GameState& kept) {
    if (!kept.GameActive || kept.LanMode || kept.ServerMode || kept.AccountState == AccountGameOn) return false;
    G = kept;
    G.NetPlayerNo = 0;
    G.AwaitingFirstDeal = false;
    const bool orderWasOpen = G.OrderPending;
    G.OrderPending = false;

    Emit(MenuCommandsChanged{true, true, G.AccountState != AccountGameOn});
    Emit(TableShown{false});
    EmitRoundPanel();
    // The deal as it lies now: the table keeps the round's own view of it.
    EmitRoundDealt();
    // After the round the hands lie open.
    const bool open = G.TurnState >= TurnRoundOver;
    for (int s = 1; s <= 4; ++s) EmitHand(s, s == 4 || open);
    EmitSeatNames();
    if (G.RoundState == RoundInPlay && G.TurnState <= TurnTrickComplete) {
        // The round's points, with the trick on the table as it lay.
        Array1<bool, 4> marked{};
        if (G.TurnState == TurnTrickComplete && G.TrickLeader >= 1 && G.TrickLeader <= 4) marked[G.TrickLeader] = true;
        EmitSeatPanels(PanelValues::RoundPoints, marked, 1);
        for (int k = 1; k <= 4; ++k) {
            if (IsEmptyCard(G.TableCard[k])) continue;
            CardPlayed e;
            e.Seat = SeatAtPosition(G.TableTrickLeader, k);
            e.Position = k;
            e.Card = G.TableCard[k];
            e.HandSizeBefore = G.HandSize[e.Seat] + 1;
            e.Fly = false;
            Emit(e);
        }
        if (G.TurnState == TurnTrickComplete) {
            TrickWon won;
            won.TrickNo = G.TrickNo;
            won.Cards = G.TableCard;
            won.Leader = G.TableTrickLeader;
            won.Winner = G.TrickLeader;
            Emit(won);
        }
    } else {
        Array1<bool, 4> all{};
        if (G.RoundState == RoundWaitsToBegin) all[G.FirstLeader >= 1 && G.FirstLeader <= 4 ? G.FirstLeader : 1] = true;
        else all.fill(true);
        EmitSeatPanels(PanelValues::GameTotal, all, 1);
    }
    EmitButtons();
    Emit(RoundPanelTooltip{G.GamesPlayed, 20});
    // The turn driver runs while a round is played.
    SetTurnTimer(G.RoundState == RoundInPlay, 200);
    if (orderWasOpen && G.RoundState == RoundInPlay) OrderRound(HumanSeat);
    return true;
}

void Engine::RenameHuman(const std::string& name) {
    if (!G.GameActive || !IsLocalGame() || G.AccountState == AccountGameOn) return;
    std::string shown = name.substr(0, 20);
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    if (shown.empty()) return;
    G.ShownName = shown;
    G.SeatName[HumanSeat] = shown;
    EmitSeatNames();
}

}  // namespace rovan
