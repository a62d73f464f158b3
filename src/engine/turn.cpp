// The turn driver: timer ticks move the computer seats, the continue button
// steps through trick, round and game, and the human plays by clicking.

#include "engine/engine.h"

namespace rovan {

namespace {
constexpr int TurnInterval = 200;  // ms between ticks while a round is on the table
constexpr int ClockStart = 26;     // seconds a server player has for a move
}  // namespace

// Seat 4 is the human and is never a computer here. A LAN host moves seats 1 and 3 with one guest
// and seat 3 with two guests. With zero or three guests it moves none.
bool Engine::IsComputerSeatHere(int seat) const {
    if (seat < 1 || seat > 3) return false;
    if (G.ServerMode) return false;
    if (!G.LanMode) return true;
    if (G.NetPlayerNo != 1) return false;  // guests never move computers
    if (G.LanGuests == 1) return seat == 1 || seat == 3;
    if (G.LanGuests == 2) return seat == 3;
    return false;
}

// This returns the seat to move, or 0 when no computer seat is due. It also returns 0 while the
// order dialog is open.
int Engine::ComputerSeatDue() const {
    if (!G.GameActive || !G.TurnTimerRunning || G.OrderPending || G.ServerMode) return 0;
    if (!IsSeatToPlay(G.TurnState) || !IsComputerSeatHere(G.TurnState)) return 0;
    return G.TurnState;
}

void Engine::TurnTick() {
    const int seat = ComputerSeatDue();
    if (seat == 0 || !Policies[seat]) return;
    PlayComputerCard(Policies[seat]->ChooseCard(G, seat));
}

void Engine::PlayComputerCard(int place) {
    // The due check runs again, so a choice that is no longer due is dropped.
    const int seat = ComputerSeatDue();
    if (seat == 0) return;
    G.FirstTurnPending = false;
    PlayCard(seat, place, true);
}

// The seat of the server table's first player, who collects and closes.
int Engine::FirstPlayerSeat() const { return LocalSeatOfPlayer(G.ServerSeat, 1); }

// Each call restarts the clock at ClockStart. Outside server mode it does nothing, so callers need
// no check of their own.
void Engine::GiveClock(int seat) {
    if (!G.ServerMode) return;
    ClockSeat = seat;
    ClockSeconds = ClockStart;
    ClockRunning = true;
    Emit(MoveClockGiven{seat, ClockSeconds});
}

void Engine::ContinueCommand() {
    if (!G.GameActive || !G.Button7.Enabled || G.OrderPending) return;

    // The first press starts play and sends "h80". In the ordered mode the leader orders before
    // any card is played.
    if (G.RoundState == RoundWaitsToBegin) {
        G.RoundState = RoundInPlay;
        G.Button7.Enabled = false;
        G.Button7.Caption = "OK";
        EmitButtons();
        SetTurnTimer(true, TurnInterval);
        Send("h80", "h80#");
        if (G.OrderedMode) OrderRound(G.TurnState);
        return;
    }

    // Both buttons are disabled first. The called steps enable them again when due, as
    // CompleteTrick and EndRound do.
    G.Button7.Enabled = false;
    G.Button8.Enabled = false;
    EmitButtons();
    switch (G.TurnState) {
        case TurnTrickComplete:
            CollectTrick();
            G.TurnState = static_cast<std::uint8_t>(G.TrickLeader);  // the winner leads
            Send("ha0", "ha0#");
            GiveClock(G.TurnState);
            break;
        case TurnRoundOver:
            EndRound(true);
            GiveClock(FirstPlayerSeat());
            break;
        case TurnNextRound:
            // A server table asks for the next deal, which arrives through ReceiveServerDeal.
            if (G.ServerMode) {
                Emit(SendRecord{true, "bnext"});
            } else {
                SetTurnTimer(false, TurnInterval);
                DealRound(true);
            }
            break;
        case TurnGameOver: SumUpGame(); break;
        default: break;
    }
}

// This returns MoveIgnored, a refusal code or MoveLegal. Only refusals sound and show a message.
int Engine::HandClick(int place) {
    if (!G.GameActive || G.RoundState != RoundInPlay || G.TurnState != HumanSeat || G.OrderPending) return MoveIgnored;
    if (place < 1 || place > G.HandSize[4] || IsEmptyCard(G.Hand[4][place])) return MoveIgnored;

    const int result = CheckMove(place);
    if (result != MoveLegal) {
        Sound("WWrongs", false);
        if (result == HeartLeadRefused) Emit(MessageShown{"You cann`t to put heart!"});
        if (result == RovanNotPut) Emit(MessageShown{"Put Rovan!"});
        return result;
    }
    PlayCard(4, place, true);
    if (G.ServerMode) {
        // If another seat is to play, seat 1 gets the clock. Otherwise the first player gets it to
        // collect.
        if (IsSeatToPlay(G.TurnState)) GiveClock(1);
        else GiveClock(FirstPlayerSeat());
    }
    return MoveLegal;
}

// These are the same tests as in HandClick, with no effect on the game.
bool Engine::HandHoverPlays(int place) const {
    if (!G.GameActive || G.RoundState != RoundInPlay || G.TurnState != HumanSeat || G.OrderPending) return false;
    if (place < 1 || place > G.HandSize[4] || IsEmptyCard(G.Hand[4][place])) return false;
    return CheckMove(place) == MoveLegal;
}

// Unlike the continue button, this sends nothing. It also clears all 32 places of the trick
// history.
void Engine::StartPlay() {
    if (!G.GameActive || G.RoundState != RoundWaitsToBegin) return;
    G.RoundState = RoundInPlay;
    SetTurnTimer(true, TurnInterval);
    for (int p = 1; p <= 32; ++p) G.TrickHistory[p] = EmptyCard;
    G.TableTrickLeader = G.TrickLeader;
    G.Button7.Caption = "OK";
    G.Button7.Enabled = false;
    EmitButtons();
    EmitSeatNames();
}

// The count stops at 0. Sounds are played only for the own seat. For example, starting from 26,
// the 19th tick leaves 7 and plays "STimerB". At 0 the game ends here after "TOut" is sent.
void Engine::ClockTick() {
    if (!G.ServerMode || !ClockRunning) return;
    if (ClockSeconds > 0) --ClockSeconds;
    Emit(MoveClockDrawn{ClockSeat, ClockSeconds});
    if (ClockSeat != 4) return;
    if (ClockSeconds > 7) Sound("STimerA", false);
    else if (ClockSeconds >= 1) Sound("STimerB", false);
    if (ClockSeconds == 0) {
        Emit(SendRecord{true, "TOut"});
        ClockRunning = false;
        Emit(MoveClocksStopped{});
        Sound("WWrongs", false);
        Emit(AttentionShown{"Your time is up!", "You lose!"});
        G.GameOver = true;
        Emit(ServerConnectionClosed{});
        G.Button7.Enabled = false;
        G.Button8 = {"Exit to menu", true, true};
        EmitButtons();
        G.TurnState = TurnRoundOver;
    }
}

}  // namespace rovan
