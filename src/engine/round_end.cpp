// The end of a round, the summing up of a game, and leaving a finished game.

#include "engine/engine.h"

namespace rovan {

void Engine::EndRound(bool send) {
    if (send) Send("hb0", "hb0#");
    CollectTrick();
    EmitSeatPanels(PanelValues::RoundPoints, {}, 1);
    // Cards left after an early end become visible.
    for (int s = 1; s <= 4; ++s) EmitHand(s, true);
    EmitRoundPanel();

    G.Button7.Caption = "Next Round";
    G.Button8.Caption = "Exit to menu";
    G.TurnState = TurnNextRound;
    const bool lastRound = G.RoundNo == GameLength(G.OrderedMode, G.EralashOn, G.LongMatch);
    if (lastRound) {
        G.TurnState = TurnGameOver;
        G.Button7.Caption = "To sum up of game";
        G.GameOver = true;
    }
    G.Button7.Enabled = true;
    G.Button8.Enabled = false;
    // Only the machine that drives the next step keeps the button: the LAN
    // host deals the next round, the server table's first player continues.
    if (G.LanMode && !G.ServerMode && G.NetPlayerNo >= 2 && !lastRound) G.Button7.Enabled = false;
    if (G.ServerMode && G.ServerSeat >= 2) G.Button7.Enabled = false;
    EmitButtons();

    for (int s = 1; s <= 4; ++s) G.GameTotal[s] += G.RoundPoints[s];
    Emit(RoundEnded{G.RoundNo, G.Contract, G.RoundPoints, G.GameTotal, lastRound});
    if (RecordGames) Emit(RoundPictureSaved{});
}

void Engine::SumUpGame() {
    Array1<bool, 4> all;
    all.fill(true);
    EmitSeatPanels(PanelValues::GameTotal, all, 1);
    G.Button7.Enabled = false;
    G.Button8 = {"Exit to menu", true, true};
    G.GameOver = true;
    EmitButtons();
    if (G.ServerMode && G.ServerSeat == 1) {
        SeatInts byPlayer{};
        for (int player = 1; player <= 4; ++player) byPlayer[player] = G.GameTotal[LocalSeatOfPlayer(1, player)];
        Emit(SendRecord{true, FinalReportText(byPlayer)});
        ClockRunning = false;
        Emit(MoveClocksStopped{});
    }
}

void Engine::ExitCommand() {
    if (!G.GameOver || !G.Button8.Enabled || !G.GameActive) return;
    // EndGame: the table is hidden, the game's values are computed and handed
    // to the files, then the menu returns.
    Emit(TableHidden{});
    EndGameValues = ComputeGameEnd(G);
    if (!EndGameValues.SeriesComplete && G.GameTotal[4] != 0) Sound(G.GameTotal[4] > 0 ? "WKoGood" : "WKoBads", false);
    Emit(GameEnded{EndGameValues});
    if (G.AccountState == AccountGameOn) G.AccountState = LoggedIn;
    G.GameActive = false;
    G.Button7 = {};
    G.Button8 = {};
    SetTurnTimer(false, 20);
    EmitButtons();
    Emit(MenuCommandsChanged{false, false, false});
    if (G.ServerMode) G.ServerMode = false;
    Emit(ReturnedToMenu{});
}

void Engine::TakeNewGame(const NewGame& game) {
    G.OrderedMode = game.OrderedMode;
    G.EralashOn = game.EralashOn;
    G.LongMatch = game.LongMatch;
    G.AccountState = game.AccountState;
    G.ProfileSlot = game.ProfileSlot;
    // A guest's name comes from the login; a member's from the career record.
    G.ProfileName = game.Career.Name;
    G.LanMode = false;
    G.ServerMode = false;
    G.OrderPending = false;
    Career = game.Career;
    Account = game.Account;
}

void Engine::StartGame(const NewGame& game) {
    TakeNewGame(game);
    DealRound(false);
}

void Engine::AbandonGame() {
    G.GameActive = false;
    G.OrderPending = false;
    if (G.AccountState == AccountGameOn) G.AccountState = LoggedIn;
    G.Button7 = {};
    G.Button8 = {};
    SetTurnTimer(false, 20);
    Emit(TableHidden{});
    EmitButtons();
    Emit(MenuCommandsChanged{false, false, false});
    Emit(ReturnedToMenu{});
}

}  // namespace rovan
